#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "app/desktop/png_image.h"

namespace {

using App::PixelImage;

std::span<const std::uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

PixelImage Pattern(int width, int height, int channels) {
  PixelImage image{width, height, channels, {}};
  image.pixels.resize(static_cast<std::size_t>(width * height * channels));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 5);
  return image;
}

TEST(PngImage, ChecksumsMatchTheirStandardCheckValues) {
  EXPECT_EQ(App::Crc32(Bytes("123456789")), 0xCBF43926U);
  EXPECT_EQ(App::Crc32(Bytes("")), 0U);
  EXPECT_EQ(App::Crc32(Bytes("6789"), App::Crc32(Bytes("12345"))), 0xCBF43926U) << "a CRC continues from a prefix";
  EXPECT_EQ(App::Adler32(Bytes("Wikipedia")), 0x11E60398U);
  EXPECT_EQ(App::Adler32(Bytes("")), 1U);

  // Long input: the sums are reduced in runs, which must agree with reducing after every byte.
  std::vector<std::uint8_t> ones(200000, 0xFF);
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : ones) a = (a + v) % 65521, b = (b + a) % 65521;
  EXPECT_EQ(App::Adler32(ones), (b << 16) | a);
}

TEST(PngImage, RoundTripsThroughStoredBlocks) {
  const struct {
    const char* name;
    int width, height, channels;
  } cases[] = {
      {"one RGB pixel", 1, 1, 3},
      {"small RGBA", 3, 2, 4},
      {"more than one stored block", 200, 120, 4},  // 96,120 bytes of rows: two blocks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PixelImage image = Pattern(c.width, c.height, c.channels);
    std::string file = App::EncodePng(image);
    ASSERT_EQ(file.substr(1, 3), "PNG");
    EXPECT_EQ(file.substr(12, 4), "IHDR");
    EXPECT_EQ(static_cast<std::uint8_t>(file[25]), c.channels == 4 ? 6 : 2) << "colour type";
    PixelImage back = App::DecodePng(file);
    EXPECT_EQ(back.width, c.width);
    EXPECT_EQ(back.height, c.height);
    EXPECT_EQ(back.channels, c.channels);
    EXPECT_EQ(back.pixels, image.pixels);
  }
}

TEST(PngImage, RefusesDamagedFilesAndBadImages) {
  std::string file = App::EncodePng(Pattern(4, 4, 3));
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"not a PNG", "GIF89a", "not a PNG file"},
      {"cut short", file.substr(0, file.size() - 20), "runs past the end of the file"},
      {"no end chunk", file.substr(0, file.size() - 12), "a chunk is cut short"},
      {"a flipped pixel byte", [&] { std::string f = file; f[60] ^= 0x10; return f; }(), "does not match"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT([&] { App::DecodePng(c.bytes); }, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(c.message)));
  }
  EXPECT_THROW(App::EncodePng(PixelImage{2, 2, 2, std::vector<std::uint8_t>(8)}), std::invalid_argument);
  EXPECT_THROW(App::EncodePng(PixelImage{2, 2, 3, std::vector<std::uint8_t>(11)}), std::invalid_argument);
  EXPECT_THROW(App::EncodePng(PixelImage{0, 2, 3, {}}), std::invalid_argument);
}

TEST(PngImage, FlipRowsTurnsTheImageUpsideDown) {
  PixelImage image{1, 3, 3, {1, 1, 1, 2, 2, 2, 3, 3, 3}};
  App::FlipRows(image);
  EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{3, 3, 3, 2, 2, 2, 1, 1, 1}));
}

}  // namespace
