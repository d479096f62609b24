/*
 * Checks how stored preferences turn into text and back: LoadRaw and SaveRaw on the save system,
 * then the number parser and formatter by themselves. Reading gives text whatever the stored kind,
 * while writing picks the kind from the text. The first two tests work on the fixture's preference
 * store; the number tests need no engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "saving/number_text.h"
#include "saving/save_system.h"
#include "tests/support/engine_test.h"

namespace {

using Main::Saving::SaveSystem;
namespace NumberText = Main::Saving::NumberText;

class RawAccessTest : public Testing::EngineTest {};

TEST_F(RawAccessTest, LoadRawAnswersTheStoredValueAsText) {
  const struct {
    const char* name;
    std::function<void(Engine::PreferenceStore&)> store;
    const char* expected;
  } cases[] = {
      {"integer", [](auto& s) { s.SetInt("k", 5); }, "5"},
      {"integer -1", [](auto& s) { s.SetInt("k", -1); }, "-1"},
      {"integer -2", [](auto& s) { s.SetInt("k", -2); }, "-2"},
      {"float", [](auto& s) { s.SetFloat("k", 1.5f); }, "1.5"},
      {"float -1", [](auto& s) { s.SetFloat("k", -1.0f); }, "-1"},
      {"float -2", [](auto& s) { s.SetFloat("k", -2.0f); }, "-2"},
      {"float in its shortest form", [](auto& s) { s.SetFloat("k", 0.1f); }, "0.1"},
      {"text", [](auto& s) { s.SetString("k", "abc"); }, "abc"},
      {"text that reads as -1", [](auto& s) { s.SetString("k", "-1"); }, "-1"},
      {"missing", [](auto&) {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share the key "k", so the store is emptied first; otherwise the missing case would
    // find the text of the case before it.
    prefs().DeleteAll();
    c.store(prefs());
    EXPECT_EQ(SaveSystem::LoadRaw("k"), c.expected);
  }
}

TEST_F(RawAccessTest, SaveRawStoresTheFirstKindTheTextReadsAsAndLeavesTheIndexAlone) {
  const struct {
    const char* text;
    Engine::PreferenceKind kind;
    // Differs from the text where a number is rewritten in its shortest form: "+3" comes back as
    // "3" and "1e3" as "1000".
    const char* loadedRaw;
  } cases[] = {
      {"12", Engine::PreferenceKind::Int, "12"},
      {"-7", Engine::PreferenceKind::Int, "-7"},
      {"+3", Engine::PreferenceKind::Int, "3"},
      {"1.5", Engine::PreferenceKind::Float, "1.5"},
      {"-0.25", Engine::PreferenceKind::Float, "-0.25"},
      {"1e3", Engine::PreferenceKind::Float, "1000"},
      {"99999999999", Engine::PreferenceKind::Float, "1e+11"},  // beyond 32 bits, so a float
      {"abc", Engine::PreferenceKind::Text, "abc"},
      {"", Engine::PreferenceKind::Text, ""},
      {" 12", Engine::PreferenceKind::Text, " 12"},
      {"12 ", Engine::PreferenceKind::Text, "12 "},
      {"0x10", Engine::PreferenceKind::Text, "0x10"},
      {"1,5", Engine::PreferenceKind::Text, "1,5"},  // the C locale's decimal mark is the point
      {"+-1", Engine::PreferenceKind::Text, "+-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    // Each case overwrites the same key, so the kind has to change along with the value.
    SaveSystem::SaveRaw("raw", c.text);
    EXPECT_EQ(prefs().KindOf("raw"), c.kind);
    EXPECT_EQ(SaveSystem::LoadRaw("raw"), c.loadedRaw);
  }
  // Raw saves are not listed by GetAllKeys, and the store holds "raw" alone, so no index entries
  // were written beside it.
  EXPECT_TRUE(SaveSystem::GetAllKeys().ToVector().empty());
  EXPECT_EQ(prefs().Keys(), std::vector<std::string>{"raw"});
}

TEST(NumberTextTest, ACultureWithACommaReadsAndWritesTheComma) {
  const struct {
    const char* text;
    const char* mark;
    // Empty when the text as a whole is no number with that mark: "1.5" read with a comma is
    // refused, not cut short to 1.
    std::optional<float> expected;
  } cases[] = {
      {"1,5", ",", 1.5f}, {"1.5", ",", std::nullopt}, {"-2", ",", -2.0f},
      {"1.5", ".", 1.5f}, {"1,5", ".", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " with " + c.mark);
    EXPECT_EQ(NumberText::ParseFloat(c.text, c.mark), c.expected);
  }
  EXPECT_EQ(NumberText::FormatFloat(1.5f, ","), "1,5");
  EXPECT_EQ(NumberText::FormatFloat(-1.0f, ","), "-1");
}

TEST(NumberTextTest, FloatsReadBackEqualAndSpecialValuesSurvive) {
  for (float value : {0.1f, 1.0f / 3.0f, 3.4e38f, 1e-45f, -0.0f, std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(value);
    const auto back = NumberText::ParseFloat(NumberText::FormatFloat(value));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, value);
    // Needed for -0.0, which compares equal to 0.0 and would pass the check above even with its
    // sign lost.
    EXPECT_EQ(std::signbit(*back), std::signbit(value));
  }
  // NaN is unequal even to itself, so it cannot go through the loop's equality check.
  const auto nan = NumberText::ParseFloat(NumberText::FormatFloat(std::numeric_limits<float>::quiet_NaN()));
  ASSERT_TRUE(nan);
  EXPECT_TRUE(std::isnan(*nan));
  EXPECT_EQ(NumberText::ParseInt("2147483647"), 2147483647);
  // One above the largest 32-bit integer is refused and does not wrap round.
  EXPECT_EQ(NumberText::ParseInt("2147483648"), std::nullopt);
}

}  // namespace
