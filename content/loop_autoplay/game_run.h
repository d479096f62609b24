#pragma once
// RunGame: plays the whole game headless, on the real game loop, as a player would.
//
// It starts a world of its own in the boot scene ("Boot") and drives it frame by frame (1/60 s):
//   1. consent: when the consent popup ("LicensePopup") opens — the terms were never accepted in this
//      preference store — the run clicks its Accept button if `acceptTerms` is set; otherwise it
//      prints one line saying the terms are not accepted and returns kExitConsentRequired. An
//      acceptance is stored by the popup itself, so a later run on the same store boots straight on.
//   2. each level: the start popup's Play button is clicked (the pointer pressed and released through
//      Input at the button's screen position), the AutoplayBot draws the road and throws the grenade
//      through an ILevelView over the live level, the game loop ends the level and opens the result
//      popup after its delay, and the run clicks "Next level" on the win popup or "Try again" on the
//      lose popup, then waits for the following start popup (so the progress is stored).
//      Before it presses Play, the run visits the meta popups as a player would (MetaVisit): it
//      collects a waiting daily reward, collects the finished quests (opening the quests popup also
//      when a section is due to draw new ones) and buys an upgrade or a skin when the coins afford one.
// The level played is the one the stored progress selects: a store that has played before goes on
// where it stopped. Nothing is touched outside the given store.
//
// Report lines, in the order things happen (text: one readable line each; jsonl: one JSON object):
//   {"event": "popup_opened", "name": "StartGamePopup"}       every popup opened, by template name
//   {"event": "level_start", "level_index": 2}                 the start popup closed, level playing
//   {"event": "level_end", ... as Content::Autoplay::FormatReport ..., "coins": 35}
//                                   written when the result popup opens; "coins" is the count of the
//                                   currency the win reward observes ("Coins") at that moment;
//                                   "sim_seconds" and "wall_ms" span the level's play, from the start
//                                   popup's close to the result (the boot and the popups between
//                                   levels are left out)
//   {"event": "daily_collected", "day": 1, "coins": 20}         a daily reward collected (day = days
//                                   shown as collected; coins = the count after it)
//   {"event": "purchase", "item": "TowerDamage", "price": 40, "currency": "Coins", "balance": 5}
//                                   an upgrade or a skin bought (a skin of won levels: "Wins")
//   {"event": "quest_received", "quest": "PassTwoLevels", "goal": 2}   a quest drawn for a section
//   {"event": "quest_progress", "quest": "PassTwoLevels", "progress": 1, "goal": 2}
//                                   after a level_end and at each start popup, for every active quest
//                                   whose progress moved since its last line
//   {"event": "quest_collected", "quest": "PassTwoLevels", "progress": 2, "goal": 2, "reward": 60,
//    "currency": "Coins", "coins": 155}   a finished quest collected from the quests popup (coins =
//                                   the count after its reward)
//   {"event": "consent_required", "message": "..."}            the run stopped at the consent popup
//   {"event": "stalled", "waiting_for": "...", "message": "..."}   an expected popup never came
//   {"event": "game_end", "levels": 3, "wins": 3, "fails": 0, "coins": 105, "sim_seconds": ..., "wall_ms":
//   ...,
//    "speed": ...}                   "sim_seconds" and "wall_ms" span the whole run, the boot included;
//                                   "speed" is sim_seconds over wall seconds (times faster than real time)
// A level with no result after `maxLevelSeconds` of play is reported as a "fail" with "timeout": true,
// and the run ends there.
//
// Exit codes: kExitAllWon (0) every level played was won; kExitNotAllWon (1) a level was lost or
// timed out, or the game stalled; kExitConsentRequired (3) the terms are not accepted and
// `acceptTerms` was not given; kExitStopped (4) the front-end's frame hook ended the run (the
// player closed the window).
//
// A front-end that shows the run (the desktop window) passes `attach`, called once the world exists
// and before the boot scene loads (audio back end, screen size, text measuring), and `afterFrame`,
// called after every frame to draw it and take the window's events.
//
// The resource root must be set before the call (Engine::Resources::SetRoot). Errors that the engine
// does not catch itself (an unknown boot scene, say) reach the caller as exceptions.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>

#include "content/autoplay/autoplay_bot.h"
#include "content/autoplay/level_report.h"

namespace Engine {
class PreferenceStore;
class WallClock;
class World;
}  // namespace Engine

namespace Content::LoopAutoplay {

inline constexpr int kExitAllWon = 0;
inline constexpr int kExitNotAllWon = 1;
inline constexpr int kExitConsentRequired = 3;
inline constexpr int kExitStopped = 4;

struct GameRunOptions {
  /// Levels to play (at least 1 is played).
  int levels = 1;
  /// Seed of the world's random numbers and of the bot.
  std::uint64_t seed = 1;
  Content::Autoplay::ReportFormat format = Content::Autoplay::ReportFormat::Text;
  /// Where the report goes; null: standard output.
  std::ostream* out = nullptr;
  /// The preference store the game reads and writes (the command line opens the real one with
  /// Main::Saving::OpenGamePreferences); null: a fresh in-memory store.
  std::shared_ptr<Engine::PreferenceStore> preferences;
  /// The world's wall clock (the daily reward's timer reads it); null: the system clock. A run that
  /// must repeat (a simulation, a replay) passes a fixed one.
  std::shared_ptr<Engine::WallClock> wallClock;
  /// Accept the terms in the consent popup when it opens (--accept-terms).
  bool acceptTerms = false;
  /// Simulated seconds of play after which a level counts as failed and the run ends.
  float maxLevelSeconds = 180.0f;
  /// Called once with the new world, before the boot scene loads; may be empty.
  std::function<void(Engine::World&)> attach;
  /// Called just before every frame with its time step (a replay recorder). May be empty.
  std::function<void(Engine::World&, float dt)> beforeStep;
  /// Called once with the world as the run ends (after its last frame, or on an error), before the
  /// world ends; it must not throw. May be empty.
  std::function<void(Engine::World&)> finished;
  /// Called after every frame; returning false ends the run with kExitStopped. May be empty.
  std::function<bool(Engine::World&)> afterFrame;
  /// Called with each level's report as its level_end line is written, and the coins the level
  /// earned (the count then, less the count at its start). May be empty.
  std::function<void(const Content::Autoplay::LevelReport&, int coinsEarned)> levelEnded;
  /// Ends the run right after the first level_end line (the balancing simulator's single play).
  bool endAtResult = false;
  /// How the bot plays (a poor style loses levels, which shows the restart path).
  Content::Autoplay::BotStyle style{};
};

/// Plays the game as described at the top of this file; returns one of the exit codes above.
int RunGame(const GameRunOptions& options);

}  // namespace Content::LoopAutoplay
