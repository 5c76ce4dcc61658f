#pragma once

#include <QString>

class QWidget;

namespace zov::shell {

// pasta with "/" appended when it does not end in one (the empty text stays empty).
QString ComBarraFinal(const QString& pasta);

// The unit's folder of a database as another station of the unit keeps it: the value of chave in
// the first section of arquivo (the unit's settings file) named "<station> - Geral" other than
// secaoPropria. The empty text when no other station has it.
QString PastaDeOutraEstacao(const QString& arquivo, const QString& secaoPropria, const QString& chave);

// True when pasta is a folder this user can list and write into (a file can be made there).
bool PastaAlcancavel(const QString& pasta);

// The folder a folder chooser opens at for the text typed in a data-folder box: the typed folder
// or its nearest existing parent; the program folder when the box is empty or nothing of it exists.
QString InicioEscolhaPasta(const QString& digitada, const QString& dirAplicacao);

// The folder chooser of the data-folder boxes: picks a folder, or makes a new empty one, starting at
// InicioEscolhaPasta(digitada). The folder chosen ending in "/", or the empty text when the user gave
// up.
QString EscolhePasta(QWidget* dono, const QString& titulo, const QString& digitada, const QString& dirAplicacao);

} // namespace zov::shell
