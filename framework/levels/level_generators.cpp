/*
 * Builds a template level as one object and destroys that object on clean-up. OnCleanUp must run
 * before the next OnGenerated, which overwrites the only reference to it.
 */
#include "framework/levels/level_generators.h"

#include "platform/scene/world.h"

namespace Main::Levels {

void SimpleLevelGenerator::OnGenerated(const std::shared_ptr<TemplateLevelData>& data) {
  if (!data->Template)
    throw std::invalid_argument("SimpleLevelGenerator.OnGenerated: the level has no template (got \"" +
                                data->Name() + "\")");
  _level = &world().Instantiate(data->Template);
}

void SimpleLevelGenerator::OnCleanUp() {
  if (auto* level = _level.Get()) world().Destroy(*level);
}

}  // namespace Main::Levels
