// The replay file: what is written reads back the same; another version is refused naming both;
// damaged bytes are refused with their offset, never half-read.

#include <gtest/gtest.h>

#include <string>

#include "content/replay/replay_file.h"

namespace {

using namespace Content::Replay;

// Builds one small replay that the tests encode to bytes and decode again, whole, under another
// version or damaged. Records refer to texts and touch sets by index, so the lists and the records
// must be changed together. The tests for damage also depend on the End record coming last and on
// "ab" being the first text, because they find the bytes to spoil from these.
ReplayFile Sample() {
  ReplayFile file;
  file.version = "0.1.0";
  file.seed = 0xFEEDFACE12345678ull;
  file.wallClockSeconds = 1767225600;
  file.store = {{"LevelIndex", Engine::PreferenceKind::Int, 3, 0.0f, {}},
                {"Music", Engine::PreferenceKind::Float, 0, 0.5f, {}},
                {"Quests.Daily", Engine::PreferenceKind::Text, 0, 0.0f, "{\"a\": 1}"}};
  file.texts = {"ab", "{\"event\":\"level_end\"}"};
  file.touchSets = {{Engine::Touch{2, {10.0f, 20.0f}, {1.0f, -1.0f}, Engine::TouchPhase::Moved}}};
  // The fifth value is the index: the Text record points to "ab" with 0, LevelEnd to the second
  // text with 1. In the End record it is the number of frames, 1 for the single Frame record above
  // it.
  file.records = {{RecordKind::MouseMove, 0, 12.5f, -3.0f, 0, 0},
                  {RecordKind::MouseDown, 0, 0, 0, 0, 0},
                  {RecordKind::KeyDown, static_cast<std::uint8_t>(Engine::KeyCode::Space), 0, 0, 0, 0},
                  {RecordKind::Text, 0, 0, 0, 0, 0},
                  {RecordKind::Touches, 0, 0, 0, 0, 0},
                  {RecordKind::TouchSupported, 1, 0, 0, 0, 0},
                  {RecordKind::Frame, 0, 1.0f / 60.0f, 0, 0, 0},
                  {RecordKind::LevelEnd, 0, 0, 0, 1, 0},
                  {RecordKind::Hash, 0, 0, 0, 1, 0xABCDEFull},
                  {RecordKind::End, 0, 0, 0, 1, 0}};
  return file;
}

TEST(ReplayFileTest, ReadsBackWhatItWrites) {
  const std::string bytes = EncodeReplay(Sample());
  const ReplayFile file = DecodeReplay(bytes, "0.1.0");
  // Encoding the result again compares everything the format stores in one step. The checks below
  // look at single fields, since a value left out by both directions would go unnoticed here.
  EXPECT_EQ(EncodeReplay(file), bytes);
  EXPECT_EQ(file.seed, Sample().seed);
  ASSERT_EQ(file.store.size(), 3u);
  EXPECT_EQ(file.store[2].textValue, "{\"a\": 1}");
  EXPECT_FLOAT_EQ(file.records[0].x, 12.5f);
  // Record 7 is the LevelEnd with index 1, so this follows the reference from a record to its text
  // after decoding.
  EXPECT_EQ(file.texts[file.records[7].index], "{\"event\":\"level_end\"}");
  EXPECT_EQ(file.touchSets[0][0].phase, Engine::TouchPhase::Moved);
}

TEST(ReplayFileTest, RefusesAnotherVersionNamingBoth) {
  ReplayFile other = Sample();
  // Only the version differs, so the refusal can have no other cause.
  other.version = "0.0.9";
  try {
    DecodeReplay(EncodeReplay(other), "0.1.0");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(
        e.what(),
        "ReplayFile.Decode: the replay was recorded by version 0.0.9; this program is version 0.1.0");
  }
}

TEST(ReplayFileTest, RefusesDamagedBytes) {
  const std::string good = EncodeReplay(Sample());
  // Overwrites as many bytes as it is given, so the length and all other offsets stay as in the
  // good file.
  auto with = [&](std::size_t at, std::string_view bytes) {
    std::string out = good;
    out.replace(at, bytes.size(), bytes);
    return out;
  };
  // One byte of tag and four of count. Cutting 3 bytes therefore leaves the tag and a single byte
  // of the count, while cutting at `end` removes the record whole.
  const std::size_t end = good.size() - 5;  // the End record: a tag and a u32
  // The tag 0x2A is 42 in the message. The count's length is given as 4 because its zero bytes
  // would otherwise end the string, and it reads as 7, lowest byte first. The two bytes before
  // "ab" hold its length; 0xFFFF makes it 65535, over the limit of 4096.
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"not a replay", "PNG...", "the file is not a Quillon replay"},
      {"cut in the middle", good.substr(0, good.size() - 3), "the file ends in the middle of a record"},
      {"no End record", good.substr(0, end), "the file ends before its End record"},
      {"bytes after the End", good + "x", "bytes follow the End record"},
      {"an unknown record", with(end, "\x2A"), "an unknown record kind 42"},
      {"a wrong frame count", with(end + 1, std::string("\x07\0\0\0", 4)),
       "the End record counts 7 frames (got 1"},
      {"a huge text length", with(good.find("ab") - 2, "\xFF\xFF"), "a text is longer than 4096 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      DecodeReplay(c.bytes, "0.1.0");
      // Records the failure and goes on to the next case, where FAIL would leave the whole test.
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
