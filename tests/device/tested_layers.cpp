/*
 * Supplies the device layer's registrations; tests/content defines the same function, so the two
 * cannot be linked into one program.
 */
#include "tests/support/tested_layers.h"
#include "device/register_device.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) {
  Core::RegisterDevice(registry);
}
