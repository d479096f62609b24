// The small helpers beside the popups: the window switcher, UIPiece and BaseUI<T>.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/event_manager.h"
#include "platform/ui/canvas_group.h"
#include "tests/support/engine_test.h"
#include "ui/screens/base_ui.h"
#include "ui/screens/ui_piece.h"
#include "ui/screens/window_controller.h"

namespace {

using Main::UI::WindowController;
using Main::UI::WindowObject;

// The id tells apart windows that share a name.
class NamedWindow : public WindowObject {
 public:
  int id = 0;
};

class UIHelpersTest : public Testing::EngineTest {};

TEST_F(UIHelpersTest, TheControllerOpensTheFirstWindowOfThatNameAndItsCloseActionRunsOnDeactivate) {
  auto& controller = world().CreateObject("Windows").AddComponent<WindowController>();
  EXPECT_EQ(WindowController::Instance().Get(), &controller);
  std::vector<NamedWindow*> windows;
  for (const char* name : {"Win", "Fail", "Win"}) {
    Engine::GameObject& object = world().CreateObject(name);
    Engine::GameObject& body = world().CreateObject("Body", &object.transform());
    // Hidden to begin with, so a body found active later must have been shown by the controller.
    body.SetActive(false);
    auto& window = object.AddComponent<NamedWindow>();
    window.id = static_cast<int>(windows.size());
    window.SetBody(&body);
    // The controller searches this list in order, so the window at index 0 wins over the second
    // "Win" at index 2.
    controller.windows.emplace_back(&window);
    windows.push_back(&window);
  }

  std::vector<std::string> calls;
  controller.OpenWindow<NamedWindow>(
      "Win",
      [&](NamedWindow* w) {
        // A failed ASSERT leaves only this lambda, not the test, but that is enough to keep the
        // lines below from using a null window.
        ASSERT_NE(w, nullptr);
        calls.push_back("opened " + std::to_string(w->id));
        EXPECT_TRUE(w->Body()->ActiveSelf()) << "the body shows before the open action";
      },
      [&] { calls.push_back("closed"); });
  EXPECT_EQ(calls, std::vector<std::string>{"opened 0"});
  // The second window of the same name stays hidden.
  EXPECT_FALSE(windows[2]->Body()->ActiveSelf());

  controller.OpenWindow<NamedWindow>(
      "Missing", [&](NamedWindow*) { calls.push_back("wrong"); }, nullptr);
  EXPECT_EQ(calls.size(), 1u) << "no window of that name: nothing happens";

  // The window keeps the close action it was opened with, so closing it directly runs that action
  // without the controller.
  windows[0]->Deactivate();
  EXPECT_EQ(calls.back(), "closed");
  EXPECT_FALSE(windows[0]->Body()->ActiveSelf());
}

TEST_F(UIHelpersTest, AUIPieceShowsAndLetsTouchesThroughByItsGroup) {
  Engine::GameObject& object = world().CreateObject("Piece");
  auto& group = object.AddComponent<Engine::CanvasGroup>();
  auto& piece = object.AddComponent<Main::UI::Main::UIPiece>();
  EXPECT_EQ(piece.Group(), &group);
  const struct {
    bool active;
    float alpha;
  } cases[] = {{false, 0.0f}, {true, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.active);
    piece.SetActive(c.active);
    EXPECT_FLOAT_EQ(group.Alpha(), c.alpha);
    EXPECT_EQ(group.BlocksRaycasts(), c.active);
    EXPECT_EQ(group.Interactable(), c.active);
  }
  // Without a CanvasGroup on its object a piece has nothing to switch, so SetActive throws.
  auto& bare = world().CreateObject("Bare").AddComponent<Main::UI::Main::UIPiece>();
  EXPECT_THROW(bare.SetActive(true), std::logic_error);
}

class CountingView : public Main::UI::Main::BaseUI<int> {
 protected:
  // Sets a value that differs from a default int, so reading 7 proves that this ran when the
  // component was added.
  void Initialize() override { Element = 7; }
};

TEST_F(UIHelpersTest, BaseUIInitializesOnCreationAndReleasesItsSubscriptionsOnDestruction) {
  auto& view = world().CreateObject("View").AddComponent<CountingView>();
  EXPECT_EQ(view.Element, 7);
  int heard = 0;
  // Ties the subscription to the view's Disposal, so that it ends with the view and nobody has to
  // remove it by name.
  EventManager::Add("BaseUITest", Engine::Delegate<void()>([&heard] { ++heard; })).AddTo(view.Disposal);
  EventManager::Invoke("BaseUITest");
  world().Destroy(view.gameObject());
  // The destroy takes effect with the frame. Only then is the subscription released, and the
  // second Invoke no longer reaches the handler.
  RunFrames(1);
  EventManager::Invoke("BaseUITest");
  EXPECT_EQ(heard, 1);
}

}  // namespace
