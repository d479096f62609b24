/*
 * Checks line breaking on its own, with a made-up text width, and then real glyph rendering
 * against the measured size. The second part needs a regular font installed on the machine.
 */
#include <gtest/gtest.h>

#include "app/desktop/font_library.h"

namespace {

// Counts each byte as one unit wide, so the wrap widths below are simply numbers of characters and
// no font is involved.
std::vector<std::string> Break(std::string_view text, int wrap) {
  return App::BreakLines(text, wrap, [](std::string_view s) { return static_cast<int>(s.size()); });
}

TEST(FontLibrary, BreaksLinesAtNewlinesAndSpaces) {
  using V = std::vector<std::string>;
  // A wrap of 0 turns wrapping off. In the greedy row, "one two" takes 7 of 9 units and "three"
  // would make it 13; "three four" needs 10, so those two words part as well.
  const struct {
    const char* name;
    const char* text;
    int wrap;
    V lines;
  } cases[] = {
      {"no wrapping", "one two three", 0, {"one two three"}},
      {"fits", "one two", 7, {"one two"}},
      {"greedy", "one two three four", 9, {"one two", "three", "four"}},
      {"a long word stands alone", "a verylongword b", 5, {"a", "verylongword", "b"}},
      {"own line breaks", "top\r\n\nbottom", 0, {"top", "", "bottom"}},
      {"empty", "", 10, {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Break(c.text, c.wrap), c.lines);
  }
}

TEST(FontLibrary, RendersWhatItMeasures) {
  App::FontLibrary fonts;
  EXPECT_FALSE(fonts.RegularPath().empty());
  auto [w, h] = fonts.Measure("Tap me", 32, true, 0);
  App::CoverageBitmap bitmap = fonts.Render("Tap me", 32, true, 0, 1);
  EXPECT_EQ(bitmap.width, w);
  EXPECT_EQ(bitmap.height, h);
  int inked = 0;
  // Only pixels more than half covered count, so faint edges alone cannot pass for drawn glyphs.
  for (std::uint8_t a : bitmap.alpha) inked += a > 128;
  EXPECT_GT(inked, 100) << "glyphs are drawn";

  auto [w2, h2] = fonts.Measure("Tap me\nnow", 32, true, 0);
  EXPECT_EQ(h2, 2 * h);
  EXPECT_EQ(fonts.Render("   ", 32, false, 0, 0).width, 0) << "blank text renders nothing";
}

}  // namespace
