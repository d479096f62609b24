#include "app/desktop/desktop_runner.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/demo/demo_scene.h"
#include "app/desktop/font_library.h"
#include "app/desktop/frame_stats.h"
#include "app/desktop/gl_util.h"
#include "app/desktop/input_feed.h"
#include "app/desktop/mixer_audio.h"
#include "app/desktop/png_image.h"
#include "app/desktop/scene_renderer.h"
#include "app/desktop/sdl_audio.h"
#include "app/desktop/text_textures.h"
#include "app/desktop/ui_batch.h"
#include "app/desktop/ui_renderer.h"
#include "audio/synth/game_sounds.h"
#include "content/capture/capture_tools.h"
#include "content/level/interface_layout.h"
#include "content/loop_autoplay/game_run.h"
#include "content/reload/live_reload.h"
#include "content/replay/replay_file.h"
#include "content/replay/replay_player.h"
#include "content/scenes/game_scenes.h"
#include "device/vibration/desktop_vibration.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_system.h"
#include "platform/camera/screen.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/services/application.h"
#include "platform/ui/pointer_events.h"
#include "ui/popups/start_game_popup.h"
#include "ui/screens/game_screen.h"
#ifdef QUILLON_DEV_BUILD
#include "app/desktop/console/console_overlay.h"
#endif

namespace App {

namespace {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;
constexpr float kFixedStep = 1.0f / 60.0f;
constexpr int kDefaultScreenshotFrames = 60;

double Seconds(StatsClock::duration d) {
  return std::chrono::duration<double>(d).count();
}

/// SDL's video and event subsystems for the length of a run.
struct SdlSession {
  bool ok = false;
  bool controllers = false;
  SdlSession() {
    ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (ok) controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  }
  ~SdlSession() {
    if (ok) SDL_Quit();
  }
};

/// The window and its OpenGL context.
struct GlWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~GlWindow() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
  }
};

/// An off-screen framebuffer with colour and depth, for screenshots.
struct OffscreenTarget {
  GLuint framebuffer = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  void Create(int w, int h) {
    width = w;
    height = h;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("OffscreenTarget.Create: the off-screen framebuffer is not complete");
  }
  ~OffscreenTarget() {
    if (framebuffer == 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &color);
    glDeleteFramebuffers(1, &framebuffer);
  }
  PixelImage Read() const {
    PixelImage image;
    image.width = width;
    image.height = height;
    image.channels = 3;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.pixels.data());
    FlipRows(image);
    return image;
  }
};

float DisplayDpi(SDL_Window* window, float pixelScale) {
  float dpi = 0.0f;
  int display = SDL_GetWindowDisplayIndex(window);
  if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f)
    return dpi * pixelScale;
  return 96.0f * pixelScale;
}

/// Rumbles the first attached game controller that takes it.
bool Rumble(const Core::VibrationSystem::VibrationPulse& pulse) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i) == SDL_FALSE) continue;
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (controller == nullptr) continue;
    auto strength = static_cast<Uint16>(std::clamp(pulse.strength, 0.0f, 1.0f) * 65535.0f);
    auto ms = static_cast<Uint32>(std::max<long long>(0, pulse.duration.count()));
    if (SDL_GameControllerRumble(controller, strength, strength, ms) == 0) return true;
  }
  return false;
}

class DesktopRun {
 public:
  explicit DesktopRun(const RunOptions& options) : _options(options) {}

  int Run() {
    if (!_sdl.ok) {
      Engine::Log::Error("Desktop: SDL cannot start its video ({})", SDL_GetError());
      return 1;
    }
    const bool screenshot = !_options.screenshot.empty();
    if (!OpenWindow(screenshot)) return 1;

    _fonts = std::make_unique<FontLibrary>();
    _texts = std::make_unique<TextTextures>(*_fonts);
    _scene = std::make_unique<SceneRenderer>(*_fonts, *_texts);
    _sprites = std::make_unique<SpriteTextures>();
    _ui = std::make_unique<UiRenderer>(*_texts, *_sprites);
#ifdef QUILLON_DEV_BUILD
    _console = std::make_unique<ConsoleOverlay>(_window.window, _window.context, _options,
                                                _fonts->RegularPath().parent_path().string());
#endif

    if (!_options.resources.empty()) Engine::Resources::SetRoot(_options.resources);
    _audio = AudioDevice::Open();

    int code = !_options.replay.empty() ? RunReplay(screenshot)
               : _options.autoplay      ? RunAutoplay(screenshot)
                                        : RunPlayer(screenshot);
    Core::VibrationSystem::DesktopVibration::SetRumbleHandler({});
    return code;
  }

 private:
  bool OpenWindow(bool screenshot) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (screenshot) flags |= SDL_WINDOW_HIDDEN;
    if (_options.fullscreen && !screenshot) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int width = _options.windowWidth > 0 ? _options.windowWidth : kDefaultWidth;
    const int height = _options.windowHeight > 0 ? _options.windowHeight : kDefaultHeight;
    _window.window =
        SDL_CreateWindow("Quillon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (_window.window == nullptr) {
      Engine::Log::Error("Desktop: the window cannot be opened ({})", SDL_GetError());
      return false;
    }
    _window.context = SDL_GL_CreateContext(_window.window);
    if (_window.context == nullptr) {
      Engine::Log::Error("Desktop: no OpenGL 3.3 core context ({})", SDL_GetError());
      return false;
    }
    if (epoxy_gl_version() < 33) {
      Engine::Log::Error("Desktop: OpenGL 3.3 is needed, the driver offers {}.{}", epoxy_gl_version() / 10,
                         epoxy_gl_version() % 10);
      return false;
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    _rendererName = renderer != nullptr ? renderer : "unknown renderer";
    Engine::Log::Message("Desktop: OpenGL {} on {}", version != nullptr ? version : "?", _rendererName);
    // Screenshots run as fast as they can; a window follows the display.
    if (!screenshot && SDL_GL_SetSwapInterval(1) != 0)
      Engine::Log::Warning("Desktop: no vsync ({})", SDL_GetError());
    if (screenshot) SDL_GL_SetSwapInterval(0);
    CheckGl("window set-up");
    return true;
  }

  void AttachServices(Engine::World& world) {
    if (_audio) {
      world.System<Engine::AudioSystem>().SetBackend(
          std::make_shared<MixerAudioBackend>(_audio->CreateChannels()));
      MakeEffectsAhead();
    }
    if (_sdl.controllers) Core::VibrationSystem::DesktopVibration::SetRumbleHandler(Rumble);
    InstallTextMeasurer(world, *_fonts);
    _stats.Attach(world);
  }

  /// The game's effects are synthesised when their samples are first read; with sound on, a thread
  /// of their own makes them now, so that the first shot or win does not stall a frame on it. The
  /// music (long, and switched off by some players) still waits for its first play.
  void MakeEffectsAhead() {
    if (_effectsAhead.joinable()) return;
    std::vector<Engine::AudioClipPtr> effects;
    for (const std::string& name : Engine::AudioClips::GeneratedNames()) {
      if (name == Main::SoundSystem::Synth::kMusicClipName) continue;
      try {
        if (auto clip = Engine::AudioClips::Find(name)) effects.push_back(std::move(clip));
      } catch (const std::exception& e) {
        Engine::Log::Warning("Desktop: the clip \"{}\" cannot be made ({})", name, e.what());
      }
    }
    _effectsAhead = std::jthread([effects = std::move(effects)](const std::stop_token& stop) {
      for (const auto& clip : effects) {
        if (stop.stop_requested()) return;
        // A clip that cannot be made says so when it is played.
        try {
          clip->Samples();
        } catch (const std::exception&) {
        }
      }
    });
  }

  void FollowWindowSize(Engine::World& world) {
    ViewSize view;
    SDL_GetWindowSize(_window.window, &view.windowWidth, &view.windowHeight);
    SDL_GL_GetDrawableSize(_window.window, &view.drawableWidth, &view.drawableHeight);
    view.drawableWidth = std::max(1, view.drawableWidth);
    view.drawableHeight = std::max(1, view.drawableHeight);
    const ViewSize& old = _drawn;
    if (view.drawableWidth == old.drawableWidth && view.drawableHeight == old.drawableHeight &&
        view.windowWidth == old.windowWidth && view.windowHeight == old.windowHeight && _sized)
      return;
    _sized = true;
    _drawn = view;
    if (PhoneScreen()) {
      // A recorded or replayed session keeps the world's screen of a headless run, so that the
      // replay ends where the recording did; the window shows it scaled, the pointer scaled into it.
      view.drawableWidth = Engine::Screen::kDefaultWidth;
      view.drawableHeight = Engine::Screen::kDefaultHeight;
      _input.SetViewSize(view);
      return;
    }
    _input.SetViewSize(view);
    auto& screen = world.System<Engine::Screen>();
    screen.SetResolution(view.drawableWidth, view.drawableHeight);
    float scale = static_cast<float>(view.drawableWidth) / static_cast<float>(std::max(1, view.windowWidth));
    screen.SetDpi(DisplayDpi(_window.window, scale));
  }

  /// Takes the pending SDL events; false when the window was closed. While the bot plays, the
  /// mouse, keys and fingers are not handed to the game.
  bool PumpEvents(Engine::World& world, bool feedInput = true) {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) open = false;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        _input.ReleaseAll(world.InputState());
      if (event.type == SDL_CONTROLLERDEVICEADDED) SDL_GameControllerOpen(event.cdevice.which);
#ifdef QUILLON_DEV_BUILD
      if (_console && _console->HandleEvent(event)) continue;  // the open console has the keyboard
#endif
      if (feedInput) _input.Handle(event, world.InputState());
    }
    world.InputState().SetTouchSupported(world.InputState().TouchSupported() || SDL_GetNumTouchDevices() > 0);
    return open;
  }

  /// Whether the world keeps the headless screen (a recorded or replayed session).
  bool PhoneScreen() const {
    return !_options.record.empty() || !_options.replay.empty();
  }

  /// A player at the window: the engine's frames at the display's pace, the mouse as the finger.
  int RunPlayer(bool screenshot) {
    Engine::WorldOptions worldOptions;
    worldOptions.seed = _options.seed;
    worldOptions.preferences = OpenPreferences(_options);
    worldOptions.wallClock = WallClockOf(_options);
    worldOptions.headless = false;
    std::unique_ptr<Content::Replay::ReplayRecorder> recorder;
    if (!_options.record.empty()) {
      if (!_options.startScene.empty() && _options.startScene != kBootSceneName) {
        Engine::Log::Error("Desktop: --record records a session from the boot scene (got --scene {})",
                           _options.startScene);
        return 2;
      }
      recorder = std::make_unique<Content::Replay::ReplayRecorder>(
          _options.seed, Content::Replay::SnapshotOf(*worldOptions.preferences));
      worldOptions.wallClock = recorder->Clock();
    }
    Engine::World world(worldOptions);
    // The recording lets go of the world before the world ends, whichever way this returns.
    struct Detacher {
      Content::Replay::ReplayRecorder* recorder;
      ~Detacher() {
        if (recorder != nullptr) recorder->Detach();
      }
    } detacher{recorder.get()};
    if (recorder) {
      // As the bot's run and the replay do: the pointer events first, then the recording.
      Engine::PointerEvents::Of(world);
      recorder->Attach(world);
    }
    int code = Prepare(world, screenshot);
    if (code != 0) return code;
    StoreConsentIfAccepted(_options);
    Content::Scenes::RegisterGameScenes();
    std::string scene = ResolveStartScene(_options);
    if (!Engine::SceneRegistry::Contains(scene)) {
      std::string known;
      for (const std::string& name : Engine::SceneRegistry::Names())
        known += (known.empty() ? "" : ", ") + name;
      Engine::Log::Error("Desktop: no scene named \"{}\" is registered (known: {})", scene, known);
      return 2;
    }
    bool demo = scene == kDemoSceneName;
    SDL_SetWindowTitle(_window.window, demo ? "Quillon (demo scene)" : "Quillon");
    world.SceneManagement().StartUp(scene);
    // Saving a tuning file reloads it while the window runs (not while a screenshot is taken, nor
    // while a session is recorded: its replay would not see the new values).
    std::unique_ptr<Content::Reload::LiveReload> reload;
    if (!screenshot && !recorder) reload = std::make_unique<Content::Reload::LiveReload>(world);

    float delta = kFixedStep;
    _last = StatsClock::now();
    bool popupShown = _options.showPopup.empty();
    while (true) {
      _frameStart = StatsClock::now();
      if (!PumpEvents(world)) break;
      if (!screenshot) FollowWindowSize(world);
      _input.BeginFrame(world.InputState());
      _stepStart = StatsClock::now();
      if (recorder) recorder->BeforeStep(delta);
      world.Step(delta);
      if (recorder) recorder->AfterStep();
      if (reload) reload->AfterFrame();
      if (!popupShown) popupShown = ShowPopupOverStart(_options.showPopup);
      if (Engine::Application::IsQuitRequested()) break;
      if (!Present(world, screenshot)) break;
      delta = screenshot ? kFixedStep : static_cast<float>(Seconds(_last - _frameStart));
    }
    code = Finish(screenshot);
    if (recorder) code = WriteRecording(*recorder, code);
    world.Shutdown();
    return code;
  }

  /// Writes the recording of --record; `code`, or 2 when the file cannot be written.
  int WriteRecording(Content::Replay::ReplayRecorder& recorder, int code) {
    try {
      recorder.Finish(_options.record);
      Engine::Log::Message("Desktop: recorded the session into {}", _options.record);
      return code;
    } catch (const std::exception& e) {
      Engine::Log::Error("Desktop: {}", e.what());
      return 2;
    }
  }

  /// Plays the replay of --replay back in the window at its recorded pace and checks it as the
  /// headless replay does: 0 it agrees, 1 it diverges, 2 the file is broken or of another version.
  int RunReplay(bool screenshot) {
    Content::Replay::ReplayFile file;
    try {
      file = Content::Replay::ReadReplay(_options.replay, Engine::Application::Version());
    } catch (const std::exception& e) {
      Engine::Log::Error("Desktop: {}", e.what());
      return 2;
    }
    Content::Replay::ReplayOptions replay;
    int prepared = 0;
    replay.attach = [&](Engine::World& world) {
      prepared = Prepare(world, screenshot);
      SDL_SetWindowTitle(_window.window, "Quillon (replay)");
      _last = StatsClock::now();
      _frameStart = _stepStart = _last;
    };
    replay.afterFrame = [&](Engine::World& world) {
      if (prepared != 0 || !Present(world, screenshot)) return false;
      // The recorded pace: a frame lasts at least its recorded step.
      const float step = world.Clocks().UnscaledDeltaTime();
      const auto due =
          _frameStart + std::chrono::duration_cast<StatsClock::duration>(std::chrono::duration<double>(step));
      if (!screenshot && StatsClock::now() < due) std::this_thread::sleep_until(due);
      _frameStart = StatsClock::now();
      if (!PumpEvents(world, false)) return false;
      if (!screenshot) FollowWindowSize(world);
      _stepStart = StatsClock::now();
      return true;
    };
    const int code = Content::Replay::PlayReplay(file, std::cout, replay);
    std::cout.flush();
    if (prepared != 0) return prepared;
    const int finished = Finish(screenshot);
    return finished != 0 ? finished : code == Content::Replay::kReplayStopped ? 0 : code;
  }

  /// Opens the popup named `name` over the start popup once that is shown (--show-popup); true once
  /// it is asked for.
  static bool ShowPopupOverStart(const std::string& name) {
    auto start = Main::UI::Popups::StartGamePopup::Instance();
    auto screen = Core::UI::Screens::GameScreen::Instance();
    if (!start || start->IsClosed() || !screen) return false;
    screen->OpenPopup<Main::UI::Popups::Popup>(name, nullptr, nullptr, true);
    return true;
  }

  /// The built-in bot plays the game on its real loop (as the headless autoplay does) while the
  /// window shows it; closing the window ends the run.
  int RunAutoplay(bool screenshot) {
    Content::LoopAutoplay::GameRunOptions run = GameRunOptionsOf(_options);
    int prepared = 0;
    run.attach = [&](Engine::World& world) {
      prepared = Prepare(world, screenshot);
      SDL_SetWindowTitle(_window.window, "Quillon (autoplay)");
      _last = StatsClock::now();
      _frameStart = _stepStart = _last;
    };
    run.afterFrame = [&](Engine::World& world) {
      if (prepared != 0 || !Present(world, screenshot)) return false;
      _frameStart = StatsClock::now();
      if (!PumpEvents(world, false)) return false;
      if (!screenshot) FollowWindowSize(world);
      _stepStart = StatsClock::now();
      return true;
    };
    int code = 0;
    if (IsArenaAutoplay(_options)) {
      Content::Arena::ArenaRunOptions arena = ArenaRunOptionsOf(_options);
      arena.attach = run.attach;
      arena.afterFrame = run.afterFrame;
      code = Content::Arena::RunArena(arena);
      if (code == 4) code = Content::LoopAutoplay::kExitStopped;
    } else {
      std::unique_ptr<Content::Replay::ReplayRecorder> recorder;
      if (!_options.record.empty()) {
        recorder = std::make_unique<Content::Replay::ReplayRecorder>(
            _options.seed, Content::Replay::SnapshotOf(*run.preferences));
        RecordInto(*recorder, run);
      }
      code = Content::LoopAutoplay::RunGame(run);
      if (recorder) code = WriteRecording(*recorder, code);
    }
    if (prepared != 0) return prepared;
    const int finished = Finish(screenshot);
    return finished != 0 ? finished : code == Content::LoopAutoplay::kExitStopped ? 0 : code;
  }

  /// Services, window size and the screenshot's target for a new world; 0 when ready.
  int Prepare(Engine::World& world, bool screenshot) {
    AttachServices(world);
    if (_options.capture) Content::Capture::AddCaptureTools(world);
    FollowWindowSize(world);
    // A recorded or replayed session draws the headless screen off screen and shows it scaled.
    if (PhoneScreen())
      _target.Create(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
    else if (screenshot)
      _target.Create(_drawn.drawableWidth, _drawn.drawableHeight);
    _frameLimit = screenshot ? (_options.framesGiven ? _options.frames : kDefaultScreenshotFrames)
                             : (_options.framesGiven ? _options.frames : -1);
    _frames = 0;
    _periodStart = StatsClock::now();
    return 0;
  }

  /// Draws the frame just stepped, shows it, keeps the pace and the statistics; false once the
  /// frame limit is reached.
  bool Present(Engine::World& world, bool screenshot) {
    auto renderStart = StatsClock::now();
    const ViewSize& view = _drawn;
    const bool offscreen = screenshot || PhoneScreen();
    int width = offscreen ? _target.width : view.drawableWidth;
    int height = offscreen ? _target.height : view.drawableHeight;
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? _target.framebuffer : 0);
    _scene->Render(world, width, height);
    _ui->Render(world, width, height);
#ifdef QUILLON_DEV_BUILD
    if (_console) {
      _console->AfterFrame();
      _console->Render();
    }
#endif
    _texts->EndFrame();
    if (_options.stats) glFinish();  // so the renderer's own time is not billed to the swap
    auto swapStart = StatsClock::now();
    if (!screenshot && PhoneScreen()) ShowScaled();
    if (!screenshot) SDL_GL_SwapWindow(_window.window);
    auto swapEnd = StatsClock::now();

    int fps = world.Clocks().TargetFrameRate();
    if (!screenshot && fps > 0) {
      auto due = _frameStart +
                 std::chrono::duration_cast<StatsClock::duration>(std::chrono::duration<double>(1.0 / fps));
      if (StatsClock::now() < due) std::this_thread::sleep_until(due);
    }
    auto frameEnd = StatsClock::now();
    _stats.AddFrame(Seconds(renderStart - _stepStart), Seconds(swapStart - renderStart),
                    Seconds(swapEnd - swapStart), Seconds(frameEnd - _frameStart));
    _last = frameEnd;
    if (_options.stats && _frameLimit < 0 && frameEnd - _periodStart >= std::chrono::seconds(1)) {
      PrintStats();
      _periodStart = frameEnd;
    }
    const bool more = _frameLimit < 0 || ++_frames < _frameLimit;
    if (!more && _options.layout) {
      // The interface as the last frame showed it, for the layout checks.
      std::string text = Content::Level::InterfaceLayoutText(world);
      for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        fmt::print("layout {}\n", text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
      }
      std::fflush(stdout);
    }
    return more;
  }

  /// Copies the off-screen target into the whole window, scaled (stretched where the window is not
  /// of the phone's shape, so that the pointer lands where the picture shows it).
  void ShowScaled() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _target.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, _target.width, _target.height, 0, 0, _drawn.drawableWidth, _drawn.drawableHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  /// The closing statistics and the screenshot; the exit code.
  int Finish(bool screenshot) {
    if (_options.stats && (_frameLimit >= 0 || _stats.Period().frames > 0)) PrintStats();
    if (!CheckGl("the frame loop") && screenshot) return 1;
    if (screenshot) {
      WritePngFile(_target.Read(), _options.screenshot);
      Engine::Log::Message("Desktop: wrote {} ({} x {})", _options.screenshot, _target.width, _target.height);
    }
    return 0;
  }

  void PrintStats() {
    fmt::print("{}\n", _stats.Line(_rendererName,
                                   fmt::format("{} shapes, {} UI draws, {} text textures",
                                               _scene->ShapesDrawn(), _ui->CommandsDrawn(), _texts->Size())));
    std::fflush(stdout);
    _stats.Reset();
  }

  const RunOptions& _options;
  SdlSession _sdl;
  GlWindow _window;
  std::unique_ptr<FontLibrary> _fonts;
  std::unique_ptr<TextTextures> _texts;
  std::unique_ptr<SpriteTextures> _sprites;
  std::unique_ptr<SceneRenderer> _scene;
  std::unique_ptr<UiRenderer> _ui;
#ifdef QUILLON_DEV_BUILD
  std::unique_ptr<ConsoleOverlay> _console;
#endif
  std::unique_ptr<AudioDevice> _audio;
  std::jthread _effectsAhead;  // makes the effects' samples ahead of their first play
  InputFeed _input;
  /// The window's size as drawn (the input's view differs from it for a recorded session).
  ViewSize _drawn;
  FrameStats _stats;
  std::string _rendererName;
  bool _sized = false;
  OffscreenTarget _target;
  int _frameLimit = -1;
  int _frames = 0;
  StatsClock::time_point _periodStart, _frameStart, _stepStart, _last;
};

}  // namespace

int RunDesktop(const RunOptions& options) {
  // What fails while the window is set up (no font, a shader the driver refuses, an incomplete
  // framebuffer, a screenshot that cannot be written) ends the run with its message, not an abort.
  try {
    DesktopRun run(options);
    return run.Run();
  } catch (const std::exception& e) {
    Engine::Log::Error("Desktop: {}", e.what());
    return 1;
  }
}

}  // namespace App

// The module's entry point (App::kDesktopEntryName), which the program looks up by this name.
extern "C" __attribute__((visibility("default"))) int QuillonRunDesktop(const App::RunOptions& options) {
  return App::RunDesktop(options);
}
