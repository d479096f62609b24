/*
 * Compares the highest recorded number of passed levels with each locked theme and carries a newly
 * selected theme over to VisualManager. Creation gathers the themes, subscribes to the tracker and
 * only then checks, so progress made earlier is applied at once. Later checks follow tracker
 * changes of that one key.
 */
#include "content/meta/theme_chooser.h"

#include "meta/skins/skins_config.h"
#include "meta/skins/skins_manager.h"
#include "meta/skins/visual_config.h"
#include "meta/skins/visual_manager.h"
#include "meta/tracker/tracking_variable.h"
#include "meta/tracker/variable_tracker.h"

namespace Content::Meta {

using Main::Meta::Analytics::VariableTracker;
using Main::Meta::Skins::SkinsConfig;
using Main::Meta::Skins::SkinsManager;
using Main::Meta::Skins::VisualManager;

namespace {
using DataListener = VariableTracker::DataChangeEvent::Callback;

// Both callers take an empty key to mean that there is no progress to check.
const std::string& PassedKey() {
  return SkinsConfig::Instance().LevelPassedVariable.Key;
}
}  // namespace

void ThemeChooser::OnCreated() {
  // The cast gives null for visuals of other kinds, so only themes are kept, in the config's
  // order.
  for (const auto& visual : Main::Meta::Skins::VisualConfig::Instance()._allVisualVatiantsInGame)
    if (auto theme = std::dynamic_pointer_cast<ThemeVisual>(visual.Get()))
      Visuals.push_back(std::move(theme));
  VariableTracker::DataChange().AddListener(DataListener::Bind<&ThemeChooser::DataChanged>(this));
  CheckProgress();
}

void ThemeChooser::OnDestroyed() {
  VariableTracker::DataChange().RemoveListener(DataListener::Bind<&ThemeChooser::DataChanged>(this));
}

void ThemeChooser::DataChanged(const Main::Meta::Analytics::VariableData& data) {
  if (!PassedKey().empty() && data.Key == PassedKey()) CheckProgress();
}

void ThemeChooser::CheckProgress() {
  const std::string& key = PassedKey();
  if (key.empty()) return;
  const float passed = Main::Meta::Analytics::TrackingVariable{key}.GetData().MaxValue();
  // With a maximum of 4, locked themes asking for 0 and 3 levels unlock in this order, and one
  // asking for 6 stays locked.
  for (const Visual& theme : Visuals)
    if (theme && theme->IsLocked() && passed >= static_cast<float>(theme->levelsToUnlock)) Unlock(theme);
  SkinsConfig::Instance().OpenSkinsByProgress();
}

void ThemeChooser::OnVisualChanged(const Visual& data) {
  VisualChangeHandlerBase::OnVisualChanged(data);
  // Stops when the theme is already in use, so that the skin is not announced again for nothing.
  if (!Selected || VisualManager::SelectedVisual() == Selected) return;
  // Set before the skin is announced, so that listeners who read the selected theme find the new
  // one.
  VisualManager::SetSelectedVisual(Selected);
  // The selected skin takes another form under the new theme.
  SkinsManager::SetSelectedSkinIndex(SkinsManager::SelectedSkinIndex());
}

}  // namespace Content::Meta
