#pragma once
// AppSetup: the application settings applied once at start. The game registers Init as an
// after-first-scene start-up hook (Engine::StartupHooks), so it runs once the boot scene has loaded.

namespace Main::Boot {

class AppSetup {
 public:
  AppSetup() = delete;

  /// Sets the target frame rate to ApplicationConfig::Instance().TargetFrameRate.
  static void Init();
  /// Sets the running world's target frame rate (the driver paces its frames by it).
  static void SetTargetFrameRate(int frameRate);
};

}  // namespace Main::Boot
