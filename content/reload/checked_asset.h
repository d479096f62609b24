#pragma once
// Reading an edited resource file for a live reload: the asset it holds, or where and why it is
// broken (the file, the line, the problem), so that the old asset can stay in use.

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/resources/assets.h"

namespace Content::Reload {

/// Why a file could not be reloaded.
struct ReloadFault {
  /// The resource file, relative to the root ("Configs/EnemiesConfig.json").
  std::string file;
  /// From 1; 0 when the fault has no line (the file is unreadable).
  int line = 0;
  std::string problem;

  /// "Configs/EnemiesConfig.json, line 4: Enemies.Count: expected ... (the old values stay in use)".
  std::string Message() const;
};

/// The line (from 1) of the member at `path` ("Enemies.Count", "Road.Start[1]") in JSON `text`,
/// found by its keys in order; 1 when a key is not found.
int LineOfMember(std::string_view text, std::string_view path);

/// The asset of resource `path` read afresh (no cache involved), which must be of kind
/// `expectedKind`; or its fault.
std::variant<std::shared_ptr<Engine::Asset>, ReloadFault> ReadChecked(const std::string& path,
                                                                      std::string_view expectedKind);

}  // namespace Content::Reload
