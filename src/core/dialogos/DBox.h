#pragma once

#include <QString>

#include <functional>

namespace zov::engine {
class DbError;
}

namespace zov::core {

// The program's one way of reporting a failure of the database engine (and some of its own): the
// caller hands over the error number and, optionally, a text of its own; the modal window
// frmMsgErros shows the message of the resource file for that number with the technical details,
// and the box tells the caller whether the error was a lock conflict worth retrying (Bloqueado)
// and whether the record being edited is beyond rescue (Fatal).
//
// Usual call, in an error handler: DBox::Compartilhado().Erro(e); optionally set Mensagem; Show().
class DBox {
public:
    // The error that is being reported, for the details of the window: where it arose, its number
    // and its description. Erro() fills it from an engine error; for a failure of the program's
    // own the caller fills it by hand.
    struct ErroPendente {
        QString Origem;
        int Numero = 0;
        QString Descricao;
    };

    // Standard icon identifiers understood by Tipo.
    static constexpr int kIconeAplicacao = 32512;
    static constexpr int kIconeErro = 32513;
    static constexpr int kIconePergunta = 32514;
    static constexpr int kIconeExclamacao = 32515;
    static constexpr int kIconeInformacao = 32516;

    // Titulo = resource text 1040 (the title of the program's messages), Tipo = kIconeErro,
    // Mensagem empty.
    DBox();

    // The instance shared by the whole program, built on first use.
    static DBox& Compartilhado();

    QString Titulo;         // caption of the window
    QString Mensagem;       // shown once ahead of the mapped message, then emptied by the window
    int Tipo = kIconeErro;  // icon shown
    bool Fatal = false;     // set by the window: the edited record is unusable (3167, 3197, 3601)
    bool Bloqueado = false; // set by NumErro: the number is a lock conflict
    ErroPendente Pendente;  // details of the error being reported
    // When set and true for the number, Show shows nothing: an error the user was already told of
    // (a read the program repeats on its own after the user gave its wait up).
    std::function<bool(int numero)> Calado;

    int NumErro() const { return m_numErro; }
    // Stores numero; Bloqueado becomes True exactly for the lock errors 3046, 3158, 3186 to 3189,
    // 3218 and 3260.
    void NumErro(int numero);

    // NumErro = erro's number and Pendente = erro's source, number and description.
    void Erro(const engine::DbError& erro);

    // Tipo = modo (kIconeErro when 0), then shows frmMsgErros modal and returns when it closes.
    // Afterwards the caller reads Fatal and Bloqueado.
    void Show(int modo = 0);

    static bool EhBloqueio(int numero);

private:
    int m_numErro = 0;
};

} // namespace zov::core
