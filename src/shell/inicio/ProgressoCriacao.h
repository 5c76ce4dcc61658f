#pragma once

#include "core/bancos/ManutencaoDiaria.h"

#include <QProgressDialog>
#include <QString>

#include <memory>

namespace zov::shell {

// The start-up's progress window. Each text it is given is also told by textoMostrado once the
// window shows it, so that whoever follows the start-up (the tests) sees every step, however short.
class JanelaProgresso : public QProgressDialog {
    Q_OBJECT
public:
    using QProgressDialog::QProgressDialog;

signals:
    void textoMostrado(const QString& texto);
};

// The start-up's progress window and busy pointer while the program works on the databases before
// the main window shows: a text saying what is done, a bar, no cancel button (a half-built or
// half-compacted database is of no use). Not modal; closed and the pointer restored when the object
// goes.
class ProgressoInicio {
public:
    ProgressoInicio(const QString& nome, int maximo);
    ~ProgressoInicio();
    ProgressoInicio(const ProgressoInicio&) = delete;
    ProgressoInicio& operator=(const ProgressoInicio&) = delete;

    // The text and the bar, painted before the work goes on.
    void Mostra(const QString& texto, int valor);
    // The bar only; the window's pending paint runs.
    void Avanca(int valor);

private:
    std::unique_ptr<JanelaProgresso> m_janela;
};

// The progress window while the databases of a unit are built from their schema texts: one step per
// database, its name in the window.
class ProgressoCriacao {
public:
    explicit ProgressoCriacao(int bancos);

    // The next database is about to be built: the window says which and is painted before the work.
    void Banco(const QString& nome);

private:
    ProgressoInicio m_janela;
    int m_feitos = -1;
};

// The progress window of the daily maintenance: the database being compacted with its size, the
// bar following the compacted copy as it grows, then the reopening.
class ProgressoManutencao {
public:
    ProgressoManutencao();

    // What ManutencaoDiaria reports, shown in this window.
    core::AcompanhaManutencao Acompanhamento();

private:
    void Compacta(int banco, const QString& arquivo, qint64 tamanho);
    void Andamento(int banco, qint64 gravados);

    ProgressoInicio m_janela;
    qint64 m_tamanho = 0;
    int m_feito = 0; // of kPorBanco, for the database being compacted
};

} // namespace zov::shell
