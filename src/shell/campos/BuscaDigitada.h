#pragma once

#include "shell/campos/Costuras.h"

#include <QKeyEvent>
#include <QString>

#include <chrono>
#include <optional>

namespace zov::shell {

// The letters typed one after another in a list, sought together as the beginning of an item.
// A pause of about a second starts a new search, as does a key that is not text; the keys that
// only modify others (Shift for a capital letter, Caps Lock...) keep it.
class BuscaDigitada {
public:
    static constexpr qint64 kPausaMs = 1000;

    // The clock the pause is measured by, in milliseconds: a steady clock (costuras::RelogioDaPausa
    // in a test).
    static qint64 Agora() {
        if (costuras::RelogioDaPausa) return costuras::RelogioDaPausa();
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    // True for a key that only changes the next one: it neither searches nor ends the search.
    static bool SoModificador(int tecla) {
        switch (tecla) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            return true;
        default:
            return false;
        }
    }

    // The text to seek after letra: the letters typed so far plus letra, or letra alone after a pause.
    QString Acrescenta(const QString& letra) {
        const qint64 agora = Agora();
        if (!ultimaLetra_ || agora - *ultimaLetra_ > kPausaMs) texto_.clear();
        ultimaLetra_ = agora;
        texto_ += letra;
        return texto_;
    }
    // Keeps what was sought (the letters that found an item; empty when none did); the next letter
    // within the pause adds to it.
    void Guarda(const QString& achado) {
        texto_ = achado;
        if (!achado.isEmpty()) ultimaLetra_ = Agora();
    }
    void Limpa() {
        texto_.clear();
        ultimaLetra_.reset();
    }
    void Recua() { texto_.chop(1); }
    const QString& Texto() const { return texto_; }

private:
    QString texto_;
    std::optional<qint64> ultimaLetra_; // when the last letter was sought; none after Limpa
};

} // namespace zov::shell
