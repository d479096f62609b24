#include "platform/prefs/preference_files.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/core/log.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

[[noreturn]] void Unavailable(const char* operation, const std::string& message) {
  throw PreferenceStoreError(PreferenceStoreError::Reason::Unavailable,
                             std::string(operation) + ": " + message);
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  return fs::path(file.string() + std::string(suffix));
}

/// A name beside `file` that neither it nor any companion uses yet.
fs::path FreeDamagedName(const fs::path& file) {
  const std::string base = file.string() + ".damaged-" + UtcStamp();
  for (int n = 0;; ++n) {
    fs::path candidate = n == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    bool taken = Exists(candidate);
    for (const char* suffix : kCompanions) taken = taken || Exists(WithSuffix(candidate, suffix));
    if (!taken) return candidate;
  }
}

/// Moves `file` and its companions to a new name; returns the new name of `file`. The companions go
/// first: were the database moved without its WAL, a new database could take that WAL over.
fs::path SetAside(const fs::path& file) {
  const fs::path target = FreeDamagedName(file);
  for (const char* suffix : kCompanions) {
    const fs::path companion = WithSuffix(file, suffix);
    if (!Exists(companion)) continue;
    std::error_code ec;
    fs::rename(companion, WithSuffix(target, suffix), ec);
    if (ec)
      Unavailable("PreferenceFiles.SetAside",
                  fmt::format("cannot move the file aside (got {}: {})", companion.string(), ec.message()));
  }
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec)
    Unavailable("PreferenceFiles.SetAside",
                fmt::format("cannot move the file aside (got {}: {})", file.string(), ec.message()));
  return target;
}

}  // namespace

fs::path PreferenceFileLocation(const std::optional<fs::path>& dataDir, std::string_view appName) {
  if (dataDir) return *dataDir / "prefs.db";
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and ignored, as the base directory convention asks.
  if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / std::string(appName) / "prefs.db";
  const char* home = std::getenv("HOME");
  std::string homeDir = home != nullptr && home[0] != '\0' ? home : "";
  if (homeDir.empty()) {
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
      homeDir = user->pw_dir;
  }
  if (homeDir.empty())
    Unavailable("PreferenceFiles.PreferenceFileLocation", "no home folder is known; pass a data folder");
  return fs::path(homeDir) / ".local" / "share" / std::string(appName) / "prefs.db";
}

void CreateOwnerOnlyFolders(const fs::path& folder) {
  std::vector<fs::path> missing;
  for (fs::path p = folder; !p.empty() && !Exists(p); p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST)
      Unavailable("PreferenceFiles.CreateOwnerOnlyFolders",
                  fmt::format("cannot create the folder (got {}: {})", it->string(), std::strerror(errno)));
    ::chmod(it->c_str(), 0700);  // whatever the umask left
  }
  std::error_code ec;
  if (!fs::is_directory(folder, ec))
    Unavailable("PreferenceFiles.CreateOwnerOnlyFolders",
                fmt::format("not a folder (got {})", folder.string()));
}

std::shared_ptr<SqlitePreferenceStore> OpenPreferenceFile(const fs::path& file) {
  if (file.has_parent_path()) CreateOwnerOnlyFolders(file.parent_path());
  // Only a damaged file is set aside; a file out of reach (locked, no permission) is left alone and
  // reported to the caller.
  try {
    return std::make_shared<SqlitePreferenceStore>(file);
  } catch (const PreferenceStoreError& e) {
    if (e.GetReason() != PreferenceStoreError::Reason::Damaged) throw;
    const fs::path keptAs = SetAside(file);
    Log::Warning("{}; the file was kept as {} and an empty preference store takes its place", e.what(),
                 keptAs.string());
  }
  return std::make_shared<SqlitePreferenceStore>(file);
}

}  // namespace Engine
