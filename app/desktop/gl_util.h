#pragma once
// Small OpenGL 3.3 core helpers: programs, uniform look-ups, error checks, and buffers of
// vertices that are refilled every frame without growing past their high-water mark.

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>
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
  /// The location of uniform `name` (-1 when the program has none), looked up once.
  GLint Uniform(const char* name);

  void Set(const char* name, int v) { glUniform1i(Uniform(name), v); }
  void Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
  void Set(const char* name, const Engine::Vector3& v) { glUniform3f(Uniform(name), v.x, v.y, v.z); }
  void Set(const char* name, const Engine::Vector4& v) { glUniform4f(Uniform(name), v.x, v.y, v.z, v.w); }
  void Set(const char* name, const Engine::Matrix4& m) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, &m[0][0]); }
  void Set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(Uniform(name), 1, GL_FALSE, &m[0][0]); }

 private:
  std::string _name;
  GLuint _program = 0;
  std::unordered_map<std::string, GLint> _uniforms;
};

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
