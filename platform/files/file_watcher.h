#pragma once
// FileWatcher: which files of some folders were written, created or moved in since the last look.
//
// It uses inotify (Linux's own file events) where it can, and otherwise looks at each file's time
// and size at every call. The folders are watched themselves, not their subfolders. A missing
// folder is skipped. Changes() never blocks; the caller decides how often to ask (the polling
// fallback reads the folders at each call).

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class FileWatcher {
 public:
  enum class Mode { Automatic, Polling };

  /// Watches `folders`; Automatic uses inotify when the system gives it, Polling never does.
  explicit FileWatcher(std::vector<std::filesystem::path> folders, Mode mode = Mode::Automatic);
  ~FileWatcher();
  FileWatcher(const FileWatcher&) = delete;
  FileWatcher& operator=(const FileWatcher&) = delete;

  /// Whether inotify delivers the changes (false: the polling fallback).
  bool UsesInotify() const { return _inotify >= 0; }
  /// The regular files changed since the last call (or since construction), sorted, each once.
  std::vector<std::filesystem::path> Changes();

 private:
  using Stamp = std::pair<std::filesystem::file_time_type, std::uintmax_t>;
  std::map<std::filesystem::path, Stamp> Scan() const;
  std::vector<std::filesystem::path> InotifyChanges();

  std::vector<std::filesystem::path> _folders;
  int _inotify = -1;
  std::map<int, std::filesystem::path> _watches;
  std::map<std::filesystem::path, Stamp> _stamps;
};

}  // namespace Engine
