// The demo scene's user interface.
#include <string>

#include "app/demo/demo_scene.h"
#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace App {

namespace {

using Engine::Vector2;

/// Fills its image round and round: the demo's progress ring.
class DemoRing : public Engine::Component {
 protected:
  // Adds 0.4 of a turn per second of the world's clock, so a full turn takes 2.5 seconds. Past 1
  // the fill starts again at 0 and the overshoot is dropped.
  void OnFrame() override {
    if (auto* image = gameObject().GetComponent<Engine::Image>()) {
      float fill = image->FillAmount() + 0.4f * world().Clocks().DeltaTime();
      image->SetFillAmount(fill > 1.0f ? 0.0f : fill);
    }
  }
};

// Both anchors get the same point, so the rect keeps its given size however large the parent is.
// The position is the offset of the pivot from that point, with y pointing up.
Engine::RectTransform& Place(Engine::World& world, const char* name, Engine::RectTransform& parent,
                             Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 position) {
  Engine::RectTransform& rect = Engine::CreateUIObject(world, name, &parent);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

Engine::Text& Label(Engine::RectTransform& rect, std::string text, int size, Engine::TextAnchor alignment) {
  auto& label = rect.gameObject().AddComponent<Engine::Text>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetAlignment(alignment);
  label.SetFont("DejaVuSans-Bold");
  // The button's label lies over the button, so a text that took raycasts would stand between the
  // pointer and the button's image.
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace

void BuildDemoUi(Engine::World& world) {
  Engine::PointerEvents::Of(world);
  Engine::RectTransform& root = Engine::CreateUIObject(world, "Canvas");
  auto& canvas = root.gameObject().AddComponent<Engine::Canvas>();
  canvas.SetScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({1080.0f, 1920.0f});
  // Width and height weigh equally in the scale. A 540 x 960 window is half the reference both
  // ways, so it scales by 0.5.
  canvas.SetMatchWidthOrHeight(0.5f);

  Engine::RectTransform& title = Engine::CreateUIObject(world, "Title", &root);
  title.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  title.SetPivot({0.5f, 1.0f});
  // The anchors span the parent's whole top edge, so this width is added to the parent's: 1080 -
  // 80 leaves a title 1000 wide with 40 free on each side.
  title.SetSizeDelta({-80.0f, 110.0f});
  title.SetAnchoredPosition({0.0f, -40.0f});
  Label(title, "Quillon desktop demo", 60, Engine::TextAnchor::MiddleCenter);

  Engine::RectTransform& ringBack =
      Place(world, "Ring Back", root, {0.0f, 1.0f}, {0.5f, 0.5f}, {150.0f, 150.0f}, {130.0f, -250.0f});
  ringBack.gameObject().AddComponent<Engine::Image>().SetColor({0.10f, 0.15f, 0.25f, 0.6f});
  Engine::RectTransform& ring =
      Place(world, "Ring", ringBack, {0.5f, 0.5f}, {0.5f, 0.5f}, {130.0f, 130.0f}, {0.0f, 0.0f});
  auto& ringImage = ring.gameObject().AddComponent<Engine::Image>();
  ringImage.SetColor({0.20f, 0.80f, 1.00f, 1.0f});
  ringImage.SetType(Engine::ImageType::Filled);
  ringImage.SetFillMethod(Engine::ImageFillMethod::Radial360);
  ringImage.SetFillOrigin(2);
  ringImage.SetFillAmount(0.35f);
  // Goes on the same object as the ring's Image, which it looks up there each frame. Starting from
  // 0.35, the first wrap comes after about 1.6 seconds.
  ring.gameObject().AddComponent<DemoRing>();

  Engine::RectTransform& panel =
      Place(world, "Panel", root, {1.0f, 1.0f}, {1.0f, 1.0f}, {420.0f, 150.0f}, {-40.0f, -190.0f});
  panel.gameObject().AddComponent<Engine::Image>().SetColor({0.08f, 0.10f, 0.16f, 1.0f});
  // The ticker is 1400 wide and starts 20 inside a panel 420 wide, so only its first 400 units
  // show.
  panel.gameObject().AddComponent<Engine::RectMask>();
  // The group's alpha also fades the ticker, as a child of the panel.
  panel.gameObject().AddComponent<Engine::CanvasGroup>().SetAlpha(0.8f);
  Engine::RectTransform& ticker =
      Place(world, "Ticker", panel, {0.0f, 0.5f}, {0.0f, 0.5f}, {1400.0f, 120.0f}, {20.0f, 0.0f});
  // Without wrapping the text stays on one line and runs past the panel's right edge, which is
  // what shows the clipping.
  Label(ticker, "Clipped to its panel: enemies 24  towers 3  coins 1250", 44, Engine::TextAnchor::MiddleLeft)
      .SetWrap(false);

  Engine::RectTransform& buttonRect =
      Place(world, "Button", root, {0.5f, 0.0f}, {0.5f, 0.0f}, {560.0f, 160.0f}, {0.0f, 140.0f});
  buttonRect.gameObject().AddComponent<Engine::Image>().SetColor(kDemoButtonColor);
  auto& button = buttonRect.gameObject().AddComponent<Engine::Button>();
  Engine::RectTransform& labelRect = Engine::CreateUIObject(world, "Label", &buttonRect);
  labelRect.Stretch();
  Engine::Text& label = Label(labelRect, "Tap me", 64, Engine::TextAnchor::MiddleCenter);
  // The listener holds a Ref and checks it at each tap, since the text may be gone by then. The
  // count is shared because the lambda's own captures are const, and copies of the listener then
  // go on counting together.
  Engine::Ref<Engine::Text> labelRef(&label);
  auto taps = std::make_shared<int>(0);
  button.OnClick().AddListener([labelRef, taps] {
    ++*taps;
    Engine::Log::Message("Demo: the button was tapped ({} so far)", *taps);
    if (Engine::Text* text = labelRef.Get()) text->SetText("Tapped " + std::to_string(*taps) + "x");
  });
}

}  // namespace App
