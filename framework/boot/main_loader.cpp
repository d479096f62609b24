/*
 * Holds back the game scene's load until consent is stored, then reports its progress. The first
 * frame either starts the load itself or leaves that to the popup's close callback. Both paths
 * meet in StartLoadingGameScene, whose routine polls the load and passes each reading to
 * ShowProgress.
 */
#include "framework/boot/main_loader.h"

#include <fmt/format.h>

#include <cmath>

#include "framework/boot/loading_config.h"
#include "platform/core/process_state.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "saving/save_system.h"
#include "ui/popups/license_popup.h"
#include "ui/screens/loader_screen.h"

namespace Main::Boot {

namespace {
struct InstanceSlot {
  Engine::Ref<MainLoader> instance;
};
}  // namespace

Engine::Ref<MainLoader> MainLoader::Instance() {
  return Engine::ProcessState<InstanceSlot>().instance;
}

std::string MainLoader::FormatPercent(float progress) {
  const float percent = progress * 100.0f;
  // std::round rounds halves away from zero.
  return fmt::format("{}%", static_cast<long long>(std::round(percent)));
}

void MainLoader::OnCreated() {
  Engine::ProcessState<InstanceSlot>().instance = this;
}

void MainLoader::OnFirstFrame() {
  if (Main::Saving::SaveSystem::Load<int>(LicenseAcceptKey, 0) != 0) {
    StartLoadingGameScene();
    return;
  }
  Core::UI::Screens::LoaderScreen::Instance()->OpenPopup<Main::UI::Popups::LicensePopup>(
      "LicensePopup", [](Main::UI::Popups::LicensePopup&) {},
      [] {
        // The loader is looked up again rather than captured, because it may be destroyed before
        // the popup closes; the reference is then empty and nothing starts.
        if (auto loader = Instance()) loader->StartLoadingGameScene();
      },
      true);
}

void MainLoader::StartLoadingGameScene() {
  _loading = true;
  StartRoutine(LoadingRoutine(LoadingConfig::Instance().GameSceneName));
}

// The name is taken by value, so the coroutine owns its copy across every suspension.
Engine::Routine MainLoader::LoadingRoutine(std::string sceneName) {
  const std::shared_ptr<Engine::AsyncOperation> load =
      world().SceneManagement().LoadSceneAsync(sceneName, Engine::LoadSceneMode::Single);
  // A load that is already done skips the loop, leaving the bar and labels untouched.
  while (!load->IsDone()) {
    ShowProgress(load->Progress());
    co_await Engine::NextFrame{};
  }
  load->SetAllowSceneActivation(true);
}

void MainLoader::ShowProgress(float progress) {
  if (fillBar) fillBar->SetFillAmount(progress);
  const std::string text = FormatPercent(progress);
  for (const auto& label : percents)
    if (label) label->SetText(text);
}

}  // namespace Main::Boot
