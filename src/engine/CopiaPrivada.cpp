#include "engine/CopiaPrivada.h"

#include "engine/Conexao.h"
#include "engine/DbError.h"
#include "engine/motivo/MotivoDoSistema.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace zov::engine {

namespace {

// Bytes copied between two looks at the stop request: large enough that the copy costs little more
// than the disk's reading, small enough that a stop is seen at once.
constexpr sqlite3_int64 kBytesPorVez = 8 << 20;

[[noreturn]] void falhaDaCopia(const QTemporaryDir& pasta, const QString& motivo) {
    throw DbError(Erro::ErroDeDisco,
                  QStringLiteral("Não foi possível fazer a cópia de trabalho da consulta na pasta temporária "
                                 "\"%1\": %2")
                      .arg(QDir::toNativeSeparators(QDir::tempPath()), motivo.isEmpty() ? MotivoDoTexto(pasta.errorString()) : motivo));
}

// The file of origem's main database as SQLite holds it open: read through it, the copy reads the
// bytes SQLite's own read lock covers, and no other descriptor of the file is opened and closed
// (closing one would drop the process's locks on the file).
sqlite3_file* ArquivoAberto(Conexao& origem) {
    sqlite3_file* arquivo = nullptr;
    if (sqlite3_file_control(origem.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &arquivo) != SQLITE_OK || !arquivo ||
        !arquivo->pMethods)
        throw DbError(Erro::Generico, QStringLiteral("O arquivo de dados não está aberto para a cópia da consulta."));
    return arquivo;
}

[[noreturn]] void falhaNaLeitura(Conexao& origem, int rc) {
    throw DbError(Erro::ErroLeituraDisco,
                  QStringLiteral("Não foi possível ler o arquivo de dados '%1' para a cópia de trabalho da consulta: "
                                 "%2.")
                      .arg(QString::fromUtf8(sqlite3_db_filename(origem.handle(), "main")),
                           MotivoDoSqlite(rc, sqlite3_system_errno(origem.handle()))));
}

} // namespace

// The file's bytes are copied as they stand under the read transaction's shared lock (while it
// lasts no station can write a page of the file; a writer's changes wait in its own cache and
// journal), in large blocks through SQLite's own open file: the lock lasts as long as reading the
// file does, about what the sqlite3 shell's ".backup" of it takes or less, where SQLite's backup
// page by page through both page caches held it two to four times as long.
CopiaPrivada::CopiaPrivada(Conexao& origem, const std::function<bool()>& parar)
    : pasta_(QDir::tempPath() + QStringLiteral("/zov-consulta-XXXXXX")) {
    if (!pasta_.isValid()) falhaDaCopia(pasta_, {});
    const QString caminho = pasta_.filePath(QStringLiteral("copia.db"));
    {
        LeituraUnica umEstado(origem);
        // A statement that reads the file takes the shared lock, for the rest of the transaction.
        origem.comando(QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 1")).passo();
        sqlite3_file* arquivo = ArquivoAberto(origem);
        sqlite3_int64 tamanho = 0;
        if (int rc = arquivo->pMethods->xFileSize(arquivo, &tamanho); rc != SQLITE_OK) falhaNaLeitura(origem, rc);
        QFile destino(caminho);
        if (!destino.open(QIODevice::WriteOnly)) falhaDaCopia(pasta_, destino.errorString());
        std::vector<char> bloco(std::size_t(std::min(tamanho, kBytesPorVez)));
        for (sqlite3_int64 posicao = 0; posicao < tamanho;) {
            if (parar()) throw DbError(Erro::OperacaoCancelada, QStringLiteral("Operação cancelada pelo usuário."));
            const int n = int(std::min(kBytesPorVez, tamanho - posicao));
            if (int rc = arquivo->pMethods->xRead(arquivo, bloco.data(), n, posicao); rc != SQLITE_OK)
                falhaNaLeitura(origem, rc);
            if (destino.write(bloco.data(), n) != n) falhaDaCopia(pasta_, destino.errorString());
            posicao += n;
        }
        if (!destino.flush()) falhaDaCopia(pasta_, destino.errorString());
    }
    conexao_ = std::make_unique<Conexao>(caminho, /*somenteLeitura*/ false, /*criar*/ false, 0);
    // Nobody else opens the copy and it goes when the reading ends: no journal, no syncing.
    conexao_->executa(QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF"));
}

CopiaPrivada::~CopiaPrivada() = default;

} // namespace zov::engine
