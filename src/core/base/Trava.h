#pragma once

#include <QString>

class QLockFile;

namespace zov::core {

// Takes a lock file beside a file that the stations write in turn (QLockFile), waiting up to 15 s
// while another station holds it; a lock left by a station that died (older than 10 s and not held)
// is taken over. Empty when taken; else why not, as the end of a sentence: "outra estação está
// gravando o arquivo …" or the system's cause of a lock file that cannot be made (a full disk, a folder
// without the right to write), in Portuguese.
QString TomaTrava(QLockFile& trava);

} // namespace zov::core
