#include "content/popups/coin_counter.h"
#include "content/popups/popup_templates.h"

#include "content/templates/screen_fit.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/screens/game_screen.h"
#include "ui/screens/loader_screen.h"

namespace Content::Popups {

namespace {

/// An overlay canvas above the game's other canvases, scaled from the 1080 × 1920 reference by the
/// screen's shorter side (ScreenFit: the reference, and so every card, fits any window), with the screen S on
/// it and a stretched "Popups" rectangle as the parent of its popups. The game screen also shows the coin
/// counter at the top, below its popups.
template <class S, bool Coins>
void BuildScreen(Engine::GameObject& root) {
  auto& canvas = root.AddComponent<Engine::Canvas>();
  Templates::ScreenFit::Fit(canvas);
  canvas.SetSortingOrder(10);
  if constexpr (Coins) AddCoinCounter(root, {0.0f, 1.0f}, {476.0f, -40.0f}, true);
  Engine::RectTransform& popups =
      Engine::CreateUIObject(root.world(), "Popups", &Engine::RectTransform::Of(root));
  popups.Stretch();
  root.AddComponent<S>().SetPopupsParentToScale(&popups);
}

}  // namespace

void RegisterScreenTemplates() {
  Engine::Templates::Register("GameScreen", BuildScreen<Core::UI::Screens::GameScreen, true>);
  Engine::Templates::Register("LoaderScreen", BuildScreen<Core::UI::Screens::LoaderScreen, false>);
}

}  // namespace Content::Popups
