#pragma once

#include "engine/Workspace.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

namespace zov::engine {

// The engine object: the default workspace, options, Idle and compaction. One per program.
class DBEngine {
public:
    DBEngine();
    ~DBEngine();

    Workspace& Workspaces(int i = 0);
    // Keeps an engine option (dbMaxLocksPerFile and kin). Record locks here have no count limit,
    // so the lock options are kept for reading back only.
    void SetOption(int opcao, const QVariant& valor) { opcoes_.insert(opcao, valor); }
    QVariant opcao(int opcao) const { return opcoes_.value(opcao); }
    // Ends any pending read of every open database, so that other stations are not kept waiting.
    void Idle(int acao = 0);
    // Compacts `origem` into the new file `destino`, keeping its password (or setting the one that
    // `locale` gives with ";PWD=").
    // Throws DbError: 3204 when `destino` exists, 3356 when another holder has `origem` open,
    // 3031 for a wrong password in `connectOrigem`, 3343 and kin from the opening.
    void CompactDatabase(const QString& origem, const QString& destino, const QString& locale = {},
                         int opcoes = 0, const QString& connectOrigem = {});
    // The problems SQLite's integrity check finds in a database file; empty when sound.
    // Throws the opening's DbError.
    QStringList VerificaIntegridade(const QString& arquivo, const QString& connect = {});

    // How long (ms) a statement waits for another station's file lock before failing with 3218.
    int esperaMs() const { return esperaMs_; }
    void defineEsperaMs(int ms) { esperaMs_ = ms; }

private:
    Workspace workspace_;
    QHash<int, QVariant> opcoes_;
    int esperaMs_ = 3000;
};

} // namespace zov::engine
