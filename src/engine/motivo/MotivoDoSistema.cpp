/*
 * Turns failures reported by the system, by Qt files and processes and by SQLite into short
 * Portuguese phrases. MotivoDoErrno is the common table: file and process errors are first traced
 * from their message back to an errno, and fall back on Qt's own error kind when that fails.
 * SQLite codes have phrases of their own, some followed by the errno's phrase in parentheses. The
 * phrases have no capital or final stop, so they can stand inside a longer sentence. An empty
 * result means there is no cause to name.
 */
#include "engine/motivo/MotivoDoSistema.h"

#include <QFileDevice>
#include <QProcess>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace zov::engine {

namespace {

// The errno values of Linux run from 1 to 133; a few more leave room for other systems.
constexpr int kMaiorErrno = 200;

// strerror answers in the encoding and language of the current locale, hence fromLocal8Bit. The
// result is trimmed because ErrnoDoTexto compares it with a trimmed text.
QString DoSistema(int erro) {
    return QString::fromLocal8Bit(std::strerror(erro)).trimmed();
}

} // namespace

// Only 0 gives an empty phrase. An errno without a case of its own still gives its number, as
// EPIPE does on Linux: "erro número 32 do sistema".
QString MotivoDoErrno(int erro) {
    switch (erro) {
    case 0:
        return {};
    case ENOSPC:
        return QStringLiteral("não há espaço livre no disco");
    // Kept apart from ENOSPC because the disk may still have room when the user's quota has run
    // out.
    case EDQUOT:
        return QStringLiteral("acabou a cota de espaço em disco deste usuário");
    case EFBIG:
        return QStringLiteral("o arquivo ficou maior do que o disco ou o sistema permitem");
    case ENOENT:
        return QStringLiteral("o arquivo ou a pasta não existe");
    case ENOTDIR:
        return QStringLiteral("uma parte do caminho não é uma pasta");
    case EISDIR:
        return QStringLiteral("é uma pasta, não um arquivo");
    case EEXIST:
        return QStringLiteral("já existe um arquivo ou uma pasta com esse nome");
    case ENOTEMPTY:
        return QStringLiteral("a pasta não está vazia");
    case EACCES:
    case EPERM:
        return QStringLiteral("o sistema não tem permissão de acesso ao arquivo ou à pasta");
    case EROFS:
        return QStringLiteral("o disco ou a pasta só permite leitura");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("o arquivo ou a pasta está em uso");
    // The limit counts bytes, not letters: a name of 130 "ã" takes 260 bytes in UTF-8 and is
    // refused.
    case ENAMETOOLONG:
        return QStringLiteral("o nome do arquivo é longo demais para o sistema de arquivos (no máximo 255 bytes por "
                              "nome)");
    case ELOOP:
        return QStringLiteral("o caminho tem ligações simbólicas demais (ou em círculo)");
    // A rename cannot cross file systems, and Renomeia hands this errno back instead of copying
    // the file.
    case EXDEV:
        return QStringLiteral("o arquivo não pode ser movido para outro disco de uma só vez");
    case EMLINK:
        return QStringLiteral("o arquivo ou a pasta já tem ligações demais");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no disco (falha do disco ou da conexão com a pasta de rede)");
    // Network file systems give ESTALE when the server no longer knows the file behind a handle
    // that is still held.
    case ESTALE:
        return QStringLiteral("o arquivo deixou de existir na pasta de rede (foi apagado ou trocado por outra estação)");
    case ETIMEDOUT:
        return QStringLiteral("o disco ou a pasta de rede não respondeu a tempo");
    case ENOTCONN:
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ECONNRESET:
    case ECONNABORTED:
        return QStringLiteral("a conexão com a pasta de rede foi perdida");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("há arquivos abertos demais no sistema");
    case ENOMEM:
        return QStringLiteral("faltou memória");
    // On Linux EWOULDBLOCK has the same number as EAGAIN, and ENOTSUP the same as EOPNOTSUPP
    // below, so adding either as a further case would not compile.
    case EAGAIN:
        return QStringLiteral("o arquivo está ocupado no momento; tente de novo");
    case EINTR:
        return QStringLiteral("a operação foi interrompida");
    case ENOSYS:
    case EOPNOTSUPP:
        return QStringLiteral("o sistema de arquivos não permite esta operação");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("o dispositivo não existe ou não está ligado");
    case EINVAL:
        return QStringLiteral("o nome ou a operação não é aceito pelo sistema de arquivos");
    case EBADF:
        return QStringLiteral("o arquivo não está aberto para esta operação");
    case ENOEXEC:
        return QStringLiteral("o arquivo não é um programa que o sistema saiba executar");
    }
    return QStringLiteral("erro número %1 do sistema").arg(erro);
}

// Finds the errno by building the message of each number up to kMaiorErrno and comparing it whole,
// in Qt's wording and in the C library's, since the two can differ. The match depends on the text
// having been made in the language now in force. 0 means that the text is empty or matches no
// number, and an unknown text costs the full loop.
int ErrnoDoTexto(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return 0;
    for (int e = 1; e <= kMaiorErrno; ++e)
        if (t == qt_error_string(e) || t == DoSistema(e)) return e;
    return 0;
}

// QFileDevice exposes its error kind and a message but no errno, so the number is recovered from
// the message. A 0 can mean no error or an unrecognised message; MotivoDoArquivo tells the two
// apart by looking at error() again.
int ErrnoDoArquivo(const QFileDevice& arquivo) {
    return arquivo.error() == QFileDevice::NoError ? 0 : ErrnoDoTexto(arquivo.errorString());
}

// A text that matches no errno comes back unchanged, so the caller loses nothing by passing one
// through.
QString MotivoDoTexto(const QString& texto) {
    const int erro = ErrnoDoTexto(texto);
    return erro ? MotivoDoErrno(erro) : texto;
}

QString MotivoDoProcesso(const QProcess& processo) {
    switch (processo.error()) {
    case QProcess::FailedToStart: {
        // Qt names the call that failed before the system's cause: "execve: No such file or directory".
        const QString texto = processo.errorString();
        // For "execve: No such file or directory" the cut starts after the colon and trimmed()
        // drops the space. With no ": " in the text lastIndexOf gives -1, so mid(0) keeps it all.
        const QString causa = texto.mid(texto.lastIndexOf(QLatin1String(": ")) + 1).trimmed();
        if (const int erro = ErrnoDoTexto(causa)) return MotivoDoErrno(erro);
        // The whole text is tried as well, in case the system's message itself contains ": " and
        // the cut above took only its tail.
        if (const int erro = ErrnoDoTexto(texto)) return MotivoDoErrno(erro);
        return QStringLiteral("o sistema não conseguiu iniciá-lo");
    }
    case QProcess::Crashed:
        return QStringLiteral("o programa terminou de forma anormal");
    case QProcess::Timedout:
        return QStringLiteral("o programa não respondeu a tempo");
    case QProcess::ReadError:
    case QProcess::WriteError:
        return QStringLiteral("a comunicação com o programa falhou");
    // QProcess also reports UnknownError when nothing has failed yet, so no cause is named.
    case QProcess::UnknownError:
        break;
    }
    return {};
}

// The errno's phrase comes first because it names the actual cause, such as a full disk, where
// Qt's kind may say only that a write failed.
QString MotivoDoArquivo(const QFileDevice& arquivo) {
    if (const int erro = ErrnoDoArquivo(arquivo)) return MotivoDoErrno(erro);
    // Each error kind is listed and there is no default, so a compiler that checks enum switches
    // can point out a kind added later.
    switch (arquivo.error()) {
    case QFileDevice::NoError:
        return {};
    case QFileDevice::ReadError:
        return QStringLiteral("erro de leitura do arquivo");
    case QFileDevice::WriteError:
        return QStringLiteral("erro de gravação do arquivo");
    case QFileDevice::FatalError:
        return QStringLiteral("erro grave do sistema de arquivos");
    case QFileDevice::ResourceError:
        return QStringLiteral("faltou um recurso do sistema (espaço no disco, memória ou arquivos abertos)");
    case QFileDevice::OpenError:
        return QStringLiteral("o arquivo não pôde ser aberto");
    case QFileDevice::AbortError:
        return QStringLiteral("a gravação foi cancelada");
    case QFileDevice::TimeOutError:
        return QStringLiteral("o disco não respondeu a tempo");
    case QFileDevice::RemoveError:
        return QStringLiteral("o arquivo não pôde ser apagado");
    case QFileDevice::RenameError:
        return QStringLiteral("o arquivo não pôde ser renomeado");
    case QFileDevice::PositionError:
        return QStringLiteral("erro ao posicionar a leitura no arquivo");
    case QFileDevice::ResizeError:
        return QStringLiteral("o tamanho do arquivo não pôde ser mudado");
    case QFileDevice::PermissionsError:
        return QStringLiteral("as permissões do arquivo não puderam ser mudadas");
    case QFileDevice::CopyError:
        return QStringLiteral("o arquivo não pôde ser copiado");
    case QFileDevice::UnspecifiedError:
        break;
    }
    return QStringLiteral("erro do sistema de arquivos");
}

// Takes SQLite's result code, best in its extended form, and the errno behind it, or 0 when there
// is none. The first switch compares the full code, so it can tell a failed read from a failed
// flush; a plain SQLITE_IOERR passes it by and gets the general phrase of the second.
// SQLITE_IOERR_WRITE with ENOSPC gives "erro de gravação no disco (não há espaço livre no disco)".
QString MotivoDoSqlite(int codigo, int erroDoSistema) {
    // The cause the system gave, when SQLite met one, follows SQLite's kind of failure.
    const QString doSistema = erroDoSistema ? QStringLiteral(" (%1)").arg(MotivoDoErrno(erroDoSistema)) : QString();
    switch (codigo) {
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ:
        return QStringLiteral("erro de leitura no disco") + doSistema;
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_TRUNCATE:
        return QStringLiteral("erro de gravação no disco") + doSistema;
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC:
        return QStringLiteral("o disco não confirmou a gravação") + doSistema;
    case SQLITE_IOERR_DELETE:
    case SQLITE_IOERR_DELETE_NOENT:
        return QStringLiteral("o arquivo de controle da gravação (o diário ao lado do banco de dados) não pôde ser "
                              "apagado") + doSistema;
    case SQLITE_IOERR_LOCK:
    case SQLITE_IOERR_RDLOCK:
    case SQLITE_IOERR_UNLOCK:
    case SQLITE_IOERR_CHECKRESERVEDLOCK:
        return QStringLiteral("o disco ou a pasta de rede recusou a trava do arquivo") + doSistema;
    // The errno is not added here, as the phrase already names the cause.
    case SQLITE_IOERR_NOMEM:
        return QStringLiteral("faltou memória para ler ou gravar o arquivo");
    }
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE, 2067, is 8 *
    // 256 + 19 and falls to SQLITE_CONSTRAINT, 19. I/O errors not singled out above reach
    // SQLITE_IOERR the same way.
    switch (codigo & 0xff) {
    // SQLITE_ERROR and SQLITE_BUSY are failures too, so an empty phrase must not be read as
    // success: it says only that the code names no cause.
    case SQLITE_OK:
    case SQLITE_ERROR:
    case SQLITE_BUSY:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return {};
    case SQLITE_IOERR:
        return QStringLiteral("erro de leitura ou gravação no disco") + doSistema;
    case SQLITE_FULL:
        return QStringLiteral("não há espaço livre no disco");
    case SQLITE_CANTOPEN:
        // With an errno the exact cause follows in parentheses; without one the phrase lists the
        // usual causes instead.
        return erroDoSistema ? QStringLiteral("o arquivo não pôde ser aberto") + doSistema
                             : QStringLiteral("o arquivo não pôde ser aberto (não existe, é uma pasta, ou o "
                                              "sistema não tem permissão de acesso)");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("o sistema não tem permissão de acesso ao arquivo");
    case SQLITE_READONLY:
        return QStringLiteral("o banco de dados está aberto só para leitura, ou o arquivo, a sua pasta ou o disco "
                              "não permitem gravar");
    case SQLITE_CORRUPT:
        return QStringLiteral("o arquivo está danificado");
    case SQLITE_NOTADB:
        return QStringLiteral("o arquivo não é um banco de dados");
    case SQLITE_NOMEM:
        return QStringLiteral("faltou memória");
    case SQLITE_INTERRUPT:
        return QStringLiteral("a operação foi interrompida");
    // SQLITE_LOCKED is a conflict inside one connection or among those sharing a cache, unlike
    // SQLITE_BUSY, where another connection holds the file.
    case SQLITE_LOCKED:
        return QStringLiteral("uma tabela está em uso por outra leitura desta estação");
    case SQLITE_PROTOCOL:
        return QStringLiteral("o disco ou a pasta de rede não mantém as travas do arquivo");
    case SQLITE_NOLFS:
        return QStringLiteral("o sistema de arquivos não aceita arquivos deste tamanho");
    case SQLITE_TOOBIG:
        return QStringLiteral("um valor é grande demais");
    case SQLITE_SCHEMA:
        return QStringLiteral("a estrutura do banco de dados mudou durante a operação");
    case SQLITE_MISMATCH:
        return QStringLiteral("um valor não é do tipo do seu campo");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("um valor não respeita uma regra do banco de dados");
    case SQLITE_RANGE:
    case SQLITE_MISUSE:
    case SQLITE_FORMAT:
    case SQLITE_INTERNAL:
    case SQLITE_EMPTY:
    case SQLITE_NOTFOUND:
    case SQLITE_ABORT:
        // The code is printed unmasked, so the extended detail survives: SQLITE_ABORT_ROLLBACK
        // shows 516, not 4.
        return QStringLiteral("erro interno do banco de dados (código %1)").arg(codigo);
    }
    // Reached by primary codes with no case above, such as SQLITE_WARNING, so that an unlisted
    // code still gives a phrase with its number.
    return QStringLiteral("erro do banco de dados (código %1)").arg(codigo);
}

} // namespace zov::engine
