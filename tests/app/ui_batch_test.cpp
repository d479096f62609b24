/*
 * Builds small UI trees on a 1000 × 2000 screen, turns them into a draw batch and checks the
 * vertices, colours, clip boxes and draw commands that come out. Tests place rectangles under the
 * fixture's canvas or on canvases of their own, call Build, and read the batch by vertex position,
 * six vertices to a quad. The fixture's text and sprite lookups give fixed textures and sizes, so
 * the expected pixels can be worked out by hand. The last test builds no batch and measures text
 * with real fonts.
 */
#include <gtest/gtest.h>

#include "app/desktop/font_library.h"
#include "app/desktop/ui_batch.h"
#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_display.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Vector2;

class UiBatchTest : public Testing::EngineTest {
 protected:
  UiBatchTest() {
    // The resolution matches the size Build passes to BuildUiBatch, so with the canvas left at its
    // default scale one unit is one pixel.
    world().System<Engine::Screen>().SetResolution(1000, 2000);
    root = &Engine::CreateUIObject(world(), "Canvas");
    canvas = &root->gameObject().AddComponent<Engine::Canvas>();
  }
  /// A rectangle under `parent` with its bottom-left corner at `at` (parent's bottom-left anchor).
  Engine::RectTransform& Rect(Engine::RectTransform& parent, Vector2 at, Vector2 size) {
    auto& rect = Engine::CreateUIObject(world(), "Rect", &parent);
    rect.SetAnchors({0, 0}, {0, 0});
    // With anchors and pivot all at the bottom left, the anchored position is simply the offset
    // between the two bottom-left corners, and nested offsets add up.
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
  }
  App::UiBatch Build() {
    RunFrames(1);
    App::UiBatch batch;
    App::BuildUiBatch(world(), {1000, 2000}, lookup, batch, &sprites);
    return batch;
  }
  /// The screen box around vertices [first, first + count).
  static std::pair<Vector2, Vector2> Box(const App::UiBatch& b, int first, int count) {
    // Starts inside out so that the first vertex replaces both corners; a count of zero would
    // return the inverted box.
    Vector2 lo{1e9f}, hi{-1e9f};
    for (int i = first; i < first + count; ++i) {
      lo = glm::min(lo, Vector2(b.vertices[static_cast<std::size_t>(i)].position));
      hi = glm::max(hi, Vector2(b.vertices[static_cast<std::size_t>(i)].position));
    }
    return {lo, hi};
  }

  Engine::RectTransform* root = nullptr;
  Engine::Canvas* canvas = nullptr;
  // Gathers the keys from every Build in one test, so its size has to be checked before a second
  // Build can add more.
  std::vector<App::TextKey> asked;
  App::TextLookup lookup = [this](const App::TextKey& key) {
    asked.push_back(key);
    return App::TextImage{7, 30, 10};
  };
  /// "Round" is a 96 × 96 texture; no other sprite has one.
  App::SpriteLookup sprites = [](const std::string& name) {
    // An unknown name gets an empty image, which the batch draws as a plain coloured quad.
    return name == "Round" ? App::TextImage{9, 96, 96} : App::TextImage{};
  };
};

TEST_F(UiBatchTest, ImagesBecomeScreenQuadsAndFills) {
  Rect(*root, {10, 20}, {100, 50}).gameObject().AddComponent<Engine::Image>().SetColor(Engine::Color::Red());
  auto& fill = Rect(*root, {200, 20}, {100, 50}).gameObject().AddComponent<Engine::Image>();
  fill.SetType(Engine::ImageType::Filled);
  fill.SetFillMethod(Engine::ImageFillMethod::Horizontal);
  // Keeps x from 200 to 200 + 0.5 × 100 = 250, while the height stays whole.
  fill.SetFillAmount(0.5f);
  Rect(*root, {0, 0}, {10, 10}).gameObject().AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());

  App::UiBatch batch = Build();
  ASSERT_EQ(batch.commands.size(), 1U) << "plain colours share one draw";
  ASSERT_EQ(batch.vertices.size(), 12U) << "two quads; the transparent image is left out";
  auto [lo, hi] = Box(batch, 0, 6);
  EXPECT_EQ(lo, (Vector2{10, 20}));
  EXPECT_EQ(hi, (Vector2{110, 70}));
  EXPECT_EQ(batch.vertices[0].color, (Engine::Vector4{1, 0, 0, 1}));
  auto [flo, fhi] = Box(batch, 6, 6);
  EXPECT_EQ(flo, (Vector2{200, 20}));
  EXPECT_EQ(fhi, (Vector2{250, 70})) << "half filled from the left";
}

TEST_F(UiBatchTest, SpritesDrawTheirTextureStretchedOrInNineParts) {
  auto& stretched = Rect(*root, {0, 0}, {300, 50}).gameObject().AddComponent<Engine::Image>();
  stretched.SetSprite("Round");
  auto& sliced = Rect(*root, {0, 100}, {300, 200}).gameObject().AddComponent<Engine::Image>();
  sliced.SetSprite("Round");
  sliced.SetType(Engine::ImageType::Sliced);
  auto& missing = Rect(*root, {0, 400}, {10, 10}).gameObject().AddComponent<Engine::Image>();
  missing.SetSprite("Nothing");

  App::UiBatch batch = Build();
  ASSERT_EQ(batch.commands.size(), 2U)
      << "both sprites in one textured draw, the missing one as a plain colour";
  EXPECT_EQ(batch.commands[0].texture, 9U);
  EXPECT_EQ(batch.commands[0].mode, 3);
  // 60 vertices: the stretched image takes 0 to 5, and the nine slices take 6 to 59 in runs of
  // six.
  ASSERT_EQ(batch.commands[0].count, 6 + 9 * 6) << "one quad, then nine";
  EXPECT_EQ(batch.commands[1].texture, 0U);
  EXPECT_EQ(batch.commands[1].mode, 0);
  auto [lo, hi] = Box(batch, 0, 6);
  EXPECT_EQ(lo, (Vector2{0, 0}));
  EXPECT_EQ(hi, (Vector2{300, 50}));
  // The sliced corner keeps the texture's border (96 / 2 - 4 = 44 pixels) and its part of the texture.
  auto [clo, chi] = Box(batch, 6, 6);
  EXPECT_EQ(clo, (Vector2{0, 100}));
  EXPECT_EQ(chi, (Vector2{44, 144}));
  // The v coordinate runs downward, so the bottom edge is 1 and the border's inner edge is 1 - 44
  // / 96, about 0.54. The comparison is exact, so the batch must arrive at the very same float.
  float border = 44.0f / 96.0f;
  for (int i = 6; i < 12; ++i) {
    Vector2 uv = batch.vertices[static_cast<std::size_t>(i)].uv;
    EXPECT_TRUE((uv.x == 0.0f || uv.x == border) && (uv.y == 1.0f || uv.y == 1.0f - border))
        << uv.x << ", " << uv.y;
  }
  // Slice 4 of 0 to 8 is the centre. It lies 44 pixels in from each side: 300 - 44 = 256 across,
  // and 100 + 200 - 44 = 256 up.
  auto [mlo, mhi] = Box(batch, 6 + 4 * 6, 6);
  EXPECT_EQ(mlo, (Vector2{44, 144})) << "the middle part stretches";
  EXPECT_EQ(mhi, (Vector2{256, 256}));
}

TEST_F(UiBatchTest, MasksClipAndGroupsFade) {
  auto& panel = Rect(*root, {0, 0}, {50, 40});
  panel.gameObject().AddComponent<Engine::RectMask>();
  panel.gameObject().AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
  Rect(panel, {0, 0}, {200, 200}).gameObject().AddComponent<Engine::Image>();
  // This rectangle covers 100 to 120 on both axes, clear of the panel's 50 × 40, so the two clips
  // share no area and its image adds no command.
  auto& inner = Rect(panel, {100, 100}, {20, 20});
  inner.gameObject().AddComponent<Engine::RectMask>();
  Rect(inner, {0, 0}, {5, 5}).gameObject().AddComponent<Engine::Image>();

  App::UiBatch batch = Build();
  ASSERT_EQ(batch.commands.size(), 1U) << "a mask that lies outside its outer mask clips everything away";
  EXPECT_TRUE(batch.commands[0].clipped);
  EXPECT_EQ(batch.commands[0].clip, (App::PixelBox{0, 0, 50, 40}));
  EXPECT_FLOAT_EQ(batch.vertices[0].color.a, 0.5f) << "the group's alpha";
}

TEST_F(UiBatchTest, TextsAreSizedByTheCanvasScaleAndAligned) {
  canvas->SetScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas->SetReferenceResolution({2000, 4000});  // half the screen: 0.5 pixels per unit
  auto& rect = Engine::CreateUIObject(world(), "Label", root);
  rect.SetSizeDelta({200, 100});
  auto& text = rect.gameObject().AddComponent<Engine::Text>();
  text.SetText("Play");
  text.SetFontSize(40);
  text.SetFont("DejaVuSans-Bold");
  text.SetAlignment(Engine::TextAnchor::MiddleCenter);

  App::UiBatch batch = Build();
  ASSERT_EQ(asked.size(), 1U);
  EXPECT_EQ(asked[0].text, "Play");
  // Sizes reach the lookup in pixels: the font is 40 × 0.5 = 20 and the wrap width 200 × 0.5 =
  // 100.
  EXPECT_EQ(asked[0].pixelSize, 20);
  EXPECT_TRUE(asked[0].bold);
  EXPECT_EQ(asked[0].wrapWidth, 100);
  EXPECT_EQ(asked[0].align, 1);
  ASSERT_EQ(batch.commands.size(), 1U);
  EXPECT_EQ(batch.commands[0].texture, 7U);
  auto [lo, hi] = Box(batch, 0, 6);
  // The label covers 450 to 550 by 975 to 1025 pixels. A 30 × 10 text centred on (500, 1000)
  // starts at 500 - 15 and 1000 - 5.
  EXPECT_EQ(lo, (Vector2{485, 995})) << "the 30 × 10 pixel text centred on the screen";
  EXPECT_EQ(hi, (Vector2{515, 1005}));

  text.SetAlignment(Engine::TextAnchor::UpperLeft);
  batch = Build();
  auto [ulo, uhi] = Box(batch, 0, 6);
  // The text hangs from the top edge, 1025, so its lower side is at 1025 - 10 = 1015.
  EXPECT_EQ(ulo, (Vector2{450, 1015})) << "the rectangle's top-left corner";
  EXPECT_EQ(uhi, (Vector2{480, 1025}));
}

TEST_F(UiBatchTest, WorldSpaceCanvasesAreSeenThroughTheMainCamera) {
  auto& cameraObject = world().CreateObject("Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.AddComponent<Engine::Camera>();
  auto place = [&](float z) {
    auto& board = Engine::CreateUIObject(world(), "Board");
    board.gameObject().AddComponent<Engine::Canvas>().SetRenderMode(Engine::CanvasRenderMode::WorldSpace);
    board.SetSizeDelta({1, 1});
    board.transform().SetPosition({0, 0, z});
    board.gameObject().AddComponent<Engine::Image>();
  };
  place(10.0f);
  place(-10.0f);  // behind the camera
  App::UiBatch batch = Build();
  // Six vertices mean one board: the one at z = -10 must be dropped, since projecting a point
  // behind the camera would mirror it onto the screen.
  ASSERT_EQ(batch.vertices.size(), 6U);
  auto [lo, hi] = Box(batch, 0, 6);
  EXPECT_NEAR((lo.x + hi.x) * 0.5f, 500.0f, 0.01f) << "straight ahead: the centre of the screen";
  EXPECT_NEAR((lo.y + hi.y) * 0.5f, 1000.0f, 0.01f);
  EXPECT_LT(hi.x - lo.x, 200.0f);
}

TEST_F(UiBatchTest, TheLayoutMeasuresTextWithTheFonts) {
  App::FontLibrary fonts;
  App::InstallTextMeasurer(world(), fonts);
  auto& rect = Engine::CreateUIObject(world(), "Label", root);
  // Wide enough for both texts to stay on one line, which the equal heights below confirm.
  rect.SetSizeDelta({1000, 100});
  auto& text = rect.gameObject().AddComponent<Engine::Text>();
  text.SetFontSize(30);
  text.SetText("Hi");
  Vector2 shortSize = text.PreferredSize();
  text.SetText("Hi there, commander");
  Vector2 longSize = text.PreferredSize();
  EXPECT_GT(shortSize.x, 10.0f);
  EXPECT_GT(longSize.x, shortSize.x * 3.0f);
  EXPECT_EQ(longSize.y, shortSize.y) << "one line";
  rect.SetSizeDelta({150, 100});
  EXPECT_GE(text.PreferredSize().y, shortSize.y * 2.0f) << "wrapped at the rectangle's width";
  Engine::UIDisplay::Of(world()).SetTextMeasurer({});  // `fonts` goes before the fixture's world
}

}  // namespace
