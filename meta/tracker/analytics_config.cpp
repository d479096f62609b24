// Registers the configuration class.
#include "meta/tracker/analytics_config.h"
