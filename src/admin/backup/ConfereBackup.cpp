#include "admin/backup/ConfereBackup.h"

#include "admin/backup/PastaTrabalho.h"
#include "core/schema/ConfereEstrutura.h"
#include "core/schema/CriaBanco.h"
#include "core/schema/RegrasValores.h"
#include "core/sessao/Sessao.h"
#include "engine/Comando.h"
#include "engine/Conexao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Index.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"
#include "engine/Workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <memory>
#include <vector>

namespace zov::admin {

namespace {

// The SQLite file header (100 bytes): the format string, the page size at byte 16 (big-endian, 1
// for 65,536), the change counter at 24, the page count at 28, valid when the number at 92 equals
// the change counter.
constexpr qsizetype kTamanhoCabecalho = 100;
const QByteArray kFormato("SQLite format 3\0", 16);

quint32 Inteiro32(const QByteArray& bytes, qsizetype posicao) {
    return qFromBigEndian<quint32>(bytes.constData() + posicao);
}

constexpr int kDiferencasMostradas = 5;

// Pages of zeros only that a database of this system may hold beyond its free pages: the last page
// of the chain that keeps a long value (the entity's picture) may be one.
constexpr quint64 kPaginasZeradasToleradas = 16;
constexpr quint64 kByteDeTrava = quint64(1) << 30; // the page holding it is never used by SQLite

QString NaoBanco(const QString& arquivoZip, const QString& entrada) {
    return QStringLiteral("O arquivo '%1' não contém um banco de dados deste sistema: %2 ").arg(arquivoZip, entrada);
}

quint32 TamanhoPagina(const QByteArray& inicio) {
    const quint16 campo = qFromBigEndian<quint16>(inicio.constData() + 16);
    return campo == 1 ? 65536u : campo;
}

QString Colchetes(const QString& nome) {
    return u'[' + nome + u']';
}

QString NumeroSql(double v) {
    return QString::number(v, 'g', 17);
}

QString Lista(const QStringList& itens) {
    QString texto = itens.mid(0, kDiferencasMostradas).join(QStringLiteral("; "));
    if (itens.size() > kDiferencasMostradas)
        texto += QStringLiteral(" e mais %1 diferença(s)").arg(itens.size() - kDiferencasMostradas);
    return texto;
}

} // namespace

QString ConfereBackup::Cabecalho(const QString& arquivoZip, const QString& entrada, quint64 tamanho,
                                 const QByteArray& inicio) {
    const QString naoBanco = NaoBanco(arquivoZip, entrada);
    if (inicio.size() < kTamanhoCabecalho || !inicio.startsWith(kFormato))
        return naoBanco + QStringLiteral("não é um banco de dados.");
    const quint32 pagina = TamanhoPagina(inicio);
    if (pagina < 512 || (pagina & (pagina - 1)) != 0)
        return naoBanco + QStringLiteral("tem um cabeçalho danificado.");
    // The size in the header counts only when the number at 92 is the change counter; every SQLite
    // since 2010 keeps it so, and the databases of this system are written by no other.
    const quint32 paginas = Inteiro32(inicio, 28);
    if (paginas == 0 || Inteiro32(inicio, 92) != Inteiro32(inicio, 24))
        return naoBanco + QStringLiteral("tem um cabeçalho danificado (o tamanho do banco de dados não confere).");
    const quint64 esperado = quint64(paginas) * pagina;
    if (tamanho != esperado)
        return naoBanco + QStringLiteral("tem %1 bytes, e o seu cabeçalho descreve um banco de dados de %2 bytes.")
                              .arg(tamanho)
                              .arg(esperado);
    return {};
}

ConfereBlocoZip ConfereBackup::Paginas(const QString& arquivoZip, const QString& entrada) {
    struct Estado {
        quint32 pagina = 0;
        quint64 toleradas = 0; // pages of zeros the header allows
        quint64 zeradas = 0;
    };
    auto estado = std::make_shared<Estado>();
    return [estado, arquivoZip, entrada](quint64 posicao, const QByteArray& bloco) -> QString {
        if (posicao == 0) {
            // The first block holds the header, already checked (Cabecalho).
            if (bloco.size() < kTamanhoCabecalho) return {};
            estado->pagina = TamanhoPagina(bloco);
            estado->toleradas = quint64(Inteiro32(bloco, 36)) + kPaginasZeradasToleradas;
        }
        if (estado->pagina == 0) return {};
        // Blocks are whole megabytes, a multiple of every page size: each begins a page.
        for (qsizetype inicio = 0; inicio < bloco.size(); inicio += estado->pagina) {
            const quint64 byte = posicao + quint64(inicio);
            if (byte <= kByteDeTrava && kByteDeTrava < byte + estado->pagina) continue;
            const char* p = bloco.constData() + inicio;
            const qsizetype n = std::min<qsizetype>(estado->pagina, bloco.size() - inicio);
            if (std::any_of(p, p + n, [](char c) { return c != 0; })) continue;
            if (++estado->zeradas > estado->toleradas)
                return NaoBanco(arquivoZip, entrada) +
                       QStringLiteral("não confere com o seu cabeçalho: a partir da página %1 só há zeros, "
                                      "que um banco de dados não guarda.")
                           .arg(byte / estado->pagina + 1);
        }
        return {};
    };
}

QString ConfereBackup::Estrutura(const QString& arquivoZip, const QString& banco, const QString& conexao,
                                 const QString& esquema, const PastaTrabalho& trabalho) {
    const QString nome = QFileInfo(banco).fileName();
    const QString referencia = trabalho.filePath(QStringLiteral("estrutura-") + nome);
    // The reference is built quietly: a failure is told in the restore's own message.
    core::FalhaCriaBanco falha;
    const core::RelatoCriaBanco anterior = core::DefineRelatoCriaBanco([&falha](const core::FalhaCriaBanco& f) { falha = f; });
    engine::Workspace ws(core::gDBEngine());
    const bool criada = core::CriaBanco(referencia, esquema, QString(), ws);
    core::DefineRelatoCriaBanco(anterior);
    if (!criada)
        return QStringLiteral("Não foi possível montar a estrutura do banco de dados a partir de '%1' (linha %2): %3")
            .arg(esquema)
            .arg(falha.linha)
            .arg(falha.descricao);
    QList<core::DiferencaEstrutura> diferencas;
    try {
        auto daReferencia = ws.OpenDatabase(referencia, false, true, QString());
        auto doArquivo = ws.OpenDatabase(banco, false, true, conexao);
        diferencas = core::DiferencasDeEstrutura(*doArquivo, *daReferencia);
    } catch (const engine::DbError& e) {
        return QStringLiteral("Não foi possível ler a estrutura do banco de dados do arquivo '%1': %2").arg(arquivoZip, e.descricao());
    }
    if (diferencas.isEmpty()) return {};
    // Definitions of another version come first: ADAPTA mends them. Otherwise the file's objects
    // are not the ones the system made.
    const bool outraVersao = diferencas.first().nivel == core::DiferencaEstrutura::Nivel::Definicao;
    QStringList itens;
    for (const core::DiferencaEstrutura& d : diferencas)
        if (!outraVersao || d.nivel == core::DiferencaEstrutura::Nivel::Definicao) itens << d.descricao;
    if (outraVersao)
        return QStringLiteral("O banco de dados do arquivo '%1' tem a estrutura de outra versão do sistema (%2). Se for o "
                              "backup de uma versão anterior, atualize a estrutura do banco de dados com o ADAPTA antes "
                              "de restaurá-lo.")
            .arg(arquivoZip, Lista(itens));
    return QStringLiteral("O banco de dados do arquivo '%1' foi alterado fora do sistema (%2).").arg(arquivoZip, Lista(itens));
}

namespace {

// One rule on the rows of a table: the SQL condition a row breaking it meets, and the reason.
struct Regra {
    QString campo;
    QString condicao;
    QString motivo;
};

std::vector<Regra> RegrasDaTabela(const engine::TableDef& t) {
    std::vector<Regra> regras;
    QStringList chave;
    for (const engine::Index& i : t.Indexes)
        if (i.Primary)
            for (const auto& c : i.chaves()) chave << c.campo;
    for (const engine::Field& f : t.Fields) {
        const QString c = Colchetes(f.Name);
        if (chave.contains(f.Name, Qt::CaseInsensitive))
            regras.push_back({f.Name, QStringLiteral("%1 IS NULL OR trim(CAST(%1 AS TEXT)) = ''").arg(c),
                              core::MotivoChaveEmBranco(f.Name, t.Name)});
        if (core::TipoNumerico(f.Type)) {
            const auto [menor, maior] = core::LimitesNumericos(f.Type);
            regras.push_back({f.Name, QStringLiteral("typeof(%1) NOT IN ('integer', 'real', 'null')").arg(c),
                              core::MotivoNaoNumero()});
            regras.push_back({f.Name,
                              QStringLiteral("typeof(%1) IN ('integer', 'real') AND (%1 < %2 OR %1 > %3)")
                                  .arg(c, NumeroSql(menor), NumeroSql(maior)),
                              core::MotivoNumeroForaDoCampo(f)});
        } else if (f.Type == engine::dbText && f.Size > 0) {
            regras.push_back({f.Name, QStringLiteral("typeof(%1) = 'text' AND length(%1) > %2").arg(c).arg(f.Size), {}});
        }
    }
    return regras;
}

// The first row of the table that breaks a rule, said as the import says a record of a file:
// "Tabela T, linha N, campo F, valor "V": motivo." Empty when none does.
QString PrimeiraLinhaRecusada(engine::Database& db, const engine::TableDef& t) {
    const std::vector<Regra> regras = RegrasDaTabela(t);
    if (regras.empty()) return {};
    QStringList casos, condicoes;
    for (size_t k = 0; k < regras.size(); ++k) {
        casos << QStringLiteral("WHEN %1 THEN %2").arg(regras[k].condicao).arg(k);
        condicoes << u'(' + regras[k].condicao + u')';
    }
    engine::Comando c = db.conexao().comando(QStringLiteral("SELECT rowid, CASE %1 END FROM %2 WHERE %3 LIMIT 1")
                                                 .arg(casos.join(u' '), Colchetes(t.Name), condicoes.join(QStringLiteral(" OR "))));
    if (!c.passo()) return {};
    const std::int64_t linha = c.inteiro(0);
    const Regra& regra = regras[size_t(c.inteiro(1))];
    engine::Comando v = db.conexao().comando(
        QStringLiteral("SELECT CAST(%1 AS TEXT), length(%1) FROM %2 WHERE rowid = ?").arg(Colchetes(regra.campo), Colchetes(t.Name)));
    v.ligaInteiro(1, linha);
    const bool achou = v.passo();
    const QString valor = achou ? v.texto(0) : QString();
    QString motivo = regra.motivo;
    if (motivo.isEmpty()) motivo = core::MotivoTextoLongo(achou ? v.inteiro(1) : 0, t.Fields[regra.campo]);
    return QStringLiteral("Tabela %1, linha %2, campo %3, valor \"%4\": %5.")
        .arg(t.Name)
        .arg(linha)
        .arg(regra.campo, valor.left(60), motivo);
}

} // namespace

QString ConfereBackup::Valores(const QString& arquivoZip, const QString& banco, const QString& conexao) {
    try {
        engine::Workspace ws(core::gDBEngine());
        auto db = ws.OpenDatabase(banco, false, true, conexao);
        for (const engine::TableDef& t : db->TableDefs()) {
            if (t.Attributes & engine::dbSystemObject) continue; // the engine's own catalogue
            const QString recusa = PrimeiraLinhaRecusada(*db, t);
            if (!recusa.isEmpty())
                return QStringLiteral("O banco de dados do arquivo '%1' tem um valor que o sistema não aceita: %2")
                    .arg(arquivoZip, recusa);
        }
    } catch (const engine::DbError& e) {
        return QStringLiteral("Não foi possível ler os dados do banco de dados do arquivo '%1': %2").arg(arquivoZip, e.descricao());
    }
    return {};
}

QString ConfereBackup::Extrai(const QString& arquivoZip, const QString& nomeBanco, const QString& conexao,
                              const QString& esquema, const PastaTrabalho& trabalho, const ProgressoZip& progresso,
                              QString* banco) {
    // Only the entry at the archive's root, and only once its first bytes show a database of the
    // size declared; its pages checked as they are written.
    QStringList extraidos;
    QString erro = ServicosZip::Descompacta(
        arquivoZip, nomeBanco, trabalho.path(), false, progresso, &extraidos,
        [&arquivoZip](const QString& nome, quint64 tamanho, const QByteArray& inicio) {
            return Cabecalho(arquivoZip, nome, tamanho, inicio);
        },
        Paginas(arquivoZip, nomeBanco));
    if (!erro.isEmpty()) return erro;
    if (extraidos.isEmpty())
        return QStringLiteral("O arquivo '%1' não contém o banco de dados %2.").arg(arquivoZip, nomeBanco);
    // The entry's name is matched without regard to case ("veiculo.mdb"); the file goes by the
    // database's own name, which names its schema text too.
    const QString novo = trabalho.filePath(nomeBanco);
    if (extraidos.first() != novo && !QFile::rename(extraidos.first(), novo))
        return QStringLiteral("Não foi possível gravar '%1'.").arg(novo);

    // A sound database of this system, with this unit's password.
    QStringList problemas;
    try {
        problemas = core::gDBEngine().VerificaIntegridade(novo, conexao);
    } catch (const engine::DbError& e) {
        return QStringLiteral("O arquivo '%1' não contém um banco de dados válido deste sistema: %2").arg(arquivoZip, e.descricao());
    }
    if (!problemas.isEmpty())
        return QStringLiteral("O banco de dados do arquivo '%1' está danificado: %2")
            .arg(arquivoZip, problemas.mid(0, 3).join(QStringLiteral("; ")));
    erro = Estrutura(arquivoZip, novo, conexao, esquema, trabalho);
    if (erro.isEmpty()) erro = Valores(arquivoZip, novo, conexao);
    if (erro.isEmpty() && banco) *banco = novo;
    return erro;
}

} // namespace zov::admin
