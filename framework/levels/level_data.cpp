// Built into the library so that the level kinds register themselves at start-up.
#include "framework/levels/level_data.h"
