// Built into the library so that the class registers itself at start-up, before any code asks for it.
#include "modules/roaming/ai_config.h"
