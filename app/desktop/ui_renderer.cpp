/*
 * Draws the interface in one pass: the constructor builds the shader program and vertex stream,
 * and Render fills the batch, uploads its vertices once and issues one draw call per command.
 * Textures come from the two caches through lookups handed to the batch builder, so new ones are
 * created while the batch is built, before drawing begins.
 */
#include "app/desktop/ui_renderer.h"

#include <string>

#include "app/desktop/shaders.h"

namespace App {

UiRenderer::UiRenderer(TextTextures& texts, SpriteTextures& sprites) : _texts(texts), _sprites(sprites) {
  // GLSL wants the version line first, and the fog function before the body that calls it.
  std::string fragment = std::string("#version 330 core\n") + Shaders::kFogFunction + Shaders::kFlatFragment;
  _program = std::make_unique<GlProgram>("ui", Shaders::kFlatVertex, fragment.c_str());
  // The order must follow the members of Uniforms.
  _uniforms = {_program->Uniform("uViewProjection"), _program->Uniform("uFogMode"),
               _program->Uniform("uTexture"), _program->Uniform("uMode")};
  // Floats per attribute: position, colour and texture coordinates, matching locations 0, 1 and 2
  // of kFlatVertex.
  _stream = std::make_unique<StreamBuffer>(std::vector<int>{3, 4, 2});
  // Both lookups capture `this`, so the renderer has to stay at its address.
  _lookup = [this](const TextKey& key) { return _texts.Get(key); };
  _spriteLookup = [this](const std::string& name) { return _sprites.Get(name); };
  CheckGl("UiRenderer set-up");
}

void UiRenderer::Render(Engine::World& world, int width, int height) {
  BuildUiBatch(world, {static_cast<float>(width), static_cast<float>(height)}, _lookup, _batch,
               &_spriteLookup);
  _commands = static_cast<int>(_batch.commands.size());
  if (_batch.commands.empty()) return;

  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over an empty target stores 0.5, not
  // 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  _program->Use();
  // One unit is one pixel with the origin at the bottom left, as glScissor also counts.
  SetUniform(_uniforms.viewProjection,
             glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f));
  SetUniform(_uniforms.fogMode, 0);
  SetUniform(_uniforms.texture, 0);
  _stream->Upload(_batch.vertices.data(), _batch.vertices.size() * sizeof(ColorVertex));
  glActiveTexture(GL_TEXTURE0);
  for (const UiCommand& command : _batch.commands) {
    if (command.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(command.clip.x, command.clip.y, command.clip.width, command.clip.height);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    SetUniform(_uniforms.mode, command.mode);
    glBindTexture(GL_TEXTURE_2D, command.texture);
    glDrawArrays(GL_TRIANGLES, command.first, command.count);
  }
  // A scissor left on would crop later clears and draws.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  CheckGl("UiRenderer::Render");
}

}  // namespace App
