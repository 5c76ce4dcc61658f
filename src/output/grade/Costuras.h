#pragma once

#include "engine/Costura.h"

#include <QString>

class QWidget;

namespace zov::output::costuras {

// The print command's question (true for Yes): a test answers it. Empty, a Yes/No message box.
inline Costura<bool(QWidget* janela, const QString& pergunta)> PerguntaDaImpressao;
// The print command's warning: a test records it. Empty, a warning box.
inline Costura<void(QWidget* janela, const QString& texto)> AvisoDaImpressao;
// The print command's information (where the print went): a test records it. Empty, a message box.
inline Costura<void(QWidget* janela, const QString& texto)> InformaDaImpressao;
// The print command's audit line: a test records it. Empty, the log of the window's database.
inline Costura<void(int bd, const QString& linha)> RegistroDaImpressao;
// The picture file a graph is saved to (empty: cancelled): a test names one. Empty, a file dialog.
inline Costura<QString(QWidget* janela)> ArquivoDaFigura;
// The PDF file a print goes to on a station without a printer (empty: cancelled): a test names one.
// Empty, a file dialog.
inline Costura<QString(QWidget* janela)> ArquivoDoPdf;

} // namespace zov::output::costuras
