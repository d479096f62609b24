#pragma once
// PNG files without a compression library: images are written as 8-bit RGB or RGBA with every
// scan line unfiltered and the zlib stream made of deflate "stored" blocks, so the encoder needs only
// the two checksums below. The reader accepts exactly what the writer makes (and any other PNG whose
// stream uses stored blocks, no interlace and filter type 0); it is the screenshot checker's reader.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace App {

/// An image in memory: rows from the top, `channels` (3 or 4) bytes per pixel.
struct PixelImage {
  int width = 0;
  int height = 0;
  int channels = 4;
  std::vector<std::uint8_t> pixels;
};

/// The CRC-32 of PNG chunks (ISO 3309, reflected 0xEDB88320), continuing from `crc`.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
/// The Adler-32 checksum that ends a zlib stream.
std::uint32_t Adler32(std::span<const std::uint8_t> bytes);

/// The PNG file of `image`. Throws std::invalid_argument for an empty image, a channel count other
/// than 3 or 4, or a pixel buffer of the wrong size.
std::string EncodePng(const PixelImage& image);
/// The image of a PNG written by EncodePng. Throws std::runtime_error naming what is wrong for a
/// damaged file, a checksum mismatch or a feature it does not read (compressed deflate blocks).
PixelImage DecodePng(std::string_view file);

/// Writes `image` to `path`; throws std::runtime_error naming the file when it cannot.
void WritePngFile(const PixelImage& image, const std::filesystem::path& path);
/// Reads the PNG at `path`; throws std::runtime_error naming the file and the fault.
PixelImage ReadPngFile(const std::filesystem::path& path);

/// Turns the rows of `image` upside down (OpenGL reads pixels bottom row first).
void FlipRows(PixelImage& image);

}  // namespace App
