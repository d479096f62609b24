/*
 * Turns a name read from saved data into a resource path, or into nothing plus a warning when the
 * name or the path fails the resource checks.
 */
#include "saving/saved_names.h"

#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace Main::Saving {

bool IsSafeSavedName(std::string_view name) {
  return Engine::Resources::IsSafeName(name);
}

std::optional<std::string> SavedResourcePath(std::string_view folder, std::string_view name,
                                             std::string_view key) {
  std::string path = std::string(folder) + "/" + std::string(name);
  // The joined path is checked too, so a bad folder is refused even with a good name.
  if (!IsSafeSavedName(name) || !Engine::Resources::IsSafePath(path)) {
    Engine::Log::Warning(
        "SaveSystem: the name \"{}\" saved under \"{}\" is not a plain resource name; it is ignored", name,
        key);
    return std::nullopt;
  }
  return path;
}

}  // namespace Main::Saving
