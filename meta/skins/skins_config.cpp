/*
 * Translates between skin indexes and forms, and opens skins whose conditions are met. An index is
 * a position in UnlockedSkinsByGameProgress: GetSkin goes from index and visual to a form,
 * GetSkinIndex from a form back to the index. OpenSkinsByProgress asks each SkinInfo's unlock
 * model and records the outcome through SkinsManager, which in turn reads this config.
 */
#include "meta/skins/skins_config.h"

#include <algorithm>
#include <stdexcept>

#include "meta/skins/skins_manager.h"
#include "meta/skins/visual_manager.h"

namespace Main::Meta::Skins {

namespace {
std::string NameOf(const std::shared_ptr<VisualData>& visual) {
  return visual ? visual->DisplayName() : "(none)";
}
}  // namespace

std::shared_ptr<SkinData> SkinInfo::FormFor(const std::shared_ptr<VisualData>& visual) const {
  for (const SkinDataByVisual& form : SkinVariantsByVisual)
    if (form.Visual.Get() == visual) return form.Skin.Get();
  return nullptr;
}

bool SkinInfo::HasForm(const std::shared_ptr<SkinData>& skin) const {
  // A null skin matches nothing, even where an entry's own form is empty.
  return std::any_of(
      SkinVariantsByVisual.begin(), SkinVariantsByVisual.end(),
      [&](const SkinDataByVisual& form) { return skin != nullptr && form.Skin.Get() == skin; });
}

// The model is built from the fields as they stand at the first call, so later changes of the
// start flags have to be passed on to it, as the two setters do.
Shop::UnlockableItem& SkinInfo::Unlockable() {
  if (!_unlockableItem)
    _unlockableItem.emplace(SavingKey, _unlockConditions, _isUnlockFromStart, _isEarnedFromStart, nullptr);
  return *_unlockableItem;
}

void SkinInfo::SetIsUnlockFromStart(bool value) {
  _isUnlockFromStart = value;
  Unlockable().SetIsUnlockFromStart(value);
}

void SkinInfo::SetIsEarnedFromStart(bool value) {
  _isEarnedFromStart = value;
  Unlockable().SetIsEarnedFromStart(value);
}

std::vector<std::shared_ptr<SkinData>> SkinsConfig::GetAllSkins() {
  return GetAllSkins(VisualManager::SelectedVisual());
}

std::vector<std::shared_ptr<SkinData>> SkinsConfig::GetAllSkins(const std::shared_ptr<VisualData>& visual) {
  std::vector<std::shared_ptr<SkinData>> skins;
  skins.reserve(UnlockedSkinsByGameProgress.size());
  for (int i = 0; i < SkinsCount(); ++i) skins.push_back(GetSkin(i, visual));
  return skins;
}

std::shared_ptr<SkinData> SkinsConfig::GetSkin(int index) {
  return GetSkin(index, VisualManager::SelectedVisual());
}

std::shared_ptr<SkinData> SkinsConfig::GetSkin(int index, const std::shared_ptr<VisualData>& visual) {
  if (index < 0 || index >= SkinsCount())
    throw std::out_of_range("SkinsConfig.GetSkin: no skin at this index (got " + std::to_string(index) +
                            ", " + std::to_string(SkinsCount()) + " skins)");
  auto form = UnlockedSkinsByGameProgress[static_cast<std::size_t>(index)].FormFor(visual);
  if (!form) throw std::invalid_argument("Visual not found: " + NameOf(visual));
  return form;
}

int SkinsConfig::GetSkinIndex(const std::shared_ptr<SkinData>& skin) const {
  // The first skin holding the form wins if several list it.
  for (int i = 0; i < SkinsCount(); ++i)
    if (UnlockedSkinsByGameProgress[static_cast<std::size_t>(i)].HasForm(skin)) return i;
  throw std::invalid_argument("Skin not found: " + (skin ? skin->DisplayName() : std::string("(none)")));
}

std::vector<int> SkinsConfig::OpenSkinsByProgress() {
  std::vector<int> opened;
  // Stays 1 when no skin is left waiting, or when the first waiting one has no tracked statistic.
  float progress = 1.0f;
  bool nextFound = false;
  for (int i = 0; i < SkinsCount(); ++i) {
    SkinInfo& skin = UnlockedSkinsByGameProgress[static_cast<std::size_t>(i)];
    // Skins already open are skipped, so they neither unlock again nor count as the next one.
    if (skin.UnlockConditions().empty() || SkinsManager::IsSkinOpen(i)) continue;
    if (skin.TryUnlock()) {
      SkinsManager::OpenSkin(i);
      opened.push_back(i);
      continue;
    }
    // Only the first skin still waiting sets the progress, but the loop goes on because later
    // skins may unlock in the same call.
    if (nextFound) continue;
    nextFound = true;
    // The share of the way to the next progress skin: its first statistic against its target.
    for (const auto& condition : skin.UnlockConditions())
      if (auto* tracked = dynamic_cast<const Shop::CheckTrackingVariable*>(condition.get())) {
        const float value = tracked->Variable.GetData().GetValue(tracked->TrackingType);
        // A value of 3 against a target of 10 gives 0.3, and 12 gives 1; a target of zero or less
        // counts as reached, which avoids the division.
        progress = tracked->Target > 0.0f ? std::clamp(value / tracked->Target, 0.0f, 1.0f) : 1.0f;
        break;
      }
  }
  // Setting the progress stores the whole record, so an unchanged value is not written again.
  if (SkinsManager::NextSkinProgress() != progress) SkinsManager::SetNextSkinProgress(progress);
  return opened;
}

}  // namespace Main::Meta::Skins
