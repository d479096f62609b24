/*
 * Builds one overlay object that carries the simulated hand, the visual switcher and the component
 * that listens for their keys. The hand and the switcher are made first, because the key component
 * takes references to both. The whole tree hangs under a single root, so keeping that root across
 * scene loads keeps the tools.
 */
#include "content/capture/capture_tools.h"

#include "content/templates/ui_parts.h"
#include "gameplay/capture/dummy_camera.h"
#include "gameplay/capture/hand_simulator.h"
#include "gameplay/capture/visual_switcher.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"

namespace Content::Capture {

namespace {

/// The keys of the capture tools.
class CaptureKeys : public Engine::Component {
 public:
  CaptureKeys(Quillon::Capture::HandSimulator& hand, Quillon::Capture::VisualSwitcher& switcher)
      : _hand(&hand), _switcher(&switcher) {}

 protected:
  // Reacts to the key going down, so holding a key switches once. Each target is fetched through
  // its Ref at the press, and the key does nothing when the Ref yields null.
  void OnFrame() override {
    const Engine::Input& input = world().InputState();
    if (input.GetKeyDown(Engine::KeyCode::H))
      if (auto* hand = _hand.Get()) hand->SwitchVisible();
    if (input.GetKeyDown(Engine::KeyCode::V))
      if (auto* switcher = _switcher.Get()) switcher->SwitchVisual();
  }

 private:
  Engine::Ref<Quillon::Capture::HandSimulator> _hand;
  Engine::Ref<Quillon::Capture::VisualSwitcher> _switcher;
};

/// The hand: a pale disc-like pad under the fingertip and a pointing hand above it.
Quillon::Capture::HandSimulator& BuildHand(Engine::GameObject& canvas) {
  Engine::RectTransform& hand = Templates::AddRect(canvas, "Hand", {}, {120.0f, 120.0f}, {0.0f, 0.0f});
  // A centred pivot makes the hand's position the middle of the touch pad, which has no offset of
  // its own.
  hand.SetPivot({0.5f, 0.5f});
  Engine::GameObject& object = hand.gameObject();
  Templates::AddDecoration(object, "Touch", {}, {44.0f, 44.0f}, {1.0f, 1.0f, 1.0f, 0.45f});
  // The glyph points upwards, so it is moved 48 down to bring its fingertip towards the pad.
  Engine::Text& glyph = Templates::AddText(object, "Finger", "\u261D", 110, {1.0f, 0.96f, 0.9f, 1.0f},
                                           {10.0f, -48.0f}, {140.0f, 140.0f});
  // The glyph lies over the interface and must not catch the pointer meant for what is below.
  glyph.SetRaycastTarget(false);
  return object.AddComponent<Quillon::Capture::HandSimulator>();
}

}  // namespace

void AddCaptureTools(Engine::World& world) {
  world.Construct([&] {
    Engine::GameObject& root = world.CreateObject("CaptureTools");
    world.DontDestroyOnLoad(root);
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(1000);  // over the level, the pause control and the popups
    Engine::RectTransform::Of(root).Stretch();
    Quillon::Capture::HandSimulator& hand = BuildHand(root);
    // The hand is a child of this canvas and is given it explicitly, as BuildHand receives only
    // the object.
    hand.SetCanvas(&canvas);
    auto& switcher = root.AddComponent<Quillon::Capture::VisualSwitcher>();
    root.AddComponent<CaptureKeys>(hand, switcher);

    // A scene editor's placeholder camera: not the main one, it goes at once.
    Engine::GameObject& placeholder = world.CreateObject("PlaceholderCamera", &root.transform());
    placeholder.AddComponent<Engine::Camera>();
    placeholder.AddComponent<Quillon::Capture::DummyCamera>();
  });
}

}  // namespace Content::Capture
