/*
 * Hands the configured target frame rate unchanged to the current world's clocks, so a world must
 * be running by then.
 */
#include "framework/boot/app_setup.h"

#include "framework/boot/application_config.h"
#include "platform/scene/world.h"

namespace Main::Boot {

void AppSetup::Init() {
  SetTargetFrameRate(ApplicationConfig::Instance().TargetFrameRate);
}

void AppSetup::SetTargetFrameRate(int frameRate) {
  Engine::World::Current().Clocks().SetTargetFrameRate(frameRate);
}

}  // namespace Main::Boot
