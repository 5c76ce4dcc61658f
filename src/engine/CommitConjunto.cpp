#include "engine/CommitConjunto.h"

#include "engine/Conexao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/VfsConjunto.h"
#include "engine/disco/GravaNoDisco.h"
#include "engine/motivo/MotivoDoSistema.h"

#include <QByteArray>
#include <QDebug>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace zov::engine {

namespace {

std::string caminhoDe(Database* db) {
    return sqlite3_db_filename(db->conexao().handle(), "main");
}

sqlite3_file* arquivoDe(Database* db) {
    sqlite3_file* f = vfs::arquivoPrincipal(db->conexao().handle());
    if (!f)
        throw DbError(Erro::Generico, QStringLiteral("O banco de dados '%1' não foi aberto pela camada.").arg(db->Name()));
    return f;
}

[[noreturn]] void falhaDeDisco(const std::string& arquivo, int erro) {
    throw DbError(Erro::ErroDeDisco, QStringLiteral("Não foi possível gravar '%1' ao confirmar a transação: %2.")
                                         .arg(QString::fromStdString(arquivo), MotivoDoErrno(erro ? erro : EIO)));
}

// The super-journal as SQLite writes it: the journal names, each ended by a NUL; on the disk with
// its folder before any file of the commit points to it.
void gravaSuperJornal(const std::string& caminho, const std::vector<std::string>& jornais) {
    std::string conteudo;
    for (const std::string& j : jornais)
        conteudo += j + '\0';
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) falhaDeDisco(caminho, errno);
    const QString nome = QString::fromStdString(caminho);
    int erro = ::write(fd, conteudo.data(), conteudo.size()) == ssize_t(conteudo.size()) ? 0 : (errno ? errno : EIO);
    if (!erro) erro = GravaNoDisco(fd, nome);
    ::close(fd);
    if (!erro) erro = GravaPastaNoDisco(nome);
    if (erro) {
        ::unlink(caminho.c_str());
        falhaDeDisco(caminho, erro);
    }
}

} // namespace

CommitConjunto::CommitConjunto(std::vector<Database*> bancos) : bancos_(std::move(bancos)) {}

QString CommitConjunto::executa() {
    std::vector<std::string> jornais;
    for (Database* db : bancos_) {
        jornais.push_back(caminhoDe(db) + "-journal");
        arquivos_.push_back(arquivoDe(db));
    }
    superJornal_ = caminhoDe(bancos_.front()) + "-mj" +
                   QByteArray::number(QRandomGenerator::system()->generate(), 16).toStdString();
    gravaSuperJornal(superJornal_, jornais);
    for (sqlite3_file* f : arquivos_)
        vfs::marcaFilho(f, superJornal_);

    size_t confirmados = 0;
    try {
        for (; confirmados < bancos_.size(); ++confirmados)
            bancos_[confirmados]->conexao().executaEscrita(QStringLiteral("COMMIT"));
        // The commit point.
        if (!vfs::apaga(superJornal_)) falhaDeDisco(superJornal_, errno ? errno : EIO);
    } catch (const DbError& e) {
        if (confirmados == 0 && !vfs::filhoGravou(arquivos_.front())) {
            for (sqlite3_file* f : arquivos_)
                vfs::soltaFilho(f, false);
            ::unlink(superJornal_.c_str());
            throw;
        }
        desfazTudo(confirmados);
        throw DbError(e.numero(),
                      QStringLiteral("A transação foi desfeita em todos os bancos de dados: %1").arg(e.descricao()),
                      e.origem());
    }
    // Past the commit point the transaction is in every file. Until the folder is on the disk a
    // power cut could bring the super-journal back, and the next opening would then undo the
    // transaction in every file, together: a folder the system does not confirm is told as that,
    // never as a transaction undone, and never as a failure: the data are in the files, and a
    // caller that took it for one would write them again.
    const int erroDaPasta = GravaPastaNoDisco(QString::fromStdString(superJornal_));
    bool jornaisApagados = true;
    for (sqlite3_file* f : arquivos_)
        jornaisApagados = vfs::soltaFilho(f, true) && jornaisApagados;
    if (!jornaisApagados) // committed all the same: the journals left point to no super-journal
        qWarning().noquote() << QStringLiteral("A remoção dos diários de uma transação confirmada não foi gravada.");
    if (!erroDaPasta) return {};
    return QStringLiteral("A transação foi gravada em todos os bancos de dados, mas o sistema não confirmou "
                          "a gravação da pasta '%1' no disco: %2. Se o computador desligar antes disso, ela "
                          "será desfeita em todos eles: verifique o disco ou a conexão com a pasta dos dados.")
        .arg(QFileInfo(QString::fromStdString(superJornal_)).absolutePath(), MotivoDoErrno(erroDaPasta));
}

// The files committed so far go back through their journals, which point to the super-journal
// still there: once their locks are given up, the next read finds them hot and SQLite rolls them
// back (should another station hold that read off, it rolls them back itself, or the next opener
// does). The others end their transaction with ROLLBACK. SQLite deletes the super-journal when the
// last journal pointing to it is gone.
void CommitConjunto::desfazTudo(size_t confirmados) {
    for (size_t i = 0; i < bancos_.size(); ++i) {
        vfs::soltaFilho(arquivos_[i], false);
        try {
            if (i >= confirmados && !sqlite3_get_autocommit(bancos_[i]->conexao().handle()))
                bancos_[i]->conexao().executa(QStringLiteral("ROLLBACK"));
            else
                bancos_[i]->conexao().executa(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        } catch (const DbError& e) {
            qWarning().noquote() << QStringLiteral("Falha ao desfazer a transação em '%1': %2")
                                        .arg(bancos_[i]->Name(), e.descricao());
        }
    }
}

} // namespace zov::engine
