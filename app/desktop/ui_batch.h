#pragma once
// UiBatch: the user interface as triangles in screen pixels, built from UIDisplay::DrawOrder() on the
// CPU each frame, and the text measure the layout asks.
//
// Where a graphic lands: on an overlay canvas world units are pixels; on a ScreenSpaceCamera canvas
// its rectangle maps onto the screen; on a WorldSpace canvas the main camera projects it (a corner
// behind the camera hides the graphic). Images are their colour over DrawRect(), Filled ones the
// triangle fan of FillPolygon(); an image whose sprite has a texture draws the texture times its
// colour instead: stretched over DrawRect(), or, when Sliced, as nine parts whose corners keep the
// sprite's size (its border is its shorter side's half less 4 pixels, at most half the rectangle); texts are
// textured quads aligned in their rectangle, rendered at the pixel size the canvas scale gives them. Colours
// are DrawColor() (tint and canvas groups included); what is fully transparent is left out. Every RectMask at
// or above a graphic clips it to the screen box around the mask's rectangle (a scissor); graphics clipped
// away are left out.

#include <cstdint>
#include <functional>
#include <vector>

#include "app/desktop/text_textures.h"
#include "app/desktop/world_geometry.h"
#include "platform/math/math.h"

namespace Engine {
class World;
}

namespace App {

class FontLibrary;

/// A pixel box from the bottom-left corner.
struct PixelBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

/// A run of triangles drawn with one texture (0: plain colour) and one clip box.
struct UiCommand {
  GLuint texture = 0;
  int mode = 0;   // 0: plain colour, 1: the texture's red channel is the alpha (text), 3: colour × texture
  int first = 0;  // first vertex
  int count = 0;  // vertices
  bool clipped = false;
  PixelBox clip;
};

struct UiBatch {
  std::vector<ColorVertex> vertices;  // positions in screen pixels (z = 0)
  std::vector<UiCommand> commands;
  void Clear() {
    vertices.clear();
    commands.clear();
  }
};

using TextLookup = std::function<TextImage(const TextKey&)>;
/// The texture of a sprite by name (texture 0: none).
using SpriteLookup = std::function<TextImage(const std::string&)>;

/// Fills `out` (cleared first) with the world's user interface on a screen of `screen` pixels.
void BuildUiBatch(Engine::World& world, Engine::Vector2 screen, const TextLookup& texts, UiBatch& out,
                  const SpriteLookup* sprites = nullptr);

/// Makes the world's UI layout measure text with `fonts` (sizes in canvas units). `fonts` must
/// outlive the world, or the measurer must be replaced first.
void InstallTextMeasurer(Engine::World& world, FontLibrary& fonts);

/// Whether a text of font name `font` draws in the bold face ("Bold" anywhere in the name).
bool IsBoldFont(std::string_view font);

}  // namespace App
