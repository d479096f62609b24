/*
 * Draws the developer console over the game with Dear ImGui and decides which SDL events the game
 * still gets to see. An event goes through HandleEvent first; after the game's step AfterFrame
 * advances the script, and Render then draws the window if the console is open. The lines, the
 * history and the open state belong to Engine::DeveloperConsole, which is fetched anew through
 * Current() and may be null. The overlay itself keeps the text being typed and a few one-shot
 * flags, which SetOpen and a submitted line raise and DrawWindow clears once it has acted on them.
 */
#include "app/desktop/console/console_overlay.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <imgui_stdlib.h>

#include <filesystem>

#include "platform/console/developer_console.h"

namespace App {

namespace {

constexpr float kFontSize = 15.0f;
/// The share of the screen's height the console covers, from the top.
constexpr float kHeightShare = 0.45f;

// The level goes before the kind: an error is red even as a command's output. Only plain messages
// are told apart by kind, with log lines in grey.
ImVec4 ColourOf(const Engine::ConsoleLine& line) {
  switch (line.level) {
    case Engine::LogLevel::Error:
      return {1.0f, 0.42f, 0.38f, 1.0f};
    case Engine::LogLevel::Warning:
      return {1.0f, 0.82f, 0.35f, 1.0f};
    case Engine::LogLevel::Message:
      break;
  }
  switch (line.kind) {
    case Engine::ConsoleLine::Kind::Input:
      return {0.55f, 0.85f, 1.0f, 1.0f};
    case Engine::ConsoleLine::Kind::Output:
      return {1.0f, 1.0f, 1.0f, 1.0f};
    case Engine::ConsoleLine::Kind::Log:
      break;
  }
  return {0.78f, 0.80f, 0.82f, 1.0f};
}

/// Tab and Up/Down of the input line.
int EditInput(ImGuiInputTextCallbackData* data) {
  auto* console = static_cast<Engine::DeveloperConsole*>(data->UserData);
  std::optional<std::string> replacement;
  if (data->EventFlag == ImGuiInputTextFlags_CallbackCompletion) {
    replacement = console->Complete(std::string_view(data->Buf, static_cast<std::size_t>(data->BufTextLen)));
  } else if (data->EventFlag == ImGuiInputTextFlags_CallbackHistory) {
    // ImGui raises the history event for Up and Down only, so any other key here is Down.
    replacement = data->EventKey == ImGuiKey_UpArrow ? console->HistoryPrevious() : console->HistoryNext();
  }
  // Without a replacement the line stays as typed. The edit goes through ImGui's own calls, which
  // keep its cursor and text length in step with the buffer.
  if (replacement) {
    data->DeleteChars(0, data->BufTextLen);
    data->InsertChars(0, replacement->c_str());
  }
  return 0;
}

// Compares the scancode, the key's physical place, so the toggle stays on the same key in every
// keyboard layout.
bool IsBackquote(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_GRAVE;
}

bool IsKeyboard(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT ||
         event.type == SDL_TEXTEDITING;
}

bool IsPointer(const SDL_Event& event) {
  return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
         event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL || event.type == SDL_FINGERDOWN ||
         event.type == SDL_FINGERUP || event.type == SDL_FINGERMOTION;
}

}  // namespace

ConsoleOverlay::ConsoleOverlay(SDL_Window* window, SDL_GLContext context, const RunOptions& options,
                               const std::string& fontFolder)
    : _window(window), _openAtStart(options.console), _script(options.consoleCommands, false) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing written beside the program
  const std::filesystem::path mono = std::filesystem::path(fontFolder) / "DejaVuSansMono.ttf";
  // ImGui asserts on a font file it cannot load, hence the check; with no font added it uses its
  // built-in one.
  if (std::filesystem::exists(mono)) io.Fonts->AddFontFromFileTTF(mono.c_str(), kFontSize);
  ImGui::StyleColorsDark();
  ImGui::GetStyle().WindowRounding = 0.0f;
  ImGui_ImplSDL2_InitForOpenGL(window, context);
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

ConsoleOverlay::~ConsoleOverlay() {
  // Takes down in the reverse order of the constructor; the renderer's part frees OpenGL objects,
  // so the window's context must still exist.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool ConsoleOverlay::IsOpen() const {
  const Engine::DeveloperConsole* console = Engine::DeveloperConsole::Current();
  return console != nullptr && console->IsOpen();
}

void ConsoleOverlay::SetOpen(bool open) {
  Engine::DeveloperConsole* console = Engine::DeveloperConsole::Current();
  if (console == nullptr) return;
  console->SetOpen(open);
  // Closing also clears both requests, so none is left over for the next opening.
  _focusInput = open;
  _scrollToBottom = open;
}

bool ConsoleOverlay::HandleEvent(const SDL_Event& event) {
  if (Engine::DeveloperConsole::Current() == nullptr) return false;
  // The backquote that toggles the console also arrives as text; that text is not typed.
  if (event.type == SDL_TEXTINPUT && _swallowBackquoteText && event.text.text[0] == '`') {
    _swallowBackquoteText = false;
    return true;
  }
  if (IsBackquote(event)) {
    // A held key sends repeated key-downs; only the first toggles, or the console would flicker.
    // The repeats are still kept from the game.
    if (event.key.repeat == 0) SetOpen(!IsOpen());
    _swallowBackquoteText = true;
    return true;
  }
  if (!IsOpen()) return false;
  if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
    SetOpen(false);
    return true;
  }
  // ImGui sees every event that gets this far, including those the game receives as well, such as
  // a click beside the console's window.
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (IsKeyboard(event)) return true;
  return IsPointer(event) && ImGui::GetIO().WantCaptureMouse;
}

void ConsoleOverlay::AfterFrame() {
  // Keeps waiting until the scene has a console, then opens it once.
  if (_openAtStart && Engine::DeveloperConsole::Current() != nullptr) {
    _openAtStart = false;
    SetOpen(true);
  }
  // Read before the script runs, since that step may use up the last pending line, which must
  // still scroll into view.
  const bool typed = _script.HasPending();
  _script.AfterFrame();
  if (typed) _scrollToBottom = true;
}

void ConsoleOverlay::Render() {
  if (!IsOpen()) return;
  // Both backends come before ImGui::NewFrame, which reads the display size and input they set.
  // The early return above skips the whole NewFrame and Render pair, never half of it.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  DrawWindow();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ConsoleOverlay::DrawWindow() {
  // Dereferenced unchecked: Render calls this only after IsOpen has found a console.
  Engine::DeveloperConsole& console = *Engine::DeveloperConsole::Current();
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos({0.0f, 0.0f});
  // A display 960 high gives a console 432 high.
  ImGui::SetNextWindowSize({display.x, display.y * kHeightShare});
  ImGui::SetNextWindowBgAlpha(0.86f);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
  ImGui::Begin("Developer console  (` to close)", nullptr, flags);

  const float inputHeight = ImGui::GetFrameHeightWithSpacing();
  // A negative height leaves that much free at the bottom, here one row for the input line.
  ImGui::BeginChild("ScrollBack", {0.0f, -inputHeight}, false, ImGuiWindowFlags_HorizontalScrollbar);
  const auto& lines = console.Lines();
  // Only the lines in view are laid out.
  ImGuiListClipper clipper;
  clipper.Begin(static_cast<int>(lines.size()));
  while (clipper.Step()) {
    for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
      const Engine::ConsoleLine& line = lines[static_cast<std::size_t>(i)];
      ImGui::PushStyleColor(ImGuiCol_Text, ColourOf(line));
      // Takes the text as a range and not as a format, so a percent sign in a line is harmless.
      ImGui::TextUnformatted(line.text.data(), line.text.data() + line.text.size());
      ImGui::PopStyleColor();
    }
  }
  // Follows new lines only when asked to or when already at the bottom, so a reader who has
  // scrolled up stays there. It must come after the lines, as it scrolls to the current cursor
  // position.
  if (_scrollToBottom || ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
  _scrollToBottom = false;
  ImGui::EndChild();

  ImGui::SetNextItemWidth(-1.0f);
  const ImGuiInputTextFlags inputFlags = ImGuiInputTextFlags_EnterReturnsTrue |
                                         ImGuiInputTextFlags_CallbackCompletion |
                                         ImGuiInputTextFlags_CallbackHistory;
  if (ImGui::InputText("##input", &_input, inputFlags, &EditInput, &console)) {
    console.Submit(_input);
    _input.clear();
    // Enter takes the focus off the input line, so it is asked for again to type the next command.
    _focusInput = true;
    _scrollToBottom = true;
  }
  ImGui::SetItemDefaultFocus();
  if (_focusInput) {
    // -1 means the item just before, so no other widget may come between the input line and this
    // call.
    ImGui::SetKeyboardFocusHere(-1);
    _focusInput = false;
  }
  ImGui::End();
}

}  // namespace App
