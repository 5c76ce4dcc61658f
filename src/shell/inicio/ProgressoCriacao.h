#pragma once

#include <QString>

#include <memory>

class QProgressDialog;

namespace zov::shell {

// The progress window and busy pointer while the databases of a unit are built from their schema
// texts: one step per database, its name in the window. Not modal and without a cancel button (a
// half-built database is of no use); closed and the pointer restored when the object goes.
class ProgressoCriacao {
public:
    explicit ProgressoCriacao(int bancos);
    ~ProgressoCriacao();
    ProgressoCriacao(const ProgressoCriacao&) = delete;
    ProgressoCriacao& operator=(const ProgressoCriacao&) = delete;

    // The next database is about to be built: the window says which and is painted before the work.
    void Banco(const QString& nome);

private:
    std::unique_ptr<QProgressDialog> m_janela;
    int m_feitos = -1;
};

} // namespace zov::shell
