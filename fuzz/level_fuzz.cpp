// Level data: any JSON read as a level of the game ("$type" is forced to QuillonLevelData), and a
// level that reads is built and run for a few frames, started, as the game would.

#include "content/level/quillon_level_data.h"
#include "framework/events/event_manager.h"
#include "fuzz/support/fuzz_support.h"
#include "platform/json/json.h"
#include "platform/resources/assets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::RegisterAll();
  Fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::FuzzWorld world;
  std::shared_ptr<Engine::Asset> asset;
  try {
    Engine::Json json = Engine::ParseJson(Fuzz::Text(data, size), "Levels/Fuzz.json");
    if (!json.is_object()) return 0;
    json["$type"] = "QuillonLevelData";
    asset = Engine::Assets::FromJson(json, "Levels/Fuzz.json");
  } catch (const Engine::JsonError&) {
    return 0;  // refused as its reader documents
  } catch (const Engine::AssetError&) {
    return 0;
  }
  auto level = std::dynamic_pointer_cast<Content::Level::QuillonLevelData>(asset);
  Fuzz::Require(level != nullptr, "a level read as another kind");
  // What the engine runs logs its own errors and goes on, as in the game.
  world.World().Instantiate(level->Template);
  world.World().Step(1.0f / 60.0f);
  EventManager::Invoke(GameStatesEM::StartGame);
  for (int frame = 0; frame < 3; ++frame) world.World().Step(1.0f / 60.0f);
  return 0;
}
