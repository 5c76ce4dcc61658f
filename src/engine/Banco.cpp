#include "engine/dialect/Dialeto.h"
