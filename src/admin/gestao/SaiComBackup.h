#pragma once

namespace zov::admin {

// The end of the program from the main window: asks "<user> deseja fazer o backup agora?"; in
// every case writes the dated archive of the main database into the unit's backup folder
// (PastaBackup); on Yes also the rolling archive, then the greeting of the time of day with its
// path. While an archive is written the progress window "ProgressoSaida" (no Cancel) names it and
// shows how far it is. Closes the databases and ends the event loop. A failed archive is reported, and the
// program still ends.
void SaiComBackup();

} // namespace zov::admin
