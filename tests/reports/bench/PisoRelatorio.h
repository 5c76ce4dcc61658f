#pragma once

// A report's floor for the report benchmark: the time its own statements take run alone through
// SQLite (piso/PisoSql.h), plus its own pages drawn again alone by the page engine
// (ReplicaPaginas.h). The report's time over this floor is the cost of everything between the two.

#include "bench/ReplicaPaginas.h"
#include "piso/PisoSql.h"
