#pragma once
// InterfaceLayout: where the interface's main elements stand on the screen now — the level's title,
// pause button, ink bar, enemy counter and grenade button, the coin counter, and the start popup's
// corner buttons — in screen pixels (origin at the bottom-left corner). The desktop front-end prints
// it (--layout) and the tests check it: at every window shape each element lies inside the screen
// and none covers another.

#include <string>
#include <vector>

#include "platform/ui/rect_transform.h"

namespace Engine {
class World;
}

namespace Content::Level {

struct PlacedElement {
  std::string name;
  Engine::UIRect rect;
};

/// The elements that show now (active in the hierarchy), in a fixed order.
std::vector<PlacedElement> InterfaceLayout(Engine::World& world);
/// "name x y width height" lines, one an element, whole pixels.
std::string InterfaceLayoutText(Engine::World& world);
/// The pairs of elements that overlap and the elements not wholly inside a `width` × `height` screen,
/// one a line ("A overlaps B", "A is outside the screen"); empty when the layout is sound.
std::string LayoutFaults(const std::vector<PlacedElement>& elements, float width, float height);

}  // namespace Content::Level
