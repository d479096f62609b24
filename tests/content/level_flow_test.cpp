// One level played through: a good road wins and a straight one loses, each reported once; a stroke
// that leaves the ground is cancelled and cleared; a level's own road limit ends the stroke.

#include <gtest/gtest.h>

#include "gameplay/drawing/draw_bar.h"
#include "gameplay/drawing/drawing_config.h"
#include "gameplay/enemies/enemy_handler.h"
#include "gameplay/road/road_builder.h"
#include "gameplay/towers/player_base.h"
#include "platform/camera/screen.h"
#include "platform/rendering/line_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_display.h"
#include "tests/content/level_fixture.h"

namespace {

using Content::Autoplay::BotStyle;
using Content::Autoplay::RoadStyle;
using Engine::Vector3;

class LevelFlowTest : public Testing::LevelTest {};

TEST_F(LevelFlowTest, AGoodRoadWinsAndAStraightRoadLosesReportedOnce) {
  const struct {
    const char* name;
    BotStyle style;
    bool won;
  } cases[] = {
      {"planned road and the grenade", {RoadStyle::Planned, true}, true},
      {"straight road, no grenade", {RoadStyle::Straight, false}, false},
      {"straight road and the grenade", {RoadStyle::Straight, true}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    finishes.clear();
    wins = fails = 0;
    Content::Level::LevelContext& level = Build(Configured(0));
    Start();
    ASSERT_TRUE(Play(c.style));
    RunFrames(1);
    EXPECT_EQ(world().Find("Celebration") != nullptr, c.won) << "confetti over a won level only";
    // The level goes on for a while: whatever else reaches the base or dies, nothing more is reported.
    RunFor(4.0f);
    EXPECT_EQ(finishes, std::vector<bool>{c.won});
    EXPECT_EQ(wins, c.won ? 1 : 0);
    EXPECT_EQ(fails, c.won ? 0 : 1);
    EXPECT_EQ(level.Assets().enemiesAliveCount->Value() == 0, c.won);
    ASSERT_NE(level.Base(), nullptr);
    EXPECT_NEAR(glm::distance(level.Base()->transform().Position(), lastBot.PlannedRoad().back()), 0.0f,
                0.05f);
    // A won level is celebrated over the base (the confetti has fallen and cleaned itself up).
    EXPECT_EQ(world().Find("Celebration"), nullptr);
    // A lost base has sunk into the ground; a base that held stands.
    const Engine::Transform* door = level.Base()->transform().Find("Door");
    ASSERT_NE(door, nullptr);
    if (c.won)
      EXPECT_GT(door->Position().y, 0.0f);
    else
      EXPECT_LT(door->Position().y, -0.5f) << "the base's building sank";
    if (c.style.grenade) {
      EXPECT_TRUE(lastBot.GrenadeThrown());
      // The explosion has played and cleaned itself up.
      EXPECT_EQ(world().Find("Explosion"), nullptr);
    }
    world().Destroy(level.gameObject());
    RunFrames(1);
  }
}

TEST_F(LevelFlowTest, AStrokeThatLeavesTheGroundIsCancelledAndClearedAfterTheDelay) {
  Content::Level::LevelContext& level = Build(Configured(0));
  // A box on the popups' screen over the whole level, as the tutorial's prompt stands.
  Engine::GameObject& screen = world().CreateObject("PopupsScreen");
  auto& screenCanvas = screen.AddComponent<Engine::Canvas>();
  screenCanvas.SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
  screenCanvas.SetSortingOrder(10);
  Engine::RectTransform& box =
      Engine::CreateUIObject(world(), "PromptBox", &Engine::RectTransform::Of(screen));
  box.Stretch();
  box.gameObject().AddComponent<Engine::Image>().SetRaycastTarget(false);
  Start();
  const auto& assets = level.Assets();
  const auto& parts = level.Parts();
  const Vector3 start = level.RoadStart();
  PointerDown(Screen(start));
  RunFrames(1);
  for (int i = 1; i <= 8; ++i) {
    PointerMove(Screen(start - Vector3{0.0f, 0.0f, 0.5f * static_cast<float>(i)}));
    RunFrames(1);
  }
  ASSERT_TRUE(assets.isDrawing->Value());
  ASSERT_GT(level.RoadLength(), 3.0f);

  // Over the land beyond the ground's far edge: not drawable.
  PointerMove({5.0f, Engine::Screen::kDefaultHeight - 5.0f});
  RunFrames(1);
  EXPECT_FALSE(assets.isDrawing->Value());
  ASSERT_NE(parts.cancelCross.Get(), nullptr);
  EXPECT_TRUE(parts.cancelCross->ActiveSelf());
  {
    // Drawn over the rest of the interface, the hint's box and the popups' boxes included.
    const auto order = Engine::UIDisplay::Of(world()).DrawOrder();
    ASSERT_FALSE(order.empty());
    EXPECT_TRUE(order.back().graphic->gameObject().transform().IsChildOf(parts.cancelCross->transform()))
        << order.back().graphic->gameObject().Name();
  }
  EXPECT_FALSE(assets.isDrawingEnable->Value()) << "no new stroke until the old one is cleared";
  EXPECT_GT(level.RoadLength(), 3.0f) << "cleared only after the delay";
  PointerUp();

  const float delay = Quillon::Drawing::DrawingConfig::Instance().CancelDuration();
  ASSERT_GT(delay, 0.1f);
  RunFor(delay - 0.1f);
  EXPECT_GT(level.RoadLength(), 3.0f);
  RunFor(0.15f);
  EXPECT_EQ(level.RoadLength(), 0.0f);
  EXPECT_EQ(parts.road->Lines().front()->PositionCount(), 2);
  EXPECT_EQ(assets.path->ToArray(), level.Design().Road.PathStart());
  EXPECT_EQ(parts.drawBar->FillSlider()->Value(), 1.0f);
  EXPECT_TRUE(assets.isDrawingEnable->Value());
  EXPECT_TRUE(finishes.empty());
  EXPECT_EQ(level.Base(), nullptr);
  // The cross fades out by itself.
  RunFor(0.5f);
  EXPECT_FALSE(parts.cancelCross->ActiveSelf());

  // The player may draw again: a full stroke builds the path.
  ASSERT_FALSE(Play({RoadStyle::Straight, false}) && finishes.front()) << "a straight road loses";
  EXPECT_NE(level.Base(), nullptr);
}

TEST_F(LevelFlowTest, ALevelsOwnRoadLimitEndsTheStrokeOnce) {
  Engine::Json json = Engine::ParseJson(R"({"$type": "QuillonLevelData",
      "Enemies": {"Templates": ["Enemy"], "Count": 1},
      "Towers": {"Count": 0}, "Road": {"Start": [[0, 0, 9], [0, 0, 8]], "MaxLength": 6}})",
                                        "test");
  Content::Level::LevelContext& level = Build(FromJson(json));
  Start();
  int finished = 0;
  Vector3 last{0.0f};
  level.Assets().finishDrawing->AddCallback(Engine::SignalEvent<Vector3>::Callback([&](const Vector3& p) {
    ++finished;
    last = p;
  }));
  const Vector3 start = level.RoadStart();
  PointerDown(Screen(start));
  RunFrames(1);
  for (int i = 1; i <= 30 && finished == 0; ++i) {
    PointerMove(Screen(start - Vector3{0.0f, 0.0f, 0.4f * static_cast<float>(i)}));
    RunFrames(1);
  }
  for (int i = 0; i < 10; ++i) {
    PointerMove(Screen(start - Vector3{0.0f, 0.0f, 13.0f}));
    RunFrames(1);
  }
  PointerUp();
  RunFrames(2);
  EXPECT_EQ(finished, 1);
  EXPECT_GT(level.RoadLength(), 6.0f);
  EXPECT_LT(level.RoadLength(), 6.6f);
  EXPECT_NEAR(last.z, start.z - level.RoadLength(), 0.05f);
  EXPECT_FALSE(level.Assets().isDrawingEnable->Value());
  EXPECT_EQ(level.Parts().drawBar->FillSlider()->Value(), 0.0f);
  ASSERT_NE(level.Base(), nullptr);
  EXPECT_NEAR(level.Base()->transform().Position().z, last.z, 1e-4f);
}

}  // namespace
