/*
 * Keeps enabled world texts in the RendererRegistry and checks their character size.
 */
#include "platform/rendering/text_mesh.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/scene/world.h"

namespace Engine {

void TextMesh::OnEnabled() {
  world().System<RendererRegistry>().Join(*this);
}

void TextMesh::OnDisabled() {
  _renderSlot.Leave();
}

void TextMesh::SetCharacterSize(float size) {
  // The negated comparison also refuses NaN, which `size <= 0` would let through.
  if (!(size > 0.0f))
    throw std::invalid_argument(
        fmt::format("TextMesh.SetCharacterSize: the size must be greater than 0 (got {})", size));
  _characterSize = size;
}

}  // namespace Engine
