/*
 * Loads PNG sprites into OpenGL textures on demand and remembers the outcome by name, failures
 * included. Get looks in the map first, so the disk is read once per name, and a file added after
 * a failed lookup stays unseen for the life of the object. The destructor deletes the textures and
 * so needs the OpenGL context still current.
 */
#include "app/desktop/sprite_textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace App {

SpriteTextures::~SpriteTextures() {
  for (auto& [name, image] : _sprites)
    if (image.texture != 0) glDeleteTextures(1, &image.texture);
}

TextImage SpriteTextures::Get(const std::string& name) {
  if (auto it = _sprites.find(name); it != _sprites.end()) return it->second;
  TextImage image;
  // A name that fails this check never becomes a path; it is stored below as an empty image.
  if (Engine::Resources::IsSafeName(name)) {
    const std::filesystem::path path = Engine::Resources::Root() / "Sprites" / (name + ".png");
    // With an error code the file test returns false instead of throwing, so a missing sprite
    // stays silent.
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
      SDL_Surface* loaded = IMG_Load(path.string().c_str());
      // RGBA32 means the bytes R, G, B, A in memory on either byte order, which is what GL_RGBA
      // with GL_UNSIGNED_BYTE reads.
      SDL_Surface* rgba =
          loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
      if (rgba == nullptr) {
        Engine::Log::Error("SpriteTextures.Get: cannot read the sprite (got {}: {})", path.string(),
                           IMG_GetError());
      } else {
        image.width = rgba->w;
        image.height = rgba->h;
        glGenTextures(1, &image.texture);
        glBindTexture(GL_TEXTURE_2D, image.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // SDL may pad rows, so the row length comes from the pitch: 416 bytes are 104 pixels, even
        // if the image is 101 wide.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba->pixels);
        // This state outlives the call, and the text upload relies on the default of 0.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      }
      // SDL_FreeSurface ignores null, so the failed paths come through here too.
      SDL_FreeSurface(rgba);
      SDL_FreeSurface(loaded);
    }
  }
  _sprites.emplace(name, image);
  return image;
}

}  // namespace App
