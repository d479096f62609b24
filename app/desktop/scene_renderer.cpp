#include "app/desktop/scene_renderer.h"

#include <algorithm>
#include <string>

#include "app/desktop/primitive_meshes.h"
#include "app/desktop/shaders.h"
#include "platform/camera/camera.h"
#include "platform/rendering/render_settings.h"
#include "platform/rendering/skybox.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace App {

namespace {

// The stream buffers' layouts assume tightly packed vertices.
static_assert(sizeof(ColorVertex) == 9 * sizeof(float));
static_assert(sizeof(MeshVertex) == 6 * sizeof(float));

constexpr int kMaxDirectional = 4;
constexpr int kMaxPoint = 8;
/// World texts are rasterised at this size and scaled to their character size.
constexpr int kWorldTextPixels = 48;

std::string WithFog(const char* body) { return std::string("#version 330 core\n") + Shaders::kFogFunction + body; }

Engine::Vector3 Rgb(const Engine::Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

SceneRenderer::SceneRenderer(FontLibrary& fonts, TextTextures& texts) : _fonts(fonts), _texts(texts) {
  _lit = std::make_unique<GlProgram>("lit", Shaders::kLitVertex, WithFog(Shaders::kLitFragment).c_str());
  _flat = std::make_unique<GlProgram>("flat", Shaders::kFlatVertex, WithFog(Shaders::kFlatFragment).c_str());
  _sky = std::make_unique<GlProgram>("sky", Shaders::kSkyVertex, Shaders::kSkyFragment);
  _stream = std::make_unique<StreamBuffer>(std::vector<int>{3, 4, 2});
  glGenVertexArrays(1, &_emptyVao);

  for (std::size_t i = 0; i < _meshes.size(); ++i) {
    auto shape = static_cast<Engine::PrimitiveShape>(i);
    MeshData data = BuildPrimitiveMesh(shape);
    Mesh& mesh = _meshes[i];
    mesh.closed = shape != Engine::PrimitiveShape::Plane && shape != Engine::PrimitiveShape::Quad;
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ibo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  }
  glBindVertexArray(0);
  CheckGl("SceneRenderer set-up");
}

SceneRenderer::~SceneRenderer() {
  for (Mesh& mesh : _meshes) {
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ibo);
    glDeleteVertexArrays(1, &mesh.vao);
  }
  glDeleteVertexArrays(1, &_emptyVao);
}

void SceneRenderer::Render(Engine::World& world, int width, int height) {
  _shapesDrawn = 0;
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (Engine::Camera* camera : Engine::Camera::AllCameras(world)) RenderCamera(world, *camera);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
}

void SceneRenderer::SetFog(GlProgram& program, Engine::World& world, Engine::Vector3 eye) {
  auto& settings = world.System<Engine::RenderSettings>();
  program.Set("uFogMode", settings.Fog() ? static_cast<int>(settings.FogMode()) + 1 : 0);
  program.Set("uFog", Engine::Vector3{settings.FogStartDistance(), settings.FogEndDistance(), settings.FogDensity()});
  program.Set("uFogColor", Rgb(settings.FogColor()));
  program.Set("uCameraPosition", eye);
}

void SceneRenderer::RenderCamera(Engine::World& world, const Engine::Camera& camera) {
  Engine::Vector4 rect = camera.PixelRect();
  int x = static_cast<int>(std::lround(rect.x)), y = static_cast<int>(std::lround(rect.y));
  int w = std::max(1, static_cast<int>(std::lround(rect.z))), h = std::max(1, static_cast<int>(std::lround(rect.w)));
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);

  const Engine::Matrix4 view = camera.WorldToCameraMatrix();
  const Engine::Matrix4 viewProjection = camera.ProjectionMatrix() * view;
  const Engine::Vector3 eye = camera.transform().Position();

  glDepthMask(GL_TRUE);
  switch (camera.ClearFlags()) {
    case Engine::CameraClearFlags::Skybox:
      DrawSky(camera, viewProjection);
      break;
    case Engine::CameraClearFlags::SolidColor: {
      Engine::Color bg = camera.BackgroundColor();
      glClearColor(bg.r, bg.g, bg.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case Engine::CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case Engine::CameraClearFlags::Nothing:
      break;
  }

  CollectScene(world, camera, _list);
  auto& settings = world.System<Engine::RenderSettings>();

  _lit->Use();
  _lit->Set("uViewProjection", viewProjection);
  _lit->Set("uAmbient", Rgb(settings.AmbientLight()));
  SetFog(*_lit, world, eye);
  int directional = std::min<int>(kMaxDirectional, static_cast<int>(_list.directionalLights.size()));
  int point = std::min<int>(kMaxPoint, static_cast<int>(_list.pointLights.size()));
  _lit->Set("uDirectionalCount", directional);
  _lit->Set("uPointCount", point);
  for (int i = 0; i < directional; ++i) {
    std::string index = "[" + std::to_string(i) + "]";
    _lit->Set(("uDirectionalDirection" + index).c_str(), _list.directionalLights[static_cast<std::size_t>(i)].direction);
    _lit->Set(("uDirectionalColor" + index).c_str(), _list.directionalLights[static_cast<std::size_t>(i)].color);
  }
  for (int i = 0; i < point; ++i) {
    std::string index = "[" + std::to_string(i) + "]";
    const PointLightData& light = _list.pointLights[static_cast<std::size_t>(i)];
    _lit->Set(("uPointPosition" + index).c_str(), light.position);
    _lit->Set(("uPointColor" + index).c_str(), light.color);
    _lit->Set(("uPointRange" + index).c_str(), light.range);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  DrawShapes(_list.opaque, view);

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  _flat->Use();
  _flat->Set("uViewProjection", viewProjection);
  _flat->Set("uTexture", 0);
  SetFog(*_flat, world, eye);
  // Ribbons lie on the ground: pulled towards the camera in depth so they win over it.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  DrawFlat(_list.lines, 0, 0);
  glDisable(GL_POLYGON_OFFSET_FILL);

  _lit->Use();
  DrawShapes(_list.transparent, view);

  _flat->Use();
  DrawFlat(_list.particles, 2, 0);
  DrawTexts(_list.texts);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  CheckGl("SceneRenderer::RenderCamera");
}

void SceneRenderer::DrawSky(const Engine::Camera& camera, const Engine::Matrix4& viewProjection) {
  std::shared_ptr<Engine::SkyMaterial> sky;
  if (auto* own = camera.gameObject().GetComponent<Engine::Skybox>(); own != nullptr && own->Enabled())
    sky = own->Material();
  if (!sky) sky = camera.world().System<Engine::RenderSettings>().Skybox();
  if (!sky) {
    Engine::Color bg = camera.BackgroundColor();
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  _sky->Use();
  _sky->Set("uInverseViewProjection", glm::inverse(viewProjection));
  _sky->Set("uTop", Rgb(sky->topColor));
  _sky->Set("uHorizon", Rgb(sky->horizonColor));
  _sky->Set("uBottom", Rgb(sky->bottomColor));
  _sky->Set("uExponent", sky->exponent);
  glBindVertexArray(_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawShapes(const std::vector<ShapeDraw>& shapes, const Engine::Matrix4& view) {
  for (const ShapeDraw& draw : shapes) {
    glm::mat3 linear(draw.model);
    float det = glm::determinant(linear);
    if (std::abs(det) < 1e-12f) continue;  // flattened to nothing
    const Mesh& mesh = _meshes[static_cast<std::size_t>(draw.shape)];
    // The view mirrors (the engine's world is left-handed), and so may a negative scale: the
    // winding that faces the camera follows the sign of the whole transform.
    bool mirrored = glm::determinant(glm::mat3(view) * linear) < 0.0f;
    glFrontFace(mirrored ? GL_CW : GL_CCW);
    if (mesh.closed) {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    } else {
      glDisable(GL_CULL_FACE);
    }
    _lit->Set("uModel", draw.model);
    _lit->Set("uNormalMatrix", glm::transpose(glm::inverse(linear)));
    _lit->Set("uColor", draw.color.ToVector());
    _lit->Set("uEmission", draw.emission);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++_shapesDrawn;
  }
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
}

void SceneRenderer::DrawFlat(const std::vector<ColorVertex>& vertices, int mode, GLuint texture) {
  if (vertices.empty()) return;
  _flat->Set("uMode", mode);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  _stream->Upload(vertices.data(), vertices.size() * sizeof(ColorVertex));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void SceneRenderer::DrawTexts(const std::vector<WorldTextDraw>& texts) {
  for (const WorldTextDraw& text : texts) {
    TextImage image = _texts.Get({text.text, kWorldTextPixels, text.bold, 0, text.anchorColumn});
    if (image.texture == 0) continue;
    float lineSkip = static_cast<float>(std::max(1, TTF_FontLineSkip(_fonts.Font(kWorldTextPixels, text.bold))));
    float perPixel = text.characterSize / lineSkip;
    float w = static_cast<float>(image.width) * perPixel, h = static_cast<float>(image.height) * perPixel;
    float x0 = text.anchorColumn == 0 ? 0.0f : text.anchorColumn == 1 ? -w * 0.5f : -w;
    float y0 = text.anchorRow == 0 ? -h : text.anchorRow == 1 ? -h * 0.5f : 0.0f;
    auto at = [&](float lx, float ly) { return Engine::Vector3(text.model * Engine::Vector4(lx, ly, 0.0f, 1.0f)); };
    Engine::Vector4 c = text.color.ToVector();
    ColorVertex bl{at(x0, y0), c, {0, 1}}, br{at(x0 + w, y0), c, {1, 1}}, tr{at(x0 + w, y0 + h), c, {1, 0}},
        tl{at(x0, y0 + h), c, {0, 0}};
    _textVertices.assign({bl, br, tr, bl, tr, tl});
    DrawFlat(_textVertices, 1, image.texture);
  }
}

}  // namespace App
