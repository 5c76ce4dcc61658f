#pragma once

#include "apoio/Espera.h"
#include "shell/inicio/CaixaMensagem.h"
#include "shell/inicio/Costuras.h"

#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace zov::teste {

// The one QApplication of the test program.
void GaranteAplicacao();

// A program folder in a temporary directory: ZOV.RES, the schema texts and ZOV.INI copied from the
// built program folder, nothing else. Also a private folder for the single-instance lock.
class ProgramaTemporario {
public:
    ProgramaTemporario();
    QString Pasta() const; // ends in "/"
    QString Raiz() const;  // the temporary directory, ending in "/"
    QString PastaTrava() const;
    QString Chave(const QString& chave) const; // a key of ZOV.INI [Chaves]

private:
    QTemporaryDir m_dir;
};

// Records every message box of the program and answers its questions with Yes, or with what
// resposta says for the text when it is set.
class Mensagens {
public:
    std::function<QMessageBox::StandardButton(const QString& texto)> resposta;
    struct Mensagem {
        QMessageBox::Icon icone;
        QString texto;
    };
    Mensagens();
    QList<Mensagem> lista;
    QStringList Textos() const;
    int Conta(const QString& texto) const;

private:
    decltype(shell::costuras::CaixaMensagem)::Troca m_caixa;
};

// Drives the modal windows of a run: each step waits until a modal window of its object name is in
// front and then acts on it. A modal window that no step expects is recorded and closed, so a
// faulty run ends instead of hanging.
class Roteiro {
public:
    using Acao = std::function<void(QWidget* janela)>;
    Roteiro();
    ~Roteiro();
    void Passo(const QString& janela, Acao acao);
    int Feitos() const { return m_proximo; }
    QStringList Inesperadas;

private:
    void Verifica();
    struct Item {
        QString janela;
        Acao acao;
    };
    QList<Item> m_passos;
    int m_proximo = 0;
    static constexpr qint64 kParadaMs = zov::teste::kGuardaMs; // a hang guard only
    static constexpr const char* kNivelDaJanela = "roteiroNivelDoLaco"; // event-loop level it was found at
    QPointer<QWidget> m_ultima;
    QElapsedTimer m_desde;
    QTimer m_timer;
};

// Child widget of janela by object name (fails the test when missing).
template <typename T> T* Filho(QWidget* janela, const QString& nome) {
    return janela ? janela->findChild<T*>(nome) : nullptr;
}

// Clicks a button once the current event is done (a click that opens a modal window must not run
// inside the step that found the window).
void ClicaDepois(QWidget* botao);
void Clica(QWidget* botao);
void Digita(QWidget* janela, const QString& caixa, const QString& texto);

} // namespace zov::teste
