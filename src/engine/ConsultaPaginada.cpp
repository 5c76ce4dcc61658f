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
                                   std::optional<std::vector<qint64>> lidos, int primeiras)
    : parametros_(valores) {
    Conexao& con = db.conexao();
    const dialect::Traducao traducao = dialect::traducao(sql);
    confereParametros(traducao.parametros, parametros_);
    QString comRowid;
    QString contagem;
    {
        Comando c = con.comandoDoEsquemaAtual(traducao.sql);
        ColunasConsulta colunas = descreveColunas(db, c.handle());
        campos_ = std::move(colunas.campos);
        const TableDef* t = colunas.base.isEmpty() ? nullptr : db.catalogo().tabela(colunas.base);
        // A page is read again through the statement: its first rows (TOP) may be other rows then.
        if (t && colunas.umaTabela && !traducao.analise.primeirasLinhas) {
            comRowid = selecaoComRowid(traducao.sql, traducao.analise, *t);
            // Counted without its order, SQLite sorts nothing (a table's rows without a condition
            // are counted from its pages); the statement's own text when the parse kept none.
            const QString& semOrdem = traducao.analise.semOrdem;
            contagem = QStringLiteral("SELECT COUNT(*) FROM (%1)")
                           .arg(!semOrdem.isEmpty() && traducao.sql.startsWith(semOrdem)
                                    ? selecaoComRowid(semOrdem, traducao.analise, *t)
                                    : comRowid);
        }
    }
    if (comRowid.isEmpty()) return;
    paginavel_ = true;
    // Only the rowid column is used outside: SQLite reads (and sorts) no other value of the row.
    leituraRowids_ = QStringLiteral("SELECT zov_rowid FROM (%1) AS zov_linhas").arg(comRowid);
    if (lidos) {
        rowids_ = std::move(*lidos);
    } else if (primeiras > 0) {
        LeituraUnica leitura(con);
        {
            Comando c = con.comando(leituraRowids_ + QStringLiteral(" LIMIT %1").arg(primeiras));
            c.ligaValores(parametros_);
            while (c.passo())
                rowids_.push_back(c.inteiro(0));
        }
        if (int(rowids_.size()) == primeiras) {
            Comando c = con.comando(contagem);
            c.ligaValores(parametros_);
            if (c.passo()) linhas_ = int(c.inteiro(0));
        }
    } else {
        LeituraUnica leitura(con);
        Comando c = con.comando(leituraRowids_);
        c.ligaValores(parametros_);
        while (c.passo())
            rowids_.push_back(c.inteiro(0));
    }
    linhas_ = std::max(linhas_, LinhasLidas());
    // The rowid condition reaches the table inside: a page reads its rows by key.
    leituraPagina_ = QStringLiteral("SELECT * FROM (%1) AS zov_linhas WHERE zov_rowid IN "
                                    "(SELECT value FROM json_each(?%2))")
                         .arg(comRowid)
                         .arg(traducao.parametros + 1);
}

// The rest follows the last of the rows read that the file still holds, in the order it reads
// now: a row another station added among the first rows since does not push a row out of the
// list, nor does a deleted one make a row show twice.
void ConsultaPaginada::LeRestantes(Database& db) {
    if (!paginavel_ || LinhasLidas() >= linhas_) return;
    std::vector<qint64> todos;
    {
        Conexao& con = db.conexao();
        LeituraUnica leitura(con);
        Comando c = con.comando(leituraRowids_);
        c.ligaValores(parametros_);
        while (c.passo())
            todos.push_back(c.inteiro(0));
    }
    QHash<qint64, size_t> posicao;
    posicao.reserve(qsizetype(todos.size()));
    for (size_t i = 0; i < todos.size(); ++i) posicao.insert(todos[i], i);
    size_t seguinte = std::min(rowids_.size(), todos.size());
    for (auto lido = rowids_.rbegin(); lido != rowids_.rend(); ++lido)
        if (const auto achado = posicao.constFind(*lido); achado != posicao.cend()) {
            seguinte = *achado + 1;
            break;
        }
    for (size_t i = seguinte; i < todos.size() && LinhasLidas() < linhas_; ++i) rowids_.push_back(todos[i]);
    rowids_.resize(size_t(linhas_), 0); // rows gone since: empty, at the end
}

qint64 ConsultaPaginada::Rowid(int linha) const {
    return linha >= 0 && linha < LinhasLidas() ? rowids_[size_t(linha)] : 0;
}

// A scan of the rowids: a fraction of a millisecond over a year of items, where building an index
// of them at each read cost more than the read itself.
int ConsultaPaginada::LinhaDoRowid(qint64 rowid) const {
    if (rowid == 0) return -1; // no row (a row gone, a rowid not read)
    const auto achado = std::find(rowids_.begin(), rowids_.end(), rowid);
    return achado == rowids_.end() ? -1 : int(achado - rowids_.begin());
}

std::vector<std::vector<QVariant>> ConsultaPaginada::LePagina(Database& db, int primeira, int quantas) {
    const int ultima = std::min(Linhas(), primeira + quantas);
    primeira = std::max(0, primeira);
    std::vector<std::vector<QVariant>> pagina(size_t(std::max(0, ultima - primeira)));
    if (!paginavel_ || pagina.empty()) return pagina;
    if (ultima > LinhasLidas()) LeRestantes(db);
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
