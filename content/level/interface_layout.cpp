/*
 * Measures a fixed list of named interface elements and reports where they stand and which of them
 * clash. InterfaceLayout finds the elements in the world, InterfaceLayoutText prints them in whole
 * pixels, and LayoutFaults works on a given list alone, so it can judge positions without a world.
 */
#include "content/level/interface_layout.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace Content::Level {

namespace {

/// The element's own rectangle, together with the named children that stand out of it (the ink
/// bar's frame).
Engine::UIRect Extent(Engine::GameObject& object) {
  // Starting from inverted infinities lets the first corner set all four bounds.
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  auto add = [&](Engine::GameObject& part) {
    for (const Engine::Vector3& c : Engine::RectTransform::Of(part).WorldCorners()) {
      minX = std::min(minX, c.x);
      minY = std::min(minY, c.y);
      maxX = std::max(maxX, c.x);
      maxY = std::max(maxY, c.y);
    }
  };
  add(object);
  // The frame is optional; when present it widens the rectangle, so an overlap with the frame
  // counts as one with the element.
  if (Engine::Transform* frame = object.transform().Find("Frame")) add(frame->gameObject());
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

std::vector<PlacedElement> InterfaceLayout(Engine::World& world) {
  static constexpr const char* kNames[] = {
      "LevelTitle",     "PauseButton", "DrawBar",      "EnemiesCounter", "CoinCounter", "GrenadeButton",
      "SettingsButton", "DailyButton", "QuestsButton", "SkinsButton",    "ShopButton"};
  std::vector<PlacedElement> out;
  // The order of the names sets the order of the output; an element that is absent or inactive is
  // left out, not reported.
  for (const char* name : kNames)
    if (Engine::GameObject* object = world.Find(name); object != nullptr && object->ActiveInHierarchy())
      out.push_back({name, Extent(*object)});
  return out;
}

std::string InterfaceLayoutText(Engine::World& world) {
  std::string text;
  for (const auto& e : InterfaceLayout(world))
    text += fmt::format("{} {} {} {} {}\n", e.name, std::lround(e.rect.x), std::lround(e.rect.y),
                        std::lround(e.rect.width), std::lround(e.rect.height));
  return text;
}

std::string LayoutFaults(const std::vector<PlacedElement>& elements, float width, float height) {
  // Half a pixel of rounding is not a fault.
  constexpr float kSlack = 0.5f;
  std::string faults;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Engine::UIRect& a = elements[i].rect;
    // With a width of 800, a right edge at 800.4 passes and one at 801 is a fault.
    if (a.x < -kSlack || a.y < -kSlack || a.x + a.width > width + kSlack || a.y + a.height > height + kSlack)
      faults += elements[i].name + " is outside the screen\n";
    // Starting at i + 1 names each pair once and never compares an element with itself.
    for (std::size_t k = i + 1; k < elements.size(); ++k) {
      const Engine::UIRect& b = elements[k].rect;
      // Both axes must overlap by more than the slack. If a ends at x = 100, a b that starts at
      // 99.8 only touches it, while one that starts at 99 overlaps when their heights do too.
      if (a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
          b.y + kSlack < a.y + a.height)
        faults += elements[i].name + " overlaps " + elements[k].name + "\n";
    }
  }
  return faults;
}

}  // namespace Content::Level
