/*
 * Draws a world's cameras through three shader programs: one for lit shapes, one for flat-coloured
 * or textured triangles, one for the sky. The constructor builds programs, uniform locations and
 * static mesh buffers once; Render then clears the target and runs RenderCamera for each camera in
 * drawing order. RenderCamera refills the shared draw list and sends it to the helpers in a fixed
 * order: opaque shapes while depth is being written, then blended layers that only test against
 * it. The helpers set uniforms by location alone, so the caller must have the matching program in
 * use.
 */
#include "app/desktop/scene_renderer.h"

#include <algorithm>
#include <string>

#include "app/desktop/primitive_meshes.h"
#include "app/desktop/shaders.h"
#include "platform/camera/camera.h"
#include "platform/rendering/render_settings.h"
#include "platform/rendering/renderer_registry.h"
#include "platform/rendering/skybox.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace App {

namespace {

// The stream buffers' layouts assume tightly packed vertices.
static_assert(sizeof(ColorVertex) == 9 * sizeof(float));
static_assert(sizeof(MeshVertex) == 6 * sizeof(float));

// These bound the loops that fill the location arrays in LitUniforms, so they must stay equal to
// the array sizes declared there (4 and 8).
constexpr int kMaxDirectional = 4;
constexpr int kMaxPoint = 8;
/// World texts are rasterised at this size and scaled to their character size.
constexpr int kWorldTextPixels = 48;

// GLSL wants the #version directive ahead of any code, so it is put in front of the fog function
// here and the body must not bring its own.
std::string WithFog(const char* body) {
  return std::string("#version 330 core\n") + Shaders::kFogFunction + body;
}

/// The location of element `index` of uniform array `name`.
GLint Element(const GlProgram& program, const char* name, int index) {
  // Builds the element's full name, such as "uPointColor[3]", since the elements are looked up one
  // by one.
  return program.Uniform((std::string(name) + "[" + std::to_string(index) + "]").c_str());
}

Engine::Vector3 Rgb(const Engine::Color& c) {
  return {c.r, c.g, c.b};
}

}  // namespace

SceneRenderer::SceneRenderer(FontLibrary& fonts, TextTextures& texts) : _fonts(fonts), _texts(texts) {
  // The string from WithFog is a temporary that lives until the end of this statement, so its
  // pointer is good only while the program is being constructed.
  _lit = std::make_unique<GlProgram>("lit", Shaders::kLitVertex, WithFog(Shaders::kLitFragment).c_str());
  _flat = std::make_unique<GlProgram>("flat", Shaders::kFlatVertex, WithFog(Shaders::kFlatFragment).c_str());
  _sky = std::make_unique<GlProgram>("sky", Shaders::kSkyVertex, Shaders::kSkyFragment);
  auto fog = [](const GlProgram& p) {
    return FogUniforms{p.Uniform("uFogMode"), p.Uniform("uFog"), p.Uniform("uFogColor"),
                       p.Uniform("uCameraPosition")};
  };
  LitUniforms& lit = _litUniforms;
  lit.viewProjection = _lit->Uniform("uViewProjection");
  lit.model = _lit->Uniform("uModel");
  lit.normalMatrix = _lit->Uniform("uNormalMatrix");
  lit.color = _lit->Uniform("uColor");
  lit.emission = _lit->Uniform("uEmission");
  lit.ambient = _lit->Uniform("uAmbient");
  lit.directionalCount = _lit->Uniform("uDirectionalCount");
  lit.pointCount = _lit->Uniform("uPointCount");
  for (int i = 0; i < kMaxDirectional; ++i) {
    lit.directionalDirection[static_cast<std::size_t>(i)] = Element(*_lit, "uDirectionalDirection", i);
    lit.directionalColor[static_cast<std::size_t>(i)] = Element(*_lit, "uDirectionalColor", i);
  }
  for (int i = 0; i < kMaxPoint; ++i) {
    lit.pointPosition[static_cast<std::size_t>(i)] = Element(*_lit, "uPointPosition", i);
    lit.pointColor[static_cast<std::size_t>(i)] = Element(*_lit, "uPointColor", i);
    lit.pointRange[static_cast<std::size_t>(i)] = Element(*_lit, "uPointRange", i);
  }
  lit.fog = fog(*_lit);
  // Filled by position: the order must follow the members of FlatUniforms, and likewise
  // SkyUniforms below. All are GLint, so a swap would compile unnoticed.
  _flatUniforms = {_flat->Uniform("uViewProjection"), _flat->Uniform("uMode"), _flat->Uniform("uTexture"),
                   fog(*_flat)};
  _skyUniforms = {_sky->Uniform("uInverseViewProjection"), _sky->Uniform("uTop"), _sky->Uniform("uHorizon"),
                  _sky->Uniform("uBottom"), _sky->Uniform("uExponent")};
  // Floats per attribute: position 3, colour 4, texture coordinate 2. They add up to the 9 floats
  // asserted for ColorVertex.
  _stream = std::make_unique<StreamBuffer>(std::vector<int>{3, 4, 2});
  // The core profile refuses to draw without a bound vertex array, even when no attributes are
  // read; DrawSky binds this one.
  glGenVertexArrays(1, &_emptyVao);

  // The enum's value is the index into _meshes, and DrawShapes looks meshes up the same way.
  for (std::size_t i = 0; i < _meshes.size(); ++i) {
    auto shape = static_cast<Engine::PrimitiveShape>(i);
    MeshData data = BuildPrimitiveMesh(shape);
    Mesh& mesh = _meshes[i];
    // Plane and Quad are open sheets that can be seen from behind, so they must not have their
    // back faces culled.
    mesh.closed = shape != Engine::PrimitiveShape::Plane && shape != Engine::PrimitiveShape::Quad;
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ibo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it has to happen while mesh.vao
    // is bound; DrawShapes later binds only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  }
  glBindVertexArray(0);
  CheckGl("SceneRenderer set-up");
}

// Deletes GL objects, so the context must still be current when the renderer is destroyed.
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
  // Clearing obeys the scissor box and the depth mask, so both are reset first; otherwise state
  // left by other drawing could keep part of the target from being cleared.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawingCameras(world, _cameras);
  for (Engine::Camera* camera : _cameras) RenderCamera(world, *camera);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
}

void SceneRenderer::SetFog(const FogUniforms& uniforms, Engine::World& world, Engine::Vector3 eye) {
  auto& settings = world.System<Engine::RenderSettings>();
  // 0 tells the shader there is no fog, so the modes are shifted up by one: the mode with value 0
  // is sent as 1.
  SetUniform(uniforms.mode, settings.Fog() ? static_cast<int>(settings.FogMode()) + 1 : 0);
  SetUniform(uniforms.fog,
             Engine::Vector3{settings.FogStartDistance(), settings.FogEndDistance(), settings.FogDensity()});
  SetUniform(uniforms.color, Rgb(settings.FogColor()));
  SetUniform(uniforms.cameraPosition, eye);
}

void SceneRenderer::RenderCamera(Engine::World& world, const Engine::Camera& camera) {
  Engine::Vector4 rect = camera.PixelRect();
  int x = static_cast<int>(std::lround(rect.x)), y = static_cast<int>(std::lround(rect.y));
  // At least one pixel each way, so a rectangle that rounds to nothing still gives a valid
  // viewport: a width of 0.3 rounds to 0 and becomes 1.
  int w = std::max(1, static_cast<int>(std::lround(rect.z))),
      h = std::max(1, static_cast<int>(std::lround(rect.w)));
  glViewport(x, y, w, h);
  // The viewport does not limit glClear; the scissor box does, and it keeps this camera's clear
  // off the other cameras' pictures.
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
    // Keeps the colours already there but forgets their depth, so this camera's shapes go on top
    // of what earlier cameras drew.
    case Engine::CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case Engine::CameraClearFlags::Nothing:
      break;
  }

  CollectScene(world, camera, _list);
  auto& settings = world.System<Engine::RenderSettings>();

  const LitUniforms& lit = _litUniforms;
  _lit->Use();
  SetUniform(lit.viewProjection, viewProjection);
  SetUniform(lit.ambient, Rgb(settings.AmbientLight()));
  SetFog(lit.fog, world, eye);
  // Lights beyond the limit are left out in registry order, not by brightness or distance: of six
  // directional lights the first four count.
  std::size_t directional = std::min<std::size_t>(kMaxDirectional, _list.directionalLights.size());
  std::size_t point = std::min<std::size_t>(kMaxPoint, _list.pointLights.size());
  SetUniform(lit.directionalCount, static_cast<int>(directional));
  SetUniform(lit.pointCount, static_cast<int>(point));
  for (std::size_t i = 0; i < directional; ++i) {
    SetUniform(lit.directionalDirection[i], _list.directionalLights[i].direction);
    SetUniform(lit.directionalColor[i], _list.directionalLights[i].color);
  }
  for (std::size_t i = 0; i < point; ++i) {
    const PointLightData& light = _list.pointLights[i];
    SetUniform(lit.pointPosition[i], light.position);
    SetUniform(lit.pointColor[i], light.color);
    SetUniform(lit.pointRange[i], light.range);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  DrawShapes(_list.opaque, view);

  glEnable(GL_BLEND);
  // Alpha gets its own factors so an opaque target stays opaque: source 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where using the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // From here on things are hidden by opaque shapes but not by one another, which is why the
  // transparent lists come sorted back to front.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  _flat->Use();
  SetUniform(_flatUniforms.viewProjection, viewProjection);
  SetUniform(_flatUniforms.texture, 0);
  SetFog(_flatUniforms.fog, world, eye);
  // Ribbons lie on the ground: pulled towards the camera in depth so they win over it.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  DrawFlat(_list.lines, 0, 0);
  glDisable(GL_POLYGON_OFFSET_FILL);

  // Uniform values stay with their program, so the camera, light and fog values set before the
  // opaque pass still hold.
  _lit->Use();
  DrawShapes(_list.transparent, view);

  _flat->Use();
  DrawFlat(_list.particles, 2, 0);
  DrawTexts(_list.texts);

  // Depth writes go back on and the tests off, so the next camera, or whatever draws after Render,
  // does not inherit the blended passes' state.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  CheckGl("SceneRenderer::RenderCamera");
}

// Picks the sky material and paints it behind everything. A Skybox component on the camera's own
// object wins, but one whose material is null falls through to the render settings, and with
// neither the background colour is used.
void SceneRenderer::DrawSky(const Engine::Camera& camera, const Engine::Matrix4& viewProjection) {
  std::shared_ptr<Engine::SkyMaterial> sky;
  for (Engine::Skybox* own : camera.world().System<Engine::RendererRegistry>().Lists().skyboxes)
    if (&own->gameObject() == &camera.gameObject()) {
      sky = own->Material();
      break;
    }
  if (!sky) sky = camera.world().System<Engine::RenderSettings>().Skybox();
  if (!sky) {
    Engine::Color bg = camera.BackgroundColor();
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  glClear(GL_DEPTH_BUFFER_BIT);
  // The sky neither tests nor writes depth, so the freshly cleared depth stays at its farthest and
  // anything drawn later passes in front; RenderCamera turns the test back on.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  _sky->Use();
  // The inverse takes clip-space positions back to world space, from which a view direction can be
  // had without any sky geometry.
  SetUniform(_skyUniforms.inverseViewProjection, glm::inverse(viewProjection));
  SetUniform(_skyUniforms.top, Rgb(sky->topColor));
  SetUniform(_skyUniforms.horizon, Rgb(sky->horizonColor));
  SetUniform(_skyUniforms.bottom, Rgb(sky->bottomColor));
  SetUniform(_skyUniforms.exponent, sky->exponent);
  glBindVertexArray(_emptyVao);
  // Three vertices with no buffer behind them: the vertex shader has to produce their positions
  // itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

// Draws shapes in the order given, for the opaque and the transparent pass alike; the lit program
// must be in use, and blending and depth writes are the caller's choice.
void SceneRenderer::DrawShapes(const std::vector<ShapeDraw>& shapes, const Engine::Matrix4& view) {
  for (const ShapeDraw& draw : shapes) {
    glm::mat3 linear(draw.model);
    float det = glm::determinant(linear);
    // The normal matrix needs an inverse, which a scale such as (1, 0, 1) does not have. The
    // threshold is on volume: a uniform scale of 0.00001 has determinant 1e-15 and is skipped, and
    // is not counted as drawn.
    if (std::abs(det) < 1e-12f) continue;  // flattened to nothing
    const Mesh& mesh = _meshes[static_cast<std::size_t>(draw.shape)];
    // The view mirrors (the engine's world is left-handed), and so may a negative scale: the
    // winding that faces the camera follows the sign of the whole transform.
    bool mirrored = glm::determinant(glm::mat3(view) * linear) < 0.0f;
    // With a mirroring view (determinant -1), a plain scale gives a negative product and GL_CW; a
    // scale of -1 on one axis makes it positive again, hence GL_CCW.
    glFrontFace(mirrored ? GL_CW : GL_CCW);
    if (mesh.closed) {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    } else {
      glDisable(GL_CULL_FACE);
    }
    SetUniform(_litUniforms.model, draw.model);
    // The inverse transpose keeps normals at right angles under uneven scale. With scale (2, 1,
    // 1), normal (1, 1, 0) becomes (0.5, 1, 0), still perpendicular to the tangent (1, -1, 0)
    // stretched to (2, -1, 0). Lengths do change.
    SetUniform(_litUniforms.normalMatrix, glm::transpose(glm::inverse(linear)));
    SetUniform(_litUniforms.color, draw.color.ToVector());
    SetUniform(_litUniforms.emission, draw.emission);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++_shapesDrawn;
  }
  // The flat passes that follow expect the default winding and no culling.
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
}

// Uploads and draws one batch of triangles; the flat program must be in use. Ribbons pass mode 0,
// texts 1 and particles 2, and only texts pass a real texture.
void SceneRenderer::DrawFlat(const std::vector<ColorVertex>& vertices, int mode, GLuint texture) {
  if (vertices.empty()) return;
  SetUniform(_flatUniforms.mode, mode);
  // Unit 0 matches the value RenderCamera gives the texture uniform.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  _stream->Upload(vertices.data(), vertices.size() * sizeof(ColorVertex));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void SceneRenderer::DrawTexts(const std::vector<WorldTextDraw>& texts) {
  for (const WorldTextDraw& text : texts) {
    TextImage image = _texts.Get({text.text, kWorldTextPixels, text.bold, 0, text.anchorColumn});
    if (image.texture == 0) continue;
    // The line skip becomes the height of one text line in pixels; the floor of 1 keeps the
    // division below from being by zero.
    float lineSkip =
        static_cast<float>(std::max(1, TTF_FontLineSkip(_fonts.Font(kWorldTextPixels, text.bold))));
    // Makes one line characterSize units high: with size 0.5 and a line skip of 60, a 240 x 60
    // image becomes 2 x 0.5 units.
    float perPixel = text.characterSize / lineSkip;
    float w = static_cast<float>(image.width) * perPixel, h = static_cast<float>(image.height) * perPixel;
    float x0 = text.anchorColumn == 0 ? 0.0f : text.anchorColumn == 1 ? -w * 0.5f : -w;
    // Local y points up and y0 is the bottom edge, so an upper anchor hangs the whole block below
    // the origin (-h) and a lower one stands it on top (0).
    float y0 = text.anchorRow == 0 ? -h : text.anchorRow == 1 ? -h * 0.5f : 0.0f;
    auto at = [&](float lx, float ly) {
      return Engine::Vector3(text.model * Engine::Vector4(lx, ly, 0.0f, 1.0f));
    };
    Engine::Vector4 c = text.color.ToVector();
    // The image's first row is its top, so the upper corners take texture coordinate 0 and the
    // lower ones 1.
    ColorVertex bl{at(x0, y0), c, {0, 1}}, br{at(x0 + w, y0), c, {1, 1}}, tr{at(x0 + w, y0 + h), c, {1, 0}},
        tl{at(x0, y0 + h), c, {0, 0}};
    _textVertices.assign({bl, br, tr, bl, tr, tl});
    // One draw per text, because each binds its own image.
    DrawFlat(_textVertices, 1, image.texture);
  }
}

}  // namespace App
