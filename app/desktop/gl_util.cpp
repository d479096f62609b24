/*
 * Wraps the OpenGL objects the renderer needs: error reporting, a linked shader program and a
 * vertex buffer that is refilled for drawing. The constructors create GL objects and the
 * destructors delete them, so a context must be current for both.
 */
#include "app/desktop/gl_util.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/log.h"

namespace App {

namespace {

const char* ErrorName(GLenum error) {
  switch (error) {
    case GL_INVALID_ENUM:
      return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
      return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
      return "GL_INVALID_OPERATION";
    case GL_OUT_OF_MEMORY:
      return "GL_OUT_OF_MEMORY";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
      return "GL_INVALID_FRAMEBUFFER_OPERATION";
    default:
      return "unknown GL error";
  }
}

GLuint Compile(std::string_view program, GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    // The shader is deleted before throwing, since the caller never receives its name.
    glDeleteShader(shader);
    throw std::runtime_error(std::string("GlProgram.GlProgram: the ") +
                             (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader of program " +
                             std::string(program) + " does not compile (got:\n" + log + ")");
  }
  return shader;
}

}  // namespace

bool CheckGl(std::string_view where) {
  bool clean = true;
  // Each glGetError call returns and clears one recorded error, so the loop runs until none is
  // left.
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    Engine::Log::Error("OpenGL: {} (0x{:04X}) in {}", ErrorName(error), error, where);
    clean = false;
  }
  return clean;
}

GlProgram::GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource)
    : _name(name) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The vertex shader is released before the compile error goes on to the caller.
    glDeleteShader(vs);
    throw;
  }
  _program = glCreateProgram();
  glAttachShader(_program, vs);
  glAttachShader(_program, fs);
  glLinkProgram(_program);
  // An attached shader is only marked for deletion here and goes away with the program, so a
  // failed link needs just glDeleteProgram.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(_program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[2048] = {};
    glGetProgramInfoLog(_program, sizeof log, nullptr, log);
    glDeleteProgram(_program);
    throw std::runtime_error("GlProgram.GlProgram: program " + _name + " does not link (got:\n" + log + ")");
  }
}

GlProgram::~GlProgram() {
  glDeleteProgram(_program);
}

StreamBuffer::StreamBuffer(std::vector<int> layout) {
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  // The vertex array records the attribute setup together with the buffer bound at that moment, so
  // both are bound before the loop.
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  int stride = 0;
  for (int n : layout) stride += n;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    glEnableVertexAttribArray(static_cast<GLuint>(i));
    // Attributes are interleaved floats, numbered in layout order: {2, 4} gives a stride of 24
    // bytes, with attribute 0 at offset 0 and attribute 1 at offset 8.
    glVertexAttribPointer(static_cast<GLuint>(i), layout[i], GL_FLOAT, GL_FALSE,
                          stride * static_cast<int>(sizeof(float)), reinterpret_cast<const void*>(offset));
    offset += static_cast<std::size_t>(layout[i]) * sizeof(float);
  }
  glBindVertexArray(0);
}

StreamBuffer::~StreamBuffer() {
  glDeleteBuffers(1, &_vbo);
  glDeleteVertexArrays(1, &_vao);
}

// Leaves the vertex array and the buffer bound on return.
void StreamBuffer::Upload(const void* data, std::size_t bytes) {
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  // Capacity at least doubles when it grows and never shrinks: from 1000 bytes, an upload of 1100
  // makes it 2000 and one of 5000 makes it 5000.
  if (bytes > _capacity) _capacity = std::max(bytes, _capacity * 2);
  // Fresh storage each time (orphaning), so the driver need not wait for the previous draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace App
