// The console's window takes the keyboard while open: the backquote toggles it, keys typed into it
// never reach the game, Enter runs the line. Needs a display (CTest runs it under xvfb-run).

#include "app/desktop/console/console_overlay.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#include "platform/console/developer_console.h"
#include "tests/support/engine_test.h"

namespace {

class ConsoleOverlayTest : public Testing::EngineTest {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window = SDL_CreateWindow("test", 0, 0, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    commands.Add("say", "", [](std::string text) { Engine::Log::Message("said {}", text); });
    console = &world().CreateObject("Console").AddComponent<Engine::DeveloperConsole>(commands);
    App::RunOptions options;
    overlay =
        std::make_unique<App::ConsoleOverlay>(window, context, options, "/usr/share/fonts/truetype/dejavu");
  }
  void TearDown() override {
    overlay.reset();
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
    EngineTest::TearDown();
  }

  static SDL_Event Key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    return e;
  }
  static SDL_Event Text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
  }
  /// One frame of the window: the overlay draws (and reads its input).
  void Frame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    overlay->AfterFrame();
    overlay->Render();
  }

  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  Engine::ConsoleCommands commands;
  Engine::DeveloperConsole* console = nullptr;
  std::unique_ptr<App::ConsoleOverlay> overlay;
};

TEST_F(ConsoleOverlayTest, TheOpenConsoleHasTheKeyboardAndRunsWhatIsTyped) {
  // Closed: the game gets its keys.
  EXPECT_FALSE(overlay->HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_A)));
  EXPECT_TRUE(overlay->HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_GRAVE)));
  EXPECT_TRUE(overlay->HandleEvent(Text("`")));  // the backquote's own text is not typed
  EXPECT_TRUE(console->IsOpen());
  Frame();
  Frame();

  EXPECT_TRUE(overlay->HandleEvent(Text("say hello")));
  EXPECT_TRUE(overlay->HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_A)));  // no key reaches the game
  EXPECT_TRUE(overlay->HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_A)));
  Frame();
  EXPECT_TRUE(overlay->HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN)));
  Frame();
  EXPECT_TRUE(overlay->HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_RETURN)));
  Frame();
  ASSERT_FALSE(console->History().empty());
  EXPECT_EQ(console->History().back(), "say hello");
  EXPECT_EQ(console->Lines().back().text, "said hello");

  EXPECT_TRUE(
      overlay->HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)));  // closes it, and is not the game's
  EXPECT_FALSE(console->IsOpen());
  EXPECT_FALSE(overlay->HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)));
}

}  // namespace
