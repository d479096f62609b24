// The level's interface: an overlay canvas over the 1080 × 1920 portrait reference screen.

#include "content/level/level_builder_parts.h"
#include "content/templates/game_templates.h"
#include "content/templates/palette.h"
#include "content/templates/ui_parts.h"
#include "gameplay/drawing/draw_bar.h"
#include "gameplay/enemies/enemies_count_presenter.h"
#include "gameplay/grenade/grenade_button.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"

namespace Content::Level {

namespace {

using Engine::Vector2;

Engine::GameObject& Place(Engine::GameObject& hud, std::string_view templateName) {
  return hud.world().Instantiate(Engine::Templates::Get(templateName), &hud.transform());
}

/// A dark rounded-looking panel with a label, anchored at `anchor`.
Engine::GameObject& AddLabelPanel(Engine::GameObject& hud, const char* name, const std::string& text, int fontSize,
                                  Vector2 anchor, Vector2 position, Vector2 size) {
  Engine::Image& panel = Templates::AddDecoration(hud, name, position, size, Palette::HudPanel, anchor);
  Templates::AddText(panel.gameObject(), "Text", text, fontSize, Palette::HudText, {}, size);
  return panel.gameObject();
}

}  // namespace

void BuildHud(Engine::GameObject& root, const LevelDesign& design, const LevelAssets& assets, LevelParts& parts) {
  Engine::GameObject& hud = root.world().CreateObject("Hud", &root.transform());
  auto& canvas = hud.AddComponent<Engine::Canvas>();
  canvas.SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
  canvas.SetScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({1080.0f, 1920.0f});
  canvas.SetMatchWidthOrHeight(0.5f);
  parts.hud = &canvas;

  if (!design.Title.empty())
    AddLabelPanel(hud, "Title", design.Title, 50, {0.0f, 1.0f}, {36.0f, -40.0f}, {420.0f, 96.0f});

  auto* drawBar = Place(hud, Templates::kDrawBar).GetComponent<Quillon::Drawing::DrawBar>();
  parts.drawBar = drawBar;

  auto* presenter = Place(hud, Templates::kEnemiesCounter).GetComponent<Quillon::Enemies::EnemiesCountPresenter>();
  presenter->SetEnemiesTotalCount(assets.enemiesTotalCount);
  presenter->SetEnemiesAliveCount(assets.enemiesAliveCount);
  if (auto* text = presenter->CounterText())
    text->SetText(std::to_string(design.Enemies.Count) + "/" + std::to_string(design.Enemies.Count));

  if (!design.Hint.empty())
    parts.hint =
        &AddLabelPanel(hud, "Hint", design.Hint, 40, {0.5f, 0.0f}, {-130.0f, 96.0f}, {760.0f, 110.0f});

  Engine::GameObject& buttonObject = Place(hud, Templates::kGrenadeButton);
  parts.grenadeButton = buttonObject.GetComponent<Quillon::Grenade::GrenadeButton>();
  buttonObject.SetActive(false);

  parts.cancelCross = &Place(hud, Templates::kCancelCross);
}

}  // namespace Content::Level
