#include "core/bancos/TrocaCompactacao.h"

#include "core/sessao/Sessao.h"
#include "engine/ArquivoTravas.h"
#include "engine/DBEngine.h"
#include "engine/DbError.h"
#include "engine/Tipos.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace zov::core {

using engine::DbError;
namespace Erro = engine::Erro;

namespace {

// SQLite's file change counter (header bytes 24-27): in rollback-journal mode every committed write
// changes it, so two equal readings mean nobody wrote in between. Read only while this process
// holds no connection to the file: closing any descriptor of a file drops the process's POSIX
// locks on it, SQLite's included (the compaction runs with every database closed).
QByteArray ContadorAlteracoes(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(24)) return {};
    return f.read(4);
}

// The compaction writes its file without flushing it; it must be on the disk before the renames make
// it the only copy.
void GravaNoDisco(const QString& caminho, bool pasta) {
    const int fd =
        ::open(caminho.toLocal8Bit().constData(), (pasta ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

[[noreturn]] void FalhaDeArquivo(const QString& acao, const QString& arquivo) {
    throw DbError(Erro::ErroDeDisco, QStringLiteral("Não foi possível %1 o arquivo '%2'.").arg(acao, arquivo),
                  QStringLiteral("ZOV.Compactacao"));
}

} // namespace

TrocaCompactacao::TrocaCompactacao(QString arquivo, QString conexao)
    : m_mdb(std::move(arquivo)), m_pak(Companheiro(m_mdb, QStringLiteral("PAK"))),
      m_bak(Companheiro(m_mdb, QStringLiteral("BAK"))), m_restaurado(Restaurado(m_mdb)),
      m_conexao(std::move(conexao)) {}

QString TrocaCompactacao::Companheiro(const QString& arquivo, const QString& extensao) {
    return arquivo.left(arquivo.size() - 3) + extensao;
}

QString TrocaCompactacao::Restaurado(const QString& arquivo) {
    return Companheiro(arquivo, QStringLiteral("RST"));
}

void TrocaCompactacao::Compacta() {
    if (!QFileInfo::exists(m_mdb))
        throw DbError(Erro::ArquivoNaoEncontrado, QStringLiteral("Arquivo '%1' não encontrado.").arg(m_mdb),
                      QStringLiteral("ZOV.Compactacao"));
    if (QFileInfo::exists(m_pak)) {
        // A leftover of a compaction that failed: the database beside it is the current one.
        engine::ArquivoTravas guarda(m_mdb, false);
        guarda.abreExclusivo();
        if (QFileInfo::exists(m_mdb) && !QFile::remove(m_pak))
            FalhaDeArquivo(QStringLiteral("excluir"), m_pak);
    }
    const QByteArray antes = ContadorAlteracoes(m_mdb);
    try {
        gDBEngine().CompactDatabase(m_mdb, m_pak, {}, m_conexao.isEmpty() ? 0 : engine::dbEncrypt, m_conexao);
    } catch (const DbError& e) {
        // A partial copy of ours is removed; when the database is in use elsewhere (or the copy
        // already exists) this station wrote nothing, and the file may be another station's.
        const int n = e.numero();
        if (n != Erro::BancoJaExiste && n != Erro::AbertoExclusivo && n != Erro::BancoEmUso) QFile::remove(m_pak);
        throw;
    }
    GravaNoDisco(m_pak, false);

    // From here until the swap is done no station may open the database: one that opened it between
    // the compaction and the renames would write into the file that becomes "BAK".
    engine::ArquivoTravas guarda(m_mdb, false);
    try {
        guarda.abreExclusivo();
        if (ContadorAlteracoes(m_mdb) != antes)
            throw DbError(Erro::AbertoExclusivo,
                          QStringLiteral("O banco de dados '%1' foi alterado por outra estação durante a "
                                         "compactação.")
                              .arg(m_mdb),
                          QStringLiteral("ZOV.Compactacao"));
        if (QFileInfo::exists(m_bak) && !QFile::remove(m_bak))
            FalhaDeArquivo(QStringLiteral("excluir"), m_bak);
        if (!QFile::rename(m_mdb, m_bak)) FalhaDeArquivo(QStringLiteral("renomear"), m_mdb);
    } catch (...) {
        QFile::remove(m_pak);
        throw;
    }
    if (!QFile::rename(m_pak, m_mdb)) {
        QFile::rename(m_bak, m_mdb); // when even this fails, the next opening finishes the swap
        FalhaDeArquivo(QStringLiteral("renomear"), m_pak);
    }
    GravaNoDisco(QFileInfo(m_mdb).absolutePath(), true);
}

QString TrocaCompactacao::Guardado(const QString& arquivo, const QString& marca) {
    const QFileInfo fi(arquivo);
    return fi.absoluteDir().filePath(fi.completeBaseName() + QStringLiteral("-ANTES-RESTAURACAO-") + marca + u'.' +
                                     fi.suffix());
}

QStringList TrocaCompactacao::DadosGuardados(const QString& arquivo) {
    QStringList dados;
    for (const QString& nome : {Companheiro(arquivo, QStringLiteral("BAK")), Companheiro(arquivo, QStringLiteral("PAK")),
                                Restaurado(arquivo)})
        if (QFileInfo(nome).isFile()) dados << nome;
    const QFileInfo modelo(Guardado(arquivo, QStringLiteral("*")));
    const QDir pasta = modelo.absoluteDir();
    for (const QString& nome : pasta.entryList({modelo.fileName()}, QDir::Files, QDir::Name))
        dados << pasta.filePath(nome);
    return dados;
}

void TrocaCompactacao::RecusaBancoVazio() const {
    if (QFileInfo::exists(m_mdb)) return;
    const QStringList dados = DadosGuardados(m_mdb);
    if (dados.isEmpty()) return;
    QStringList lista;
    for (const QString& nome : dados) {
        const QString quando = QFileInfo(nome).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        lista << (nome == m_restaurado
                      ? QStringLiteral("'%1' (os dados de um backup cuja restauração não terminou, de %2)").arg(nome, quando)
                      : QStringLiteral("'%1' (de %2)").arg(nome, quando));
    }
    throw DbError(Erro::ArquivoNaoEncontrado,
                  QStringLiteral("O banco de dados '%1' não está na pasta, mas os dados dele estão guardados em: %2.\n"
                                 "O sistema não cria um banco de dados vazio no lugar dele nem continua sem ele. Veja "
                                 "qual desses arquivos tem os dados certos, copie-o com o nome '%3' e abra o sistema "
                                 "de novo.")
                      .arg(m_mdb, lista.join(QStringLiteral(", ")), QFileInfo(m_mdb).fileName()),
                  QStringLiteral("ZOV.Recuperacao"));
}

bool TrocaCompactacao::Integro(const QString& arquivo) const {
    try {
        return gDBEngine().VerificaIntegridade(arquivo, m_conexao).isEmpty();
    } catch (const DbError&) {
        return false;
    }
}

bool TrocaCompactacao::Recupera() {
    // A restore's file beside "BAK" without the database: a restore moved the database away and
    // did not finish. It is undone ("BAK" is the database as it was); the backup's data go live
    // only through a restore that finishes, never through an opening.
    const bool restauracao = QFileInfo::exists(m_restaurado);
    if (QFileInfo::exists(m_mdb) || (!QFileInfo::exists(m_pak) && !restauracao)) return false;
    // A "PAK" older than "BAK" cannot be the copy of the file that became "BAK". Whatever becomes the
    // database is checked whole first: a damaged file is left where it is, and the opening refuses,
    // naming it (RecusaBancoVazio).
    const QFileInfo pak(m_pak), bak(m_bak);
    const bool pakIntegro = pak.isFile() && !(bak.exists() && bak.lastModified() > pak.lastModified()) && Integro(m_pak);
    const bool bakIntegro = bak.isFile() && Integro(m_bak); // before the lock: the check opens the file
    try {
        engine::ArquivoTravas guarda(m_mdb, false);
        guarda.abreExclusivo(); // another station is moving these files or has one of them open
        if (QFileInfo::exists(m_mdb)) return false;
        bool trocou = false;
        if (pakIntegro) trocou = QFile::rename(m_pak, m_mdb);
        if (!trocou && bakIntegro) trocou = QFile::rename(m_bak, m_mdb);
        if (trocou) GravaNoDisco(QFileInfo(m_mdb).absolutePath(), true);
        return trocou;
    } catch (const DbError&) {
        return false;
    }
}

} // namespace zov::core
