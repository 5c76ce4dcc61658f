#pragma once

class QCoreApplication;

namespace zov::core {

// Installs Qt's own Brazilian Portuguese translations (Debian package qt6-translations-l10n), so
// that the standard dialogs and buttons (folder chooser, Yes/No, Cancel) speak Portuguese. False
// when the translation files are not installed; the program then runs with Qt's English texts.
bool InstalaTraducoesQt(QCoreApplication& aplicacao);

} // namespace zov::core
