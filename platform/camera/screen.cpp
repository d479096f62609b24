/*
 * Looks up the running world's screen and checks new sizes and densities before storing them.
 */
#include "platform/camera/screen.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/scene/world.h"

namespace Engine {

Screen& Screen::Current() {
  return World::Current().System<Screen>();
}

void Screen::SetResolution(int width, int height) {
  if (width < 1 || height < 1)
    throw std::invalid_argument(
        fmt::format("Screen.SetResolution: both sides must be 1 or more (got {} × {})", width, height));
  _width = width;
  _height = height;
}

void Screen::SetDpi(float dpi) {
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // too.
  if (!(dpi > 0.0f))
    throw std::invalid_argument(
        fmt::format("Screen.SetDpi: the density must be greater than 0 (got {})", dpi));
  _dpi = dpi;
}

}  // namespace Engine
