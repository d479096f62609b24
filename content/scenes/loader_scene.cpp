// The boot scene: a title card with the loading bar under the loader screen's popups.

#include "content/scenes/game_scenes.h"
#include "content/templates/palette.h"
#include "content/templates/screen_fit.h"
#include "content/templates/ui_parts.h"
#include "framework/boot/main_loader.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Content::Scenes {

namespace {

constexpr Engine::Color kBackdrop{0.10f, 0.16f, 0.30f, 1.0f};
constexpr Engine::Color kTrack{0.05f, 0.07f, 0.14f, 1.0f};

/// An overlay canvas for the 1080 × 1920 reference layout, below the loader screen's canvas (which
/// sorts at 10), so the consent popup draws over the bar.
Engine::GameObject& MakeLoaderCanvas(Engine::World& world) {
  Engine::GameObject& root = world.CreateObject("LoaderCanvas");
  Engine::RectTransform::Of(root);
  auto& canvas = root.AddComponent<Engine::Canvas>();
  Templates::ScreenFit::Fit(canvas);
  canvas.SetSortingOrder(0);
  return root;
}

}  // namespace

void BuildLoaderScene(Engine::World& world) {
  using namespace Content::Templates;
  Engine::GameObject& canvas = MakeLoaderCanvas(world);
  Engine::Image& backdrop = AddDecoration(canvas, "Backdrop", {0.0f, 0.0f}, {1080.0f, 1920.0f}, kBackdrop);
  FillParent(backdrop.gameObject());
  AddText(canvas, "Title", "QUILLON", TypeSize::Headline, Palette::Light, {0.0f, 260.0f}, {1000.0f, 170.0f});
  AddText(canvas, "Subtitle", "Draw the road. Hold the line.", TypeSize::Body, Palette::CardHeader,
          {0.0f, 130.0f}, {1000.0f, 80.0f});
  AddDecoration(canvas, "BarTrack", {0.0f, -420.0f}, {820.0f, 64.0f}, kTrack);
  Engine::Image& fill = AddDecoration(canvas, "BarFill", {0.0f, -420.0f}, {800.0f, 44.0f}, Palette::Go);
  fill.SetType(Engine::ImageType::Filled);
  fill.SetFillMethod(Engine::ImageFillMethod::Horizontal);
  fill.SetFillOrigin(0);
  fill.SetFillAmount(0.0f);
  Engine::Text& percent =
      AddText(canvas, "Percent", "0%", TypeSize::Body, Palette::Light, {0.0f, -520.0f}, {400.0f, 80.0f});

  world.Instantiate("LoaderScreen");

  auto& loader = world.CreateObject("MainLoader").AddComponent<Main::Boot::MainLoader>();
  loader.fillBar = &fill;
  loader.percents.emplace_back(&percent);
}

}  // namespace Content::Scenes
