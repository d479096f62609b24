// store_check DATA_DIR REPORT.jsonl...: reads the game's preference store in DATA_DIR back through the
// save system and holds it to what the headless runs' JSON lines reported, in the order given:
//   - "Currency.Coins" is the coins after the last line that told them (level_end, purchase,
//     daily_collected, quest_collected);
//   - every skin bought is open in the "Skins" record, and the last one is the selected skin;
//   - every upgrade ladder stands at the number of its purchases ("shop." N ".Upgrades");
//   - "Meta.Daily.LEarnCount" is the last day collected, and that day's reward is taken
//     ("Meta.Daily.CanTake" 0).
// Prints what it compared; exits 0 when everything agrees, 1 otherwise, 2 on bad arguments.
#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "app/register_program.h"
#include "meta/shop/shop_item.h"
#include "meta/skins/skins_config.h"
#include "meta/skins/skins_manager.h"
#include "platform/json/json.h"
#include "platform/registry/registry.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "saving/game_preferences.h"
#include "saving/save_system.h"

namespace {

using Main::Saving::SaveSystem;

struct Expected {
  std::optional<int> coins;
  std::vector<std::string> skins;       // titles, in purchase order
  std::map<std::string, int> upgrades;  // ladder name → purchases
  std::optional<int> day;
};

bool Read(const char* path, Expected& expected) {
  std::ifstream in(path);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.front() != '{') continue;
    const Engine::Json j = Engine::Json::parse(line);
    const std::string event = j.value("event", "");
    if (event == "level_end" || event == "daily_collected" || event == "quest_collected")
      expected.coins = j.at("coins").get<int>();
    if (event == "daily_collected") expected.day = j.at("day").get<int>();
    if (event == "purchase") {
      const std::string item = j.at("item");
      if (j.at("currency") == "Coins") expected.coins = j.at("balance").get<int>();
      if (item.rfind("Tower", 0) == 0)
        ++expected.upgrades[item];
      else
        expected.skins.push_back(item);
    }
  }
  return true;
}

int SkinIndex(const std::string& title) {
  auto& config = Main::Meta::Skins::SkinsConfig::Instance();
  for (int i = 0; i < config.SkinsCount(); ++i)
    if (config.GetSkin(i)->Title == title) return i;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: store_check DATA_DIR REPORT.jsonl...\n");
    return 2;
  }
  Expected expected;
  for (int i = 2; i < argc; ++i)
    if (!Read(argv[i], expected)) {
      std::fprintf(stderr, "store_check: cannot read %s\n", argv[i]);
      return 2;
    }
  Engine::Registry registry;
  App::RegisterProgram(registry);
  Engine::WorldOptions options;
  options.preferences = Main::Saving::OpenGamePreferences(std::filesystem::path(argv[1]));
  Engine::World world(options);

  int faults = 0;
  auto expect = [&](bool ok, const std::string& what) {
    fmt::print("store_check: {} {}\n", ok ? "ok  " : "FAIL", what);
    faults += ok ? 0 : 1;
  };
  if (expected.coins) {
    const int stored = SaveSystem::Load<int>("Currency.Coins", 0);
    expect(stored == *expected.coins, fmt::format("coins: stored {}, reported {}", stored, *expected.coins));
  }
  using Main::Meta::Skins::SkinsManager;
  for (const std::string& title : expected.skins) {
    const int index = SkinIndex(title);
    expect(index >= 0 && SkinsManager::IsSkinOpen(index),
           fmt::format("skin {} (index {}) is open", title, index));
  }
  if (!expected.skins.empty()) {
    const int index = SkinIndex(expected.skins.back());
    expect(SkinsManager::SelectedSkinIndex() == index,
           fmt::format("the selected skin is {} (stored {})", expected.skins.back(),
                       SkinsManager::SelectedSkinIndex()));
  }
  for (const auto& [item, count] : expected.upgrades) {
    const int stored = SaveSystem::Load<int>("shop." + item + ".Upgrades", 0);
    expect(stored == count, fmt::format("{}: stored level {}, {} purchases reported", item, stored, count));
  }
  if (expected.day) {
    const int stored = SaveSystem::Load<int>("Meta.Daily.LEarnCount", 0);
    expect(stored == *expected.day, fmt::format("daily: stored day {}, reported {}", stored, *expected.day));
    expect(SaveSystem::Load<int>("Meta.Daily.CanTake", 1) == 0, "daily: today's reward is taken");
  }
  world.Shutdown();
  return faults == 0 ? 0 : 1;
}
