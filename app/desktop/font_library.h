#pragma once
// FontLibrary: the desktop's fonts (DejaVu Sans, regular and bold) through SDL2_ttf, text measuring
// and line breaking, and text rendered to coverage bitmaps.
//
// Text is laid out in lines: the string's own line breaks, and with a wrap width greedy breaks at
// spaces (a word longer than the width stands on a line of its own). A block's width is its widest
// line; its height is the line count times the font's line spacing.

#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace App {

/// Breaks `text` into lines: at '\n', and at spaces so that no line is wider than `wrapWidth`
/// (0: no wrapping) by `width`'s measure, unless it is one word.
std::vector<std::string> BreakLines(std::string_view text, int wrapWidth,
                                    const std::function<int(std::string_view)>& width);

/// A block of text rendered white: one coverage (alpha) byte per pixel, rows from the top.
struct CoverageBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;
};

/// How lines sit within their block: 0 left, 1 centred, 2 right.
using LineAlign = int;

class FontLibrary {
 public:
  /// Finds the regular and bold fonts (see FontSearchPaths) and starts SDL2_ttf. Throws
  /// std::runtime_error naming every place it looked when no regular font is found; without a bold
  /// face, bold text uses the regular one.
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// Where fonts are looked for, first match wins: $QUILLON_FONT_DIR, then the usual DejaVu folders.
  static std::vector<std::filesystem::path> FontSearchPaths(bool bold);

  const std::filesystem::path& RegularPath() const { return _regularPath; }
  const std::filesystem::path& BoldPath() const { return _boldPath; }

  /// The font at `pixelSize` (clamped to 1–512), opened on first use.
  TTF_Font* Font(int pixelSize, bool bold);
  /// Width and height in pixels of `text` laid out at `pixelSize` (see the top of this file).
  std::pair<int, int> Measure(std::string_view text, int pixelSize, bool bold, int wrapWidth);
  /// `text` laid out and rendered; an empty bitmap for an empty or blank string.
  CoverageBitmap Render(std::string_view text, int pixelSize, bool bold, int wrapWidth, LineAlign align);

 private:
  std::vector<std::string> Lines(TTF_Font* font, std::string_view text, int wrapWidth);

  std::filesystem::path _regularPath;
  std::filesystem::path _boldPath;
  std::map<std::pair<int, bool>, TTF_Font*> _fonts;
};

}  // namespace App
