#pragma once
// The resource root: the folder of data files the game ships with.
//
// A resource path is relative to the root and has no extension ("Configs/EnemiesConfig"). Loading never
// leaves the root: a path that is empty, absolute, has a ".." or "." segment, a backslash or an empty
// segment is refused with a ResourceError, and so is a file whose real path (every symlink resolved)
// lies outside the root's real path. Only regular files are read (never a FIFO or a device, which
// could block or never end), and at most a size limit of bytes.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A resource that cannot be read: an unsafe path, a file outside the root, or a file that is not a
/// regular file, too large or unreadable. Constructing one records it as a fault of the run (see
/// ResourceFaults).
class ResourceError : public std::runtime_error {
 public:
  enum class Reason { UnsafePath, Unreadable };
  explicit ResourceError(const std::string& message, Reason reason = Reason::UnsafePath);
  Reason GetReason() const { return _reason; }

 private:
  Reason _reason;
};

/// The resource faults of the run: the first message of a broken or missing resource, kept so that
/// a program can end with it (and exit code 2) after the engine has logged the error and gone on.
class ResourceFaults {
 public:
  /// Records `message` unless a fault is recorded already; a message that contains the recorded one
  /// (the same fault, told with more context by a caller) takes its place.
  static void Note(const std::string& message);
  /// The recorded fault; empty when every resource read so far was sound.
  static const std::string& First();
  static bool Any() { return !First().empty(); }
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
  /// Largest resource file ReadText reads unless told otherwise: 16 MiB.
  static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

  /// The bytes of resource `path`, or nothing when there is no such file (or a symlink that leads
  /// nowhere). Throws ResourceError naming the file on an unsafe path, a real path outside the root,
  /// something other than a regular file, a file of more than `maxBytes` bytes, or a read error.
  static std::optional<std::string> ReadText(std::string_view path, std::string_view extension = ".json",
                                             std::size_t maxBytes = kMaxFileBytes);
  /// Resource paths of the files with `extension` directly inside `folder`, sorted by name.
  static std::vector<std::string> List(std::string_view folder, std::string_view extension = ".json");
};

}  // namespace Engine
