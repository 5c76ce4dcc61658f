#pragma once

#include "engine/Costura.h"

#include <QMessageBox>
#include <QString>

class QWidget;

namespace zov::adapter::costuras {

// The adapter window's message boxes (Ok, or Yes/No; true for Yes): a test records what is told
// and answers the questions.
inline Costura<bool(QWidget* pai, QMessageBox::Icon icone, const QString& titulo, const QString& texto,
                    bool simNao)>
    Caixa;
// Shows the log file in place of the desktop's text viewer (false: nothing could show it): a test
// notes the file and stands for a computer without a viewer.
inline Costura<bool(const QString& arquivo)> AbreLog;
// The folder the "..." button's chooser gives (empty: given up): a test chooses in the user's place.
inline Costura<QString(const QString& inicial)> PastaEscolhida;

} // namespace zov::adapter::costuras
