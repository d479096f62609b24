#pragma once
// TextTextures: rendered text kept as OpenGL textures, one per distinct (text, pixel size, face,
// wrap width, line alignment). Text is rendered white as coverage and tinted when drawn, so a colour
// change or a fade reuses the same texture. Textures unused for a while are released, so the cache
// stays as large as what the last seconds showed.

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "app/desktop/font_library.h"

namespace App {

struct TextKey {
  std::string text;
  int pixelSize = 16;
  bool bold = false;
  int wrapWidth = 0;  // pixels; 0: no wrapping
  LineAlign align = 0;

  friend bool operator<(const TextKey& a, const TextKey& b) {
    return std::tie(a.pixelSize, a.bold, a.wrapWidth, a.align, a.text) <
           std::tie(b.pixelSize, b.bold, b.wrapWidth, b.align, b.text);
  }
};

/// A texture of rendered text (0 when the text shows nothing) and its size in pixels.
struct TextImage {
  GLuint texture = 0;
  int width = 0;
  int height = 0;
};

class TextTextures {
 public:
  explicit TextTextures(FontLibrary& fonts) : _fonts(fonts) {}
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  /// The texture of `key`, rendered on first use.
  TextImage Get(const TextKey& key);
  /// Ends a frame: releases textures not used in the last `keepFrames` frames.
  void EndFrame(int keepFrames = 180);
  std::size_t Size() const { return _entries.size(); }

 private:
  struct Entry {
    TextImage image;
    std::int64_t lastUsed = 0;
  };
  FontLibrary& _fonts;
  std::map<TextKey, Entry> _entries;
  std::int64_t _frame = 0;
};

}  // namespace App
