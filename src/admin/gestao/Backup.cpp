#include "admin/gestao/Backup.h"

#include "admin/gestao/Costuras.h"

#include "admin/backup/ConfereBackup.h"
#include "admin/backup/PastaTrabalho.h"

#include "core/bancos/AbreBancos.h"
#include "core/bancos/CopiasDoBanco.h"
#include "core/bancos/TrocaCompactacao.h"
#include "core/base/Ini.h"
#include "core/sessao/Sessao.h"
#include "engine/ArquivoTravas.h"
#include "engine/Conexao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Workspace.h"
#include "engine/disco/GravaNoDisco.h"
#include "engine/disco/Renomeia.h"
#include "engine/motivo/MotivoDoSistema.h"
#include "platform/arquivo/ArquivoAoLado.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zov::admin {

using engine::DbError;

namespace {

constexpr int kTentativasCopia = 10;

QString CampoDoOrgao(const char* campo) {
    return core::gTbUsuario->Fields(QString::fromLatin1(campo)).Value().toString().trimmed();
}

// The cause (errno) of the last failed call on a file below, kept apart from errno: the strings
// that word a failure are built before it is read, and they may change errno.
int& UltimoErro() {
    thread_local int erro = 0;
    return erro;
}

// `feito` of a call; its failure's errno kept as the last cause.
bool Resultado(bool feito) {
    if (!feito) UltimoErro() = errno;
    return feito;
}

// True when a test's failure (costuras::FalhaDeArquivo) makes this call fail, with the cause it set
// in errno (EIO when it set none).
bool Falha(const QString& operacao, const QString& arquivo, const QString& destino = {}) {
    if (!costuras::FalhaDeArquivo) return false;
    errno = 0;
    if (!costuras::FalhaDeArquivo(operacao, arquivo, destino)) return false;
    UltimoErro() = errno == 0 ? EIO : errno;
    return true;
}

// A renamed file is only safe once its folder's entry is on the disk; the file's own data too.
// False when the system could not say the data are there (the one flush of the program).
bool GravaNoDisco(const QString& caminho) {
    const int erro = engine::GravaNoDisco(caminho);
    if (erro) UltimoErro() = erro;
    return erro == 0;
}

// The program's one rename (one step, never a copy), after this module's own failure a test may set.
bool Renomeia(const QString& de, const QString& para) {
    if (Falha(QStringLiteral("renomear"), de, para)) return false;
    const int erro = engine::Renomeia(de, para);
    if (erro) UltimoErro() = erro;
    return erro == 0;
}

bool Exclui(const QString& arquivo) {
    if (Falha(QStringLiteral("excluir"), arquivo)) return false;
    return Resultado(::unlink(QFile::encodeName(arquivo).constData()) == 0);
}

bool Liga(const QString& de, const QString& para) {
    if (Falha(QStringLiteral("ligar"), de, para)) return false;
    return Resultado(::link(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0);
}

// The system's cause of the last failed call, in Portuguese, for the message.
QString Motivo() {
    const QString motivo = engine::MotivoDoErrno(UltimoErro());
    return motivo.isEmpty() ? QStringLiteral("o sistema não informou a causa") : motivo;
}

// The cause of a failed call of the swap on the files `nomes`: a folder standing where the swap puts
// a file makes every restore fail until it is moved away, so it is named; else the system's cause.
QString CausaDaTroca(const QStringList& nomes) {
    for (const QString& nome : nomes)
        if (QFileInfo(nome).isDir())
            return QStringLiteral("há uma pasta '%1' onde o sistema põe um arquivo seu; remova essa pasta ou mude o "
                                  "nome dela e tente de novo").arg(nome);
    return Motivo();
}

QString Sessao(const QString& chave) {
    return core::gEstacao + chave;
}

bool MesmoArquivo(const QString& a, const struct stat& b) {
    struct stat s {};
    return ::lstat(QFile::encodeName(a).constData(), &s) == 0 && s.st_dev == b.st_dev && s.st_ino == b.st_ino;
}

// What a kept name left beside the database is, for the message that says it could not be removed:
// the live database under a second name (a hard link: nothing copied, it follows the database's
// changes), or a copy of it.
QString OQueEOGuardado(const QString& guardado, const QString& arquivoBanco) {
    struct stat vivo {};
    const bool mesmo = ::stat(QFile::encodeName(arquivoBanco).constData(), &vivo) == 0 && MesmoArquivo(guardado, vivo);
    return mesmo ? QStringLiteral("Ele é outro nome do banco de dados '%1' (o mesmo arquivo, não uma cópia): não guarda "
                                  "nada além do banco de dados e pode ser excluído por quem tem permissão na pasta.")
                       .arg(arquivoBanco)
                 : QStringLiteral("Ele é uma cópia do banco de dados '%1' como está agora e pode ser excluído por quem "
                                  "tem permissão na pasta.")
                       .arg(arquivoBanco);
}

// The names "<database>-ANTES-RESTAURACAO-*" that are the live database itself: kept by a restore
// that stopped before its swap, they hold no replaced data (and would follow the live file's changes).
// One the system refuses to remove (a shared folder with the sticky bit lets only a file's owner
// remove or rename it) stops the restore, named: the swap would have to move that same file, and
// each attempt would leave one more name of it. Empty when none is left.
QString RemoveGuardadosSemTroca(const QString& arquivoBanco) {
    struct stat vivo {};
    if (::stat(QFile::encodeName(arquivoBanco).constData(), &vivo) != 0) return {};
    const QFileInfo modelo(core::TrocaCompactacao::Guardado(arquivoBanco, QStringLiteral("*")));
    const QDir pasta = modelo.absoluteDir();
    for (const QString& nome : pasta.entryList({modelo.fileName()}, QDir::Files)) {
        const QString guardado = pasta.filePath(nome);
        if (MesmoArquivo(guardado, vivo) && !Exclui(guardado))
            return QStringLiteral("Não foi possível excluir o arquivo '%1', deixado por uma restauração que não terminou: "
                                  "%2. %3")
                .arg(guardado, Motivo(), OQueEOGuardado(guardado, arquivoBanco));
    }
    return {};
}

// Removes `guardado`, the name this restore kept the database under, once nothing was replaced;
// empty when removed, else the sentence that names it, says why and what it is.
QString RemoveGuardado(const QString& guardado, const QString& arquivoBanco) {
    if (Exclui(guardado)) return {};
    const QString motivo = Motivo();
    return QStringLiteral("\nO arquivo '%1' não pôde ser excluído: %2. %3")
        .arg(guardado, motivo, OQueEOGuardado(guardado, arquivoBanco));
}

// Why the restore cannot have the database alone (`e`, from the lock file's exclusive opening):
// another station has it open (3356), or the lock file cannot serve — a folder, or a link to one,
// in its place is named as the swap's names are; a file this station may not write, with the
// system's cause.
QString RecusaDaTrava(const QString& arquivoBanco, const DbError& e) {
    if (e.numero() == engine::Erro::AbertoExclusivo)
        return QStringLiteral("O banco de dados '%1' está aberto em outra estação. Feche o ZOV nas outras estações e "
                              "tente de novo.")
            .arg(arquivoBanco);
    const QString travas = engine::ArquivoTravas::nomeDoArquivo(arquivoBanco);
    const QFileInfo fi(travas);
    const QString inicio = QStringLiteral("Não foi possível abrir o arquivo de travas do banco de dados '%1': ").arg(arquivoBanco);
    if (fi.isDir() && fi.isSymLink())
        return inicio + QStringLiteral("há uma ligação '%1' para a pasta '%2' onde o sistema põe esse arquivo; remova essa "
                                       "ligação ou mude o nome dela e tente de novo.")
                            .arg(travas, fi.symLinkTarget());
    if (fi.isDir())
        return inicio + QStringLiteral("há uma pasta '%1' onde o sistema põe esse arquivo; remova essa pasta ou mude o nome "
                                       "dela e tente de novo.")
                            .arg(travas);
    return e.descricao() + QStringLiteral(" A restauração grava nesse arquivo para ter o banco de dados só para si; dê a "
                                          "este usuário permissão de gravação nele (ou, com o ZOV fechado em todas as "
                                          "estações, exclua-o) e tente de novo.");
}

// `caminho`, or when a file has that name (two restores within a second), the first of
// "<name>-2.<suffix>", "<name>-3.<suffix>", ... that none has.
QString NomeLivre(const QString& caminho) {
    const QFileInfo fi(caminho);
    QString livre = caminho;
    for (int n = 2; QFileInfo::exists(livre) || QFileInfo(livre).isSymLink(); ++n)
        livre = fi.absoluteDir().filePath(fi.completeBaseName() + QStringLiteral("-%1.").arg(n) + fi.suffix());
    return livre;
}

// `guardado` made the database's second name (a hard link: nothing copied), or, on a file system
// without them, a copy made in the work folder and renamed into place whole. The cause of a
// failure, empty when kept.
QString Guarda(const QString& arquivoBanco, const QString& guardado, const PastaTrabalho& trabalho) {
    if (Liga(arquivoBanco, guardado)) return {};
    const QString copia = trabalho.filePath(QFileInfo(guardado).fileName());
    QFile origem(arquivoBanco);
    if (!origem.copy(copia)) return engine::MotivoDoArquivo(origem);
    if (!GravaNoDisco(copia) || !Renomeia(copia, guardado)) return Motivo();
    return {};
}

// Why a folder could not be made: the errno of making its first missing part (ENOTDIR when a
// file stands where a folder of its path should be).
int ErroDaPasta(const QString& pasta) {
    QString existente = QDir::cleanPath(pasta);
    QString falta;
    while (!QFileInfo::exists(existente) && !QFileInfo(existente).isSymLink()) {
        falta = existente;
        const QString acima = QFileInfo(existente).path();
        if (acima == existente) break;
        existente = acima;
    }
    if (!QFileInfo(existente).isDir()) return ENOTDIR;
    if (falta.isEmpty()) return ENOTDIR; // the folder itself is a file
    if (::mkdir(QFile::encodeName(falta).constData(), 0777) == 0) {
        ::rmdir(QFile::encodeName(falta).constData());
        return EIO;
    }
    return errno;
}

// Whether the archive's name fits the longest name the folder's file system holds.
bool NomeCabe(const QFileInfo& arquivo) {
    const long maximo = ::pathconf(QFile::encodeName(arquivo.absolutePath()).constData(), _PC_NAME_MAX);
    return maximo <= 0 || QFile::encodeName(arquivo.fileName()).size() <= maximo;
}

// The schema text the program folder holds for the database: "VEICULO.MDB" -> "VEICULO.DEF".
QString EsquemaDoBanco(const QString& arquivoBanco) {
    return QDir(core::gDirAplicacao)
        .filePath(core::TrocaCompactacao::Companheiro(QFileInfo(arquivoBanco).fileName(), QStringLiteral("DEF")));
}

} // namespace

// The open entity record belongs to the main program's session, which the FTP utility does not
// have: read here, beside the program's own backup and restore.
EntidadeBackup EntidadeBackup::Atual() {
    EntidadeBackup e;
    if (!core::gTbUsuario || core::gTbUsuario->Eof() || core::gTbUsuario->Bof()) return e;
    e.codigoMunicipio = CampoDoOrgao("Codigo_municipio");
    e.sigla = CampoDoOrgao("Sigla");
    e.exercicio = CampoDoOrgao("Exercicio");
    e.cgc = CampoDoOrgao("Cgc");
    return e;
}

QString SaudacaoDoHorario(const QTime& hora) {
    const QString h = hora.toString(QStringLiteral("HH:mm:ss"));
    if (h > QStringLiteral("19:00:00")) return QStringLiteral("Obrigado e tenha uma boa noite!!!");
    if (h > QStringLiteral("12:00:00")) return QStringLiteral("Obrigado e tenha uma boa tarde!!!");
    if (h > QStringLiteral("00:00:00")) return QStringLiteral("Obrigado e tenha um bom dia!!!");
    return {};
}

QString PastaBackup() {
    return core::PastaDosBackups();
}

void DefinePastaBackup(const QString& pasta) {
    if (core::gArqIni.isEmpty()) return;
    core::GravaIni(Sessao(QStringLiteral("Geral")), QStringLiteral("Pasta do Backup"), QDir::cleanPath(pasta), core::gArqIni);
}

// The file a backup's archive replaces: the archive's name, or the file a symbolic link of that
// name points to (the link stays). A device or a pipe there (a name the user typed, /dev/full, a
// FIFO) is refused and left as it is: an archive is a file.
QFileInfo ArquivoDoBackup(const QString& arquivoZip) {
    const QFileInfo nome(arquivoZip);
    struct stat atual {};
    if (::stat(QFile::encodeName(arquivoZip).constData(), &atual) == 0 && !S_ISREG(atual.st_mode) &&
        !S_ISDIR(atual.st_mode))
        throw ErroBackup(QStringLiteral("Não foi possível gravar o arquivo '%1': %2.")
                             .arg(nome.absoluteFilePath(), platform::MotivoNaoArquivoComum()));
    if (!nome.isSymLink()) return nome;
    return QFileInfo(nome.exists() ? nome.canonicalFilePath() : nome.symLinkTarget());
}

void Backup::Gera(const QString& arquivoBanco, const QString& conexao, const QString& arquivoZip,
                  const ProgressoZip& progresso) {
    const QFileInfo destino = ArquivoDoBackup(arquivoZip);
    if (!QDir().mkpath(destino.absolutePath()))
        throw ErroBackup(QStringLiteral("Não foi possível criar a pasta '%1': %2.")
                             .arg(destino.absolutePath(), engine::MotivoDoErrno(ErroDaPasta(destino.absolutePath()))));
    // A name the folder's file system cannot hold is told by the user's own name, before anything
    // is copied (the packer would meet it on a hidden work file).
    if (!NomeCabe(destino))
        throw ErroBackup(QStringLiteral("Não foi possível gravar o arquivo '%1': %2.")
                             .arg(destino.absoluteFilePath(), engine::MotivoDoErrno(ENAMETOOLONG)));
    PastaTrabalho trabalho(destino.absolutePath(), QStringLiteral("backup"));
    if (!trabalho.isValid())
        throw ErroBackup(QStringLiteral("Não foi possível gravar na pasta '%1': %2.").arg(destino.absolutePath(), trabalho.motivo()));
    const QString nome = QFileInfo(arquivoBanco).fileName();
    const QString copia = trabalho.filePath(nome);
    CopiaConsistente(arquivoBanco, conexao, copia, destino.absolutePath());
    // The archive is written in the work folder too (the packer's temporary file with it), so a
    // process killed while writing leaves its part only there, for the next backup to remove; the
    // finished archive replaces the one of its name in one rename.
    const QString pronto = trabalho.filePath(destino.fileName());
    const QString erro = ServicosZip::Compacta(pronto, copia, nome, progresso);
    // The packer names the file it wrote, in the hidden work folder: the user knows the archive's own.
    if (!erro.isEmpty()) throw ErroBackup(QString(erro).replace(pronto, destino.absoluteFilePath()));
    if (!GravaNoDisco(pronto) || !Renomeia(pronto, destino.absoluteFilePath()))
        throw ErroBackup(QStringLiteral("Não foi possível gravar o arquivo '%1': %2.")
                             .arg(QFileInfo(arquivoZip).absoluteFilePath(), Motivo()));
    // The archive is whole under its name; until its folder is on the disk a power cut could bring
    // back the one it replaced.
    if (!GravaNoDisco(destino.absolutePath()))
        throw ErroBackup(QStringLiteral("O backup foi gravado no arquivo '%1', mas o sistema não confirmou a gravação da "
                                        "pasta '%2' no disco: %3.")
                             .arg(QFileInfo(arquivoZip).absoluteFilePath(), destino.absolutePath(), Motivo()));
}

void Backup::CopiaConsistente(const QString& arquivoBanco, const QString& conexao, const QString& destino,
                              const QString& pastaDoUsuario) {
    for (int tentativa = 1;; ++tentativa) {
        try {
            // VACUUM INTO reads the whole database inside one read transaction: a consistent copy
            // while other stations go on writing (they wait for the copy only at their commits).
            engine::Workspace separado(core::gDBEngine());
            auto db = separado.OpenDatabase(arquivoBanco, false, true, conexao);
            engine::Comando c = db->conexao().comando(QStringLiteral("VACUUM INTO ?"));
            c.ligaTexto(1, destino);
            c.executa();
            break;
        } catch (const DbError& e) {
            QFile::remove(destino);
            // Stations committing one after another can keep the file busy past one wait: the read
            // is begun again a few times, with nothing held in between.
            if (e.numero() == engine::Erro::TravaTabela && tentativa < kTentativasCopia) {
                core::Espera(0.2);
                continue;
            }
            // The engine's words name the database read; the disk that filled is the copy's.
            if (e.numero() == engine::Erro::SemEspacoEmDisco)
                throw ErroBackup(QStringLiteral("Não foi possível copiar o banco de dados '%1' para a pasta '%2': o disco "
                                                "dessa pasta está cheio, e nada foi gravado nele. Libere espaço no disco "
                                                "e tente de novo.")
                                     .arg(arquivoBanco, pastaDoUsuario));
            throw ErroBackup(
                QStringLiteral("Não foi possível copiar o banco de dados '%1': %2").arg(arquivoBanco, e.descricao()));
        }
    }
}

QString Backup::NomeDoSubstituido(const QString& arquivoBanco, const QDateTime& quando) {
    return core::TrocaCompactacao::Guardado(arquivoBanco, quando.toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

QString Backup::Restaura(const QString& arquivoZip, const QString& arquivoBanco, const QString& conexao,
                         const EntidadeBackup& entidade, const ProgressoZip& progresso,
                         const std::function<void(const QString&)>& etapa) {
    const QFileInfo banco(arquivoBanco);
    const QString nada = QStringLiteral("\nNada foi restaurado.");
    // 1. The archive's database read whole beside the database (same file system: the renames stay
    // atomic) and held to every check of a backup: a whole, sound database of this system, with
    // this unit's password, the structure the program folder's schema text builds and the values
    // its fields may hold.
    PastaTrabalho trabalho(banco.absolutePath(), QStringLiteral("restauracao"));
    if (!trabalho.isValid())
        throw ErroBackup(QStringLiteral("Não foi possível gravar na pasta '%1': %2.").arg(banco.absolutePath(), trabalho.motivo()) +
                         nada);
    QString novo;
    const auto outroOrgao = [](const EntidadeBackup& e) {
        return QStringLiteral("O banco de dados deste backup pertence a outro órgão (%1).").arg(e.Descricao());
    };
    // The entity is checked as soon as its page is unpacked too: another entity's backup stops there.
    const QString erro = ConfereBackup::Extrai(
        arquivoZip, banco.fileName(), conexao, EsquemaDoBanco(arquivoBanco), trabalho, progresso, &novo,
        [&](const EntidadeBackup& e) { return e.Mesma(entidade) ? QString() : outroOrgao(e); });
    if (!erro.isEmpty()) throw ErroBackup(erro + nada);
    if (etapa) etapa(QStringLiteral("extraido"));

    // 2. The entity's own data.
    EntidadeBackup doArquivo;
    try {
        doArquivo = EntidadeBackup::DoBanco(novo, conexao);
    } catch (const DbError& e) {
        throw ErroBackup(QStringLiteral("Não foi possível ler o órgão do banco de dados do arquivo '%1': %2")
                             .arg(arquivoZip, e.descricao()) + nada);
    }
    if (!doArquivo.Mesma(entidade))
        throw ErroBackup(outroOrgao(doArquivo) + nada);

    if (etapa) etapa(QStringLiteral("conferido"));

    // 3. Nobody else has the database open, for the whole swap.
    std::optional<engine::ArquivoTravas> guarda;
    try {
        guarda.emplace(arquivoBanco, false);
        guarda->abreExclusivo();
    } catch (const DbError& e) {
        throw ErroBackup(RecusaDaTrava(arquivoBanco, e) + nada);
    }
    // A journal left by a station that stopped mid-write belongs to the current file; it must be
    // rolled back into that file (by an opening of the program) before the file is moved.
    if (QFileInfo::exists(arquivoBanco + QStringLiteral("-journal")))
        throw ErroBackup(QStringLiteral("O banco de dados '%1' tem uma gravação interrompida pendente. Abra o ZOV "
                                        "uma vez nesta unidade e tente de novo.").arg(arquivoBanco) + nada);
    // A write-ahead log beside it holds changes of the current file (another tool wrote it in that
    // mode): SQLite would replay them into whatever file bears the name next. They are folded into
    // the current file first, so they stay with the data they belong to.
    const QString wal = arquivoBanco + QStringLiteral("-wal");
    if (QFileInfo::exists(wal)) {
        try {
            engine::Conexao dobra(arquivoBanco, false, false, core::gDBEngine().esperaMs()); // its journal mode set back to DELETE
        } catch (const DbError& e) {
            throw ErroBackup(QStringLiteral("Não foi possível gravar no banco de dados '%1' as alterações pendentes em '%2': %3")
                                 .arg(arquivoBanco, wal, e.descricao()) + nada);
        }
        if (QFileInfo::exists(wal))
            throw ErroBackup(QStringLiteral("O banco de dados '%1' tem alterações pendentes em '%2' que não puderam ser "
                                            "gravadas nele.").arg(arquivoBanco, wal) + nada);
    }
    if (const QString sobra = RemoveGuardadosSemTroca(arquivoBanco); !sobra.isEmpty()) throw ErroBackup(sobra + nada);

    // 4. The database kept under a name of its own before it is moved (the next compaction deletes
    // "BAK"): a stop anywhere in the swap leaves it.
    const QString guardado = NomeLivre(NomeDoSubstituido(arquivoBanco, QDateTime::currentDateTime()));
    QString semCopia = Guarda(arquivoBanco, guardado, trabalho);
    QString semNome; // the kept name that could not be removed again
    if (semCopia.isEmpty() && !GravaNoDisco(banco.absolutePath())) {
        semCopia = Motivo();
        // Not sure to be on the disk: the database, untouched, needs no second name.
        semNome = RemoveGuardado(guardado, arquivoBanco);
    }
    if (!semCopia.isEmpty())
        throw ErroBackup(QStringLiteral("Não foi possível guardar uma cópia do banco de dados atual em '%1': %2.")
                             .arg(guardado, semCopia) + nada + semNome);
    if (etapa) etapa(QStringLiteral("trocando"));

    const QString pasta = banco.absolutePath();
    const QString pak = core::TrocaCompactacao::Companheiro(arquivoBanco, QStringLiteral("PAK"));
    const QString bak = core::TrocaCompactacao::Companheiro(arquivoBanco, QStringLiteral("BAK"));
    // The restored file waits for its swap under a name of its own, which no opening takes for the
    // database: only the last rename of this swap puts the backup's data live.
    const QString restaurado = core::TrocaCompactacao::Restaurado(arquivoBanco);
    struct stat anterior {}, doBackup {};
    ::stat(QFile::encodeName(arquivoBanco).constData(), &anterior);
    bool movido = false; // the restored file is "RST"
    // A failed step (`oQue`, in the user's words; `nomes`, the files of the call) undoes the swap:
    // the database goes back to its name, and only then is the restored file deleted. Until the
    // database is back, the restored file's name is what sends the next opening to put "BAK" back
    // (TrocaCompactacao::Recupera), so it stays; the kept name stays too. The message says which
    // data are live.
    const auto falha = [&](const QString& oQue, const QStringList& nomes) {
        const QString texto = QStringLiteral("Não foi possível %1: %2.").arg(oQue, CausaDaTroca(nomes));
        if (!MesmoArquivo(arquivoBanco, anterior) && QFileInfo::exists(bak)) {
            if (etapa) etapa(QStringLiteral("desfazendo"));
            Renomeia(bak, arquivoBanco);
        }
        const bool gravada = GravaNoDisco(pasta);
        if (MesmoArquivo(arquivoBanco, anterior)) {
            QString sobra;
            if (gravada && movido && QFileInfo::exists(restaurado) && !Exclui(restaurado))
                sobra = QStringLiteral("\nO arquivo '%1', com os dados do backup, não pôde ser excluído (%2); o sistema não o "
                                       "usa, e ele pode ser excluído.").arg(restaurado, Motivo());
            if (gravada) sobra += RemoveGuardado(guardado, arquivoBanco); // back in place, the database needs no second name
            return ErroBackup(texto + nada + sobra);
        }
        if (movido && MesmoArquivo(arquivoBanco, doBackup)) // the last rename was made after all
            return ErroBackup(texto + QStringLiteral("\nOs dados do backup estão no lugar do banco de dados '%1' e em uso. O "
                                                     "banco de dados anterior está guardado em '%2'.").arg(arquivoBanco, guardado),
                              true);
        return ErroBackup(texto + nada +
                          (QFileInfo::exists(bak)
                               ? QStringLiteral("\nO banco de dados anterior está guardado em '%1' e em '%2', e volta ao seu "
                                                "lugar na próxima abertura do sistema.").arg(guardado, bak)
                               : QStringLiteral("\nO banco de dados anterior está guardado em '%1'.").arg(guardado)));
    };
    // A compaction's "PAK" left beside the database would be taken for the database by an opening
    // after a stop once the database has left its name; a restore's file left by an earlier failure
    // is of no use.
    if (QFileInfo::exists(pak) && !Exclui(pak))
        throw falha(QStringLiteral("excluir o arquivo '%1', que sobrou de uma compactação que não terminou").arg(pak), {pak});
    if (QFileInfo::exists(restaurado) && !Exclui(restaurado))
        throw falha(QStringLiteral("excluir o arquivo '%1', que sobrou de uma restauração que não terminou").arg(restaurado),
                    {restaurado});
    if (!GravaNoDisco(novo))
        throw falha(QStringLiteral("gravar no disco os dados do backup, na pasta '%1'").arg(pasta), {});
    if (!Renomeia(novo, restaurado))
        throw falha(QStringLiteral("pôr os dados do backup na pasta '%1', no arquivo '%2'").arg(pasta, restaurado), {restaurado});
    movido = true;
    ::stat(QFile::encodeName(restaurado).constData(), &doBackup);
    if (!GravaNoDisco(pasta)) throw falha(QStringLiteral("gravar no disco a pasta '%1'").arg(pasta), {});
    if (etapa) etapa(QStringLiteral("movido"));
    // From here a stop leaves the restored file beside the database (the old database whole) or
    // beside "BAK" without it (the opening puts "BAK" back).
    if (QFileInfo::exists(bak) && !Exclui(bak))
        throw falha(QStringLiteral("excluir o arquivo '%1', a cópia do banco de dados que a última compactação deixou").arg(bak),
                    {bak});
    if (!Renomeia(arquivoBanco, bak))
        throw falha(QStringLiteral("renomear o banco de dados '%1' para '%2'").arg(arquivoBanco, bak), {bak});
    if (etapa) etapa(QStringLiteral("afastado"));
    if (!Renomeia(restaurado, arquivoBanco))
        throw falha(QStringLiteral("renomear o arquivo '%1', com os dados do backup, para '%2'").arg(restaurado, arquivoBanco),
                    {arquivoBanco, restaurado});
    // The swap is done and the backup's data are live; a folder not confirmed on the disk could
    // still come back as it was after a power cut (the opening would then put "BAK" back).
    if (!GravaNoDisco(pasta))
        throw ErroBackup(QStringLiteral("O backup foi restaurado e os dados dele estão em uso no banco de dados '%1', mas o "
                                        "sistema não confirmou a gravação da pasta '%2' no disco: %3. Se o computador "
                                        "desligar antes disso, o sistema volta aos dados de antes da restauração. O banco "
                                        "de dados anterior está guardado em '%4'.")
                             .arg(arquivoBanco, pasta, Motivo(), guardado),
                         true);
    if (etapa) etapa(QStringLiteral("trocado"));
    return guardado;
}

} // namespace zov::admin
