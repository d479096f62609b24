/*
 * Checks audio clips from their samples up to lookup by name. WAV files are put together byte by
 * byte in memory, so the decoder meets exact sample values as well as damaged headers. Clips are
 * tested with samples given at once and with samples made on first read. The last two tests
 * resolve names through the clip registry, both directly and from JSON data, and separate a clip
 * that is merely absent from a name that is refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/audio/audio_clips.h"
#include "platform/resources/resources.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::AudioClip;

/// A WAV file with one fmt chunk (format tag, channels, bits) and the given data bytes.
std::string Wav(std::uint16_t tag, std::uint16_t channels, std::uint16_t bits, const std::string& data,
                std::uint32_t rate = 8000) {
  // WAV numbers are little-endian, so the low byte goes first: 8000 is 0x1F40 and begins with
  // 0x40, 0x1F.
  auto u16 = [](std::uint16_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  };
  auto u32 = [&](std::uint32_t v) {
    return u16(static_cast<std::uint16_t>(v & 0xFFFF)) + u16(static_cast<std::uint16_t>(v >> 16));
  };
  // Bytes in one frame across all channels: two channels of 32 bits give 8. The division is whole,
  // so one channel of 4 bits gives 0.
  const auto align = static_cast<std::uint16_t>(channels * bits / 8);
  std::string fmt = u16(tag) + u16(channels) + u32(rate) + u32(rate * align) + u16(align) + u16(bits);
  std::string body = "WAVEfmt " + u32(static_cast<std::uint32_t>(fmt.size())) + fmt + "data" +
                     u32(static_cast<std::uint32_t>(data.size())) + data;
  // The size field counts what follows it, "WAVE" included. With the 16-byte format chunk that is
  // 36 plus the data, which makes the header 44 bytes long.
  return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// Copies the exact bit patterns, so infinity survives too. The bytes are in the machine's own
// order, which matches the file format on a little-endian machine.
std::string FloatBytes(float a, float b) {
  std::string out(8, '\0');
  std::memcpy(out.data(), &a, 4);
  std::memcpy(out.data() + 4, &b, 4);
  return out;
}

TEST(AudioClipTest, AClipKnowsItsLengthAndRefusesBadShapes) {
  // Eight samples in two channels are 4 frames, which last 1 s at a rate of 4. The peak goes by
  // magnitude, so -0.9 counts as 0.9.
  AudioClip stereo("Pair", 4, 2, {0.1f, -0.2f, 0.3f, -0.9f, 0.0f, 0.0f, 0.0f, 0.0f});
  EXPECT_EQ(stereo.FrameCount(), 4u);
  EXPECT_FLOAT_EQ(stereo.Length(), 1.0f);
  EXPECT_FLOAT_EQ(stereo.Peak(), 0.9f);
  EXPECT_THROW(AudioClip("Bad", 0, 1, {}), std::invalid_argument);
  EXPECT_THROW(AudioClip("Bad", 100, 0, {}), std::invalid_argument);
  // Three samples cannot be shared out evenly between two channels.
  EXPECT_THROW(AudioClip("Bad", 100, 2, {0.0f, 0.0f, 0.0f}), std::invalid_argument);
}

TEST(AudioClipTest, ADeferredClipMakesItsSamplesOnceWhenFirstRead) {
  int made = 0;
  // The numbers are rate, channels and frames: 2 frames at a rate of 4 last 0.5 s. Length and
  // frame count are thus known before the maker has run, and the maker owes 2 * 2 = 4 samples.
  auto clip = AudioClip::CreateDeferred("Later", 4, 2, 2, [&made] {
    ++made;
    return std::vector<float>{0.5f, -0.75f, 0.0f, 0.25f};
  });
  EXPECT_EQ(clip->FrameCount(), 2u);
  EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
  EXPECT_FALSE(clip->SamplesMade());
  EXPECT_EQ(made, 0);
  // The peak needs the samples, so this is the read that runs the maker; the reads after it use
  // the stored result.
  EXPECT_FLOAT_EQ(clip->Peak(), 0.75f);
  EXPECT_EQ(clip->Samples().size(), 4u);
  EXPECT_TRUE(clip->SamplesMade());
  EXPECT_EQ(made, 1);

  // A maker that breaks its promise is a programming error, reported on the read.
  auto wrong = AudioClip::CreateDeferred("Wrong", 4, 2, 3, [] { return std::vector<float>{0.0f, 0.0f}; });
  // Three frames in two channels promise 6 samples and the maker returns 2. Creating the clip
  // succeeds, because the count can be checked only once the maker has run.
  EXPECT_THROW(wrong->Samples(), std::logic_error);
  EXPECT_THROW(AudioClip::CreateDeferred("Bad", 0, 1, 1, [] { return std::vector<float>{0.0f}; }),
               std::invalid_argument);
  EXPECT_THROW(AudioClip::CreateDeferred("Bad", 4, 1, 1, nullptr), std::invalid_argument);
}

TEST(AudioClipTest, WavRoundTripKeepsSamplesToSixteenBits) {
  AudioClip clip("Chord", 22050, 2, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f, 2.0f, -3.0f});
  auto decoded = Engine::DecodeWav("Chord", Engine::EncodeWav(clip));
  EXPECT_EQ(decoded->SampleRate(), 22050);
  EXPECT_EQ(decoded->Channels(), 2);
  const std::vector<float> expected{0.0f,  0.5f,  -0.5f, 1.0f,
                                    -1.0f, 0.25f, 1.0f,  -1.0f};  // beyond ±1: clipped
  ASSERT_EQ(decoded->Samples().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(decoded->Samples()[i], expected[i], 1.0 / 32767) << i;
}

TEST(AudioClipTest, DecodesEverySupportedSampleFormat) {
  // Integer samples are divided by half their range. Unsigned 8-bit data has its zero at 0x80, so
  // 0xC0 gives 64 / 128 = 0.5 and 0x00 gives -1. Signed data is read low byte first: 0x00, 0x40 is
  // 0x4000, or 16384 / 32768 = 0.5, and the 24-bit 0xC00000 is negative and gives -0.5. A float
  // that is not finite becomes silence.
  const struct {
    const char* name;
    std::string file;
    std::vector<float> samples;
  } cases[] = {
      {"8-bit unsigned", Wav(1, 1, 8, Bytes({0x80, 0xC0, 0x00})), {0.0f, 0.5f, -1.0f}},
      {"16-bit", Wav(1, 1, 16, Bytes({0x00, 0x40, 0x00, 0x80})), {0.5f, -1.0f}},
      {"24-bit", Wav(1, 1, 24, Bytes({0x00, 0x00, 0xC0, 0xFF, 0xFF, 0x7F})), {-0.5f, 1.0f - 1.0f / 8388608}},
      {"32-bit", Wav(1, 1, 32, Bytes({0x00, 0x00, 0x00, 0x40})), {0.5f}},
      {"float stereo", Wav(3, 2, 32, FloatBytes(0.25f, -0.75f)), {0.25f, -0.75f}},
      {"float not finite",
       Wav(3, 1, 32, FloatBytes(std::numeric_limits<float>::infinity(), 0.5f)),
       {0.0f, 0.5f}},
      {"odd trailing byte ignored", Wav(1, 1, 16, Bytes({0x00, 0x40, 0x01})), {0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = Engine::DecodeWav(c.name, c.file);
    ASSERT_EQ(clip->Samples().size(), c.samples.size());
    for (std::size_t i = 0; i < c.samples.size(); ++i)
      EXPECT_NEAR(clip->Samples()[i], c.samples[i], 1e-6) << i;
  }
}

TEST(AudioClipTest, DamagedWavFilesSayWhatIsWrong) {
  std::string overlong = Wav(1, 1, 16, Bytes({0x00, 0x40}));
  // The file ends with a 4-byte size and 2 data bytes, so this is the lowest byte of the size: it
  // now claims 127 bytes where 2 are present.
  overlong[overlong.size() - 6] = '\x7F';  // the data chunk claims far more than the file holds
  // Cutting a file at 36 bytes keeps the RIFF header (12) and the format chunk (8 + 16) and drops
  // the data chunk. The hand-written file is given its length of 22, because it contains zero
  // bytes that would otherwise end the string.
  const struct {
    const char* name;
    std::string file;
    const char* fragment;  // empty: decodes (what there is)
  } cases[] = {
      {"not RIFF", "RIFX----WAVE", "not a RIFF/WAVE file"},
      {"too short", "RIFF", "not a RIFF/WAVE file"},
      {"compressed format", Wav(2, 1, 4, "ab"), "(got format 2 with 4 bits)"},
      {"no channels", Wav(1, 0, 16, ""), "1 to 8 channels (got 0)"},
      {"no data chunk", Wav(1, 1, 16, "").substr(0, 36), "no data chunk"},
      {"data before format", std::string("RIFF\x10\0\0\0WAVEdata\x02\0\0\0ab", 22),
       "data chunk comes before the format chunk"},
      {"data longer than the file", overlong, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (*c.fragment == '\0') {
      // The two bytes that are present make one 16-bit mono frame.
      EXPECT_EQ(Engine::DecodeWav(c.name, c.file)->FrameCount(), 1u);
      continue;
    }
    try {
      Engine::DecodeWav("Broken", c.file);
      // Reached only if decoding succeeded; without it a damaged file that is accepted would pass
      // the test unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const Engine::AudioFormatError& e) {
      EXPECT_NE(std::string(e.what()).find("AudioClip.DecodeWav: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("\"Broken\""), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

class AudioClipsTest : public Testing::EngineTest {
 protected:
  Testing::TempResources res;
};

TEST_F(AudioClipsTest, NamesResolveToAddedGeneratedThenResourceClips) {
  int made = 0;
  Engine::AudioClips::Register("TestBeep", [&made] {
    ++made;
    return AudioClip::Create("TestBeep", 8000, 1, {0.5f});
  });
  Engine::AudioClips::Add(AudioClip::Create("TestAdded", 8000, 1, {0.25f}));
  res.Write("Sounds/TestFile", Wav(1, 1, 16, Bytes({0x00, 0x40})), ".wav");

  // Compares pointers: both lookups must give the same clip, and the counter below shows that the
  // generator ran once.
  EXPECT_EQ(Engine::AudioClips::Find("TestBeep"), Engine::AudioClips::Find("TestBeep"));
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Engine::AudioClips::Find("TestAdded")->Samples(), std::vector<float>{0.25f});
  auto file = Engine::AudioClips::Find("TestFile");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->Name(), "TestFile");
  EXPECT_EQ(file, Engine::AudioClips::Find("TestFile"));
  EXPECT_EQ(Engine::AudioClips::Find("Nowhere"), nullptr);
  // A name that climbs out of its folder is an error, unlike an unknown name, which just gives
  // null.
  EXPECT_THROW(Engine::AudioClips::Find("../Sounds/TestFile"), Engine::ResourceError);
}

TEST_F(AudioClipsTest, InDataAClipIsItsNameAndAnUnknownNameIsAMissingClip) {
  Engine::AudioClips::Add(AudioClip::Create("TestAdded", 8000, 1, {0.25f}));
  std::vector<Engine::AudioClipPtr> clips;
  // An unknown name and an explicit null both become a null entry, so the list keeps its length
  // and order; the unknown name also leaves a warning.
  Engine::FromJson(Engine::Json::parse(R"(["TestAdded", "Nowhere", null])"), clips);
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[0]->Name(), "TestAdded");
  EXPECT_EQ(clips[1], nullptr);
  EXPECT_EQ(clips[2], nullptr);
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "\"Nowhere\""));
  // The unknown name is not kept anywhere, so writing the list back gives null in its place.
  EXPECT_EQ(Engine::ToJson(clips).dump(), R"(["TestAdded",null,null])");
  EXPECT_THROW(Engine::FromJson(Engine::Json::parse(R"(["../secret"])"), clips), Engine::JsonError);
}

}  // namespace
