// The level's interface: an overlay canvas over the 1080 × 1920 portrait reference screen.

#include "content/level/hint_states.h"
#include "content/level/level_builder_parts.h"
#include "content/level/level_title.h"
#include "content/templates/game_templates.h"
#include "content/templates/palette.h"
#include "content/templates/screen_fit.h"
#include "content/templates/ui_parts.h"
#include "framework/core/global_parameters.h"
#include "gameplay/drawing/draw_bar.h"
#include "gameplay/enemies/enemies_count_presenter.h"
#include "gameplay/grenade/grenade_button.h"
#include "platform/scene/world.h"
#include "platform/shared/signal_listener.h"
#include "platform/ui/canvas.h"

namespace Content::Level {

namespace {

using Engine::Vector2;

Engine::GameObject& Place(Engine::GameObject& hud, std::string_view templateName) {
  return hud.world().Instantiate(Engine::Templates::Get(templateName), &hud.transform());
}

/// A dark rounded-looking panel with a label, anchored at `anchor`.
Engine::GameObject& AddLabelPanel(Engine::GameObject& hud, const char* name, const std::string& text,
                                  int fontSize, Vector2 anchor, Vector2 position, Vector2 size) {
  Engine::Image& panel = Templates::AddDecoration(hud, name, position, size, Palette::HudPanel, anchor);
  // The label takes the panel's full size with no offset, so the two cover the same area.
  Templates::AddText(panel.gameObject(), "Text", text, fontSize, Palette::HudText, {}, size);
  return panel.gameObject();
}

/// A condition met once `signal` was raised (bound on the condition's own object).
template <class Signal, class Handler>
RaisedCondition& RaisedBy(Engine::GameObject& host, const std::shared_ptr<Signal>& signal, Handler handler) {
  // `handler` is a factory, not the callback itself: the condition exists only from this line on,
  // so the callback that raises it has to be made afterwards from a reference to it. Several
  // conditions can share one host, as the hints' three do.
  auto& condition = host.AddComponent<RaisedCondition>();
  Engine::BindSignal(host, signal, handler(Engine::Ref<RaisedCondition>(&condition)));
  return condition;
}
RaisedCondition& RaisedBy(Engine::GameObject& host, const std::shared_ptr<Engine::SignalEvent<>>& signal) {
  return RaisedBy(host, signal, [](Engine::Ref<RaisedCondition> ref) {
    return [ref] {
      // The callback holds a Ref and tests it, so a signal raised after the condition is gone does
      // nothing.
      if (ref) ref->Raise();
    };
  });
}
// For signals that carry a position: the callback must accept it to match the signal, but only the
// fact that it was raised counts.
RaisedCondition& RaisedBy(Engine::GameObject& host,
                          const std::shared_ptr<Engine::SignalEvent<Engine::Vector3>>& signal) {
  return RaisedBy(host, signal, [](Engine::Ref<RaisedCondition> ref) {
    return [ref](const Engine::Vector3&) {
      if (ref) ref->Raise();
    };
  });
}

/// The hints' state machine (hint_states.h): a state object per hint, the panels inside them.
void BuildHints(Engine::GameObject& hud, const LevelDesign& design, const LevelAssets& assets) {
  using Misc::StateMachines::State;
  Engine::GameObject& hints = hud.world().CreateObject("Hints", &hud.transform());
  Engine::RectTransform::Of(hints).Stretch();
  // Makes one state on its own object, stretched over the parent so that its panel is anchored to
  // the whole area. An empty text still gives a state, only without a panel, so the transitions
  // below can be wired the same way for every level.
  auto addState = [&](const char* name, const std::string& text) -> State& {
    Engine::GameObject& object = hud.world().CreateObject(name, &hints.transform());
    Engine::RectTransform::Of(object).Stretch();
    if (!text.empty())
      AddLabelPanel(object, "Hint", text, 40, {0.5f, 0.0f}, {-130.0f, 96.0f}, {760.0f, 110.0f});
    // Each state's object starts inactive, so no hint shows merely because it was built.
    object.SetActive(false);
    return object.AddComponent<State>();
  };
  State& draw = addState("DrawHint", design.Hint);
  State& grenade = addState("GrenadeHint", design.GrenadeHint);
  State& none = addState("NoHint", "");

  // The conditions get an object of their own, which is not switched off here as the states'
  // objects are.
  Engine::GameObject& conditions = hud.world().CreateObject("HintConditions", &hints.transform());
  RaisedCondition& drawn = RaisedBy(conditions, assets.finishDrawing);
  RaisedCondition& taken = RaisedBy(conditions, assets.grenadeHoldStart);
  RaisedCondition& over = RaisedBy(conditions, assets.stopShooting);
  draw.transitions.push_back({&grenade, {&drawn}});
  // Without a grenade hint there is nothing to wait for, so a transition with no conditions is
  // placed ahead of the two signal-driven ones. A level with only a drawing hint thus passes from
  // that hint through an empty state to NoHint.
  if (design.GrenadeHint.empty()) grenade.transitions.push_back({&none, {}});
  // Two separate transitions lead to the same state, so either signal ends the hint: it also goes
  // when stopShooting is raised and the grenade was never taken.
  grenade.transitions.push_back({&none, {&taken}});
  grenade.transitions.push_back({&none, {&over}});

  hints.AddComponent<Misc::StateMachines::StateMachineRunner>().startingState = &draw;
}

}  // namespace

void BuildHud(Engine::GameObject& root, const LevelDesign& design, const LevelAssets& assets,
              LevelParts& parts) {
  Engine::GameObject& hud = root.world().CreateObject("Hud", &root.transform());
  auto& canvas = hud.AddComponent<Engine::Canvas>();
  Templates::ScreenFit::Fit(canvas);
  parts.hud = &canvas;

  if (!design.Title.empty())
    AddLabelPanel(hud, "LevelTitle", ShownTitle(design.Title, GlobalParameters::DoubleLevelNumber()), 50,
                  {0.0f, 1.0f}, {36.0f, -40.0f}, {420.0f, 96.0f});

  auto* drawBar = Place(hud, Templates::kDrawBar).GetComponent<Quillon::Drawing::DrawBar>();
  parts.drawBar = drawBar;

  auto* presenter =
      Place(hud, Templates::kEnemiesCounter).GetComponent<Quillon::Enemies::EnemiesCountPresenter>();
  presenter->SetEnemiesTotalCount(assets.enemiesTotalCount);
  presenter->SetEnemiesAliveCount(assets.enemiesAliveCount);
  // Writes the starting count straight from the design, so the label is right as soon as the level
  // is built: the default of 5 enemies shows "5/5". The text is tested first because the presenter
  // may have none.
  if (auto* text = presenter->CounterText())
    text->SetText(std::to_string(design.Enemies.Count) + "/" + std::to_string(design.Enemies.Count));

  BuildHints(hud, design, assets);

  Engine::GameObject& buttonObject = Place(hud, Templates::kGrenadeButton);
  parts.grenadeButton = buttonObject.GetComponent<Quillon::Grenade::GrenadeButton>();
  // The button starts hidden. Its reference is already in `parts`, through which the rest of the
  // level can still reach it.
  buttonObject.SetActive(false);

  parts.cancelCross = &Place(hud, Templates::kCancelCross);
}

}  // namespace Content::Level
