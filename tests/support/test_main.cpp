// The main function of every test program: registers the layers the program links, then runs its
// tests (also when CTest only asks for their names).
#include <gmock/gmock.h>

#include "tests/support/tested_layers.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  Engine::Registry registry;
  Testing::RegisterTestedLayers(registry);
  return RUN_ALL_TESTS();
}
