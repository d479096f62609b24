// What a level sounds and looks like while it is played: every action has its sound, a hit flashes
// the enemy, and a shot leaves a muzzle flash that goes out by itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "audio/configuration/sound_config.h"
#include "audio/core/sound_fx.h"
#include "audio/core/sound_system.h"
#include "content/templates/unit_feel.h"
#include "gameplay/grenade/grenade_config.h"
#include "gameplay/grenade/grenade_handler.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/ref.h"
#include "tests/content/level_fixture.h"

namespace {

using Content::Autoplay::BotStyle;
using Content::Autoplay::RoadStyle;

// Lets an autoplay bot play the first configured level and watches the sounds and effects that
// come of it. Before each frame the bot gets its turn, then one frame runs and the test looks at
// the world, because clips and flashes are too short to be found at the end. Each loop stops once
// it has what it waits for, or when its limit of game time is reached, and the assertion after it
// tells the two apart.
class LevelFeelTest : public Testing::LevelTest {
 protected:
  /// A sound system whose every effect of the level has one clip named after it.
  void MakeSounds() {
    std::vector<Main::SoundSystem::Configuration::SoundContainer> containers;
    // With a single clip per key there is no choice between clips, so the name that Listen
    // collects stands for the effect.
    for (const char* key : {"Shot", "EnemyHit", "EnemyDie", "Throw", "Explosion"})
      containers.push_back(
          {key, 1.0f, {Engine::AudioClip::Create(key, 1000, 1, std::vector<float>(50, 0.25f))}});
    auto library = std::make_shared<Main::SoundSystem::Configuration::SoundConfig>(std::move(containers));
    world()
        .CreateObject("SoundSystem")
        .AddComponent<Main::SoundSystem::Core::SoundSystem>(
            Main::SoundSystem::Core::SoundFx::DefaultTemplate(), library);
  }
  /// Adds the clips sounding now to `heard`.
  void Listen(std::set<std::string>& heard) {
    // Sees just what sounds at this moment, so it has to run after every frame. The clip is read
    // only from a source that is playing, and the set drops repeats.
    for (auto* fx : world().FindObjectsOfType<Main::SoundSystem::Core::SoundFx>())
      if (fx->Source()->IsPlaying()) heard.insert(fx->Source()->Clip()->Name());
  }
};

TEST_F(LevelFeelTest, EveryActionOfALevelIsHeard) {
  MakeSounds();
  Build(Configured(0));
  Start();
  std::set<std::string> heard;
  // The flag is true here and in the blast test, which both need a thrown grenade; the flash test
  // passes false.
  Content::Autoplay::AutoplayBot bot(3, BotStyle{RoadStyle::Planned, true});
  for (float t = 0.0f; t < 60.0f && finishes.empty(); t += Testing::kFrame) {
    bot.BeforeFrame(world(), view);
    RunFrames(1);
    Listen(heard);
  }
  // Holds for exactly one finish, and a won one: a lost level or the time limit fails here, before
  // the sounds are compared.
  ASSERT_EQ(finishes, std::vector<bool>{true});
  // Compares whole sets, so an effect that stayed silent fails as much as an unexpected clip.
  EXPECT_EQ(heard, (std::set<std::string>{"Shot", "EnemyHit", "EnemyDie", "Throw", "Explosion"}));
}

TEST_F(LevelFeelTest, AHitFlashesTheEnemyBrieflyAndAShotsMuzzleFlashGoesOut) {
  Content::Level::LevelContext& level = Build(Configured(0));
  Start();
  Content::Autoplay::AutoplayBot bot(3, BotStyle{RoadStyle::Planned, false});
  // Until a tower hits someone.
  Content::Templates::EnemyFeel* hit = nullptr;
  // Ends on the very frame in which an enemy flashes. The checks below run no further frame, since
  // both flashes are brief.
  for (float t = 0.0f; t < 30.0f && hit == nullptr; t += Testing::kFrame) {
    bot.BeforeFrame(world(), view);
    RunFrames(1);
    for (auto* feel : world().FindObjectsOfType<Content::Templates::EnemyFeel>())
      if (feel->Flashing()) hit = feel;
  }
  ASSERT_NE(hit, nullptr);
  auto* body = hit->transform().Find("Pose/Body")->gameObject().GetComponent<Engine::ShapeRenderer>();
  EXPECT_TRUE(body->Material().emission) << "the body shows white";
  // One lit muzzle is enough, as the shot that caused the hit is not identified.
  bool muzzle = false;
  for (auto* shot : world().FindObjectsOfType<Content::Templates::ShotFeel>())
    if (Engine::Transform* f = shot->transform().Find("MuzzleFlash"))
      muzzle = muzzle || f->gameObject().ActiveSelf();
  EXPECT_TRUE(muzzle) << "the shot that hit has just left its gun";

  // Nobody shoots any more: the flashes go out and stay out.
  level.Assets().stopShooting->Raise();
  RunFor(0.5f);
  EXPECT_FALSE(hit->Flashing());
  EXPECT_FALSE(body->Material().emission) << "the body's own colour again";
  // Stricter than the search above: here every shooter must have a muzzle flash, and each must be
  // off.
  for (auto* shot : world().FindObjectsOfType<Content::Templates::ShotFeel>()) {
    Engine::Transform* f = shot->transform().Find("MuzzleFlash");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->gameObject().ActiveSelf());
  }
}

TEST_F(LevelFeelTest, TheBlastSwellsToTheGrenadesReachAndIsGone) {
  Build(Configured(0));
  Start();
  Content::Autoplay::AutoplayBot bot(3, BotStyle{RoadStyle::Planned, true});
  Engine::GameObject* ring = nullptr;
  // Gathers over all frames, so a ball shown for a single frame is still caught after the loop.
  bool heldBallShown = false;
  for (float t = 0.0f; t < 30.0f && ring == nullptr; t += Testing::kFrame) {
    bot.BeforeFrame(world(), view);
    RunFrames(1);
    // While the player aims only the ring on the ground shows: no ball before the camera.
    if (auto* grenade = world().FindObjectOfType<Quillon::Grenade::GrenadeHandler>();
        grenade != nullptr && !grenade->IsThrown())
      if (Engine::Transform* model = grenade->transform().Find("Model"))
        heldBallShown = heldBallShown || model->gameObject().ActiveInHierarchy();
    // An explosion that exists but is switched off does not end the loop.
    if (Engine::GameObject* blast = world().Find("Explosion"); blast != nullptr && blast->ActiveInHierarchy())
      if (Engine::Transform* r = blast->transform().Find("ShockRing")) ring = &r->gameObject();
  }
  ASSERT_NE(ring, nullptr) << "the grenade went off";
  EXPECT_FALSE(heldBallShown);
  // The ring's scale is compared with a diameter, hence the factor: a radius of 3 gives 6, and the
  // check below allows 0.6 either way.
  const float reach = 2.0f * Quillon::Grenade::GrenadeConfig::Instance().Radius();
  float widest = 0.0f;
  // The reference turns empty when the ring is destroyed, where the plain pointer would be left
  // dangling.
  Engine::Ref<Engine::GameObject> watched(ring);
  // Tests the reference before looking through it, and gives up after 60 frames. The size is taken
  // before each frame runs, as the ring may be gone after it; the largest one counts.
  for (int i = 0; i < 60 && watched && watched->ActiveSelf(); ++i) {
    widest = std::max(widest, watched->transform().LocalScale().x);
    RunFrames(1);
  }
  EXPECT_NEAR(widest, reach, 0.1f * reach) << "the ring runs out to the blast's radius";
  // Being destroyed and being switched off both count as gone.
  EXPECT_TRUE(!watched || !watched->ActiveSelf()) << "and is gone";
}

}  // namespace
