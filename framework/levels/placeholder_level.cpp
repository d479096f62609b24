#include "framework/levels/placeholder_level.h"

#include <string>

#include "platform/scene/template.h"

namespace Main::Levels {

namespace {
// Registered at start-up, before any level file is read; the template builds an empty root object.
const bool registered = [] {
  Engine::Templates::Register(std::string(kPlaceholderLevelTemplate), [](Engine::GameObject&) {});
  return true;
}();
}  // namespace

}  // namespace Main::Levels
