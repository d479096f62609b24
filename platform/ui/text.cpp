/*
 * Refuses a font size of zero or less, keeping the old one, and leaves measuring to the world's UI
 * display.
 */
#include "platform/ui/text.h"

#include <stdexcept>
#include <string>

#include "platform/ui/ui_display.h"

namespace Engine {

void Text::SetFontSize(int size) {
  if (size <= 0)
    throw std::invalid_argument("Text.SetFontSize: the size must be positive (got " + std::to_string(size) +
                                ")");
  _fontSize = size;
}

Vector2 Text::PreferredSize() const {
  return UIDisplay::Of(world()).MeasureText(*this);
}

}  // namespace Engine
