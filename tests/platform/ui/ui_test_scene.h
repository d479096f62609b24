#pragma once
// Small builders for user-interface tests: an overlay canvas on a known screen, and widgets placed
// by centre and size in canvas units.

#include <string>
#include <vector>

#include "platform/camera/screen.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_display.h"

namespace Testing {

/// An overlay canvas of one pixel per unit on a `screen`-sized display; its rectangle covers the screen.
inline Engine::Canvas& MakeOverlayCanvas(Engine::World& world, Engine::Vector2 screen,
                                         const char* name = "Canvas") {
  world.System<Engine::Screen>().SetResolution(static_cast<int>(screen.x), static_cast<int>(screen.y));
  return world.CreateObject(name).AddComponent<Engine::Canvas>();
}

/// A rectangle under `parent` whose centre sits at `center` (in the parent's units, from its centre).
inline Engine::RectTransform& Place(Engine::World& world, const std::string& name,
                                    Engine::RectTransform& parent, Engine::Vector2 center,
                                    Engine::Vector2 size) {
  Engine::RectTransform& rect = Engine::CreateUIObject(world, name, &parent);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(center);
  return rect;
}

/// A button with an image; each click appends its object's name to `clicks`.
inline Engine::Button& MakeButton(Engine::World& world, const std::string& name,
                                  Engine::RectTransform& parent, Engine::Vector2 center, Engine::Vector2 size,
                                  std::vector<std::string>& clicks) {
  Engine::RectTransform& rect = Place(world, name, parent, center, size);
  rect.gameObject().AddComponent<Engine::Image>();
  auto& button = rect.gameObject().AddComponent<Engine::Button>();
  button.OnClick().AddListener([&clicks, name] { clicks.push_back(name); });
  return button;
}

}  // namespace Testing
