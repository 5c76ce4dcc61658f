#include "engine/CopiaPrivada.h"

#include "engine/Conexao.h"
#include "engine/DbError.h"
#include "engine/motivo/MotivoDoSistema.h"

#include <QDir>
#include <sqlite3.h>

namespace zov::engine {

namespace {

// Pages copied between two looks at the stop request (4 MiB of 4 KiB pages).
constexpr int kPaginasPorVez = 1024;

[[noreturn]] void falhaDaCopia(const QTemporaryDir& pasta, const QString& motivo) {
    throw DbError(Erro::ErroDeDisco,
                  QStringLiteral("Não foi possível fazer a cópia de trabalho da consulta na pasta temporária "
                                 "\"%1\": %2")
                      .arg(QDir::toNativeSeparators(QDir::tempPath()), motivo.isEmpty() ? MotivoDoTexto(pasta.errorString()) : motivo));
}

} // namespace

CopiaPrivada::CopiaPrivada(Conexao& origem, const std::function<bool()>& parar)
    : pasta_(QDir::tempPath() + QStringLiteral("/zov-consulta-XXXXXX")) {
    if (!pasta_.isValid()) falhaDaCopia(pasta_, {});
    conexao_ = std::make_unique<Conexao>(pasta_.filePath(QStringLiteral("copia.db")), /*somenteLeitura*/ false,
                                         /*criar*/ true, 0);
    // Nobody else opens the copy and it goes when the reading ends: no journal, no syncing.
    conexao_->executa(QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF"));
    LeituraUnica umEstado(origem);
    sqlite3_backup* copia = sqlite3_backup_init(conexao_->handle(), "main", origem.handle(), "main");
    if (!copia)
        falhaDaCopia(pasta_, MotivoDoSqlite(sqlite3_extended_errcode(conexao_->handle()),
                                            sqlite3_system_errno(conexao_->handle())));
    int rc = SQLITE_OK;
    bool parada = false;
    while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (parar()) {
            parada = true;
            break;
        }
        rc = sqlite3_backup_step(copia, kPaginasPorVez);
    }
    sqlite3_backup_finish(copia);
    if (parada) throw DbError(Erro::OperacaoCancelada, QStringLiteral("Operação cancelada pelo usuário."));
    if (rc != SQLITE_DONE) falhaDaCopia(pasta_, MotivoDoSqlite(rc, sqlite3_system_errno(conexao_->handle())));
}

CopiaPrivada::~CopiaPrivada() = default;

} // namespace zov::engine
