#include "core/bancos/TrocaCompactacao.h"

#include "core/sessao/Sessao.h"
#include "engine/ArquivoTravas.h"
#include "engine/DBEngine.h"
#include "engine/DbError.h"
#include "engine/Tipos.h"
#include "engine/disco/GravaNoDisco.h"
#include "engine/disco/Renomeia.h"
#include "engine/motivo/MotivoDoSistema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>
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

// 0 when the file is deleted, else the errno of the failure.
int Exclui(const QString& arquivo) {
    return ::unlink(QFile::encodeName(arquivo).constData()) == 0 ? 0 : errno;
}

[[noreturn]] void FalhaDeArquivo(const QString& texto) {
    throw DbError(Erro::ErroDeDisco, texto, QStringLiteral("ZOV.Compactacao"));
}

const QString kComoEstava = QStringLiteral(" O banco de dados continua como estava.");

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
        if (QFileInfo::exists(m_mdb))
            if (const int erro = Exclui(m_pak))
                FalhaDeArquivo(QStringLiteral("Não foi possível excluir o arquivo '%1', sobra de uma compactação "
                                              "anterior: %2.")
                                   .arg(m_pak, engine::MotivoDoErrno(erro)) +
                               kComoEstava);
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
    // The compaction writes its copy without flushing it; it must be on the disk before the renames
    // make it the only copy of the data.
    if (const int erro = engine::GravaNoDisco(m_pak)) {
        QFile::remove(m_pak);
        FalhaDeArquivo(QStringLiteral("Não foi possível gravar no disco a cópia compactada '%1': %2.")
                           .arg(m_pak, engine::MotivoDoErrno(erro)) +
                       kComoEstava);
    }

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
        if (QFileInfo::exists(m_bak))
            if (const int erro = Exclui(m_bak))
                FalhaDeArquivo(QStringLiteral("Não foi possível excluir o arquivo '%1': %2.").arg(m_bak, engine::MotivoDoErrno(erro)) +
                               kComoEstava);
        if (const int erro = engine::Renomeia(m_mdb, m_bak))
            FalhaDeArquivo(QStringLiteral("Não foi possível renomear o arquivo '%1' para '%2': %3.")
                               .arg(m_mdb, m_bak, engine::MotivoDoErrno(erro)) +
                           kComoEstava);
    } catch (...) {
        QFile::remove(m_pak);
        throw;
    }
    if (const int erro = engine::Renomeia(m_pak, m_mdb)) {
        const QString falha =
            QStringLiteral("Não foi possível renomear o arquivo '%1' para '%2': %3.").arg(m_pak, m_mdb, engine::MotivoDoErrno(erro));
        if (const int volta = engine::Renomeia(m_bak, m_mdb))
            FalhaDeArquivo(falha + QStringLiteral(" Nem o arquivo '%1' pôde voltar ao seu nome: %2. Os dados estão "
                                                  "inteiros em '%1' e em '%3'; a próxima abertura do sistema põe um "
                                                  "deles no lugar do banco de dados.")
                                       .arg(m_bak, engine::MotivoDoErrno(volta), m_pak));
        QFile::remove(m_pak);
        FalhaDeArquivo(falha + kComoEstava);
    }
    if (const int erro = engine::GravaPastaNoDisco(m_mdb))
        FalhaDeArquivo(QStringLiteral("O banco de dados '%1' foi compactado, mas o sistema não confirmou a gravação da "
                                      "pasta '%2' no disco: %3.")
                           .arg(m_mdb, QFileInfo(m_mdb).absolutePath(), engine::MotivoDoErrno(erro)));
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

QList<CopiaDoBanco> TrocaCompactacao::Copias() const {
    const QFileInfo pak(m_pak), bak(m_bak);
    QList<CopiaDoBanco> copias;
    for (const QString& nome : DadosGuardados(m_mdb)) {
        CopiaDoBanco copia{nome, QFileInfo(nome).lastModified(), false, {}};
        // A restore's staged file holds a backup's data, and a "PAK" older than "BAK" data older than
        // it: neither is a copy of what the database held.
        if (nome == m_restaurado)
            copia.motivo = QStringLiteral("São os dados de um backup cuja restauração não terminou, não os deste banco "
                                          "de dados; o backup continua no seu arquivo.");
        else if (nome == m_pak && bak.exists() && bak.lastModified() > pak.lastModified())
            copia.motivo = QStringLiteral("É mais antigo que '%1': sobrou de uma compactação anterior a ele.").arg(m_bak);
        else
            copia.motivo = PorQueNaoEInteiro(nome);
        copias << copia;
    }
    return copias;
}

QString TrocaCompactacao::PorQueNaoEInteiro(const QString& arquivo) const {
    QStringList problemas;
    try {
        problemas = gDBEngine().VerificaIntegridade(arquivo, m_conexao);
    } catch (const DbError& e) {
        if (e.numero() == Erro::FormatoNaoReconhecido)
            return QStringLiteral("Não é um banco de dados do sistema (está danificado, cortado ou vazio).");
        if (e.numero() == Erro::SenhaInvalida)
            return QStringLiteral("Tem outra senha: não é um banco de dados desta instalação.");
        return QStringLiteral("O sistema não conseguiu lê-lo: %1").arg(e.descricao());
    }
    if (problemas.isEmpty()) return {};
    return QStringLiteral("Está danificado (%1).").arg(problemas.first());
}

bool TrocaCompactacao::Integro(const QString& arquivo) const {
    return PorQueNaoEInteiro(arquivo).isEmpty();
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
    std::optional<engine::ArquivoTravas> guarda;
    try {
        guarda.emplace(m_mdb, false);
        guarda->abreExclusivo(); // another station is moving these files or has one of them open
    } catch (const DbError&) {
        return false;
    }
    if (QFileInfo::exists(m_mdb)) return false;
    QStringList fontes;
    if (pakIntegro) fontes << m_pak;
    if (bakIntegro) fontes << m_bak;
    QStringList recusas;
    for (const QString& fonte : fontes) {
        if (const int erro = engine::Renomeia(fonte, m_mdb)) {
            recusas << QStringLiteral("o arquivo '%1' (%2)").arg(fonte, engine::MotivoDoErrno(erro));
            continue;
        }
        if (const int erro = engine::GravaPastaNoDisco(m_mdb))
            throw DbError(Erro::ErroDeDisco,
                          QStringLiteral("O arquivo '%1' foi posto no lugar do banco de dados '%2', mas o sistema não "
                                         "confirmou a gravação da pasta '%3' no disco: %4. Verifique o disco e abra o "
                                         "sistema de novo.")
                              .arg(fonte, m_mdb, QFileInfo(m_mdb).absolutePath(), engine::MotivoDoErrno(erro)),
                          QStringLiteral("ZOV.Recuperacao"));
        return true;
    }
    if (recusas.isEmpty()) return false;
    throw DbError(Erro::ErroDeDisco,
                  QStringLiteral("O banco de dados '%1' não está na pasta, e o sistema não conseguiu pôr no lugar dele "
                                 "os dados guardados: não foi possível renomear para '%1' %2. Nada foi mudado: os "
                                 "dados continuam onde estavam. Resolva a causa e abra o sistema de novo.")
                      .arg(m_mdb, recusas.join(QStringLiteral(" nem "))),
                  QStringLiteral("ZOV.Recuperacao"));
}

} // namespace zov::core
