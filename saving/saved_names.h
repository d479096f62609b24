#pragma once
// Names read back from saved data and used as resource or asset names (a quest's asset name, for
// instance). Saved data is outside input: such a name must not lead a load out of the resource root.

#include <optional>
#include <string>
#include <string_view>

namespace Main::Saving {

/// Whether `name` can name an asset: one plain segment (not empty, no "." or "..", no separator).
bool IsSafeSavedName(std::string_view name);

/// The resource path `folder` + "/" + `name` for a name read back from the value saved under `key`;
/// nothing, with a warning naming the key and the name, when the name would leave the resource root.
std::optional<std::string> SavedResourcePath(std::string_view folder, std::string_view name,
                                             std::string_view key);

}  // namespace Main::Saving
