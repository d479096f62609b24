#pragma once
// SkinsManager: which skins are opened and which one is selected, kept as one record under "Skins":
//   {"OpenedIndexes":[0,3],"NextItemProgress":0.5,"SelectedIndex":3}
// The record is written on the first read of Data() when the store lacks it ({[UnlockFromStartIndex],
// 0, UnlockFromStartIndex}) and never rebuilt; it is cached for the whole run. A stored record whose
// OpenedIndexes is null or missing reads as no skin opened; missing members keep their defaults; a
// SelectedIndex that names no skin of SkinsConfig reads as UnlockFromStartIndex.
// Main thread only; SelectedSkinChange is raised after the new record is stored.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "meta/skins/skin_data.h"
#include "platform/json/json.h"
#include "platform/shared/callback_list.h"

namespace Engine {
/// A list that stored data may hold as null: null (or nothing) reads as absent, absent writes null.
template <>
struct JsonCodec<std::optional<std::vector<int>>> {
  static void Read(const Json& j, std::optional<std::vector<int>>& v) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    std::vector<int> list;
    JsonCodec<std::vector<int>>::Read(j, list);
    v = std::move(list);
  }
  static Json Write(const std::optional<std::vector<int>>& v) {
    return v ? JsonCodec<std::vector<int>>::Write(*v) : Json(nullptr);
  }
};
}  // namespace Engine

namespace Main::Meta::Skins {

class SkinsManager {
 public:
  SkinsManager() = delete;

  static constexpr std::string_view SaveDataKey = "Skins";

  /// The stored record, members in this order.
  struct SaveData {
    /// The opened skins' indexes; absent reads as none.
    std::optional<std::vector<int>> OpenedIndexes;
    float NextItemProgress = 0.0f;
    int SelectedIndex = 0;

    bool operator==(const SaveData&) const = default;
    QUILLON_FIELDS(SaveData, OpenedIndexes, NextItemProgress, SelectedIndex)
  };

  using SkinChangeEvent = Engine::CallbackList<const std::shared_ptr<SkinData>&>;
  /// Raised with the newly selected skin's form (listeners by Delegate identity).
  static SkinChangeEvent& SelectedSkinChange();

  /// The cached record (see the top of this file). Throws Main::Saving::SaveParseError when the
  /// stored text is not such a record.
  static const SaveData& Data();
  /// Replaces the record and stores it whole.
  static void SetData(SaveData data);

  static bool IsSkinOpen(int index);
  /// Whether at least `skinCount` skins are opened.
  static bool IsAllSkinOpened(int skinCount);
  /// Adds `index` to the opened skins and stores the record; nothing (no write) when it is open.
  static void OpenSkin(int index);

  static int SelectedSkinIndex();
  /// Stores the record with `index` selected, then raises SelectedSkinChange with its form (when it
  /// has listeners).
  static void SetSelectedSkinIndex(int index);
  /// The form of the selected skin under the selected visual.
  static std::shared_ptr<SkinData> SelectedSkin();

  static float NextSkinProgress();
  static void SetNextSkinProgress(float progress);
};

}  // namespace Main::Meta::Skins
