#include "engine/ConsultaPaginada.h"

#include "engine/ColunasConsulta.h"
#include "engine/Comando.h"
#include "engine/Conexao.h"
#include "engine/Catalogo.h"
#include "engine/Database.h"
#include "engine/Valores.h"
#include "engine/dialect/Dialeto.h"

#include <QHash>

#include <algorithm>

namespace zov::engine {

ConsultaPaginada::ConsultaPaginada(Database& db, const QString& sql, const Parametros& valores,
                                   std::optional<std::vector<qint64>> lidos)
    : parametros_(valores) {
    Conexao& con = db.conexao();
    const dialect::Traducao traducao = dialect::traducao(sql);
    confereParametros(traducao.parametros, parametros_);
    QString comRowid;
    {
        Comando c = con.comandoDoEsquemaAtual(traducao.sql);
        ColunasConsulta colunas = descreveColunas(db, c.handle());
        campos_ = std::move(colunas.campos);
        const TableDef* t = colunas.base.isEmpty() ? nullptr : db.catalogo().tabela(colunas.base);
        // A page is read again through the statement: its first rows (TOP) may be other rows then.
        if (t && colunas.umaTabela && !traducao.analise.primeirasLinhas)
            comRowid = selecaoComRowid(traducao.sql, traducao.analise, *t);
    }
    if (comRowid.isEmpty()) return;
    paginavel_ = true;
    if (lidos) {
        rowids_ = std::move(*lidos);
    } else {
        // Only the rowid column is used outside: SQLite reads (and sorts) no other value of the row.
        LeituraUnica leitura(con);
        Comando c = con.comando(QStringLiteral("SELECT zov_rowid FROM (%1) AS zov_linhas").arg(comRowid));
        c.ligaValores(parametros_);
        while (c.passo())
            rowids_.push_back(c.inteiro(0));
    }
    // The rowid condition reaches the table inside: a page reads its rows by key.
    leituraPagina_ = QStringLiteral("SELECT * FROM (%1) AS zov_linhas WHERE zov_rowid IN "
                                    "(SELECT value FROM json_each(?%2))")
                         .arg(comRowid)
                         .arg(traducao.parametros + 1);
}

// A scan of the rowids: a fraction of a millisecond over a year of items, where building an index
// of them at each read cost more than the read itself.
int ConsultaPaginada::LinhaDoRowid(qint64 rowid) const {
    const auto achado = std::find(rowids_.begin(), rowids_.end(), rowid);
    return achado == rowids_.end() ? -1 : int(achado - rowids_.begin());
}

std::vector<std::vector<QVariant>> ConsultaPaginada::LePagina(Database& db, int primeira, int quantas) const {
    const int ultima = std::min(Linhas(), primeira + quantas);
    primeira = std::max(0, primeira);
    std::vector<std::vector<QVariant>> pagina(size_t(std::max(0, ultima - primeira)));
    if (!paginavel_ || pagina.empty()) return pagina;
    // The rowids as a JSON array of integers (written by hand: Qt's JSON keeps numbers as double).
    QByteArray chaves = "[";
    QHash<qint64, int> posicao;
    for (int i = primeira; i < ultima; ++i) {
        if (i > primeira) chaves += ',';
        chaves += QByteArray::number(rowids_[size_t(i)]);
        posicao.insert(rowids_[size_t(i)], i - primeira);
    }
    chaves += ']';
    // A page is one reading scope: a test holds a reading of many pages between two of them.
    LeituraUnica leitura(db.conexao());
    Comando c = db.conexao().comando(leituraPagina_);
    c.ligaValores(parametros_);
    c.ligaTexto(int(parametros_.size()) + 1, QString::fromLatin1(chaves));
    while (c.passo()) {
        const auto achada = posicao.constFind(c.inteiro(0));
        if (achada == posicao.cend()) continue;
        std::vector<QVariant>& linha = pagina[size_t(*achada)];
        linha.reserve(size_t(campos_.Count()));
        for (int k = 0; k < campos_.Count(); ++k) {
            const QVariant armazenado = c.armazenado(k + 1);
            const int tipo = campos_[k].Type ? campos_[k].Type : tipoDoArmazenado(armazenado);
            linha.push_back(Valores::deArmazenado(armazenado, tipo));
        }
    }
    return pagina;
}

QByteArray ConsultaPaginada::Marca(qint64 rowid) {
    QByteArray b(8, '\0');
    for (int i = 0; i < 8; ++i)
        b[i] = char((quint64(rowid) >> (8 * i)) & 0xff);
    return b;
}

qint64 ConsultaPaginada::RowidDaMarca(const QByteArray& marca) {
    if (marca.size() != 8) return 0;
    quint64 rowid = 0;
    for (int i = 0; i < 8; ++i)
        rowid |= quint64(quint8(marca[i])) << (8 * i);
    return qint64(rowid);
}

} // namespace zov::engine
