/*
 * Finds changed files either from inotify events or by comparing two scans of the folders. The
 * constructor settles which for the object's whole life: a negative `_inotify` means polling, and
 * the later calls test just that. When polling, the first scan is taken at construction, so files
 * already present count as known and the first Changes() does not report them.
 */
#include "platform/files/file_watcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <set>

namespace Engine {

FileWatcher::FileWatcher(std::vector<std::filesystem::path> folders, Mode mode)
    : _folders(std::move(folders)) {
  if (mode == Mode::Automatic) {
    _inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (_inotify >= 0) {
      for (const auto& folder : _folders) {
        // IN_CLOSE_WRITE reports a file once its writer closes it rather than at each write;
        // IN_MOVED_TO catches programs that save to a temporary file and rename it into place.
        const int watch = inotify_add_watch(_inotify, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
        if (watch >= 0) _watches.emplace(watch, folder);
      }
      // No watch took (a system out of watches): the folders are polled instead.
      if (_watches.empty() && !_folders.empty()) {
        close(_inotify);
        _inotify = -1;
      }
    }
  }
  if (_inotify < 0) _stamps = Scan();
}

FileWatcher::~FileWatcher() {
  if (_inotify >= 0) close(_inotify);
}

std::map<std::filesystem::path, FileWatcher::Stamp> FileWatcher::Scan() const {
  std::map<std::filesystem::path, Stamp> stamps;
  for (const auto& folder : _folders) {
    std::error_code error;
    // The error_code overloads keep a missing folder from throwing: the loop simply ends and the
    // next folder is scanned.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
      std::error_code fileError;
      if (!it->is_regular_file(fileError)) continue;
      const auto time = it->last_write_time(fileError);
      const auto size = it->file_size(fileError);
      if (!fileError) stamps[it->path()] = {time, size};
    }
  }
  return stamps;
}

std::vector<std::filesystem::path> FileWatcher::InotifyChanges() {
  std::set<std::filesystem::path> changed;
  alignas(inotify_event) std::array<char, 16 * 1024> buffer{};
  for (;;) {
    const ssize_t got = read(_inotify, buffer.data(), buffer.size());
    if (got <= 0) break;  // EAGAIN: nothing more for now
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
      // Events vary in length, as `len` bytes of padded name follow the header. Stepping on before
      // the checks lets `continue` skip an event without meeting it again.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      auto folder = _watches.find(event->wd);
      if (folder == _watches.end() || event->len == 0 || (event->mask & IN_ISDIR) != 0) continue;
      const std::filesystem::path file = folder->second / event->name;
      std::error_code error;
      // A file may be gone again by the time its event is read. The set merges repeated events for
      // one path and sorts the result.
      if (std::filesystem::is_regular_file(file, error)) changed.insert(file);
    }
  }
  return {changed.begin(), changed.end()};
}

std::vector<std::filesystem::path> FileWatcher::Changes() {
  if (_inotify >= 0) return InotifyChanges();
  auto now = Scan();
  std::vector<std::filesystem::path> changed;
  for (const auto& [file, stamp] : now) {
    auto before = _stamps.find(file);
    // Any difference counts, even an older time, as when a backup is restored. Deleted files go
    // unreported because just the new scan is walked.
    if (before == _stamps.end() || before->second != stamp) changed.push_back(file);
  }
  _stamps = std::move(now);
  return changed;
}

}  // namespace Engine
