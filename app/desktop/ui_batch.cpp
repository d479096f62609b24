/*
 * Turns the world's graphics into one vertex list and a list of draw commands over it.
 * BuildUiBatch walks the draw order and hands each graphic with its root canvas to a Builder,
 * which picks the canvas's mapping to the screen, works out the clip box and then adds the
 * triangles of an image, a sprite or a text. Emit closes each addition by growing the last command
 * or starting a new one. A graphic with a corner that has no place on the screen is left out
 * whole.
 */
#include "app/desktop/ui_batch.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/desktop/font_library.h"
#include "platform/camera/camera.h"
#include "platform/rendering/renderer_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_display.h"

namespace App {

namespace {

using Engine::Vector2;
using Engine::Vector3;

/// How the points of one root canvas reach the screen.
struct CanvasMapper {
  // Decides which fields Map reads: CameraPlane uses toRootLocal, rootRect and screen, Projected
  // uses viewProjection and pixelRect, and the other two use none.
  enum class Kind { Overlay, CameraPlane, Projected, Hidden } kind = Kind::Overlay;
  Engine::Matrix4 toRootLocal{1.0f};
  Engine::UIRect rootRect;
  Vector2 screen{1.0f};
  Engine::Matrix4 viewProjection{1.0f};
  Engine::Vector4 pixelRect{0.0f};

  // An empty result means the point has no place on the screen; callers then drop the graphic
  // rather than draw part of it.
  std::optional<Vector2> Map(Vector3 world) const {
    switch (kind) {
      case Kind::Overlay:
        return Vector2{world.x, world.y};
      case Kind::CameraPlane: {
        Engine::Vector4 local = toRootLocal * Engine::Vector4(world, 1.0f);
        if (rootRect.width <= 0.0f || rootRect.height <= 0.0f) return std::nullopt;
        // With a root rectangle from -400, 800 wide, on a screen of 1600 pixels, local x = 0 lands
        // at 400 / 800 * 1600 = 800.
        return Vector2{(local.x - rootRect.x) / rootRect.width * screen.x,
                       (local.y - rootRect.y) / rootRect.height * screen.y};
      }
      case Kind::Projected: {
        Engine::Vector4 clip = viewProjection * Engine::Vector4(world, 1.0f);
        // At or behind the camera w is zero or negative, and the division would blow up or mirror
        // the point.
        if (clip.w <= 1e-6f) return std::nullopt;
        Vector2 ndc{clip.x / clip.w, clip.y / clip.w};
        // Normalised -1..1 becomes 0..1 and then pixels: ndc.x = 0.5 in a rectangle at x = 100,
        // 800 wide, gives 100 + 0.75 * 800 = 700.
        return Vector2{pixelRect.x + (ndc.x * 0.5f + 0.5f) * pixelRect.z,
                       pixelRect.y + (ndc.y * 0.5f + 0.5f) * pixelRect.w};
      }
      case Kind::Hidden:
        return std::nullopt;
    }
    return std::nullopt;
  }
};

// Lives for a single BuildUiBatch call. It caches canvas mappings and the main camera without ever
// refreshing them, so keeping one across frames would draw with stale matrices.
class Builder {
 public:
  Builder(Engine::World& world, Vector2 screen, const TextLookup& texts, UiBatch& out,
          const SpriteLookup* sprites)
      : _world(world), _screen(screen), _texts(texts), _out(out), _sprites(sprites) {}

  // Rejects transparent, hidden and clipped-away graphics before asking for a texture, so that
  // unseen text is not rendered. Graphics that are neither Image nor Text add nothing.
  void Add(Engine::Graphic& graphic, Engine::Canvas& root) {
    Engine::Color color = graphic.DrawColor();
    if (color.a <= 0.0f) return;
    const CanvasMapper& mapper = MapperFor(root);
    if (mapper.kind == CanvasMapper::Kind::Hidden) return;
    PixelBox clip;
    bool clipped = false;
    if (!ClipOf(graphic, root, mapper, clip, clipped)) return;

    if (auto* image = dynamic_cast<Engine::Image*>(&graphic))
      AddImage(*image, mapper, color, clipped, clip);
    else if (auto* text = dynamic_cast<Engine::Text*>(&graphic))
      AddText(*text, mapper, color, clipped, clip);
  }

 private:
  // Returns a reference into _mappers, good only until a call for a new canvas grows the vector.
  // Add finishes with it before the next graphic comes.
  const CanvasMapper& MapperFor(Engine::Canvas& root) {
    for (auto& [canvas, mapper] : _mappers)
      if (canvas == &root) return mapper;
    CanvasMapper m;
    m.screen = _screen;
    if (root.IsOverlay()) {
      m.kind = CanvasMapper::Kind::Overlay;
    } else if (root.RenderMode() == Engine::CanvasRenderMode::ScreenSpaceCamera) {
      m.kind = CanvasMapper::Kind::CameraPlane;
      m.toRootLocal = root.transform().WorldToLocal();
      m.rootRect = root.rectTransform().LocalRect();
    } else if (Engine::Camera* camera = MainCamera()) {
      m.kind = CanvasMapper::Kind::Projected;
      m.viewProjection = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
      m.pixelRect = camera->PixelRect();
    } else {
      m.kind = CanvasMapper::Kind::Hidden;
    }
    _mappers.emplace_back(&root, m);
    return _mappers.back().second;
  }

  Engine::Camera* MainCamera() {
    // A flag of its own, since a null _main is also a valid answer that should not be looked up
    // again.
    if (!_mainLooked) {
      _main = Engine::Camera::Main(_world.System<Engine::RendererRegistry>().Lists().cameras);
      _mainLooked = true;
    }
    return _main;
  }

  /// The clip box of every mask at or above `graphic`; false when nothing of it can show.
  static bool ClipOf(const Engine::Graphic& graphic, const Engine::Canvas& root, const CanvasMapper& mapper,
                     PixelBox& clip, bool& clipped) {
    // Starts practically unbounded; each enabled mask narrows the box to the overlap.
    float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
    for (const Engine::Transform* t = &graphic.transform(); t != nullptr; t = t->Parent()) {
      for (Engine::RectMask* mask : t->gameObject().GetComponents<Engine::RectMask>()) {
        if (!mask->IsActiveAndEnabled()) continue;
        // Starts inside out so that the first corner sets all four sides. A rotated mask thus
        // clips to its upright bounding box.
        float mx0 = 1e9f, my0 = 1e9f, mx1 = -1e9f, my1 = -1e9f;
        for (Vector3 corner : Engine::RectTransform::Of(t->gameObject()).WorldCorners()) {
          auto p = mapper.Map(corner);
          if (!p) return false;
          mx0 = std::min(mx0, p->x), my0 = std::min(my0, p->y), mx1 = std::max(mx1, p->x),
          my1 = std::max(my1, p->y);
        }
        x0 = std::max(x0, mx0), y0 = std::max(y0, my0), x1 = std::min(x1, mx1), y1 = std::min(y1, my1);
        clipped = true;
      }
      // The test comes after the root's own masks are counted; objects above the root canvas do
      // not clip.
      if (&t->gameObject() == &root.gameObject()) break;
    }
    if (!clipped) return true;
    // Rounds outwards so that partly covered pixels stay: 10.2 to 20.7 becomes 10 to 21, a width
    // of 11.
    int ix0 = static_cast<int>(std::floor(x0)), iy0 = static_cast<int>(std::floor(y0));
    int ix1 = static_cast<int>(std::ceil(x1)), iy1 = static_cast<int>(std::ceil(y1));
    // Masks that do not overlap leave the right side left of the left one, which ends here as
    // well.
    if (ix1 <= ix0 || iy1 <= iy0) return false;
    clip = {ix0, iy0, ix1 - ix0, iy1 - iy0};
    return true;
  }

  // Covers the vertices from `firstVertex` to the end of the list with a command. Only the last
  // command may grow, because merging with an earlier one would change the draw order. Two plain
  // unclipped images in a row, 6 vertices each, become one command with a count of 12.
  void Emit(GLuint texture, int mode, bool clipped, const PixelBox& clip, std::size_t firstVertex) {
    int first = static_cast<int>(firstVertex);
    int count = static_cast<int>(_out.vertices.size() - firstVertex);
    // A sprite whose parts were all skipped leaves no vertices and needs no command.
    if (count == 0) return;
    if (!_out.commands.empty()) {
      UiCommand& last = _out.commands.back();
      if (last.texture == texture && last.mode == mode && last.clipped == clipped &&
          (!clipped || last.clip == clip) && last.first + last.count == first) {
        last.count += count;
        return;
      }
    }
    _out.commands.push_back({texture, mode, first, count, clipped, clip});
  }

  void AddImage(const Engine::Image& image, const CanvasMapper& mapper, Engine::Color color, bool clipped,
                const PixelBox& clip) {
    Engine::UIRect r = image.DrawRect();
    const Engine::Transform& t = image.transform();
    // Takes a point in 0..1 across DrawRect() through local and world space to screen pixels.
    auto toScreen = [&](Vector2 n) {
      return mapper.Map(t.TransformPoint({r.x + n.x * r.width, r.y + n.y * r.height, 0.0f}));
    };
    // Filled images stay plain colour, since AddSprite builds only rectangles. A sprite without a
    // texture falls through to the plain colour as well.
    if (_sprites != nullptr && !image.Sprite().empty() && image.Type() != Engine::ImageType::Filled) {
      TextImage sprite = (*_sprites)(image.Sprite());
      if (sprite.texture != 0) {
        AddSprite(image, sprite, mapper, color, clipped, clip);
        return;
      }
    }
    std::vector<Vector2>& points = _points;
    points.clear();
    if (image.Type() == Engine::ImageType::Filled) {
      for (Vector2 n : image.FillPolygon()) {
        auto p = toScreen(n);
        // Returning here needs no clean-up: vertices are written only after all points are mapped.
        if (!p) return;
        points.push_back(*p);
      }
    } else {
      for (Vector2 n : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        auto p = toScreen(n);
        if (!p) return;
        points.push_back(*p);
      }
    }
    if (points.size() < 3) return;
    std::size_t first = _out.vertices.size();
    Engine::Vector4 c = color.ToVector();
    // A fan around point 0: four points give the triangles 0 1 2 and 0 2 3. This fills the shape
    // correctly only if all of it can be seen from the first point.
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
      for (std::size_t k : {std::size_t{0}, i, i + 1})
        _out.vertices.push_back({{points[k], 0.0f}, c, {0.0f, 0.0f}});
    Emit(0, 0, clipped, clip, first);
  }

  /// The sprite's texture over the image's rectangle: one quad, or nine when Sliced.
  void AddSprite(const Engine::Image& image, const TextImage& sprite, const CanvasMapper& mapper,
                 Engine::Color color, bool clipped, const PixelBox& clip) {
    Engine::UIRect r = image.DrawRect();
    const Engine::Transform& t = image.transform();
    // Columns and rows of the parts, in local units and in texture coordinates (v = 0 at the top row).
    float xs[4] = {r.x, r.x, r.x + r.width, r.x + r.width},
          ys[4] = {r.y, r.y, r.y + r.height, r.y + r.height};
    float us[4] = {0.0f, 0.0f, 1.0f, 1.0f}, vs[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    int parts = 1;
    if (image.Type() == Engine::ImageType::Sliced) {
      // A 64 x 64 sprite gets a border of 28 pixels, or 28 / 64 = 0.4375 in texture coordinates. A
      // sprite of 8 pixels or less gets 0, and the middle part then covers everything.
      float border = std::max(0.0f, static_cast<float>(std::min(sprite.width, sprite.height)) * 0.5f - 4.0f);
      // The cap keeps opposite borders from crossing: in a rectangle 40 units high the 28 shrinks
      // to 20. The texture coordinates keep the full border, so corners are squeezed, not cut.
      float local = std::min({border, r.width * 0.5f, r.height * 0.5f});
      float bu = border / static_cast<float>(sprite.width), bv = border / static_cast<float>(sprite.height);
      xs[1] = r.x + local, xs[2] = r.x + r.width - local;
      ys[1] = r.y + local, ys[2] = r.y + r.height - local;
      us[1] = bu, us[2] = 1.0f - bu;
      vs[1] = 1.0f - bv, vs[2] = bv;
      parts = 3;
    }
    auto column = [&](int i) { return parts == 1 ? i * 3 : i; };  // one part: its corners are 0 and 3
    std::size_t first = _out.vertices.size();
    Engine::Vector4 c = color.ToVector();
    for (int row = 0; row < parts; ++row)
      for (int col = 0; col < parts; ++col) {
        int x0 = column(col), x1 = parts == 1 ? 3 : col + 1, y0 = column(row), y1 = parts == 1 ? 3 : row + 1;
        Vector2 corners[4] = {{xs[x0], ys[y0]}, {xs[x1], ys[y0]}, {xs[x1], ys[y1]}, {xs[x0], ys[y1]}};
        Vector2 uvs[4] = {{us[x0], vs[y0]}, {us[x1], vs[y0]}, {us[x1], vs[y1]}, {us[x0], vs[y1]}};
        // Parts without width or height are skipped, such as the middle row when the borders use
        // up the height.
        if (corners[1].x - corners[0].x <= 0.0f || corners[3].y - corners[0].y <= 0.0f) continue;
        Vector2 px[4];
        for (int i = 0; i < 4; ++i) {
          auto p = mapper.Map(t.TransformPoint({corners[i], 0.0f}));
          if (!p) {
            // Earlier parts may already be in the list; they are taken back, as no command would
            // cover them.
            _out.vertices.resize(first);
            return;
          }
          px[i] = *p;
        }
        for (int k : {0, 1, 2, 0, 2, 3}) _out.vertices.push_back({{px[k], 0.0f}, c, uvs[k]});
      }
    Emit(sprite.texture, 3, clipped, clip, first);
  }

  void AddText(const Engine::Text& text, const CanvasMapper& mapper, Engine::Color color, bool clipped,
               const PixelBox& clip) {
    if (text.GetText().empty()) return;
    const Engine::Transform& t = text.transform();
    Engine::UIRect r = text.rectTransform().LocalRect();
    // Measures the scale by mapping the rectangle's corner and a point one local unit above it. If
    // they land 1.5 pixels apart, a font size of 20 is rendered at 30 pixels.
    auto origin = mapper.Map(t.TransformPoint({r.x, r.y, 0.0f}));
    auto unitUp = mapper.Map(t.TransformPoint({r.x, r.y + 1.0f, 0.0f}));
    if (!origin || !unitUp) return;
    float ppu = glm::length(*unitUp - *origin);  // pixels per local unit
    // Written as a negation so that a NaN scale is refused too.
    if (!(ppu > 1e-4f)) return;

    TextKey key;
    key.text = text.GetText();
    // The limits keep the size at least 1 and stop a huge scale from asking for enormous textures.
    key.pixelSize =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(text.FontSize()) * ppu)), 1, 512);
    key.bold = IsBoldFont(text.Font());
    // The wrap width is in texture pixels, like the font size. Below one unit it becomes 0, which
    // means no wrapping.
    key.wrapWidth = text.Wrap() && r.width >= 1.0f ? static_cast<int>(std::floor(r.width * ppu)) : 0;
    // The alignment number is row * 3 + column, with rows from the top and columns from the left:
    // 5 is row 1, column 2, so middle right.
    auto alignment = static_cast<int>(text.Alignment());
    key.align = alignment % 3;
    TextImage image = _texts(key);
    if (image.texture == 0) return;

    // Back from pixels to local units, so that the transform places and turns the quad like other
    // graphics. The text may be larger than its rectangle and then sticks out.
    float bw = static_cast<float>(image.width) / ppu, bh = static_cast<float>(image.height) / ppu;
    int column = alignment % 3, row = alignment / 3;
    // Centred text 80 wide in a rectangle 200 wide starts 60 units in.
    float bx = column == 0 ? r.x : column == 1 ? r.x + (r.width - bw) * 0.5f : r.x + r.width - bw;
    float by = row == 0 ? r.y + r.height - bh : row == 1 ? r.y + (r.height - bh) * 0.5f : r.y;
    Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Vector2 local[4] = {{bx, by}, {bx + bw, by}, {bx + bw, by + bh}, {bx, by + bh}};
    Vector2 px[4];
    for (int i = 0; i < 4; ++i) {
      auto p = mapper.Map(t.TransformPoint({local[i], 0.0f}));
      if (!p) return;
      px[i] = *p;
    }
    // Whole pixels keep glyphs sharp where the text lies straight on the screen.
    if (std::abs(px[1].y - px[0].y) < 1e-3f && std::abs(px[3].x - px[0].x) < 1e-3f) {
      // One shift for all four corners keeps the size: a corner at x = 10.3 moves the quad by
      // -0.3.
      Vector2 snap = glm::round(px[0]) - px[0];
      for (Vector2& p : px) p += snap;
    }
    std::size_t first = _out.vertices.size();
    Engine::Vector4 c = color.ToVector();
    for (int k : {0, 1, 2, 0, 2, 3}) _out.vertices.push_back({{px[k], 0.0f}, c, uvs[k]});
    Emit(image.texture, 1, clipped, clip, first);
  }

  Engine::World& _world;
  Vector2 _screen;
  const TextLookup& _texts;
  UiBatch& _out;
  // May be null; images then draw as plain colour.
  const SpriteLookup* _sprites;
  std::vector<std::pair<const Engine::Canvas*, CanvasMapper>> _mappers;
  // Scratch space for AddImage, kept as a member so its memory is reused between images.
  std::vector<Vector2> _points;
  Engine::Camera* _main = nullptr;
  bool _mainLooked = false;
};

}  // namespace

bool IsBoldFont(std::string_view font) {
  // The search is case-sensitive, so "bold" in lower case does not count.
  return font.find("Bold") != std::string_view::npos;
}

void BuildUiBatch(Engine::World& world, Vector2 screen, const TextLookup& texts, UiBatch& out,
                  const SpriteLookup* sprites) {
  // Clearing keeps the vectors' memory, so a batch reused each frame soon stops allocating.
  out.Clear();
  Builder builder(world, screen, texts, out, sprites);
  for (const Engine::UIDrawItem& item : Engine::UIDisplay::Of(world).DrawOrder())
    if (item.graphic != nullptr && item.canvas != nullptr) builder.Add(*item.graphic, *item.canvas);
}

void InstallTextMeasurer(Engine::World& world, FontLibrary& fonts) {
  // Measures at the plain font size with the wrap width in canvas units, without the screen scale
  // that AddText applies. Measured and drawn line breaks can therefore differ slightly.
  Engine::UIDisplay::Of(world).SetTextMeasurer([&fonts](const Engine::Text& text) {
    float width = text.rectTransform().Size().x;
    int wrap = text.Wrap() && width >= 1.0f ? static_cast<int>(std::floor(width)) : 0;
    auto [w, h] = fonts.Measure(text.GetText(), text.FontSize(), IsBoldFont(text.Font()), wrap);
    return Vector2{static_cast<float>(w), static_cast<float>(h)};
  });
}

}  // namespace App
