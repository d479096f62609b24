/*
 * Plays the arena as a whole scene and checks its rules, its popups and the ways into and out of
 * it. One test lets the bot play and reads its report, while the others load a scene and act
 * through the player, the damageables, the HUD and the popups. Scenes, popups and removals take
 * simulated time, so the tests wait with RunUntil and a limit instead of expecting results at
 * once. Pointers into a scene go stale when it is left, which is why a Ref is used where an object
 * is expected to disappear.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "content/arena/arena_director.h"
#include "content/arena/arena_hud.h"
#include "content/arena/arena_player.h"
#include "content/arena/arena_run.h"
#include "content/arena/arena_scene.h"
#include "framework/core/global_parameters.h"
#include "framework/core/player_stats.h"
#include "modules/roaming/enemy.h"
#include "modules/roaming/ragdoll.h"
#include "platform/json/json.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/engine_test.h"
#include "toolkit/damage/damageable.h"
#include "ui/popups/license_popup.h"
#include "ui/popups/lose_popup.h"
#include "ui/popups/settings_popup.h"
#include "ui/popups/start_game_popup.h"
#include "ui/popups/win_popup.h"
#include "ui/screens/game_screen.h"

namespace {

using Content::Arena::ArenaDirector;
using Content::Arena::ArenaPlayer;

// Collects the whole report of one bot run in memory, so that two runs can be compared as plain
// strings. The stream is local and must stay alive until RunArena returns.
std::string PlayArena(std::uint64_t seed) {
  std::ostringstream out;
  Content::Arena::ArenaRunOptions options;
  options.seed = seed;
  options.format = Content::Autoplay::ReportFormat::Jsonl;
  options.out = &out;
  Content::Arena::RunArena(options);
  return out.str();
}

class ArenaTest : public Testing::EngineTest {
 protected:
  void StartArena() {
    world().SceneManagement().StartUp(std::string(Content::Arena::kArenaScene));
    // One frame lets the scene come up before its objects are searched for.
    RunFrames(1);
    player = world().FindObjectOfType<ArenaPlayer>();
    director = world().FindObjectOfType<ArenaDirector>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(director, nullptr);
  }

  /// The popup of type P the game screen shows, once it has opened.
  template <class P>
  P* OpenPopup() {
    // Polls the popups of the screen until one has type P, and gives null if none appears within
    // two seconds. Callers check for null before using it.
    P* found = nullptr;
    RunUntil(
        [&] {
          for (const auto& popup : Core::UI::Screens::GameScreen::Instance()->CurrentPopupsP())
            if (auto* p = dynamic_cast<P*>(popup.Get())) found = p;
          return found != nullptr;
        },
        2.0f);
    return found;
  }

  static std::string Label(Engine::Component& popup, std::string_view path) {
    auto* at = popup.transform().Find(path);
    auto* text = at ? at->gameObject().GetComponent<Engine::Text>() : nullptr;
    // A missing object or text gives a marker with the path instead of an empty string, so a
    // failed comparison names the label that was not found.
    return text ? text->GetText() : std::string("<no label at ") + std::string(path) + ">";
  }

  ArenaPlayer* player = nullptr;
  ArenaDirector* director = nullptr;
};

TEST_F(ArenaTest, TheBotsRunIsTheSameForASeedWithGrowingWavesAndOneEnd) {
  const std::string first = PlayArena(3);
  // The comparison covers the full text, so any difference in order, counts or numbers between two
  // runs of one seed fails.
  EXPECT_EQ(PlayArena(3), first);
  std::istringstream lines(first);
  std::string line;
  int waves = 0, ends = 0, lastCount = 0;
  while (std::getline(lines, line)) {
    const Engine::Json json = Engine::Json::parse(line);
    if (json["event"] == "arena_wave") {
      // Counting up inside the comparison also demands that waves are numbered 1, 2, 3 without
      // gaps or repeats.
      EXPECT_EQ(json["wave"].get<int>(), ++waves);
      // The last count starts at 0, so the first wave needs at least one enemy and each later wave
      // more than the one before.
      EXPECT_GT(json["enemies"].get<int>(), lastCount);
      lastCount = json["enemies"].get<int>();
    } else {
      ASSERT_EQ(json["event"], "arena_end");
      ++ends;
      EXPECT_EQ(json["result"], "win") << line;
      EXPECT_EQ(json["waves"].get<int>(), Content::Arena::Design().waves);
      EXPECT_GT(json["throws"].get<int>(), 0);
    }
  }
  EXPECT_EQ(waves, Content::Arena::Design().waves);
  // The loop would accept several end events, so their number is checked separately.
  EXPECT_EQ(ends, 1);
}

TEST_F(ArenaTest, EnemiesChaseAStillPlayerAndHitItAndAGrenadeDropsThemAsRagdolls) {
  StartArena();
  // With no movement the player cannot run into the enemies, so lost health means that they came
  // to it.
  player->SetMove({0, 0, 0});
  auto& hp = *player->GetComponent<Core::Damagables::Damageable>();
  ASSERT_EQ(Misc::Enemies::Enemy::All().size(), 3u);
  ASSERT_TRUE(RunUntil([&] { return hp.HP() < hp.MAXHp(); }, 20.0f));
  // The nearest attacker, hit by a grenade, falls as a ragdoll.
  Misc::Enemies::Enemy* nearest = Misc::Enemies::Enemy::All().front();
  auto* doll = nearest->GetComponent<Misc::Physic::Ragdoll>();
  // The Ref turns false once the enemy is destroyed, which a raw pointer cannot tell.
  const Engine::Ref<Misc::Enemies::Enemy> target(nearest);
  player->Aim(nearest->transform().Position());
  ASSERT_TRUE(player->Throw());
  // The wait ends when the enemy is dying or already gone. The next check rules out the second
  // case, since the ragdoll can be inspected only while the enemy exists.
  ASSERT_TRUE(RunUntil([&] { return !target || target->IsDeadProgress(); }, 3.0f));
  ASSERT_TRUE(target);
  EXPECT_TRUE(doll->IsRagdollActive());
  // The blast may also fell neighbours, so the number of kills has a lower bound and no exact
  // value.
  EXPECT_GE(director->Kills(), 1);
  // The corpse lies, sinks and goes.
  EXPECT_TRUE(RunUntil([&] { return !target; }, 15.0f));
}

TEST_F(ArenaTest, ALostArenaOpensTheGamesLosePopupInItsOwnWordsAndItsButtonPlaysAgain) {
  StartArena();
  auto& hp = *player->GetComponent<Core::Damagables::Damageable>();
  // Damage equal to the maximum health ends the fight from any health the player has left.
  hp.DealDamage(hp.MAXHp(), Core::Damagables::Team::Enemy);
  RunFrames(1);
  EXPECT_TRUE(director->IsOver());
  EXPECT_FALSE(director->Won());
  auto* lose = OpenPopup<Main::UI::Popups::LosePopup>();
  ASSERT_NE(lose, nullptr);
  EXPECT_EQ(Label(*lose, "Panel/Card/Header/Title"), "Arena lost");
  EXPECT_NE(Label(*lose, "Panel/Card/Body").find("wave 1"), std::string::npos);
  // Playing again counts nothing of the game's own levels.
  const int plays = Main::Player::PlayerStats::PlaysCount();
  // Both values are read before the restart, because the arena must leave the progress of the
  // normal levels as it was.
  const double level = GlobalParameters::DoubleLevelNumber();
  // The search for a director would succeed at once with the old one. Waiting until this Ref is
  // empty makes sure that the director found belongs to the new scene.
  const Engine::Ref<ArenaDirector> old(director);
  lose->RestartLevel();
  ASSERT_TRUE(RunUntil([&] { return !old && world().FindObjectOfType<ArenaDirector>() != nullptr; }, 3.0f));
  auto* again = world().FindObjectOfType<ArenaDirector>();
  EXPECT_EQ(again->Wave(), 1);
  EXPECT_FALSE(again->IsOver());
  EXPECT_EQ(Main::Player::PlayerStats::PlaysCount(), plays);
  EXPECT_EQ(GlobalParameters::DoubleLevelNumber(), level);
}

TEST_F(ArenaTest, AWonArenaOpensTheGamesWinPopupWithTheKillsAndOneWayOn) {
  StartArena();
  player->SetMove({0, 0, 0});
  // Counts the kills made here, independently of the director, for comparison with its own count
  // and the number on the popup.
  int dealt = 0;
  // Every enemy of every wave falls as soon as it stands.
  ASSERT_TRUE(RunUntil(
      [&] {
        for (Misc::Enemies::Enemy* enemy : Misc::Enemies::Enemy::All())
          if (auto* d = enemy->GetComponent<Core::Damagables::Damageable>(); d != nullptr && d->IsAlive()) {
            // The check for life before this keeps a fallen enemy that is still listed from being
            // hit and counted again in a later frame.
            d->DealDamage(d->MAXHp(), Core::Damagables::Team::Player);
            ++dealt;
          }
        return director->IsOver();
      },
      60.0f));
  EXPECT_TRUE(director->Won());
  EXPECT_EQ(director->Kills(), dealt);
  auto* win = OpenPopup<Main::UI::Popups::WinPopup>();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(Label(*win, "Panel/Card/Header/Title"), "Arena cleared!");
  // In the arena the coin label of the shared popup carries the number of kills.
  EXPECT_EQ(Label(*win, "Panel/Card/CoinsCount"), std::to_string(dealt));
  EXPECT_EQ(Label(*win, "Panel/Card/RestartButton/Label"), "Play again");
  // There is no next level to go to, so the button is hidden and playing again remains.
  EXPECT_FALSE(win->transform().Find("Panel/Card/NextButton")->gameObject().ActiveSelf());
}

TEST_F(ArenaTest, ATapOnTheMenuButtonOpensTheMenuWithoutThrowingAndATapOnTheFloorThrows) {
  StartArena();
  auto* hud = world().FindObjectOfType<Content::Arena::ArenaHud>();
  ASSERT_NE(hud, nullptr);
  const auto corners =
      Engine::RectTransform::Of(hud->transform().Find("TopStrip/MenuButton")->gameObject()).WorldCorners();
  // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (10, 20) and (30, 60)
  // give (20, 40).
  const Engine::Vector2 menu = (Engine::Vector2(corners[0]) + Engine::Vector2(corners[2])) * 0.5f;
  PointerDown(menu);
  // Frames between press and release let the input be seen as two separate steps of one tap.
  RunFrames(2);
  PointerUp();
  RunFrames(2);
  // The button must keep the tap to itself, or opening the menu would also cost a grenade.
  EXPECT_EQ(player->Throws(), 0);
  ASSERT_NE(OpenPopup<Main::UI::Popups::SettingsPopup>(), nullptr);
  OpenPopup<Main::UI::Popups::SettingsPopup>()->Close();
  ASSERT_TRUE(
      RunUntil([&] { return Core::UI::Screens::GameScreen::Instance()->CurrentPopupsP().empty(); }, 2.0f));
  RunFor(0.5f);  // the dimming behind the popup fades away and takes the pointer until then

  const auto screen = Engine::RectTransform::Of(hud->gameObject()).WorldCorners();
  PointerDown((Engine::Vector2(screen[0]) + Engine::Vector2(screen[2])) * 0.5f);  // the floor in the middle
  RunFrames(2);
  PointerUp();
  RunFrames(2);
  EXPECT_EQ(player->Throws(), 1);
}

TEST_F(ArenaTest, TheMenuStopsTheArenaUntilTheSettingsCloseAndLeadsBackToTheGame) {
  StartArena();
  auto* hud = world().FindObjectOfType<Content::Arena::ArenaHud>();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(Label(*hud, "TopStrip/Wave"), "WAVE 1 / " + std::to_string(Content::Arena::Design().waves));
  EXPECT_EQ(Label(*hud, "TopStrip/Enemies"), "3 enemies left");
  hud->OpenMenu();
  auto* settings = OpenPopup<Main::UI::Popups::SettingsPopup>();
  ASSERT_NE(settings, nullptr);
  // The pause is a time scale of 0 for the whole world. RunUntil goes on stepping frames, so the
  // popup can still be used and closed.
  EXPECT_EQ(world().Clocks().TimeScale(), 0.0f);
  // A second press while the popup stands open changes nothing.
  hud->OpenMenu();
  // These frames give a second popup the chance to show up, had the repeated call asked for one.
  RunFrames(2);
  EXPECT_EQ(Core::UI::Screens::GameScreen::Instance()->CurrentPopupsP().size(), 1u);
  settings->Close();
  // The pause is lifted some time after Close is called, hence the wait.
  ASSERT_TRUE(RunUntil([&] { return world().Clocks().TimeScale() == 1.0f; }, 2.0f));
  ASSERT_TRUE(
      RunUntil([&] { return Core::UI::Screens::GameScreen::Instance()->CurrentPopupsP().empty(); }, 2.0f));

  // Paused again, the popup's way out lifts the pause and loads the game through the loader.
  hud->OpenMenu();
  settings = OpenPopup<Main::UI::Popups::SettingsPopup>();
  ASSERT_NE(settings, nullptr);
  auto* button = settings->transform().Find("Panel/Card/ArenaButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(Label(*settings, "Panel/Card/ArenaButton/Label"), "Back to the game");
  auto* click = button->gameObject().GetComponent<Engine::Button>();
  ASSERT_TRUE(RunUntil([&] { return click->IsInteractable(); }, 2.0f));  // once the popup has faded in
  click->Click();
  // A second click right after the first must not disturb the way out.
  click->Click();
  ASSERT_TRUE(RunUntil([&] { return world().ActiveScene().Name() != Content::Arena::kArenaScene; }, 2.0f));
  // The time scale belongs to the world and not to the scene, so a pause left at 0 would freeze
  // the game that follows.
  EXPECT_EQ(world().Clocks().TimeScale(), 1.0f);
}

TEST_F(ArenaTest, TheStartPopupsSettingsLeadIntoTheArenaAndItsMenuBackToTheStartPopup) {
  using Main::UI::Popups::StartGamePopup;
  world().SceneManagement().StartUp("Boot");
  ASSERT_TRUE(
      RunUntil([&] { return world().FindObjectOfType<Main::UI::Popups::LicensePopup>() != nullptr; }, 2.0f));
  // The start popup waits behind the license, so accepting it comes first.
  world().FindObjectOfType<Main::UI::Popups::LicensePopup>()->Accept();
  ASSERT_TRUE(RunUntil(
      [&] { return StartGamePopup::Instance() && StartGamePopup::Instance()->Root() != nullptr; }, 10.0f));
  RunFor(0.5f);

  // Settings, then the arena button, then the arena's menu, then the way back: each a button click.
  auto clickIn = [&](Main::UI::Popups::SettingsPopup* settings, const std::string& label) {
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Label(*settings, "Panel/Card/ArenaButton/Label"), label);
    auto* button =
        settings->transform().Find("Panel/Card/ArenaButton")->gameObject().GetComponent<Engine::Button>();
    ASSERT_TRUE(RunUntil([&] { return button->IsInteractable(); }, 2.0f));
    button->Click();
  };
  StartGamePopup::Instance()->OpenSettings();
  clickIn(OpenPopup<Main::UI::Popups::SettingsPopup>(), "Play the Arena");
  ASSERT_TRUE(RunUntil([&] { return world().FindObjectOfType<ArenaDirector>() != nullptr; }, 2.0f));
  RunFrames(2);
  EXPECT_EQ(world().FindObjectOfType<ArenaDirector>()->Wave(), 1);
  // The start popup counts as gone when it has no instance or when its instance has no root, the
  // exact opposite of the condition used to wait for it.
  EXPECT_FALSE(StartGamePopup::Instance() && StartGamePopup::Instance()->Root() != nullptr);

  world().FindObjectOfType<Content::Arena::ArenaHud>()->OpenMenu();
  clickIn(OpenPopup<Main::UI::Popups::SettingsPopup>(), "Back to the game");
  ASSERT_TRUE(RunUntil(
      [&] { return StartGamePopup::Instance() && StartGamePopup::Instance()->Root() != nullptr; }, 10.0f));
  // The start popup being back is not enough: the arena must also have been unloaded, and its
  // pause lifted.
  EXPECT_EQ(world().FindObjectOfType<ArenaDirector>(), nullptr);
  EXPECT_EQ(world().Clocks().TimeScale(), 1.0f);
}

}  // namespace
