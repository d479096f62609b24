#pragma once
// SpriteTextures: the interface's sprites as OpenGL textures. A sprite named N is the PNG file
// Sprites/N.png under the resource root, read through SDL2_image on its first use and kept; a name
// without a file (or with a file that cannot be read, logged once) draws as a plain colour.

#include <string>
#include <unordered_map>

#include "app/desktop/text_textures.h"

namespace App {

class SpriteTextures {
 public:
  SpriteTextures() = default;
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;
  ~SpriteTextures();

  /// The texture of sprite `name` (texture 0 when there is none). Needs a current OpenGL context.
  TextImage Get(const std::string& name);

 private:
  std::unordered_map<std::string, TextImage> _sprites;
};

}  // namespace App
