/*
 * Reads and writes a visual's lock flag and progress through the save system on each call, holding
 * no copy in the object. The keys are built from ID, so two visuals with the same ID share one
 * record, and changing an ID leaves the old record behind.
 */
#include "meta/skins/visual_data.h"

#include <algorithm>
#include <cctype>

#include "saving/save_system.h"

namespace Main::Meta::Skins {

using Main::Saving::SaveSystem;

namespace {
std::string Lowered(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}
}  // namespace

std::string VisualData::DisplayName() const {
  const std::string& name = Name();
  const auto slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

bool UnlockableVisualData::IsLocked() const {
  // The default is passed as text so that an absent key goes through the same parsing as a stored
  // one.
  const std::string text =
      Lowered(SaveSystem::Load<std::string>(ID + "_locked", IsLockedAtStart ? "True" : "False"));
  if (text == "true") return true;
  if (text == "false") return false;
  return IsLockedAtStart;
}

void UnlockableVisualData::SetIsLocked(bool locked) const {
  SaveSystem::Save<std::string>(ID + "_locked", locked ? "True" : "False");
}

int UnlockableVisualData::Progress() const {
  return SaveSystem::Load<int>("PROGRESS_SELECTED_" + ID, 0);
}

void UnlockableVisualData::SetProgress(int progress) const {
  SaveSystem::Save<int>("PROGRESS_SELECTED_" + ID, progress);
}

std::string UnlockableVisualData::CurrentSelectedID() {
  return SaveSystem::Load<std::string>("STATIC_Selected_ID_InProgress", "-1");
}

void UnlockableVisualData::SetCurrentSelectedID(const std::string& id) {
  SaveSystem::Save<std::string>("STATIC_Selected_ID_InProgress", id);
}

}  // namespace Main::Meta::Skins
