#include "framework/core/player_stats.h"

#include "saving/save_system.h"

namespace Main::Player {

using Main::Saving::SaveSystem;

int PlayerStats::PlaysCount() { return SaveSystem::Load<int>(PLAYS_COUNT_KEY, 0); }

void PlayerStats::SetPlaysCount(int value) { SaveSystem::Save(PLAYS_COUNT_KEY, value); }

int PlayerStats::WinsCount() { return SaveSystem::Load<int>(WINS_COUNT_KEY, 0); }

void PlayerStats::SetWinsCount(int value) { SaveSystem::Save(WINS_COUNT_KEY, value); }

}  // namespace Main::Player
