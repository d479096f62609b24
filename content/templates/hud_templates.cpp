// The templates of the level's interface: the ink bar, the enemies counter, the grenade button and
// the cancel cross. Positions are canvas units of the 1080 × 1920 portrait reference screen.

#include <string>

#include "content/level/level_context.h"
#include "content/templates/cross_pop.h"
#include "content/templates/game_templates.h"
#include "content/templates/palette.h"
#include "content/templates/template_parts.h"
#include "content/templates/ui_parts.h"
#include "gameplay/drawing/cancel_drawing_cross.h"
#include "gameplay/drawing/draw_bar.h"
#include "gameplay/drawing/drawing_config.h"
#include "gameplay/enemies/enemies_count_presenter.h"
#include "gameplay/grenade/grenade_button.h"
#include "gameplay/grenade/grenade_templates.h"
#include "platform/scene/template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"

namespace Content::Templates {

namespace {

using Engine::Vector2;

/// The ink bar: 640 × 44 on a dark frame, anchored at the top centre, with an "INK" label in front.
void BuildDrawBar(Engine::GameObject& root) {
  constexpr Vector2 size{640.0f, 44.0f};
  Engine::RectTransform& rect = Engine::RectTransform::Of(root);
  rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect.SetPivot({0.5f, 1.0f});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition({40.0f, -170.0f});

  AddDecoration(root, "Frame", {-40.0f, 0.0f}, size + Vector2{120.0f, 24.0f}, Palette::HudPanel);
  AddDecoration(root, "Track", {}, size, Palette::InkTrack);
  Engine::RectTransform& fillArea = AddRect(root, "Fill Area", {}, size - Vector2{8.0f, 8.0f});
  Engine::RectTransform& fill = AddRect(fillArea.gameObject(), "Fill", {}, {0.0f, 0.0f}, kMiddleLeft);
  fill.Stretch();
  auto& fillImage = fill.gameObject().AddComponent<Engine::Image>();
  fillImage.SetColor(Palette::Ink);
  fillImage.SetRaycastTarget(false);
  AddText(root, "Label", "INK", 30, Palette::HudText, {-80.0f, 0.0f}, {70.0f, 44.0f}, kMiddleLeft);

  auto& slider = root.AddComponent<Engine::Slider>();
  slider.SetInteractable(false);
  slider.SetFillRect(&fill);
  slider.SetValue(1.0f);
  root.AddComponent<Quillon::Drawing::DrawBar>(Quillon::Drawing::DrawBar::Settings{Engine::Ref(slider)});
}

/// "alive/total" on a dark panel at the top-right corner, after the enemy icon.
void BuildEnemiesCounter(Engine::GameObject& root) {
  constexpr Vector2 size{250.0f, 96.0f};
  Engine::RectTransform& rect = Engine::RectTransform::Of(root);
  rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  rect.SetPivot({1.0f, 1.0f});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition({-36.0f, -40.0f});

  Engine::Image& panel = AddDecoration(root, "Panel", {}, size, Palette::HudPanel);
  panel.SetSprite(kButtonSprite);
  panel.SetType(Engine::ImageType::Sliced);
  AddIcon(root, "Enemy", {18.0f, 0.0f}, {68.0f, 68.0f}, Engine::Color::White(), kMiddleLeft);
  Engine::Text& count =
      AddText(root, "Count", "0/0", 54, Palette::HudText, {-16.0f, 0.0f}, {150.0f, 80.0f}, kMiddleRight);
  root.AddComponent<Quillon::Enemies::EnemiesCountPresenter>().SetCounterText(&count);
}

void BuildGrenadeButtonTemplate(Engine::GameObject& root) {
  const Level::LevelContext& level = Level::LevelContext::Require(root, "GrenadeButton");
  Quillon::Grenade::BuildGrenadeButton(root,
                                       {.position = {-170.0f, 200.0f},
                                        .size = {230.0f, 230.0f},
                                        .color = Palette::GrenadeButton,
                                        .labelColor = Palette::HudText,
                                        .fontSize = 40},
                                       level.Assets().grenadeHoldStart)
      .SetPressedScale(kPressedScale);
  // A round face with the grenade drawn on it over a small label.
  auto& face = *root.GetComponent<Engine::Image>();
  face.SetSprite(kButtonSprite);
  face.SetType(Engine::ImageType::Sliced);
  AddIcon(root, "Grenade", {0.0f, 20.0f}, {150.0f, 150.0f});
  if (Engine::Transform* label = root.transform().Find("Label")) {
    Engine::RectTransform& labelRect = Engine::RectTransform::Of(label->gameObject());
    labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    labelRect.SetPivot({0.5f, 0.0f});
    labelRect.SetSizeDelta({0.0f, 56.0f});
    labelRect.SetAnchoredPosition({0.0f, 8.0f});
    label->gameObject().GetComponent<Engine::Text>()->SetFontSize(32);
  }
  // The grenades left, on a badge at the button's corner: a level has one, and the button goes
  // once it is thrown.
  Engine::Image& badge =
      AddDecoration(root, "CountBadge", {24.0f, 24.0f}, {76.0f, 76.0f}, Palette::Cross, kTopRight);
  badge.SetSprite("Knob");
  AddText(badge.gameObject(), "Count", "1", 46, Palette::HudText, {}, {76.0f, 76.0f});
}

/// A red cross with a white outline; hidden until a cancel shows it at the finger.
void BuildCancelCross(Engine::GameObject& root) {
  constexpr Vector2 size{150.0f, 150.0f};
  Engine::RectTransform& rect = Engine::RectTransform::Of(root);
  rect.SetSizeDelta(size);
  Engine::Canvas* hud = root.GetComponentInParent<Engine::Canvas>();
  // Its own sorting order puts it over everything else on the screen: the level's hint box and the
  // boxes of the popups' screen (the tutorial's prompts, the coin counter).
  auto& own = root.AddComponent<Engine::Canvas>();
  own.SetOverrideSorting(true);
  own.SetSortingOrder(kCancelCrossSortingOrder);
  auto& group = root.AddComponent<Engine::CanvasGroup>();
  group.SetBlocksRaycasts(false);
  for (float angle : {45.0f, -45.0f}) {
    const std::string side = angle > 0.0f ? "A" : "B";
    AddDecoration(root, "Outline" + side, {}, {170.0f, 48.0f}, Palette::CrossOutline)
        .transform()
        .SetLocalRotation(Engine::FromEuler(0.0f, 0.0f, angle));
  }
  for (float angle : {45.0f, -45.0f}) {
    const std::string side = angle > 0.0f ? "A" : "B";
    AddDecoration(root, "Bar" + side, {}, {156.0f, 32.0f}, Palette::Cross)
        .transform()
        .SetLocalRotation(Engine::FromEuler(0.0f, 0.0f, angle));
  }
  root.AddComponent<Quillon::Drawing::CancelDrawingCross>(
      Quillon::Drawing::CancelDrawingCross::Settings{Engine::Ref(hud)});
  auto& pop = root.AddComponent<CrossPop>();
  pop.SetGroup(&group);
  pop.SetDuration(Quillon::Drawing::DrawingConfig::Instance().CancelDuration() + 0.3f);
  root.SetActive(false);
}

}  // namespace

void RegisterHudTemplates() {
  Engine::Templates::Register(std::string(kDrawBar), BuildDrawBar);
  Engine::Templates::Register(std::string(kEnemiesCounter), BuildEnemiesCounter);
  Engine::Templates::Register(std::string(kGrenadeButton), BuildGrenadeButtonTemplate);
  Engine::Templates::Register(std::string(kCancelCross), BuildCancelCross);
}

}  // namespace Content::Templates
