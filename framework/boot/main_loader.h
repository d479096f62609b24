#pragma once
// MainLoader: the boot scene's component that asks for consent once and then loads the game scene.
//
// On its first frame it reads "LicenseAccept" (default 0) through the save system. Anything but 0
// starts the load at once; 0 opens "LicensePopup" on LoaderScreen::Instance() (a background tap does
// not close it), and the load starts only when that popup closes: after Accept stored 1. Exit quits
// without closing it, so nothing loads.
//
// The load (LoadingConfig::Instance().GameSceneName, as the single scene) is polled once a frame,
// from the frame it starts: while it is not done, the fill bar shows its progress and every percent
// label the progress as a whole percentage ("46%" for 0.456, see FormatPercent). When the game scene
// activates it replaces the boot scene, and this component with it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Main::Boot {

class MainLoader : public Engine::Component {
 public:
  /// The preference key of the consent: 1 once the terms were accepted.
  static constexpr std::string_view LicenseAcceptKey = "LicenseAccept";

  /// The MainLoader created last; empty before the first or once it is gone.
  static Engine::Ref<MainLoader> Instance();

  /// The progress bar: an image whose fill amount shows the progress (may be empty).
  Engine::Ref<Engine::Image> fillBar;
  /// Labels that each show the progress in percent (may be empty).
  std::vector<Engine::Ref<Engine::Text>> percents;

  /// Starts the loading routine for LoadingConfig::Instance().GameSceneName.
  void StartLoadingGameScene();
  /// Whether the game scene's load has been started.
  bool IsLoading() const { return _loading; }

  /// `progress` (0 to 1) × 100 with no decimals, then "%": 0.456 → "46%". The product is taken in
  /// single precision and a half rounds away from zero, as the .NET "F0" format does: 0.455 → "46%",
  /// 0.465 → "47%" (not the banker's "46%").
  static std::string FormatPercent(float progress);

 protected:
  /// Becomes Instance.
  void OnCreated() override;
  /// The consent gate.
  void OnFirstFrame() override;

 private:
  Engine::Routine LoadingRoutine(std::string sceneName);
  void ShowProgress(float progress);

  bool _loading = false;
};

}  // namespace Main::Boot
