#pragma once

#include <QString>

#include <functional>

class QComboBox;
class QWidget;

// Helpers that need the window toolkit.
namespace zov::core {

// The first top-level window of this program whose title (up to 255 characters) equals titulo ignoring
// case; windows without a title are skipped. nullptr when none.
QWidget* ProcuraJanela(const QString& titulo);

// Asks the desktop to open the document (a path) or address (a URL with a scheme) with its associated
// program. When the desktop reports failure, shows a critical message box owned by janelaPrincipal,
// titled tituloMsg, with the text given by textoErro, and returns false.
bool AbreDocumento(const QString& caminho, QWidget* janelaPrincipal, const QString& tituloMsg,
                   const std::function<QString()>& textoErro);

// Empties the combo box and fills it with "=", "<>", ">", ">=", "<", "<=" and, when comLike, "LIKE";
// selects "=".
void PreencheOperadores(QComboBox* combo, bool comLike);

} // namespace zov::core
