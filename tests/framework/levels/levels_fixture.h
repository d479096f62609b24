#pragma once
// A level list built in code (T tutorial and M main levels, named "Tutorial0", "Main2", ...), a
// LevelManager on its own object, and a generator that records what it is asked to do.

#include <memory>
#include <string>
#include <vector>

#include "framework/levels/level_data.h"
#include "framework/levels/level_generators.h"
#include "framework/levels/level_manager.h"
#include "framework/levels/levels_config.h"
#include "framework/levels/placeholder_level.h"
#include "platform/scene/template.h"
#include "tests/support/engine_test.h"

namespace Testing {

/// Records "<name>.CleanUp" and "<name>.Generate <level>" into a shared log; accepts every level.
class RecordingGenerator : public Main::Levels::LevelGeneratorBase {
 public:
  RecordingGenerator(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(&log) {}
  void Generate(const std::shared_ptr<Main::Levels::LevelDataBase>& data) override {
    _log->push_back(_name + ".Generate " + data->Name());
  }
  void CleanUp() override { _log->push_back(_name + ".CleanUp"); }

 private:
  std::string _name;
  std::vector<std::string>* _log;
};

class LevelsTest : public EngineTest {
 protected:
  LevelsTest() { UseLevels(2, 3); }

  /// A TemplateLevelData named `name` that instantiates `templateName`.
  static std::shared_ptr<Main::Levels::TemplateLevelData> TemplateLevel(
      const std::string& name, std::string_view templateName = Main::Levels::kPlaceholderLevelTemplate) {
    auto level = std::make_shared<Main::Levels::TemplateLevelData>();
    level->SetName(name);
    level->Template = Engine::Templates::Get(templateName);
    return level;
  }

  /// Makes LevelsConfig hold `t` tutorial and `m` main levels of the placeholder template.
  void UseLevels(int t, int m) {
    auto config = std::make_shared<Main::Levels::LevelsConfig>();
    tutorial.clear();
    main.clear();
    for (int i = 0; i < t; ++i) {
      tutorial.push_back(TemplateLevel("Tutorial" + std::to_string(i)));
      config->Tutorial.emplace_back(tutorial.back());
    }
    for (int i = 0; i < m; ++i) {
      main.push_back(TemplateLevel("Main" + std::to_string(i)));
      config->Main.emplace_back(main.back());
    }
    Main::Levels::LevelsConfig::OverrideInstance(config);
  }

  /// A LevelManager on a new object, with no generators yet.
  Main::Levels::LevelManager& AddManager() {
    return world().CreateObject("Levels").AddComponent<Main::Levels::LevelManager>();
  }

  /// A LevelManager whose generators are recorders named `names`, logging into `calls`.
  Main::Levels::LevelManager& AddRecordingManager(const std::vector<std::string>& names = {"A"}) {
    auto& manager = AddManager();
    for (const auto& name : names)
      manager.Generators().emplace_back(&manager.gameObject().AddComponent<RecordingGenerator>(name, calls));
    return manager;
  }

  /// The name of the level built now, or "none".
  static std::string CurrentName() {
    const auto& data = Main::Levels::LevelManager::CurrentLevelData();
    return data ? data->Name() : "none";
  }

  std::vector<std::shared_ptr<Main::Levels::TemplateLevelData>> tutorial;
  std::vector<std::shared_ptr<Main::Levels::TemplateLevelData>> main;
  std::vector<std::string> calls;
};

}  // namespace Testing
