/*
 * Checks the PNG reader and writer in two ways: by round trips through both, and by feeding the
 * reader files built here with zlib alone. Varied makes the test pictures. Filtered turns a
 * picture into filtered scan lines, Compress deflates them and MakePng wraps the stream in chunks,
 * so a test can spoil one stage and leave the others valid. FiltersUsed goes the other way and
 * recovers the filter bytes from a finished file. Only the test of file access touches the disk,
 * in a directory named after the process.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/desktop/png_image.h"

namespace {

using App::PixelImage;

/// Rows of four kinds in turn (flat, a ramp, a ramp downwards, noise), so that the writer's choice
/// of filter varies from row to row.
PixelImage Varied(int width, int height, int channels) {
  PixelImage image{width, height, channels, {}};
  const std::size_t rowBytes = static_cast<std::size_t>(width * channels);
  image.pixels.resize(rowBytes * static_cast<std::size_t>(height));
  // A fixed seed makes each run produce the same bytes, so a failure can be repeated.
  std::uint32_t noise = 12345;
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y)
    for (std::size_t x = 0; x < rowBytes; ++x) {
      // The generator steps for every byte, not just on noise rows, so a noise byte depends on its
      // position in the whole image. Unsigned arithmetic wraps by definition.
      noise = noise * 1103515245U + 12345U;
      std::uint8_t v = 0;
      switch (y % 4) {
        case 0:
          v = static_cast<std::uint8_t>(40 + y);
          break;
        case 1:
          // The cast keeps the low eight bits, so the ramp wraps: in row 1, x = 85 gives 256,
          // stored as 0.
          v = static_cast<std::uint8_t>(x * 3 + y);
          break;
        case 2:
          // The subtraction is unsigned and may pass below zero; the low byte is still right, so
          // the ramp continues from 0 to 255.
          v = static_cast<std::uint8_t>(200 - x - y);
          break;
        default:
          v = static_cast<std::uint8_t>(noise >> 16);
          break;
      }
      image.pixels[y * rowBytes + x] = v;
    }
  return image;
}

std::uint32_t ReadBigEndian(std::string_view s, std::size_t at) {
  // Going through uint8_t first stops a negative char from being sign-extended: byte 0x89 must
  // become 0x00000089, not 0xFFFFFF89.
  auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + i])); };
  return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

void PutBigEndian(std::string& out, std::uint32_t v) {
  // Highest byte first, each cast keeping the low eight bits: 0x01020304 is appended as 01 02 03
  // 04.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
}

// Appends length, type, data and checksum, so a chunk takes 12 bytes more than its data. The
// length counts the data alone, whereas the CRC covers type and data together, which is why both
// are joined in one string first.
void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::string body = std::string(type) + std::string(data);
  out += body;
  PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                     static_cast<uInt>(body.size()))));
}

/// A PNG file around the zlib stream `z`, cut into two image data chunks to show they are joined.
std::string MakePng(int width, int height, int colourType, std::string_view z, int depth = 8) {
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  // With the two sizes this completes the 13 header bytes. The three zeros are the compression
  // method, the filter method and no interlacing.
  header += {static_cast<char>(depth), static_cast<char>(colourType), 0, 0, 0};
  std::string file = "\x89PNG\r\n\x1A\n";
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", z.substr(0, z.size() / 2));
  PutChunk(file, "IDAT", z.substr(z.size() / 2));
  PutChunk(file, "IEND", {});
  return file;
}

std::string Compress(const std::vector<std::uint8_t>& raw) {
  // compressBound gives the worst-case size; compress2 then overwrites it with the number of bytes
  // written, and the string is cut to that.
  uLongf size = compressBound(raw.size());
  std::string z(size, '\0');
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(z.data()), &size, raw.data(), raw.size(), 6), Z_OK);
  z.resize(size);
  return z;
}

/// The scan lines of `image`, each filtered with `filterOf(y)`, written out plainly from the
/// format's definitions so the decoder is checked against an independent encoder.
template <typename FilterOf>
std::vector<std::uint8_t> Filtered(const PixelImage& image, FilterOf filterOf) {
  const int bpp = image.channels, rowBytes = image.width * image.channels;
  auto at = [&](int x, int y) {
    // Neighbours left of the first pixel or above the first row count as 0, as the PNG filters
    // require.
    return x < 0 || y < 0 ? 0 : int{image.pixels[static_cast<std::size_t>(y * rowBytes + x)]};
  };
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < image.height; ++y) {
    int filter = filterOf(y);
    raw.push_back(static_cast<std::uint8_t>(filter));
    for (int x = 0; x < rowBytes; ++x) {
      // a is the same channel of the pixel to the left, b the byte above, c the one above a. The
      // step is bpp, not 1, so red is predicted from red.
      int a = at(x - bpp, y), b = at(x, y - 1), c = at(x - bpp, y - 1), p = a + b - c;
      // Takes the neighbour nearest to p, with ties going to a, then b. For a = 50, b = 60, c =
      // 55, p is 55 and c wins with distance 0. Another tie order would produce data that decodes
      // wrongly.
      int paeth = std::abs(p - a) <= std::abs(p - b) && std::abs(p - a) <= std::abs(p - c) ? a
                  : std::abs(p - b) <= std::abs(p - c)                                     ? b
                                                                                           : c;
      // Indexed by the filter number, so filterOf must return 0 to 4.
      const int predictions[] = {0, a, b, (a + b) / 2, paeth};
      // The difference is stored modulo 256: a byte of 5 predicted as 11 gives -6, stored as 250,
      // and the decoder's addition wraps back to 5.
      raw.push_back(static_cast<std::uint8_t>(at(x, y) - predictions[filter]));
    }
  }
  return raw;
}

/// The filter byte of every scan line of a PNG file of `image`'s size.
std::set<int> FiltersUsed(std::string_view file, const PixelImage& image) {
  std::string z;
  // Starts after the 8-byte signature and steps over whole chunks. The image data must be joined
  // before inflating, since one zlib stream may span several chunks.
  for (std::size_t at = 8; at + 12 <= file.size(); at += 12 + ReadBigEndian(file, at))
    if (file.substr(at + 4, 4) == "IDAT") z += file.substr(at + 8, ReadBigEndian(file, at));
  const std::size_t rowBytes = static_cast<std::size_t>(image.width * image.channels);
  // Each scan line inflates to one filter byte plus its pixel bytes, hence the extra 1 here and in
  // the stride below.
  std::vector<std::uint8_t> raw((rowBytes + 1) * static_cast<std::size_t>(image.height));
  uLongf size = raw.size();
  EXPECT_EQ(uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(z.data()), z.size()), Z_OK);
  std::set<int> used;
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y)
    used.insert(raw[y * (rowBytes + 1)]);
  return used;
}

TEST(PngImage, RoundTripsEveryByte) {
  const struct {
    const char* name;
    int width, height, channels;
  } cases[] = {
      {"one RGB pixel", 1, 1, 3},
      {"small RGBA", 3, 2, 4},
      {"varied RGB rows", 37, 24, 3},
      {"varied RGBA rows", 64, 40, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PixelImage image = Varied(c.width, c.height, c.channels);
    std::string file = App::EncodePng(image);
    ASSERT_EQ(file.substr(1, 3), "PNG");
    EXPECT_EQ(file.substr(12, 4), "IHDR");
    // Offset 25 is 8 bytes of signature, 8 of chunk length and type, 8 of width and height, and 1
    // of bit depth. Type 6 is RGBA and 2 is RGB.
    EXPECT_EQ(static_cast<std::uint8_t>(file[25]), c.channels == 4 ? 6 : 2) << "colour type";
    PixelImage back = App::DecodePng(file);
    EXPECT_EQ(back.width, c.width);
    EXPECT_EQ(back.height, c.height);
    EXPECT_EQ(back.channels, c.channels);
    EXPECT_EQ(back.pixels, image.pixels);
    // Eight rows hold each of Varied's four kinds twice; the smaller images have too few rows to
    // demand a mix.
    if (c.height >= 8) {
      EXPECT_GE(FiltersUsed(file, image).size(), 2U) << "rows of different kinds get different filters";
    }
  }
}

TEST(PngImage, CompressesASmoothPictureWellAndNamesTheFileOnFaults) {
  // A screenshot-like picture: a sky gradient over a ground gradient with a stripe of road.
  PixelImage image{540, 960, 4, {}};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      bool road = x > 250 && x < 290;
      std::uint8_t r = road ? 220 : static_cast<std::uint8_t>(y < 300 ? 90 + y / 8 : 40 + x / 12);
      std::uint8_t g = road ? 190 : static_cast<std::uint8_t>(y < 300 ? 140 + y / 6 : 150 + y / 20);
      std::uint8_t b = road ? 120 : static_cast<std::uint8_t>(y < 300 ? 230 : 50);
      image.pixels.insert(image.pixels.end(), {r, g, b, 255});
    }
  const auto dir = std::filesystem::temp_directory_path() / ("png_image_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "smooth.png";
  App::WritePngFile(image, path);
  const auto size = std::filesystem::file_size(path);
  // The picture has 540 * 960 * 4 = 2073600 bytes, so the file must stay below 20736.
  EXPECT_LT(size, image.pixels.size() / 100)
      << "written: " << size << " bytes for " << image.pixels.size() << " bytes of pixels";
  EXPECT_EQ(App::ReadPngFile(path).pixels, image.pixels);

  // Half the file keeps the signature but loses the end, so the error arises in decoding and must
  // carry both the path and the decoder's own message.
  std::filesystem::resize_file(path, size / 2);
  EXPECT_THAT([&] { App::ReadPngFile(path); },
              testing::ThrowsMessage<std::runtime_error>(
                  testing::StartsWith("ReadPngFile: cannot decode \"" + path.string() + "\" (DecodePng: ")));
  EXPECT_THAT([&] { App::ReadPngFile(dir / "missing.png"); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("cannot read")));
  std::filesystem::remove_all(dir);
}

TEST(PngImage, ReadsEveryRowFilterOfOtherWriters) {
  const struct {
    const char* name;
    int filter;  // -1: row y uses filter y % 5
    int channels;
  } cases[] = {
      {"None", 0, 3},    {"Sub", 1, 4},   {"Up", 2, 3},
      {"Average", 3, 4}, {"Paeth", 4, 3}, {"all five in turn", -1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PixelImage image = Varied(7, 10, c.channels);
    // Ten rows use each filter twice in the mixed case, on rows y and y + 5, which are of
    // different kinds.
    auto raw = Filtered(image, [&](int y) { return c.filter >= 0 ? c.filter : y % 5; });
    PixelImage back =
        App::DecodePng(MakePng(image.width, image.height, c.channels == 4 ? 6 : 2, Compress(raw)));
    EXPECT_EQ(back.channels, c.channels);
    EXPECT_EQ(back.pixels, image.pixels);
  }
}

TEST(PngImage, RefusesDamagedFilesAndBadImages) {
  std::string file = App::EncodePng(Varied(4, 4, 3));
  const PixelImage small = Varied(4, 4, 3);
  const std::string z = Compress(Filtered(small, [](int) { return 0; }));
  // Takes the string by value, so each case spoils its own copy and the source stays intact.
  auto edited = [](std::string s, std::size_t at, char v) { return s[at] = v, s; };
  auto badFilter = Filtered(small, [](int) { return 0; });
  // A 4-pixel RGB row takes 1 + 12 = 13 bytes, so this is the filter byte of row 2. The highest
  // defined filter is 4.
  badFilter[2 * 13] = 5;
  // MakePng computes correct checksums even over spoiled streams, so those cases must be caught by
  // what the data says. Byte 0 of the stream names the compression method; byte 2 begins the first
  // deflate block, where the low bits of 0x07 select the reserved type 3. The 4 x 5 header needs
  // 65 bytes, but the stream holds 52.
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"not a PNG", "GIF89a", "not a PNG file"},
      {"cut short", file.substr(0, file.size() - 20), ""},
      {"a flipped data byte", edited(file, 45, static_cast<char>(file[45] ^ 0x10)), ""},
      {"a bad zlib header", MakePng(4, 4, 2, edited(z, 0, 0x79)), ""},
      {"a reserved block type", MakePng(4, 4, 2, edited(z, 2, 0x07)), ""},
      {"a truncated zlib stream", MakePng(4, 4, 2, z.substr(0, z.size() - 6)), ""},
      {"no image data", MakePng(4, 4, 2, ""), ""},
      {"data for a smaller image", MakePng(4, 5, 2, z), ""},
      {"an unknown row filter", MakePng(4, 4, 2, Compress(badFilter)), ""},
      {"a huge size claimed by a small file", MakePng(30000, 30000, 6, z), "too large (got 30000 x 30000)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT([&] { App::DecodePng(c.bytes); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::AllOf(testing::StartsWith("DecodePng: "), testing::HasSubstr(c.message))));
  }
  // Eight bytes fit 2 x 2 x 2 exactly, so only the channel count is at fault here. The next image
  // is one byte short of 12, and the last has no width.
  EXPECT_THROW(App::EncodePng(PixelImage{2, 2, 2, std::vector<std::uint8_t>(8)}), std::invalid_argument);
  EXPECT_THROW(App::EncodePng(PixelImage{2, 2, 3, std::vector<std::uint8_t>(11)}), std::invalid_argument);
  EXPECT_THROW(App::EncodePng(PixelImage{0, 2, 3, {}}), std::invalid_argument);
}

TEST(PngImage, FlipRowsTurnsTheImageUpsideDown) {
  // Each row repeats its own number, and with an odd row count the middle one must stay in place.
  PixelImage image{1, 3, 3, {1, 1, 1, 2, 2, 2, 3, 3, 3}};
  App::FlipRows(image);
  EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{3, 3, 3, 2, 2, 2, 1, 1, 1}));
}

}  // namespace
