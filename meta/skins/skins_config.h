#pragma once
// SkinsConfig: the skins of the player's object, in the order that defines their indexes, and which
// one is owned and selected from the start.
//
// Every entry of UnlockedSkinsByGameProgress is one skin, with its form under each visual. A skin
// with unlock conditions (on LevelPassedVariable, typically) opens by itself once they match
// (OpenSkinsByProgress); the others are bought at their form's ShopDefaultPrice.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/config/object_config.h"
#include "meta/shop/named_fields.h"
#include "meta/shop/unlock.h"
#include "meta/skins/skin_data.h"
#include "meta/tracker/tracking_variable.h"

namespace Main::Meta::Skins {

/// One skin: its forms by visual and its unlock by conditions (the UnlockableItem model).
class SkinInfo final : public Shop::IUnlockable {
 public:
  std::vector<SkinDataByVisual> SkinVariantsByVisual;
  /// Where its unlock record is stored.
  std::string SavingKey;

  /// The form under `visual`, or null.
  std::shared_ptr<SkinData> FormFor(const std::shared_ptr<VisualData>& visual) const;
  /// Whether `skin` is one of its forms.
  bool HasForm(const std::shared_ptr<SkinData>& skin) const;

  const Shop::UnlockConditionList& UnlockConditions() const override { return _unlockConditions; }
  void SetUnlockConditions(Shop::UnlockConditionList conditions) {
    _unlockConditions = std::move(conditions);
  }
  bool IsUnlockFromStart() const override { return _isUnlockFromStart; }
  void SetIsUnlockFromStart(bool value) override;
  bool IsEarnedFromStart() const override { return _isEarnedFromStart; }
  void SetIsEarnedFromStart(bool value) override;
  bool TryUnlock() override { return Unlockable().TryUnlock(); }
  void ForceUnlock() override { Unlockable().ForceUnlock(); }
  bool IsUnlocked() override { return Unlockable().IsUnlocked(); }
  void ForceEarnReward() override { Unlockable().ForceEarnReward(); }
  bool TryEarnReward() override { return Unlockable().TryEarnReward(); }
  bool IsEarnedReward() override { return Unlockable().IsEarnedReward(); }
  /// The unlock record's model, created on first use (without a reward of its own).
  Shop::UnlockableItem& Unlockable();

 private:
  Shop::UnlockConditionList _unlockConditions;
  bool _isUnlockFromStart = false;
  bool _isEarnedFromStart = false;
  std::optional<Shop::UnlockableItem> _unlockableItem;

  QUILLON_FIELDS_ENTRIES(SkinInfo, QUILLON_FIELD_ENTRY(SkinInfo, SkinVariantsByVisual),
                         QUILLON_FIELD_AS(SkinInfo, _unlockConditions, "UnlockConditions"),
                         QUILLON_FIELD_ENTRY(SkinInfo, SavingKey),
                         QUILLON_FIELD_AS(SkinInfo, _isUnlockFromStart, "IsUnlockFromStart"),
                         QUILLON_FIELD_AS(SkinInfo, _isEarnedFromStart, "IsEarnedFromStart"))
};

class SkinsConfig : public Configuration::ObjectConfig<SkinsConfig> {
 public:
  /// Index of the skin owned and selected from the start.
  std::int32_t UnlockFromStartIndex = 0;
  /// The skins, in index order.
  std::vector<SkinInfo> UnlockedSkinsByGameProgress;
  /// The statistic that progress skins wait for ("Level Passed").
  Analytics::TrackingVariable LevelPassedVariable;

  int SkinsCount() const { return static_cast<int>(UnlockedSkinsByGameProgress.size()); }
  /// The forms of every skin under the selected visual, in index order.
  std::vector<std::shared_ptr<SkinData>> GetAllSkins();
  /// The forms of every skin under `visual`. Throws std::invalid_argument "Visual not found: <name>"
  /// when a skin has no form under it.
  std::vector<std::shared_ptr<SkinData>> GetAllSkins(const std::shared_ptr<VisualData>& visual);
  /// The form of skin `index` under the selected visual.
  std::shared_ptr<SkinData> GetSkin(int index);
  /// The form of skin `index` under `visual`. Throws std::out_of_range for an index that is no skin,
  /// std::invalid_argument "Visual not found: <name>" when the skin has no form under it.
  std::shared_ptr<SkinData> GetSkin(int index, const std::shared_ptr<VisualData>& visual);
  /// The index of the skin that `skin` is a form of. Throws std::invalid_argument
  /// "Skin not found: <name>".
  int GetSkinIndex(const std::shared_ptr<SkinData>& skin) const;

  /// Opens every skin whose unlock conditions match now (those without conditions are left alone),
  /// and sets SkinsManager's NextSkinProgress to the share of the way to the next one. Returns the
  /// indexes opened by this call.
  std::vector<int> OpenSkinsByProgress();

  QUILLON_CONFIG(SkinsConfig, UnlockFromStartIndex, UnlockedSkinsByGameProgress, LevelPassedVariable)
};

}  // namespace Main::Meta::Skins
