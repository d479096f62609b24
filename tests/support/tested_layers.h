#pragma once
// What a test program registers before its tests run.
//
// The shared main (test_main.cpp) calls RegisterTestedLayers once per process. Each test program
// defines it in tests/<folder>/tested_layers.cpp, calling the Register functions of the layers it
// links, so its tests see the kinds, configuration classes and templates those layers declare and
// nothing more. The tables survive the fixture's process-state resets.

#include "platform/registry/registry.h"

namespace Testing {

/// Registers the layers this test program links. Defined once in every test program.
void RegisterTestedLayers(Engine::Registry& registry);

}  // namespace Testing
