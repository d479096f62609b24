#pragma once
// Where an application's preference database lives, and opening it safely.
//
// The database is "prefs.db" in the application's data folder: the folder given on the command line,
// else $XDG_DATA_HOME/<app>/, else ~/.local/share/<app>/. Folders are created owner-only (0700) and
// the database file owner-only (0600). A database that turns out damaged is never overwritten: it is
// renamed beside itself and a new, empty one takes its place.

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/prefs/sqlite_preference_store.h"

namespace Engine {

/// The preference database of application `appName`: `dataDir`/prefs.db when a data folder is given,
/// else $XDG_DATA_HOME/`appName`/prefs.db when that variable holds an absolute path, else
/// $HOME/.local/share/`appName`/prefs.db. Throws PreferenceStoreError (Unavailable) when no home
/// folder is known.
std::filesystem::path PreferenceFileLocation(const std::optional<std::filesystem::path>& dataDir,
                                             std::string_view appName);

/// Creates `folder` and its missing parents with mode 0700; folders that exist are left as they are.
/// Throws PreferenceStoreError (Unavailable) when it cannot.
void CreateOwnerOnlyFolders(const std::filesystem::path& folder);

/// Opens the preference database `file`, creating its folder (0700) and the file (0600) when missing.
/// When the file is damaged (not SQLite, failing its quick check, or holding other tables), it is
/// renamed to `file`.damaged-<UTC time> together with its -wal, -shm and -journal companions (which
/// keep their suffixes), a warning names both files, and an empty store opens in its place. Throws
/// PreferenceStoreError (Unavailable) when the database cannot be opened for another reason, or the
/// damaged file cannot be moved out of the way.
std::shared_ptr<SqlitePreferenceStore> OpenPreferenceFile(const std::filesystem::path& file);

}  // namespace Engine
