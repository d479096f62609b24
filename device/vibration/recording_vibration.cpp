// Registers the kind, so configuration assets can name it.
#include "device/vibration/recording_vibration.h"
