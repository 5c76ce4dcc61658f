#include "admin/backup/ConfereBackup.h"

#include "admin/backup/EspacoEmDisco.h"
#include "admin/backup/PaginasDoBanco.h"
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
#include "engine/disco/Renomeia.h"
#include "engine/Tipos.h"
#include "engine/Workspace.h"
#include "engine/motivo/MotivoDoSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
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

// Room the checks take beside the unpacked database: the empty database the schema text builds to
// hold the structure against (about 1 MB) and SQLite's temporary files, with a wide margin.
constexpr quint64 kReservaEstrutura = quint64(16) << 20;

// A disk that filled while a check wrote (another station took the room meanwhile) is told as a
// full disk, with the room the work needs; any other engine failure as `outra` says it.
QString FalhaDoBanco(const engine::DbError& e, const PastaTrabalho& trabalho, quint64 necessario, const QString& outra) {
    if (e.numero() == engine::Erro::SemEspacoEmDisco) return EspacoEmDisco::Falta(trabalho.path(), necessario);
    // The engine's text of a damaged file names the unpacked copy and says to restore a backup:
    // here the damaged file is the backup itself.
    if (e.numero() == engine::Erro::FormatoNaoReconhecido)
        return outra + QStringLiteral("o banco de dados dentro dele está danificado (uma parte não pode ser lida como "
                                      "banco de dados). Este backup não pode ser restaurado: escolha outro.");
    return outra + e.descricao();
}

// Entries up to this size unpack whatever their packing: a new unit's database is mostly empty pages,
// which pack far tighter than a database in use.
constexpr quint64 kSemLimiteDeCompactacao = quint64(64) << 20;
// Beyond it, how many times its packed bytes a database may unpack into. The databases of this
// system pack from 3 to 10 times; deflate's utmost, a run of one byte, is about 1,000.
constexpr quint64 kCompactacaoMaxima = 100;

// "2.147.483.648": counts read at a glance.
QString Milhares(qint64 n) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qlonglong(n));
}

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
                                 quint64 compactado, const QByteArray& inicio) {
    const QString naoBanco = NaoBanco(arquivoZip, entrada);
    if (inicio.size() < kTamanhoCabecalho || !inicio.startsWith(kFormato))
        return naoBanco + QStringLiteral("não é um banco de dados.");
    // The text encoding, at byte 56: 1 is UTF-8, the system's; 2 and 3 are UTF-16, which only
    // another tool makes (its texts would read as texts holding NUL characters).
    const quint32 codificacao = Inteiro32(inicio, 56);
    if (codificacao == 2 || codificacao == 3)
        return naoBanco + QStringLiteral("guarda os seus textos na codificação %1, e não na deste sistema (UTF-8).")
                              .arg(codificacao == 2 ? QStringLiteral("UTF-16le") : QStringLiteral("UTF-16be"));
    const quint32 pagina = TamanhoPagina(inicio);
    // SQLite keeps at least 480 bytes of each page for data (the page less its reserved bytes).
    if (pagina < 512 || (pagina & (pagina - 1)) != 0 || pagina - quint8(inicio[20]) < 480)
        return naoBanco + QStringLiteral("tem um cabeçalho danificado.");
    // The size in the header counts only when the number at 92 is the change counter; every SQLite
    // since 2010 keeps it so, and the databases of this system are written by no other.
    const quint32 paginas = Inteiro32(inicio, 28);
    if (paginas == 0 || Inteiro32(inicio, 92) != Inteiro32(inicio, 24))
        return naoBanco + QStringLiteral("tem um cabeçalho danificado (o tamanho do banco de dados não confere).");
    // The first page is never free: a header counting every page free was made to excuse pages
    // that hold nothing.
    const quint32 livres = Inteiro32(inicio, 36);
    if (livres >= paginas)
        return naoBanco + QStringLiteral("tem um cabeçalho danificado (mais páginas livres do que páginas).");
    // Free pages are reached from the free list's first trunk (at 32), a page of the file.
    const quint32 tronco = Inteiro32(inicio, 32);
    if (livres > 0 && (tronco < 2 || tronco > paginas))
        return naoBanco + QStringLiteral("tem um cabeçalho danificado (páginas livres sem a lista que as reúne).");
    const quint64 esperado = quint64(paginas) * pagina;
    if (tamanho != esperado)
        return naoBanco + QStringLiteral("tem %1 bytes, e o seu cabeçalho descreve um banco de dados de %2 bytes.")
                              .arg(Milhares(qint64(tamanho)), Milhares(qint64(esperado)));
    // The bytes the archive holds for the entry bound what it can really be: a database's pages in
    // use never pack as tightly as a run of one byte or one page repeated, which is what a small
    // archive claiming a huge database holds, whatever its pages look like. Its free pages may
    // (zeroed by a deletion, they pack to nothing): they are left out here, and the page check
    // holds each of them to the free list that the header starts and counts.
    const quint64 emUso = esperado - quint64(livres) * pagina;
    if (compactado > 0 && emUso > kSemLimiteDeCompactacao && emUso / compactado > kCompactacaoMaxima)
        return naoBanco + QStringLiteral("diz ter %1 em uso, guardados em %2 do arquivo compactado; um banco de dados "
                                         "não se compacta tanto.")
                              .arg(EspacoEmDisco::Megabytes(emUso), EspacoEmDisco::Megabytes(compactado));
    return {};
}

ConfereBlocoZip ConfereBackup::Paginas(const QString& arquivoZip, const QString& entrada, quint64 limiteEmEspera,
                                       const ConfereEntidade& entidade) {
    auto paginas = std::make_shared<std::unique_ptr<PaginasDoBanco>>();
    return [paginas, arquivoZip, entrada, limiteEmEspera, entidade](quint64 posicao, const QByteArray& bloco) -> QString {
        auto& p = *paginas;
        // The first block holds the header, already checked (Cabecalho).
        if (posicao == 0 && bloco.size() >= kTamanhoCabecalho) {
            p = std::make_unique<PaginasDoBanco>(bloco, limiteEmEspera);
            if (entidade) p->DefineLinha(QStringLiteral("Usuario"), [entidade](const QHash<QString, QString>& linha) {
                // Every field that tells the entity must be on the page, else the whole file's check tells.
                for (const char* campo : {"Codigo_municipio", "Sigla", "Exercicio", "Cgc"})
                    if (!linha.contains(QString::fromLatin1(campo))) return QString();
                EntidadeBackup e;
                e.codigoMunicipio = linha.value(QStringLiteral("Codigo_municipio")).trimmed();
                e.sigla = linha.value(QStringLiteral("Sigla")).trimmed();
                e.exercicio = linha.value(QStringLiteral("Exercicio")).trimmed();
                e.cgc = linha.value(QStringLiteral("Cgc")).trimmed();
                return entidade(e);
            });
        }
        if (!p) return {};
        const quint32 tamanho = p->tamanhoPagina();
        QString recusa;
        if (bloco.isEmpty()) {
            recusa = p->Fim(); // the entry's end
        } else {
            // Blocks are whole megabytes, a multiple of every page size: each begins a page.
            for (qsizetype inicio = 0; recusa.isEmpty() && inicio < bloco.size(); inicio += tamanho) {
                const quint64 numero = (posicao + quint64(inicio)) / tamanho + 1;
                const qsizetype n = std::min<qsizetype>(tamanho, bloco.size() - inicio);
                recusa = p->Pagina(quint32(numero), QByteArrayView(bloco.constData() + inicio, n));
            }
        }
        if (recusa.isEmpty() || p->recusaDaLinha()) return recusa;
        return NaoBanco(arquivoZip, entrada) + QStringLiteral("não confere com o seu cabeçalho: ") + recusa + u'.';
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
    if (!criada && falha.numero == engine::Erro::SemEspacoEmDisco)
        return EspacoEmDisco::Falta(trabalho.path(), kReservaEstrutura);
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
        return FalhaDoBanco(e, trabalho, kReservaEstrutura,
                            QStringLiteral("Não foi possível ler a estrutura do banco de dados do arquivo '%1': ").arg(arquivoZip));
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
        if (f.Type == engine::dbDate) {
            // As the engine stores them: a day "AAAA-MM-DD" or a moment "AAAA-MM-DD hh:mm:ss" of
            // the calendar. SQLite's date() gives such a text back unchanged only when it is one
            // (with a modifier it carries a 30 February over into March).
            regras.push_back({f.Name,
                              QStringLiteral("%1 IS NOT NULL AND NOT (typeof(%1) = 'text' AND ((length(%1) = 10 AND "
                                             "date(%1, '+0 days') IS %1) OR (length(%1) = 19 AND "
                                             "datetime(%1, '+0 days') IS %1)))")
                                  .arg(c),
                              core::MotivoNaoData()});
        } else if (f.Type == engine::dbBoolean) {
            regras.push_back({f.Name, QStringLiteral("typeof(%1) NOT IN ('integer', 'null')").arg(c), core::MotivoNaoLogico()});
        } else if (f.Type == engine::dbLongBinary) {
            regras.push_back({f.Name, QStringLiteral("typeof(%1) NOT IN ('blob', 'null')").arg(c), core::MotivoNaoBinario()});
        } else if (f.Type == engine::dbText || f.Type == engine::dbMemo) {
            regras.push_back({f.Name, QStringLiteral("typeof(%1) = 'blob'").arg(c), core::MotivoNaoTexto()});
            regras.push_back({f.Name, QStringLiteral("typeof(%1) = 'text' AND instr(CAST(%1 AS BLOB), x'00') > 0").arg(c),
                              core::MotivoTextoComNulo()});
        }
        if (f.Type == engine::dbByte || f.Type == engine::dbInteger || f.Type == engine::dbLong)
            regras.push_back({f.Name, QStringLiteral("typeof(%1) = 'real' AND %1 <> round(%1)").arg(c), core::MotivoNaoInteiro()});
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
        QStringLiteral("SELECT CASE typeof(%1) WHEN 'blob' THEN '(' || length(%1) || ' bytes de dados binários)' "
                       "ELSE CAST(%1 AS TEXT) END, length(%1) FROM %2 WHERE rowid = ?")
            .arg(Colchetes(regra.campo), Colchetes(t.Name)));
    v.ligaInteiro(1, linha);
    const bool achou = v.passo();
    // A NUL shown as "\0": cut there, the message would hide what is refused.
    const QString valor = achou ? v.texto(0).replace(QChar(0), QStringLiteral("\\0")) : QString();
    QString motivo = regra.motivo;
    if (motivo.isEmpty()) motivo = core::MotivoTextoLongo(achou ? v.inteiro(1) : 0, t.Fields[regra.campo]);
    return QStringLiteral("Tabela %1, linha %2, campo %3, valor \"%4\": %5.")
        .arg(t.Name, Milhares(linha))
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
                              QString* banco, const ConfereEntidade& entidade) {
    // Only the entry at the archive's root, and only once its first bytes show a database of the
    // size declared; its pages checked as they are written.
    QStringList extraidos;
    quint64 necessario = kReservaEstrutura;
    QString erro = ServicosZip::Descompacta(
        arquivoZip, nomeBanco, trabalho.path(), false, progresso, &extraidos,
        [&](const QString& nome, quint64 tamanho, quint64 compactado, const QByteArray& inicio) {
            necessario = tamanho + kReservaEstrutura;
            QString recusa = Cabecalho(arquivoZip, nome, tamanho, compactado, inicio);
            if (recusa.isEmpty()) recusa = EspacoEmDisco::Confere(trabalho.path(), necessario);
            return recusa;
        },
        Paginas(arquivoZip, nomeBanco, PaginasDoBanco::kLimiteEmEspera, entidade));
    if (!erro.isEmpty()) return erro;
    if (extraidos.isEmpty())
        return QStringLiteral("O arquivo '%1' não contém o banco de dados %2.").arg(arquivoZip, nomeBanco);
    // The entry's name is matched without regard to case ("veiculo.mdb"); the file goes by the
    // database's own name, which names its schema text too.
    const QString novo = trabalho.filePath(nomeBanco);
    if (const int falhou = extraidos.first() != novo ? engine::Renomeia(extraidos.first(), novo) : 0)
        return QStringLiteral("Não foi possível gravar na pasta '%1': %2.")
            .arg(PastaTrabalho::Conhecida(trabalho.path()), engine::MotivoDoErrno(falhou));

    // A sound database of this system, with this unit's password.
    QStringList problemas;
    try {
        problemas = core::gDBEngine().VerificaIntegridade(novo, conexao);
    } catch (const engine::DbError& e) {
        return FalhaDoBanco(e, trabalho, necessario,
                            QStringLiteral("O arquivo '%1' não contém um banco de dados válido deste sistema: ").arg(arquivoZip));
    }
    if (!problemas.isEmpty())
        return QStringLiteral("O banco de dados do arquivo '%1' está danificado: a verificação de integridade achou %2 "
                              "problema(s). Este backup não pode ser restaurado: escolha outro.")
            .arg(arquivoZip)
            .arg(problemas.size());
    erro = Estrutura(arquivoZip, novo, conexao, esquema, trabalho);
    if (erro.isEmpty()) erro = Valores(arquivoZip, novo, conexao);
    if (erro.isEmpty() && banco) *banco = novo;
    return erro;
}

} // namespace zov::admin
