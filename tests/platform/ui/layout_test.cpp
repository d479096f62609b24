#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/math/math.h"
#include "tests/platform/ui/ui_test_scene.h"
#include "tests/support/engine_test.h"
#include "tests/support/expect_near.h"

namespace {

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using Testing::EngineTest;
using Testing::ExpectNear;

/// A strip along the top edge of `parent`, as wide as it, with a square marker on the strip's right end.
struct Strip {
  RectTransform* strip;
  RectTransform* marker;
};

Strip MakeStrip(Engine::World& world, RectTransform& parent) {
  RectTransform& strip = Engine::CreateUIObject(world, "Strip", &parent);
  strip.SetAnchors({0, 1}, {1, 1});
  strip.SetPivot({0.5f, 1});
  strip.SetSizeDelta({0, 20});
  strip.SetAnchoredPosition({0, 0});
  RectTransform& marker = Engine::CreateUIObject(world, "Marker", &strip);
  marker.SetAnchors({1, 0.5f}, {1, 0.5f});
  marker.SetPivot({1, 0.5f});
  marker.SetSizeDelta({10, 10});
  marker.SetAnchoredPosition({0, 0});
  return {&strip, &marker};
}

/// Where the marker of a strip on `parent` belongs: 10 units below the parent's top-right corner.
Vector3 MarkerPlace(const RectTransform& parent) {
  Engine::UIRect r = parent.LocalRect();
  return parent.transform().TransformPoint({r.x + r.width, r.y + r.height - 10, 0});
}

using LayoutTest = EngineTest;

TEST_F(LayoutTest, ARectangleFollowsItsNewParentRectangleInTheNextFrame) {
  auto& canvas = Testing::MakeOverlayCanvas(world(), {1000, 2000});
  RectTransform& from = Testing::Place(world(), "From", canvas.rectTransform(), {-300, 0}, {200, 200});
  RectTransform& wide = Testing::Place(world(), "Wide", canvas.rectTransform(), {100, 500}, {600, 300});
  // A second canvas in the world, turned and scaled, with its rectangle set by hand.
  auto& other = world().CreateObject("Other").AddComponent<Engine::Canvas>();
  other.SetRenderMode(Engine::CanvasRenderMode::WorldSpace);
  other.rectTransform().SetSizeDelta({400, 100});
  other.transform().SetPosition({5, 6, 7});
  other.transform().SetRotation(Engine::FromEuler(0, 30, 0));
  other.transform().SetLocalScale(Vector3{0.01f});
  // An object without a rectangle that gets one later.
  auto& plain = world().CreateObject("Plain", &canvas.transform());

  // Each case moves the strip and answers the rectangle the strip should now hang from.
  const struct {
    const char* name;
    std::function<RectTransform&(RectTransform& strip)> move;
  } cases[] = {
      {"under a wider rectangle on the same canvas",
       [&](RectTransform& strip) -> RectTransform& {
         strip.transform().SetParent(&wide.transform(), false);
         return wide;
       }},
      {"under a rectangle on another canvas",
       [&](RectTransform& strip) -> RectTransform& {
         strip.transform().SetParent(&other.transform(), false);
         return other.rectTransform();
       }},
      {"under an object that gets a rectangle a frame later",
       [&](RectTransform& strip) -> RectTransform& {
         strip.transform().SetParent(&plain.transform(), false);
         RunFrames(1);
         RectTransform& rect = RectTransform::Of(plain);
         rect.SetSizeDelta({300, 50});
         return rect;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Strip s = MakeStrip(world(), from);
    RunFrames(1);
    ExpectNear(s.marker->transform().Position(), MarkerPlace(from));

    RectTransform& parent = c.move(*s.strip);
    RunFrames(1);
    // Read straight from the transforms: only the layout pass has placed them.
    ExpectNear(s.marker->transform().Position(), MarkerPlace(parent));
    EXPECT_NEAR(s.strip->AnchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(s.strip->AnchoredPosition().y, 0.0f, 1e-3f);
    world().DestroyImmediate(s.strip->gameObject());
  }
}

TEST_F(LayoutTest, ARectangleWhoseParentLosesItsRectangleBecomesARoot) {
  auto& canvas = Testing::MakeOverlayCanvas(world(), {1000, 2000});
  RectTransform& panel = Testing::Place(world(), "Panel", canvas.rectTransform(), {-300, 0}, {200, 200});
  Strip s = MakeStrip(world(), panel);
  RunFrames(1);
  world().Destroy(panel);
  RunFrames(2);
  // A root rectangle's size is its sizeDelta and its anchor reference its object's origin.
  ExpectNear(s.strip->transform().LocalPosition(), {0, 0, 0});
  ExpectNear(s.marker->transform().LocalPosition(), {0, -10, 0});
}

TEST_F(LayoutTest, APassSyncsOnlyTheRectanglesAChangeCanMove) {
  // 40 rows of three rectangles each (the bars of a crowd), and a menu of a panel with two buttons.
  auto& canvas = Testing::MakeOverlayCanvas(world(), {1000, 2000});
  auto& crowd = world().CreateObject("Crowd");
  for (int i = 0; i < 40; ++i) {
    auto& bar = world().CreateObject("Bar", &crowd.transform()).AddComponent<Engine::Canvas>();
    bar.SetRenderMode(Engine::CanvasRenderMode::WorldSpace);
    RectTransform& back = Engine::CreateUIObject(world(), "Back", &bar.rectTransform());
    back.Stretch();
    Engine::CreateUIObject(world(), "Fill", &back).Stretch();
  }
  RectTransform& panel = Testing::Place(world(), "Panel", canvas.rectTransform(), {0, 0}, {400, 400});
  RectTransform& ok = Testing::Place(world(), "Ok", panel, {-100, 0}, {100, 50});
  Testing::Place(world(), "Cancel", panel, {100, 0}, {100, 50});
  auto& pooled = world().CreateObject("Pooled");
  world().CreateObject("Pool");
  RunFrames(1);
  auto& display = Engine::UIDisplay::Of(world());

  const struct {
    const char* name;
    std::function<void()> change;
    std::uint64_t syncs;
  } cases[] = {
      {"nothing", [] {}, 0},
      {"an object without rectangles moves between parents",
       [&] { pooled.transform().SetParent(&world().Find("Pool")->transform()); }, 0},
      {"a crowd member is destroyed", [&] { world().Destroy(crowd.transform().Children()[0]->gameObject()); },
       0},
      {"a button moves to the canvas", [&] { ok.transform().SetParent(&canvas.transform()); }, 1},
      {"a crowd member moves to the top level", [&] { crowd.transform().Children()[0]->SetParent(nullptr); },
       3},
      {"the panel's size changes",
       [&] {
         panel.SetSizeDelta({500, 400});
       },
       2},
      {"the screen is resized", [&] { world().System<Engine::Screen>().SetResolution(800, 1200); }, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t before = display.LayoutSyncs();
    c.change();
    RunFrames(1);
    EXPECT_EQ(display.LayoutSyncs() - before, c.syncs);
  }
}

}  // namespace
