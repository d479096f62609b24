/*
 * Renders text into single-channel textures on first request and deletes those that go unused. Get
 * stamps an entry with the current frame number; EndFrame advances that number, so it has to run
 * once per frame, and now and then sweeps out old entries.
 */
#include "app/desktop/text_textures.h"

namespace App {

TextTextures::~TextTextures() {
  for (auto& [key, entry] : _entries)
    if (entry.image.texture != 0) glDeleteTextures(1, &entry.image.texture);
}

TextImage TextTextures::Get(const TextKey& key) {
  auto it = _entries.find(key);
  if (it == _entries.end()) {
    CoverageBitmap bitmap = _fonts.Render(key.text, key.pixelSize, key.bold, key.wrapWidth, key.align);
    Entry entry;
    // Text without pixels keeps texture 0 and is cached as well, so it is not rendered again on
    // each request.
    if (bitmap.width > 0 && bitmap.height > 0) {
      entry.image.width = bitmap.width;
      entry.image.height = bitmap.height;
      glGenTextures(1, &entry.image.texture);
      glBindTexture(GL_TEXTURE_2D, entry.image.texture);
      // Rows are one byte per pixel and tightly packed; the default alignment of 4 would skew
      // widths such as 13.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, bitmap.width, bitmap.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                   bitmap.alpha.data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    it = _entries.emplace(key, entry).first;
  }
  it->second.lastUsed = _frame;
  return it->second.image;
}

void TextTextures::EndFrame(int keepFrames) {
  ++_frame;
  // Sweeps on every 30th frame only. With 180 frames to keep, an entry last used in frame 0
  // survives the sweep at 180 and goes at 210.
  if (_frame % 30 != 0) return;
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (_frame - it->second.lastUsed > keepFrames) {
      if (it->second.image.texture != 0) glDeleteTextures(1, &it->second.image.texture);
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace App
