/*
 * Joins prefix, type name and key into one bus key: "Main.UI.SettingsView" and "Open" give
 * "UIVM_SWITCHER_Main.UI.SettingsView_Open".
 */
#include "framework/events/ui_event_system.h"

namespace Tessel {

std::string UIEventSystem::Key(std::string_view typeName, std::string_view key) {
  static constexpr std::string_view prefix = "UIVM_SWITCHER_";
  std::string out;
  out.reserve(prefix.size() + typeName.size() + 1 + key.size());
  out.append(prefix).append(typeName).append("_").append(key);
  return out;
}

}  // namespace Tessel
