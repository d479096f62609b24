// Built into the library so that the class registers itself at start-up, before any code asks for it.
#include "meta/daily/sticky_factor_config.h"
