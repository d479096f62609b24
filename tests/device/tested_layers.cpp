#include "device/register_device.h"
#include "tests/support/tested_layers.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) { Core::RegisterDevice(registry); }
