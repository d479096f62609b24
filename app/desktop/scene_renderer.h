#pragma once
// SceneRenderer: draws the world's cameras with OpenGL — sky or clear colour, lit shapes, line
// ribbons, particles and world texts, with the scene's fog.
//
// Cameras draw in AllCameras() order into their pixel rectangles. Per camera: the clear its flags
// ask for (Skybox: the camera's own Skybox component, else RenderSettings' sky, else its background
// colour), opaque shapes, line ribbons (just above what they lie on), transparent shapes back to
// front, particles, then world texts. Lighting: RenderSettings' ambient light plus up to four
// directional and eight point lights. Without any camera the frame is cleared to black.

#include <array>
#include <memory>

#include "app/desktop/gl_util.h"
#include "app/desktop/scene_draw_list.h"
#include "app/desktop/text_textures.h"

namespace Engine {
class Camera;
class World;
}  // namespace Engine

namespace App {

class SceneRenderer {
 public:
  /// Needs a current OpenGL 3.3 context. `texts` must outlive the renderer.
  SceneRenderer(FontLibrary& fonts, TextTextures& texts);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Draws every camera of `world` into the bound framebuffer of `width` × `height` pixels.
  void Render(Engine::World& world, int width, int height);

  /// Shapes drawn in the last Render, over all cameras.
  int ShapesDrawn() const { return _shapesDrawn; }

 private:
  struct Mesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    bool closed = true;  // back faces can be culled
  };
  // Uniform locations, resolved once when the programs are built.
  struct FogUniforms {
    GLint mode = -1;
    GLint fog = -1;
    GLint color = -1;
    GLint cameraPosition = -1;
  };
  struct LitUniforms {
    GLint viewProjection = -1;
    GLint model = -1;
    GLint normalMatrix = -1;
    GLint color = -1;
    GLint emission = -1;
    GLint ambient = -1;
    GLint directionalCount = -1;
    GLint pointCount = -1;
    std::array<GLint, 4> directionalDirection{};
    std::array<GLint, 4> directionalColor{};
    std::array<GLint, 8> pointPosition{};
    std::array<GLint, 8> pointColor{};
    std::array<GLint, 8> pointRange{};
    FogUniforms fog;
  };
  struct FlatUniforms {
    GLint viewProjection = -1;
    GLint mode = -1;
    GLint texture = -1;
    FogUniforms fog;
  };
  struct SkyUniforms {
    GLint inverseViewProjection = -1;
    GLint top = -1;
    GLint horizon = -1;
    GLint bottom = -1;
    GLint exponent = -1;
  };
  void RenderCamera(Engine::World& world, const Engine::Camera& camera);
  void DrawSky(const Engine::Camera& camera, const Engine::Matrix4& viewProjection);
  void DrawShapes(const std::vector<ShapeDraw>& shapes, const Engine::Matrix4& view);
  void DrawFlat(const std::vector<ColorVertex>& vertices, int mode, GLuint texture);
  void DrawTexts(const std::vector<WorldTextDraw>& texts);
  void SetFog(const FogUniforms& uniforms, Engine::World& world, Engine::Vector3 eye);

  FontLibrary& _fonts;
  TextTextures& _texts;
  std::unique_ptr<GlProgram> _lit;
  std::unique_ptr<GlProgram> _flat;
  std::unique_ptr<GlProgram> _sky;
  LitUniforms _litUniforms;
  FlatUniforms _flatUniforms;
  SkyUniforms _skyUniforms;
  std::array<Mesh, 6> _meshes{};
  GLuint _emptyVao = 0;
  std::unique_ptr<StreamBuffer> _stream;
  SceneDrawList _list;
  std::vector<Engine::Camera*> _cameras;
  std::vector<ColorVertex> _textVertices;
  int _shapesDrawn = 0;
};

}  // namespace App
