#pragma once
// Popups and templates of the screen tests: one popup class with counters, one unrelated class, and
// templates that differ only in their show/hide provider. Each template has a "CloseButton" bound to
// Close, under the provider's root when it has one.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/templates/palette.h"
#include "content/templates/ui_parts.h"
#include "platform/animation/animator.h"
#include "platform/scene/template.h"
#include "tests/ui/popup_fixture.h"
#include "ui/screens/popup_template.h"
#include "ui/screens/root_provider.h"
#include "ui/screens/trigger_provider.h"

namespace Testing {

class CountingPopup : public Main::UI::Popups::Popup {
 public:
  int awakes = 0;
  int starts = 0;
  int opened = 0;
  int closed = 0;

 protected:
  void OnAwake() override {
    ++awakes;
    Callbacks.Opened.AddListener([this] { ++opened; });
    Callbacks.Closed.AddListener([this] { ++closed; });
  }
  void OnStart() override { ++starts; }
};

class OtherPopup : public Main::UI::Popups::Popup {
 protected:
  void OnAwake() override {}
  void OnStart() override {}
};

/// Show and hide clips of 0.5 s, each with the completion event at its end.
inline std::shared_ptr<Engine::AnimatorController> PopupController() {
  auto controller = std::make_shared<Engine::AnimatorController>("Popup");
  controller->AddState({.name = "Idle", .length = 1.0f, .loop = true})
      .AddState({.name = "Open", .length = 0.5f, .events = {Engine::AnimationEvent::AtEnd("OnCompleted")}})
      .AddState({.name = "Close", .length = 0.5f, .events = {Engine::AnimationEvent::AtEnd("OnCompleted")}});
  return controller;
}

/// Registers the test templates:
///   "PlainPopup"     no provider
///   "FadedPopup"     CanvasGroupRoot on an inactive panel
///   "AnimatedPopup"  AnimatorRoot on an inactive panel, animator and AnimationTriggerProvider on it
///   "DelayedPopup"   AnimatorRoot with a DelayTriggerProvider (default 0.2 s) on the popup's root
///   "AnimatorOnRoot" no provider, an animator on the popup's root (for needFast)
///   "OtherPopup"     an OtherPopup
inline void RegisterTestPopups() {
  using Main::UI::Popups::PopupTemplates;
  using namespace Toolkit::Providers::Root;
  namespace Layout = Content::Templates;
  auto closeButton = [](Engine::GameObject& parent, CountingPopup& popup) {
    Layout::AddButton(parent, "CloseButton", "Close", Content::Palette::Calm, {0.0f, -300.0f},
                      {400.0f, 120.0f}, Layout::Call<&Main::UI::Popups::Popup::Close>(popup));
  };
  PopupTemplates::Register<CountingPopup>("PlainPopup", [closeButton](Engine::GameObject& root) {
    Layout::FillParent(root);
    closeButton(root, root.AddComponent<CountingPopup>());
  });
  PopupTemplates::Register<CountingPopup>("FadedPopup", [closeButton](Engine::GameObject& root) {
    Layout::FillParent(root);
    auto& popup = root.AddComponent<CountingPopup>();
    Engine::CanvasGroup& panel = Layout::AddPanel(root);
    popup.SetRoot(std::make_shared<CanvasGroupRoot>(&panel));
    closeButton(panel.gameObject(), popup);
  });
  PopupTemplates::Register<CountingPopup>("AnimatedPopup", [closeButton](Engine::GameObject& root) {
    Layout::FillParent(root);
    auto& popup = root.AddComponent<CountingPopup>();
    Engine::GameObject& panel = Layout::AddPanel(root).gameObject();
    panel.AddComponent<Engine::Animator>(PopupController());
    panel.AddComponent<Core::Providers::Trigger::AnimationTriggerProvider>();
    auto provider = std::make_shared<AnimatorRoot>();
    provider->Reset(panel);
    popup.SetRoot(provider);
    closeButton(panel, popup);
  });
  PopupTemplates::Register<CountingPopup>("DelayedPopup", [closeButton](Engine::GameObject& root) {
    Layout::FillParent(root);
    auto& popup = root.AddComponent<CountingPopup>();
    auto& trigger = root.AddComponent<Core::Providers::Trigger::DelayTriggerProvider>();
    Engine::GameObject& panel = Layout::AddPanel(root).gameObject();
    auto& animator = panel.AddComponent<Engine::Animator>(PopupController());
    popup.SetRoot(std::make_shared<AnimatorRoot>(&panel, &animator, &trigger));
    closeButton(panel, popup);
  });
  PopupTemplates::Register<CountingPopup>("AnimatorOnRoot", [](Engine::GameObject& root) {
    Layout::FillParent(root);
    root.AddComponent<CountingPopup>();
    root.AddComponent<Engine::Animator>(PopupController());
  });
  PopupTemplates::Register<OtherPopup>("OtherPopup", [](Engine::GameObject& root) {
    Layout::FillParent(root);
    root.AddComponent<OtherPopup>();
  });
}

/// A PopupsConfig listing `names` in order, over the game's background template.
inline std::shared_ptr<Main::UI::Popups::PopupsConfig> ConfigOf(const std::vector<std::string>& names) {
  auto config = std::make_shared<Main::UI::Popups::PopupsConfig>();
  for (const auto& name : names) config->popups.push_back(Main::UI::Popups::PopupTemplates::Find(name));
  config->PopupsBackground = Engine::Templates::Get("PopupBackground");
  return config;
}

/// PopupTest with the test templates listed in PopupsConfig and a game screen.
class ScreenTest : public PopupTest {
 protected:
  ScreenTest() {
    RegisterTestPopups();
    PopupsConfig::OverrideInstance(ConfigOf(
        {"PlainPopup", "FadedPopup", "AnimatedPopup", "DelayedPopup", "AnimatorOnRoot", "OtherPopup"}));
  }
  ~ScreenTest() override { PopupsConfig::OverrideInstance(nullptr); }

  /// Opens `name` on the screen and runs the frame that builds it; returns the new popup.
  CountingPopup& OpenNamed(BaseScreen& on, const std::string& name, bool skipBlackButton = false) {
    auto opened = std::make_shared<CountingPopup*>(nullptr);
    on.OpenPopup<CountingPopup>(
        name, [opened](CountingPopup& p) { *opened = &p; }, nullptr, skipBlackButton);
    RunFrames(1);
    if (*opened == nullptr) throw std::runtime_error(name + " was not opened");
    return **opened;
  }

  GameScreen& screen = MakeGameScreen();
};

}  // namespace Testing
