#pragma once
// Small OpenGL 3.3 core helpers: programs, uniform locations and values, error checks, and buffers
// of vertices that are refilled every frame without growing past their high-water mark.
//
// A program's users resolve the locations of its uniforms once, after building it, into a struct of
// their own; per frame they set values by location.

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace App {

/// Logs an error naming `where` for every pending GL error; answers whether there was none.
bool CheckGl(std::string_view where);

/// A linked vertex + fragment program. Throws std::runtime_error with the compiler's log on failure.
class GlProgram {
 public:
  GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(_program); }
  /// The location of uniform `name` (-1 when the program has none: setting it does nothing). A
  /// query to the driver: resolve locations once, not per frame.
  GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

 private:
  std::string _name;
  GLuint _program = 0;
};

/// Sets a uniform of the program in use by its location.
inline void SetUniform(GLint location, int v) {
  glUniform1i(location, v);
}
inline void SetUniform(GLint location, float v) {
  glUniform1f(location, v);
}
inline void SetUniform(GLint location, const Engine::Vector3& v) {
  glUniform3f(location, v.x, v.y, v.z);
}
inline void SetUniform(GLint location, const Engine::Vector4& v) {
  glUniform4f(location, v.x, v.y, v.z, v.w);
}
inline void SetUniform(GLint location, const Engine::Matrix4& m) {
  glUniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]);
}
inline void SetUniform(GLint location, const glm::mat3& m) {
  glUniformMatrix3fv(location, 1, GL_FALSE, &m[0][0]);
}

/// A vertex array over one buffer that is refilled each frame; its storage only grows.
class StreamBuffer {
 public:
  /// `layout`: per attribute, its component count; all floats, tightly packed.
  explicit StreamBuffer(std::vector<int> layout);
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  /// Uploads `bytes` bytes and binds the vertex array.
  void Upload(const void* data, std::size_t bytes);
  void Bind() const { glBindVertexArray(_vao); }

 private:
  GLuint _vao = 0;
  GLuint _vbo = 0;
  std::size_t _capacity = 0;
};

}  // namespace App
