/*
 * Locates the DejaVu font files, opens them per size on demand and turns strings into measured or
 * rendered blocks of text. Measure and Render both take a font from Font and split the text
 * through Lines, which gives BreakLines a width measure based on SDL2_ttf, so both break the same
 * text at the same places. Opened fonts stay in one cache until the destructor closes them, so
 * callers must neither close a pointer from Font nor keep it longer than the library.
 */
#include "app/desktop/font_library.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace App {

namespace {

constexpr const char* kFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",   "/usr/share/fonts/dejavu",
    "/usr/share/fonts/truetype",        "/usr/local/share/fonts", "/usr/share/fonts/dejavu-sans-fonts"};

std::filesystem::path FirstExisting(const std::vector<std::filesystem::path>& candidates) {
  for (const auto& path : candidates) {
    // With an error_code, a missing or unreadable path counts as no match instead of throwing, and
    // the search goes on.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

}  // namespace

// Greedy: with one unit per character and wrapWidth 7, "aa bbb cccc" gives "aa bbb" (6), because
// adding the next word makes 11, and then "cccc". Empty text still gives one empty line, and a
// trailing '\n' adds one.
std::vector<std::string> BreakLines(std::string_view text, int wrapWidth,
                                    const std::function<int(std::string_view)>& width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string_view paragraph =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Drops the '\r' of a "\r\n" ending so that it is neither measured nor drawn.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    if (wrapWidth <= 0 || width(paragraph) <= wrapWidth) {
      lines.emplace_back(paragraph);
    } else {
      std::string line;
      std::size_t at = 0;
      while (at < paragraph.size()) {
        std::size_t space = paragraph.find(' ', at);
        std::string_view word =
            paragraph.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // A word that starts a line is accepted at any width; without the empty test an overlong
        // word would get an empty line before it.
        if (!line.empty() && width(candidate) > wrapWidth) {
          lines.push_back(std::move(line));
          line = std::string(word);
        } else {
          line = std::move(candidate);
        }
        if (space == std::string_view::npos) break;
        at = space + 1;
      }
      lines.push_back(std::move(line));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

std::vector<std::filesystem::path> FontLibrary::FontSearchPaths(bool bold) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::vector<std::filesystem::path> paths;
  // An empty variable counts as unset; otherwise the bare file name would be looked up in the
  // current directory.
  if (const char* dir = std::getenv("QUILLON_FONT_DIR"); dir != nullptr && *dir != '\0')
    paths.push_back(std::filesystem::path(dir) / file);
  for (const char* folder : kFontFolders) paths.push_back(std::filesystem::path(folder) / file);
  return paths;
}

FontLibrary::FontLibrary() {
  // Paths are settled before TTF_Init because the destructor does not run when a constructor
  // throws, so a missing font leaves no start to undo.
  _regularPath = FirstExisting(FontSearchPaths(false));
  if (_regularPath.empty()) {
    std::string looked;
    for (const auto& p : FontSearchPaths(false)) looked += "\n  " + p.string();
    throw std::runtime_error(
        "FontLibrary.FontLibrary: no font found, install fonts-dejavu-core or set QUILLON_FONT_DIR (looked "
        "for:" +
        looked + ")");
  }
  _boldPath = FirstExisting(FontSearchPaths(true));
  if (_boldPath.empty()) _boldPath = _regularPath;
  if (TTF_Init() != 0)  // counted: every library quits its own start
    throw std::runtime_error(std::string("FontLibrary.FontLibrary: cannot start SDL2_ttf (got ") +
                             TTF_GetError() + ")");
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed while SDL2_ttf is still running, hence before TTF_Quit.
  for (auto& [key, font] : _fonts) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* FontLibrary::Font(int pixelSize, bool bold) {
  // Clamping before the key is built makes sizes 0 and 1 share one cache entry.
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_pair(pixelSize, bold);
  if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
  const auto& path = bold ? _boldPath : _regularPath;
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (font == nullptr)
    throw std::runtime_error("FontLibrary.Font: cannot open the font (got " + path.string() + ": " +
                             TTF_GetError() + ")");
  _fonts.emplace(key, font);
  return font;
}

std::vector<std::string> FontLibrary::Lines(TTF_Font* font, std::string_view text, int wrapWidth) {
  return BreakLines(text, wrapWidth, [font](std::string_view s) {
    int w = 0, h = 0;
    // The view may not end in a null character, which TTF_SizeUTF8 needs, so it is copied.
    std::string line(s);
    if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
    return w;
  });
}

std::pair<int, int> FontLibrary::Measure(std::string_view text, int pixelSize, bool bold, int wrapWidth) {
  TTF_Font* font = Font(pixelSize, bold);
  int widest = 0;
  std::vector<std::string> lines = Lines(font, text, wrapWidth);
  for (const std::string& line : lines) {
    int w = 0, h = 0;
    if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
    widest = std::max(widest, w);
  }
  // Empty lines count towards the height: "a\n\nb" with a line skip of 20 is 60 high.
  return {widest, static_cast<int>(lines.size()) * TTF_FontLineSkip(font)};
}

CoverageBitmap FontLibrary::Render(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                                   LineAlign align) {
  TTF_Font* font = Font(pixelSize, bold);
  std::vector<std::string> lines = Lines(font, text, wrapWidth);
  const int skip = TTF_FontLineSkip(font);
  // One slot per line; a null slot is a line with nothing to draw, which still keeps its place in
  // the block.
  std::vector<SDL_Surface*> rendered(lines.size(), nullptr);
  int widest = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find_first_not_of(' ') == std::string::npos) continue;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
    if (s == nullptr) continue;
    // This format puts alpha in the top eight bits of each 32-bit pixel, which the shift by 24
    // below relies on.
    rendered[i] = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (rendered[i] != nullptr) widest = std::max(widest, rendered[i]->w);
  }
  CoverageBitmap bitmap;
  if (widest > 0) {
    bitmap.width = widest;
    bitmap.height = static_cast<int>(lines.size()) * skip;
    bitmap.alpha.assign(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height), 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SDL_Surface* s = rendered[i];
      if (s == nullptr) continue;
      // For a widest line of 100, a line of 60 starts at 20 when centred and at 40 when
      // right-aligned.
      int x0 = align == 1 ? (widest - s->w) / 2 : align == 2 ? widest - s->w : 0;
      int y0 = static_cast<int>(i) * skip;
      SDL_LockSurface(s);
      // A surface can be taller than the line skip, so the second bound keeps the last line inside
      // the bitmap.
      for (int y = 0; y < s->h && y0 + y < bitmap.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                 y * s->pitch);
        std::uint8_t* out =
            &bitmap.alpha[static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(widest) +
                          static_cast<std::size_t>(x0)];
        for (int x = 0; x < s->w; ++x) out[x] = static_cast<std::uint8_t>(row[x] >> 24);
      }
      SDL_UnlockSurface(s);
    }
  }
  for (SDL_Surface* s : rendered)
    if (s != nullptr) SDL_FreeSurface(s);
  return bitmap;
}

}  // namespace App
