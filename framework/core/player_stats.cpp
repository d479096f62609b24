/*
 * Both counters are read through StoredValues and written directly through SaveSystem under the
 * same key. The setters store the value as given, so keeping a count in range is up to the caller.
 */
#include "framework/core/player_stats.h"

#include "saving/save_system.h"
#include "saving/stored_values.h"

namespace Main::Player {

using Main::Saving::SaveSystem;

int PlayerStats::PlaysCount() {
  return Main::Saving::StoredValues::LoadInt(PLAYS_COUNT_KEY, 0, "PlayerStats.PlaysCount", 0);
}

void PlayerStats::SetPlaysCount(int value) {
  SaveSystem::Save(PLAYS_COUNT_KEY, value);
}

int PlayerStats::WinsCount() {
  return Main::Saving::StoredValues::LoadInt(WINS_COUNT_KEY, 0, "PlayerStats.WinsCount", 0);
}

void PlayerStats::SetWinsCount(int value) {
  SaveSystem::Save(WINS_COUNT_KEY, value);
}

}  // namespace Main::Player
