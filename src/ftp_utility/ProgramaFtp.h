#pragma once

class QApplication;

namespace zov::ftp {

// What the FTP program sets up before its window opens: its name, and Qt's own Brazilian
// Portuguese translations (Debian package qt6-translations-l10n), so that the file chooser and the
// standard buttons speak Portuguese as in the main program. False when the translation files are
// not installed; the program then runs with Qt's English texts.
bool PreparaPrograma(QApplication& aplicacao);

} // namespace zov::ftp
