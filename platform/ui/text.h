#pragma once
// Text: a label — a string drawn in its rectangle with a font size, colour and alignment.
//
// Laying the glyphs out is the front-end's job; the engine keeps what to show and asks the display's
// text measure (UIDisplay::SetTextMeasurer) how much room the string needs.

#include <string>
#include "platform/rendering/text_anchor.h"

#include "platform/core/enum_names.h"
#include "platform/ui/graphic.h"

namespace Engine {

class Text : public Graphic {
 public:
  /// The string shown (UTF-8). Named Get/Set because the class is itself called Text.
  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  /// In canvas units; throws std::invalid_argument unless positive.
  int FontSize() const { return _fontSize; }
  void SetFontSize(int size);
  /// The font's name for the front-end; empty is its default font.
  const std::string& Font() const { return _font; }
  void SetFont(std::string font) { _font = std::move(font); }
  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
  /// Whether long lines wrap at the rectangle's width.
  bool Wrap() const { return _wrap; }
  void SetWrap(bool wrap) { _wrap = wrap; }

  /// The room the whole string needs, from the display's text measure.
  Vector2 PreferredSize() const;

 private:
  std::string _text;
  int _fontSize = 14;
  std::string _font;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  bool _wrap = true;
};

}  // namespace Engine
