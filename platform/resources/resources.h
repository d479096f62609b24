#pragma once
// The resource root: the folder of data files the game ships with.
//
// A resource path is relative to the root and has no extension ("Configs/EnemiesConfig"). Loading never
// leaves the root: a path that is empty, absolute, has a ".." or "." segment, a backslash or an empty
// segment is refused with a ResourceError.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Resources {
 public:
  /// Uses `root` as the resource root from now on.
  static void SetRoot(std::filesystem::path root);
  /// The resource root (the shipped resources until SetRoot is called).
  static const std::filesystem::path& Root();
  /// Finds the shipped resources: next to the executable, then in the install prefix, then in the
  /// source tree the program was built from.
  static std::filesystem::path LocateRoot(const std::filesystem::path& executable);

  /// True when `path` stays inside the root (see the rules above).
  static bool IsSafePath(std::string_view path);
  /// True when `name` is one safe segment: a resource path with no separator at all.
  static bool IsSafeName(std::string_view name);
  /// Throws ResourceError naming `path` unless IsSafePath(path).
  static void CheckPath(std::string_view path);
  /// Throws ResourceError naming `name` unless IsSafeName(name).
  static void CheckName(std::string_view name);

  /// The file that holds resource `path` with `extension`.
  static std::filesystem::path FileOf(std::string_view path, std::string_view extension = ".json");
  /// The text of resource `path`, or nothing when there is no such file. Throws on an unsafe path.
  static std::optional<std::string> ReadText(std::string_view path, std::string_view extension = ".json");
  /// Resource paths of the files with `extension` directly inside `folder`, sorted by name.
  static std::vector<std::string> List(std::string_view folder, std::string_view extension = ".json");
};

}  // namespace Engine
