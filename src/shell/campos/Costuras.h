#pragma once

#include "engine/Costura.h"

#include <QtGlobal>

namespace zov::shell::costuras {

// The clock (milliseconds) the pause of a search typed in a list is measured by: a test stops it and
// moves it itself, so that what it types falls within the pause or after it whatever the machine's
// speed. Empty, a steady clock.
inline Costura<qint64()> RelogioDaPausa;

} // namespace zov::shell::costuras
