/*
 * Steps through skin containers by position but remembers the choice by id. OnFirstFrame turns the
 * stored id into selectedIndex; from then on NextSkin, PreviousSkin and UpdateSelected end in
 * Apply, which hides the listed objects and then previews a locked container or stores an open
 * one's id. Locks are kept apart from that, one saved text per container id.
 */
#include "meta/skins/player_skins.h"

#include <stdexcept>

#include "framework/core/global_parameters.h"
#include "platform/core/process_state.h"
#include "saving/save_system.h"

namespace Main::Meta::Skins {

using Main::Saving::SaveSystem;

namespace {
struct PlayerSkinsSlot {
  Engine::Ref<PlayerSkins> instance;
};

std::string LockKey(int id) {
  return "SKIN_LOCKED_" + std::to_string(id);
}
}  // namespace

bool SkinContainer::isLocked() const {
  const std::string text = SaveSystem::Load<std::string>(LockKey(ID), isStartLocked ? "True" : "False");
  if (text == "True" || text == "true") return true;
  if (text == "False" || text == "false") return false;
  // Any other text, such as "1", falls back to the start lock instead of counting as open.
  return isStartLocked;
}

void SkinContainer::SetIsLocked(bool locked) const {
  SaveSystem::Save<std::string>(LockKey(ID), locked ? "True" : "False");
}

void SkinContainer::Activate() const {
  for (const SkinPartContainer& part : skinPack) {
    if (part.go) part.go->SetActive(true);
    if (part.renderer && part.material) part.renderer->SetMaterial(*part.material);
  }
}

PlayerSkins* PlayerSkins::Instance() {
  return Engine::ProcessState<PlayerSkinsSlot>().instance.Get();
}

void PlayerSkins::OnCreated() {
  Engine::ProcessState<PlayerSkinsSlot>().instance = this;
}

void PlayerSkins::OnFirstFrame() {
  if (containers.empty()) return;
  auto withId = [&](int id) {
    for (std::size_t i = 0; i < containers.size(); ++i)
      if (containers[i].ID == id) return static_cast<int>(i);
    return -1;
  };
  // With ids 5, 7, 9 and a stored 4, withId gives -1, so 5 is stored and the next line finds index
  // 0.
  if (withId(GlobalParameters::SkinID()) < 0) GlobalParameters::SetSkinID(containers.front().ID);
  selectedIndex = withId(GlobalParameters::SkinID());
}

void PlayerSkins::NextSkin() {
  if (containers.empty()) return;
  // With three containers, index 2 would become 3, so it wraps to 0.
  selectedIndex = selectedIndex + 1 >= static_cast<int>(containers.size()) ? 0 : selectedIndex + 1;
  Apply();
}

void PlayerSkins::PreviousSkin() {
  if (containers.empty()) return;
  selectedIndex = selectedIndex - 1 < 0 ? static_cast<int>(containers.size()) - 1 : selectedIndex - 1;
  Apply();
}

void PlayerSkins::UpdateSelected() {
  if (containers.empty()) return;
  Apply();
}

void PlayerSkins::SetActiveSkin() {
  for (const auto& object : allDeactivateObjects)
    if (object) object->SetActive(false);
}

std::pair<const SkinContainer&, int> PlayerSkins::GetSkinData() const {
  if (selectedIndex < 0 || selectedIndex >= static_cast<int>(containers.size()))
    throw std::out_of_range("PlayerSkins.GetSkinData: no container at the selected index (got " +
                            std::to_string(selectedIndex) + ")");
  // The pair refers into containers, so it must not be kept across a change to that list.
  return {containers[static_cast<std::size_t>(selectedIndex)], selectedIndex};
}

void PlayerSkins::Apply() {
  // An index out of range restarts at 0; callers have already ruled out an empty list.
  if (selectedIndex < 0 || selectedIndex >= static_cast<int>(containers.size())) selectedIndex = 0;
  SetActiveSkin();
  const SkinContainer& container = containers[static_cast<std::size_t>(selectedIndex)];
  if (container.isLocked()) {
    container.Activate();
    return;
  }
  GlobalParameters::SetSkinID(container.ID);
  SetActiveSkin();
}

}  // namespace Main::Meta::Skins
