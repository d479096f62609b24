#pragma once
// ThemeChooser: the game's progress through its themes and progress skins, on the game scene.
//
// Themes (the ThemeVisual assets of VisualConfig) unlock as levels are passed: whenever the maximum of
// "Level Passed" reaches a locked theme's levelsToUnlock, the theme is unlocked and chosen. A choice —
// by unlocking or by the player (SetSelected, from the skins popup) — selects the theme in
// VisualManager, so the level's looks follow, and announces the selected skin again so that the
// towers and the base take its form under the new theme. The same progress opens the skins whose
// unlock conditions match (SkinsConfig::OpenSkinsByProgress).

#include "content/meta/theme_visual.h"
#include "meta/skins/visual_change_handler_base.h"
#include "meta/tracker/variable_data.h"

namespace Content::Meta {

class ThemeChooser : public Main::Meta::Skins::VisualChangeHandlerBase<ThemeVisual> {
 public:
  /// Unlocks what the statistics have reached now.
  void CheckProgress();

 protected:
  /// Takes the themes and follows the tracker, then checks the progress once.
  void OnCreated() override;
  void OnDestroyed() override;
  void OnVisualChanged(const Visual& data) override;

 private:
  void DataChanged(const Main::Meta::Analytics::VariableData& data);
};

}  // namespace Content::Meta
