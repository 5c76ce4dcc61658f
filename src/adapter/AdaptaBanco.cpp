/*
 * Runs one adaptation from start to end. Executa drives the stages in a fixed order: checks and
 * schema reading, an empty new file, rows, sequences, relations, group name, compaction, and the
 * swap of files in Troca. An Execucao carries the paths, the schema and the open databases between
 * the stages. m_estado is shared with the caller, whose cancel request is seen while events are
 * processed during the copy. Once the wait cursor is set, success, cancel and engine errors alike
 * pass through Limpa, which closes and deletes what the run made.
 */
#include "adapter/AdaptaBanco.h"

#include "adapter/CopiaTabela.h"
#include "adapter/LogAdapta.h"
#include "adapter/PerguntasAdapta.h"
#include "core/base/Embaralha.h"
#include "core/schema/CriaBanco.h"
#include "core/schema/LeitorDef.h"
#include "engine/ArquivoTravas.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/TableDef.h"
#include "engine/Workspace.h"
#include "engine/disco/GravaNoDisco.h"
#include "engine/disco/Renomeia.h"
#include "engine/motivo/MotivoDoSistema.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <cmath>
#include <optional>

namespace zov::adapter {

namespace {

using engine::DbError;

// Serves both as the locale of the new database and as the start of the connect text that carries
// a password.
const QString kLocale = QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0");
constexpr int kErroAcesso = 75; // path or file access

// The eight sequences the system draws codes from, with the code field of each.
const std::pair<const char*, const char*> kSequencias[] = {
    {"Combustivel", "Codigo_c"},  {"Fornecedor", "Codigo"},           {"Motorista", "Codigo_m"},
    {"Natureza", "Codigo_n"},     {"Pecas", "Codigo_p"},              {"Secretaria", "Codigo secretaria"},
    {"Tipo_servico", "Codigo servico"}, {"Veiculo", "Codigo_v"},
};

// Compared with the whole mask, so a table sharing just some of its bits does not count as a
// system one.
bool EhSistema(const engine::TableDef& t) {
    return (t.Attributes & engine::dbSystemObject) == engine::dbSystemObject;
}

bool TemTabela(engine::Database& db, const QString& nome) {
    auto tabelas = db.TableDefs();
    for (int i = 0; i < tabelas.Count(); ++i)
        if (tabelas[i].Name.compare(nome, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The error numbers for which Falha shows its message about permission or another user, in place
// of the engine's own description.
bool AcessoNegado(int numero) {
    return numero == kErroAcesso || numero == engine::Erro::AbertoExclusivo || numero == engine::Erro::BancoEmUso ||
           numero == engine::Erro::ArquivoTravado || numero == engine::Erro::TravaTabela;
}

// Password "abc" gives ";LANGID=0x0409;CP=1252;COUNTRY=0;PWD=abc"; no password gives an empty
// text, without the locale.
QString TextoSenha(const QString& senha) {
    return senha.isEmpty() ? QString() : kLocale + QStringLiteral(";PWD=") + senha;
}

// Results are ignored on purpose: a file that does not exist is the usual case. The database must
// be closed first.
void RemoveArquivoBanco(const QString& caminho) {
    QFile::remove(caminho);
    QFile::remove(caminho + QStringLiteral("-journal"));
    QFile::remove(engine::ArquivoTravas::nomeDoArquivo(caminho));
}

// The compacted copy is never opened; its lock-file name is the database's own, so only the file
// and a journal go.
void RemovePak(const QString& caminho) {
    QFile::remove(caminho);
    QFile::remove(caminho + QStringLiteral("-journal"));
}

// Puts `arquivo` on the disk and replaces `destino` by it in one step (the system's rename). Empty
// when done; else what failed with its cause, both files left as they were.
QString Substitui(const QString& arquivo, const QString& destino) {
    if (const int erro = engine::GravaNoDisco(arquivo))
        return QStringLiteral("Não foi possível gravar no disco o arquivo '%1': %2.").arg(arquivo, engine::MotivoDoErrno(erro));
    if (const int erro = engine::Renomeia(arquivo, destino))
        return QStringLiteral("Não foi possível renomear o arquivo '%1' para '%2': %3.").arg(arquivo, destino, engine::MotivoDoErrno(erro));
    return {};
}

} // namespace

// Everything one run holds. It lives on the stack of Executa, so nothing carries over to the next
// run except m_estado.
struct AdaptaBanco::Execucao {
    ConfiguracaoAdapta config;
    QString def;
    QString ant;
    QString log;
    QString pak;
    QString novo; // the new database while it is built
    // Kept whole beside the parsed schema because CriaObjetosEsquema needs both, once for the
    // tables and queries and again for the relations.
    QString texto;
    core::Esquema esquema;
    // The exclusive hold on the old database; it must last until Troca has put the new file in
    // place.
    std::unique_ptr<engine::Database> anterior;
    std::unique_ptr<engine::Database> nova;
    // Last member, hence destroyed first: its callback still reads log from this structure.
    std::unique_ptr<LogAdapta> registro;
};

AdaptaBanco::AdaptaBanco(engine::Workspace& ws, PerguntasAdapta& perguntas) : m_ws(ws), m_perguntas(perguntas) {}

AdaptaBanco::~AdaptaBanco() = default;

// Swaps the extension, or adds one where the file name has none: "/dados/VEICULO.MDB" with "ANT"
// gives "/dados/VEICULO.ANT". A dot counts only after the last slash, so "/a.b/VEICULO" becomes
// "/a.b/VEICULO.ANT" and the folder is left alone. With neither dot nor slash both positions are
// -1 and the extension is added.
QString AdaptaBanco::Irmao(const QString& arquivoBanco, const QString& extensao) {
    const qsizetype ponto = arquivoBanco.lastIndexOf(QLatin1Char('.'));
    const qsizetype barra = arquivoBanco.lastIndexOf(QLatin1Char('/'));
    return (ponto > barra ? arquivoBanco.left(ponto + 1) : arquivoBanco + QLatin1Char('.')) + extensao;
}

// Only the file name comes from the database: "/dados/VEICULO.MDB" with program folder "/prog"
// gives "/prog/VEICULO.DEF".
QString AdaptaBanco::ArquivoDef(const QString& pastaPrograma, const QString& arquivoBanco) {
    return QDir(pastaPrograma).filePath(Irmao(QFileInfo(arquivoBanco).fileName(), QStringLiteral("DEF")));
}

AdaptaBanco::Resultado AdaptaBanco::Executa(const ConfiguracaoAdapta& config) {
    Execucao e;
    e.config = config;
    const QString& mdb = config.arquivoBanco;
    e.def = ArquivoDef(config.pastaPrograma, mdb);
    // Checked before the cursor, the log or any file is touched, so this return needs no Limpa.
    for (const QString& arquivo : {mdb, e.def}) {
        if (!QFileInfo(arquivo).isFile()) {
            QApplication::beep();
            m_perguntas.Erro(QStringLiteral("Arquivo não existe no diretório informado!\r\n(%1)").arg(arquivo));
            return Resultado::FaltaArquivo;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    e.ant = Irmao(mdb, QStringLiteral("ANT"));
    e.log = Irmao(mdb, QStringLiteral("LOG"));
    e.pak = Irmao(mdb, QStringLiteral("PAK"));
    e.novo = mdb + QStringLiteral(".adaptando");
    // An earlier run's log goes first, so that the file offered at the end cannot describe old
    // errors.
    QFile::remove(e.log);
    // What a killed run may have left.
    RemoveArquivoBanco(e.novo);
    RemovePak(e.pak);
    e.registro = std::make_unique<LogAdapta>(e.log, [this, &e] {
        QApplication::beep();
        m_perguntas.AvisaLog(QStringLiteral("ERRO DE INTEGRIDADE ao apendar registro. Erros desse tipo serão "
                                            "gravados no arquivo abaixo para consulta posterior.\r\n(%1)")
                                 .arg(e.log));
    });

    // The schema text is read whole before anything is made.
    core::FalhaDef falhaDef;
    QFile arquivoDef(e.def);
    // A file that fails to open leaves the text empty, and Le is left to judge that.
    if (arquivoDef.open(QIODevice::ReadOnly)) e.texto = QString::fromUtf8(arquivoDef.readAll());
    if (!core::LeitorDef::Le(e.texto, e.esquema, falhaDef)) {
        // The line is shown only when the reader gives one; the reason itself follows in the
        // message from Falha.
        if (falhaDef.linha > 0)
            m_perguntas.Erro(QStringLiteral("Erro ao criar o banco de dados\r\nOcorreu um erro na linha/arquivo (%1/%2)")
                                 .arg(falhaDef.linha)
                                 .arg(e.def));
        return Falha(e, 0, falhaDef.motivo);
    }

    // Declared out here so that both handlers below can name the schema line at which the creation
    // stopped.
    int linha = 0;
    try {
        // Held exclusively and read only until the new file has taken its place.
        try {
            e.anterior = m_ws.OpenDatabase(mdb, true, true);
        } catch (const DbError& erro) {
            // The first attempt gives no password, so an unprotected database opens even when one
            // is configured. Only a refused password leads to the second attempt; any other error
            // ends the run.
            if (erro.numero() != engine::Erro::SenhaInvalida) throw;
            e.anterior = m_ws.OpenDatabase(mdb, true, true, TextoSenha(config.senha));
        }
        try {
            // The new file is encrypted and given the configured password whether or not the old
            // one had it, so every later opening of it passes TextoSenha.
            e.nova = m_ws.CreateDatabase(e.novo, kLocale, config.senha.isEmpty() ? 0 : engine::dbEncrypt);
            if (!config.senha.isEmpty()) e.nova->NewPassword(QString(), config.senha);
            core::CriaObjetosEsquema(*e.nova, e.texto, e.esquema, core::ObjetosEsquema::TabelasEConsultas, linha);
        } catch (const DbError&) {
            m_perguntas.Erro(QStringLiteral("Erro ao criar o banco de dados\r\nOcorreu um erro na linha/arquivo (%1/%2)")
                                 .arg(linha)
                                 .arg(e.def));
            // Passed on so that the outer handler does the cleaning up; the user sees this message
            // and then the one from Falha.
            throw;
        }
        CopiaTabelas(e);
        // Must be tested before m_estado becomes 100 below, which would wipe out the cancel
        // request.
        if (m_estado == -1) return Cancelado(e);
        GravaSequenciais(*e.nova);
        // Closed here because the next steps open the same file exclusively.
        e.nova.reset();
        m_estado = 100;

        // Relations now that the rows are in, so that the copy's order of tables did not matter.
        try {
            auto nova = m_ws.OpenDatabase(e.novo, true, false, TextoSenha(config.senha));
            core::CriaObjetosEsquema(*nova, e.texto, e.esquema, core::ObjetosEsquema::Relacoes, linha);
        } catch (const DbError& erro) {
            m_perguntas.Erro(QStringLiteral("Erro ao criar o banco de dados\r\nOcorreu um erro na linha/arquivo (%1/%2)")
                                 .arg(linha)
                                 .arg(e.def));
            // Not rethrown: the run goes on to the swap even when the relations could not be
            // created.
            qWarning().noquote() << "Relações não criadas:" << erro.descricao();
        }
        {
            // The block closes the database again before CompactDatabase reads the file.
            auto nova = m_ws.OpenDatabase(e.novo, true, false, TextoSenha(config.senha));
            CorrigeGrupo(*nova, config.chavePermissoes);
        }
        // Looked for in the database's folder, not in the program's as the schema text is.
        const QString consultas = QFileInfo(mdb).dir().filePath(QStringLiteral("ZOV VIEW.INI"));
        if (QFileInfo::exists(consultas)) {
            QApplication::beep();
            if (m_perguntas.ApagaConsultas(
                    QStringLiteral("Apagar o arquivo de configurações .INI?\r\nSe SIM as consultas definidas pela "
                                   "opção 'Construção de consultas' se perderão. Se o arquivo não for apagado essas "
                                   "consultas poderão apresentar algum tipo de problema.")))
                QFile::remove(consultas);
        }
        // Writes a second file and leaves e.novo to be deleted by Limpa; it is the compacted file
        // that takes the database's name.
        m_ws.engine().CompactDatabase(e.novo, e.pak, {}, 0, TextoSenha(config.senha));
        // ErroDeDisco makes Falha show this text as it stands, without the "Erro indeterminado!"
        // heading.
        if (const QString falha = Troca(e); !falha.isEmpty()) return Falha(e, engine::Erro::ErroDeDisco, falha);
    } catch (const DbError& erro) {
        return Falha(e, erro.numero(), erro.descricao());
    }
    // Comes before the messages: it closes the log, so that Falha() below covers the closing too,
    // and gives back the normal cursor. The registro object itself stays alive for those
    // questions.
    Limpa(e);
    QApplication::beep();
    // The path as it is on disk: on this system letter case tells files apart.
    m_perguntas.Terminou(QStringLiteral("Adaptação terminada. O BD original foi renomeado para ") +
                         QDir::toNativeSeparators(QFileInfo(e.ant).absoluteFilePath()));
    if (!e.registro->Falha().isEmpty()) {
        // The clerk is sent to a log only when it is whole on the disk.
        QApplication::beep();
        m_perguntas.Erro(QStringLiteral("Ocorreram erros de integridade, mas o arquivo que os descreve não foi "
                                        "gravado por inteiro. %1").arg(e.registro->Falha()));
    } else if (e.registro->Criado()) {
        QApplication::beep();
        m_perguntas.VerLog(QStringLiteral("Ocorreram erros de integridade! O arquivo abaixo contém os detalhes. "
                                          "Deseja visualizá-lo agora?\r\n(%1)")
                               .arg(e.log),
                           e.log);
    }
    return Resultado::Concluido;
}

// Goes through the tables of the new database, so a table found only in the old one is not visited
// here. Setting m_estado to 0 opens the stage in which a cancel has effect. On a cancel it merely
// returns, and Executa tells the case by m_estado.
void AdaptaBanco::CopiaTabelas(Execucao& e) {
    m_estado = 0;
    CopiaTabela copia(m_ws, *e.anterior, *e.nova, m_perguntas, *e.registro, m_estado);
    QStringList nomes;
    QList<bool> copiar;
    {
        auto tabelas = e.nova->TableDefs();
        for (int i = 0; i < tabelas.Count(); ++i) {
            nomes << tabelas[i].Name;
            // The "SYS~" tables keep what the new structure gave them; old counters are not
            // brought over, and GravaSequenciais writes them afresh.
            copiar << (!EhSistema(tabelas[i]) && !tabelas[i].Name.startsWith(QLatin1String("SYS~")));
        }
    }
    for (int i = 0; i < nomes.size(); ++i) {
        // Lets the window handle clicks, which is how Cancela can be called in the middle of the
        // loop; hence the test right after it.
        m_perguntas.ProcessaEventos();
        if (m_estado != 0) return;
        if (copiar[i] && !copia.Copia(nomes[i])) return;
        // Skipped tables count as well, so the last one always gives 100: three tables give 33, 67
        // and 100. With no tables the loop does not run and nothing is divided by zero.
        m_perguntas.Progresso(static_cast<int>(std::lround((i + 1) * 100.0 / nomes.size())));
    }
}

// Adds one row per sequence with the highest code in use. If the greatest Codigo_v is 120, the row
// holds "Veiculo", "Codigo_v" and "120". It relies on the rows being copied already.
void AdaptaBanco::GravaSequenciais(engine::Database& nova) {
    if (!TemTabela(nova, QStringLiteral("SYS~Sequencial"))) return;
    // The greatest code copied: the next one drawn must lie beyond it.
    for (const auto& [tabela, campo] : kSequencias) {
        const QString t = QString::fromLatin1(tabela);
        const QString c = QString::fromLatin1(campo);
        try {
            if (!TemTabela(nova, t)) continue;
            auto maior = nova.OpenRecordset(QStringLiteral("SELECT Max([%1]) AS Maior FROM [%2]").arg(c, t));
            const QVariant valor = maior->Eof() ? QVariant() : maior->Fields(0).Value();
            // Max over no rows still returns a row, with Null in it, so the end-of-records test
            // alone would not catch this.
            if (!valor.isValid()) continue; // an empty table
            auto seq = nova.OpenRecordset(QStringLiteral("SYS~Sequencial"), engine::dbOpenTable);
            seq->AddNew();
            // A fixed text, whatever the name of the file being adapted.
            seq->Fields(QStringLiteral("Bd")).setValue(QStringLiteral("VEICULO.MDB"));
            seq->Fields(QStringLiteral("Tabela")).setValue(t);
            seq->Fields(QStringLiteral("Campo")).setValue(c);
            seq->Fields(QStringLiteral("Valor")).setValue(valor.toString());
            seq->Update();
        } catch (const DbError& erro) {
            // One sequence not reseeded does not stop the others; the first code drawn reseeds it.
            qWarning().noquote() << "Sequência" << t << c << "não gravada:" << erro.descricao();
        }
    }
}

// Names are stored scrambled, so both spellings are scrambled with the same key and compared in
// that form; they differ only in "Â" against "Ã". The first match is corrected and the search
// ends; without a match nothing is written.
void AdaptaBanco::CorrigeGrupo(engine::Database& nova, const QString& chave) {
    if (!TemTabela(nova, QStringLiteral("PW~Grupos"))) return;
    const QString errado = core::CriptoNome(QStringLiteral("ADMINISTRAÇÂO"), chave);
    const QString certo = core::CriptoNome(QStringLiteral("ADMINISTRAÇÃO"), chave);
    auto grupos = nova.OpenRecordset(QStringLiteral("PW~Grupos"), engine::dbOpenTable);
    if (grupos->RecordCount() == 0) return; // an empty table is not at its end before the first move
    for (grupos->MoveFirst(); !grupos->Eof(); grupos->MoveNext()) {
        if (grupos->Fields(QStringLiteral("Nome")).Value().toString() != errado) continue;
        grupos->Edit();
        grupos->Fields(QStringLiteral("Nome")).setValue(certo);
        grupos->Update();
        return;
    }
}

// Needs e.anterior still open and the compacted file complete.
QString AdaptaBanco::Troca(Execucao& e) {
    const QString& mdb = e.config.arquivoBanco;
    // The old file is copied to .ANT while it is still held exclusively, so it is the file as it
    // was; the adapted one then replaces the database in one rename. Each is on the disk before its
    // rename makes it the only copy.
    const QString antNovo = e.ant + QStringLiteral(".novo");
    // QFile::copy refuses to write over an existing file, so a leftover would make the copy fail.
    QFile::remove(antNovo);
    QFile original(mdb);
    if (!original.copy(antNovo)) {
        QFile::remove(antNovo);
        return QStringLiteral("Não foi possível copiar o banco de dados '%1' para '%2': %3.")
            .arg(mdb, antNovo, engine::MotivoDoArquivo(original));
    }
    // An .ANT from an earlier run is replaced only now, when its successor is complete.
    if (QString falha = Substitui(antNovo, e.ant); !falha.isEmpty()) {
        QFile::remove(antNovo);
        return falha + QStringLiteral(" O banco de dados continua como estava.");
    }
    if (QString falha = Substitui(e.pak, mdb); !falha.isEmpty())
        return falha + QStringLiteral(" O banco de dados continua como estava.");
    // Released only after the rename, so no other user can change the old database between its
    // copy and its replacement.
    e.anterior.reset();
    // The rename is an entry in the folder, which needs its own flush. The swap has already
    // happened by now, so the text says that the database was adapted.
    if (const int erro = engine::GravaPastaNoDisco(mdb))
        return QStringLiteral("O banco de dados '%1' foi adaptado, mas o sistema não confirmou a gravação da pasta '%2' "
                              "no disco: %3.")
            .arg(mdb, QFileInfo(mdb).absolutePath(), engine::MotivoDoErrno(erro));
    return {};
}

// Databases are closed before their files are deleted. After a successful swap the compacted file
// has already been renamed, so its removal finds nothing.
void AdaptaBanco::Limpa(Execucao& e) {
    e.nova.reset();
    e.anterior.reset();
    RemoveArquivoBanco(e.novo);
    RemovePak(e.pak);
    if (e.registro) e.registro->Fecha();
    m_estado = 100;
    // Empties the whole stack of override cursors, not just the one set by Executa.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

AdaptaBanco::Resultado AdaptaBanco::Cancelado(Execucao& e) {
    // The transaction is undone while the databases are still open, since Limpa closes them next.
    if (m_ws.nivelTransacao() > 0) m_ws.Rollback();
    Limpa(e);
    return Resultado::Cancelado;
}

// Ends a failed run: undoes an open transaction, cleans up, then shows one message chosen by the
// error number. For access errors the description is dropped in favour of the fixed text.
AdaptaBanco::Resultado AdaptaBanco::Falha(Execucao& e, int numero, const QString& descricao) {
    if (m_ws.nivelTransacao() > 0) m_ws.Rollback();
    Limpa(e);
    QApplication::beep();
    // A failure of the disk carries its file and cause in its own words.
    m_perguntas.Erro(AcessoNegado(numero) ? QStringLiteral("Arquivo ou diretório não pode ser acessado. Falta permissão "
                                                           "ou existe outro usuário acessando o arquivo!")
                     : numero == engine::Erro::ErroDeDisco ? descricao
                                                           : QStringLiteral("Erro indeterminado!\r\n") + descricao);
    return Resultado::Falhou;
}

} // namespace zov::adapter
