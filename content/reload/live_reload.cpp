/*
 * Picks up edited JSON files under Configs and Levels while the game runs. AfterFrame polls the
 * watcher and passes changed files to Reload, which has ReadChecked build and check a fresh asset
 * before anything in use is replaced. A fault is logged and shown in an overlay. A pass that
 * reloaded something ends by restarting the level.
 */
#include "content/reload/live_reload.h"

#include <variant>

#include "content/reload/checked_asset.h"
#include "content/templates/ui_parts.h"
#include "framework/config/object_config.h"
#include "framework/levels/level_manager.h"
#include "framework/levels/levels_config.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace Content::Reload {

namespace {

constexpr const char* kLevelKind = "QuillonLevelData";

// Matches the short name exactly, which is also the file's name without its extension; null when
// no registered configuration has it.
const Configuration::ConfigClass* ConfigNamed(std::string_view shortName) {
  for (const auto& cls : Configuration::ObjectConfig<>::Registry())
    if (cls.shortName == shortName) return &cls;
  return nullptr;
}

/// Reads configuration `cls` afresh and puts it in place; its fault otherwise.
std::optional<ReloadFault> ReloadConfig(const Configuration::ConfigClass& cls) {
  const std::string path = "Configs/" + cls.shortName;
  auto read = ReadChecked(path, cls.shortName);
  if (auto* fault = std::get_if<ReloadFault>(&read)) return *fault;
  auto config = std::dynamic_pointer_cast<Configuration::ObjectConfig<>>(std::get<0>(read));
  // ReadChecked compared only the kind's name; this makes sure of the class itself. Both the
  // cached asset and the instance in use are replaced after this check, so a refused file leaves
  // them as they were.
  if (!config || !cls.isInstance(*config))
    return ReloadFault{path + ".json", 1, "the file holds another class"};
  Engine::Assets::Add(path, config);
  Configuration::ObjectConfig<>::Override(cls, config);
  return std::nullopt;
}

}  // namespace

// The resource root is read here, once, so it must be chosen before this object is made.
LiveReload::LiveReload(Engine::World& world, Engine::FileWatcher::Mode mode)
    : _world(world),
      _watcher({Engine::Resources::Root() / "Configs", Engine::Resources::Root() / "Levels"}, mode) {}

// The overlay lives in the world, so the world must outlive this object.
LiveReload::~LiveReload() {
  if (_overlay) _world.Destroy(*_overlay);
}

void LiveReload::AfterFrame() {
  // Unscaled time keeps the checks going when the game's own time is slowed or stopped.
  const double now = _world.Clocks().UnscaledNow();
  if (now < _nextCheck) return;
  _nextCheck = now + kCheckSeconds;
  bool reloaded = false;
  bool failed = false;
  for (const std::filesystem::path& file : _watcher.Changes()) {
    if (file.extension() != ".json") continue;
    // Turns ".../Configs/EnemiesConfig.json" into the resource path "Configs/EnemiesConfig".
    const std::string path = file.parent_path().filename().string() + "/" + file.stem().string();
    if (Reload(path))
      reloaded = true;
    else
      failed = true;
  }
  // A pass with nothing reloaded leaves the message and the level alone. The message is cleared
  // only if no file failed in the same pass, or a fault just shown would vanish at once.
  if (!reloaded) return;
  if (!failed) Show("");
  // The level being played starts again with the new values.
  if (Main::Levels::LevelManager::Instance() != nullptr) Main::Levels::LevelManager::Restart();
}

bool LiveReload::Reload(const std::string& path) {
  std::optional<ReloadFault> fault;
  if (path.starts_with("Configs/")) {
    // Drops the eight characters of "Configs/".
    const Configuration::ConfigClass* cls = ConfigNamed(path.substr(8));
    if (cls == nullptr) return true;  // not a configuration of this program: nothing to reload
    fault = ReloadConfig(*cls);
  } else {
    auto read = ReadChecked(path, kLevelKind);
    if (auto* readFault = std::get_if<ReloadFault>(&read)) {
      fault = *readFault;
    } else {
      Engine::Assets::Add(path, std::get<0>(read));
      // The level list holds resolved references: read afresh, it resolves to the new level.
      if (const auto* levels = ConfigNamed("LevelsConfig")) fault = ReloadConfig(*levels);
    }
  }
  if (!fault) {
    Engine::Log::Message("LiveReload: {}.json reloaded", path);
    return true;
  }
  Engine::Log::Error("LiveReload: {}", fault->Message());
  Show(fault->Message());
  return false;
}

void LiveReload::Show(const std::string& message) {
  _message = message;
  if (message.empty()) {
    if (_overlay) _world.Destroy(*_overlay);
    _overlay = nullptr;
    return;
  }
  // The overlay is built on the first fault and reused for later ones. Its sorting order of 1000
  // puts it above the screens, which use 10.
  if (!_overlay) {
    Engine::GameObject& overlay = _world.CreateObject("ReloadMessage");
    auto& canvas = overlay.AddComponent<Engine::Canvas>();
    canvas.SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
    canvas.SetScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1080.0f, 1920.0f});
    canvas.SetSortingOrder(1000);
    Templates::AddDecoration(overlay, "Backdrop", {0.0f, -20.0f}, {1040.0f, 260.0f},
                             Engine::Color{0.55f, 0.05f, 0.05f, 0.9f}, {0.5f, 1.0f});
    Templates::AddText(overlay, "Text", "", Templates::TypeSize::Small, Engine::Color{1.0f, 1.0f, 1.0f, 1.0f},
                       {0.0f, -20.0f}, {1000.0f, 240.0f}, {0.5f, 1.0f});
    _overlay = &overlay;
  }
  // The name must match the one given to AddText above.
  if (auto* text = _overlay->transform().Find("Text"); text != nullptr)
    if (auto* label = text->gameObject().GetComponent<Engine::Text>())
      label->SetText("Could not reload " + message);
}

}  // namespace Content::Reload
