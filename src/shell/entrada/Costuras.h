#pragma once

#include "engine/Costura.h"
#include "shell/tela/RespostaExecutar.h"

#include <QString>

namespace zov::shell::costuras {

// The boxes the record operations and the entry windows show (Avisos()); each empty shows the
// program's own box.
// An engine error or a hook's error text: a test records it. Empty, the error box DBox.
inline Costura<void(const RespostaExecutar::Erro& erro)> ErroDaOperacao;
// A validation message: a test records it (or runs the events a modal box would). Empty, a critical
// box after a beep.
inline Costura<void(const QString& texto)> MensagemDaOperacao;
// A warning: a test records it. Empty, a warning box.
inline Costura<void(const QString& texto)> AvisoDaOperacao;
// The delete and cancel questions (true for Yes): a test records and answers them. Empty, a Yes/No
// box with No the default.
inline Costura<bool(const QString& texto)> ConfirmaDaOperacao;
// A piece of work done as asked: a test records it. Empty, an information box.
inline Costura<void(const QString& texto)> InformaDaOperacao;

// Called by the save frame once per save, after the checks made before the unit of work and before
// it opens: a test holds a station here while another one writes.
inline Costura<void()> AntesDaUnidade;

} // namespace zov::shell::costuras
