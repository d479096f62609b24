#include "ui/register_ui.h"

#include "audio/register_audio.h"
#include "framework/config/object_config.h"
#include "meta/register_meta.h"
#include "ui/popups/input_config.h"
#include "ui/screens/popups_config.h"

namespace Main::UI {

void RegisterUi(Engine::Registry& registry) {
  if (!registry.Enter("quillon_ui")) return;
  Meta::RegisterMeta(registry);
  SoundSystem::RegisterAudio(registry);
  Configuration::AddConfig<Popups::PopupsConfig>(registry);
  Configuration::AddConfig<::Core::Input::InputConfig>(registry);
}

}  // namespace Main::UI
