#include "platform/rendering/text_mesh.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Engine {

void TextMesh::SetCharacterSize(float size) {
  if (!(size > 0.0f))
    throw std::invalid_argument(
        fmt::format("TextMesh.SetCharacterSize: the size must be greater than 0 (got {})", size));
  _characterSize = size;
}

}  // namespace Engine
