/*
 * Keeps one record of opened skins, progress and selection, cached in process state and mirrored
 * in the save store. Readers go through Data, which loads the record on first use; writers copy
 * it, change one member and hand it to SetData, which replaces both cache and store. Only
 * SetSelectedSkinIndex raises the change event.
 */
#include "meta/skins/skins_manager.h"

#include <algorithm>

#include "meta/skins/skins_config.h"
#include "platform/core/process_state.h"
#include "saving/save_system.h"

namespace Main::Meta::Skins {

using Main::Saving::SaveSystem;

namespace {
struct SkinsState {
  std::optional<SkinsManager::SaveData> data;
  SkinsManager::SkinChangeEvent selectedSkinChange;
};

SkinsState& State() {
  return Engine::ProcessState<SkinsState>();
}
}  // namespace

SkinsManager::SkinChangeEvent& SkinsManager::SelectedSkinChange() {
  return State().selectedSkinChange;
}

const SkinsManager::SaveData& SkinsManager::Data() {
  SkinsState& state = State();
  if (!state.data) {
    if (!SaveSystem::HasKey(SaveDataKey)) {
      const int start = SkinsConfig::Instance().UnlockFromStartIndex;
      SaveSystem::Save(SaveDataKey, SaveData{std::vector<int>{start}, 0.0f, start});
    }
    state.data = SaveSystem::Load<SaveData>(SaveDataKey);
    // The store is outside input: a selection that names no skin reads as the start skin, so that
    // every look of the selected skin can be found.
    const SkinsConfig& config = SkinsConfig::Instance();
    // Only the cached copy is corrected; the store keeps its value until the next SetData. With
    // three skins, a stored 5 reads as the start index.
    if (config.SkinsCount() > 0 &&
        (state.data->SelectedIndex < 0 || state.data->SelectedIndex >= config.SkinsCount()))
      state.data->SelectedIndex = config.UnlockFromStartIndex;
  }
  return *state.data;
}

void SkinsManager::SetData(SaveData data) {
  State().data = data;
  SaveSystem::Save(SaveDataKey, data);
}

bool SkinsManager::IsSkinOpen(int index) {
  const auto& opened = Data().OpenedIndexes;
  return opened && std::find(opened->begin(), opened->end(), index) != opened->end();
}

bool SkinsManager::IsAllSkinOpened(int skinCount) {
  const auto& opened = Data().OpenedIndexes;
  return opened && static_cast<int>(opened->size()) >= skinCount;
}

void SkinsManager::OpenSkin(int index) {
  SaveData data = Data();
  std::vector<int> opened = data.OpenedIndexes.value_or(std::vector<int>{});
  // Keeping indexes unique matters because IsAllSkinOpened only counts entries.
  if (std::find(opened.begin(), opened.end(), index) != opened.end()) return;
  opened.push_back(index);
  data.OpenedIndexes = std::move(opened);
  SetData(std::move(data));
}

int SkinsManager::SelectedSkinIndex() {
  return Data().SelectedIndex;
}

// Selecting the current index again still stores the record and notifies listeners.
void SkinsManager::SetSelectedSkinIndex(int index) {
  SaveData data = Data();
  data.SelectedIndex = index;
  SetData(std::move(data));
  // The form is looked up only if someone listens; by then SelectedSkinIndex already returns the
  // new index.
  if (!SelectedSkinChange().Empty()) SelectedSkinChange().Invoke(SkinsConfig::Instance().GetSkin(index));
}

std::shared_ptr<SkinData> SkinsManager::SelectedSkin() {
  return SkinsConfig::Instance().GetSkin(SelectedSkinIndex());
}

float SkinsManager::NextSkinProgress() {
  return Data().NextItemProgress;
}

void SkinsManager::SetNextSkinProgress(float progress) {
  SaveData data = Data();
  data.NextItemProgress = progress;
  SetData(std::move(data));
}

}  // namespace Main::Meta::Skins
