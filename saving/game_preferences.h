#pragma once
// The game's preference store: the SQLite database the save system and the sound switches write to.

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/prefs/preference_store.h"

namespace Main::Saving {

/// Opens the game's preferences: `dataDir`/prefs.db when a data folder is given (--data-dir), else
/// $XDG_DATA_HOME/quillon/prefs.db, else ~/.local/share/quillon/prefs.db. A damaged database is set
/// aside with a warning and an empty one takes its place. When no database can be opened at all, the
/// error is logged and an in-memory store is answered, so the game runs without keeping progress.
/// Hand the result to the world (WorldOptions::preferences), which commits it every frame.
std::shared_ptr<Engine::PreferenceStore> OpenGamePreferences(std::optional<std::filesystem::path> dataDir);

}  // namespace Main::Saving
