#pragma once
// UiRenderer: draws the UiBatch of the world's user interface over the frame, in draw order, with
// alpha blending and each run's clip box as a scissor.

#include <memory>

#include "app/desktop/gl_util.h"
#include "app/desktop/sprite_textures.h"
#include "app/desktop/ui_batch.h"

namespace Engine {
class World;
}

namespace App {

class UiRenderer {
 public:
  /// Needs a current OpenGL 3.3 context. `texts` and `sprites` must outlive the renderer.
  UiRenderer(TextTextures& texts, SpriteTextures& sprites);

  /// Draws the user interface of `world` over the bound framebuffer of `width` × `height` pixels.
  void Render(Engine::World& world, int width, int height);
  /// Graphics' draw calls in the last Render.
  int CommandsDrawn() const { return _commands; }

 private:
  /// The program's uniform locations.
  struct Uniforms {
    GLint viewProjection = -1;
    GLint fogMode = -1;
    GLint texture = -1;
    GLint mode = -1;
  };

  TextTextures& _texts;
  std::unique_ptr<GlProgram> _program;
  Uniforms _uniforms;
  std::unique_ptr<StreamBuffer> _stream;
  UiBatch _batch;
  TextLookup _lookup;
  SpriteTextures& _sprites;
  SpriteLookup _spriteLookup;
  int _commands = 0;
};

}  // namespace App
