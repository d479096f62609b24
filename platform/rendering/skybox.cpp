/*
 * Keeps an enabled skybox listed in its world's RendererRegistry.
 */
#include "platform/rendering/skybox.h"

#include "platform/scene/world.h"

namespace Engine {

void Skybox::OnEnabled() {
  world().System<RendererRegistry>().Join(*this);
}

void Skybox::OnDisabled() {
  _renderSlot.Leave();
}

}  // namespace Engine
