#pragma once
// PNG files of 8-bit RGB or RGBA images, written and read through SDL2_image. The reader takes
// whatever PNG the library reads (palette, grey, 16-bit and interlaced files included) and hands
// back RGB, or RGBA when the file has transparency; a damaged file, or one of more than 64 megapixels, is
// refused with a clear message. It is the screenshot checker's reader.

#include <cstdint>
#include <filesystem>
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

/// The PNG file of `image`. Throws std::invalid_argument for an empty image, a channel count other
/// than 3 or 4, or a pixel buffer of the wrong size.
std::string EncodePng(const PixelImage& image);
/// The image of a PNG file. Throws std::runtime_error naming what is wrong for a file that is not
/// a PNG or that the library cannot read (damaged, cut short, a checksum mismatch).
PixelImage DecodePng(std::string_view file);

/// Writes `image` to `path`; throws std::runtime_error naming the file when it cannot.
void WritePngFile(const PixelImage& image, const std::filesystem::path& path);
/// Reads the PNG at `path`; throws std::runtime_error naming the file and the fault.
PixelImage ReadPngFile(const std::filesystem::path& path);

/// Turns the rows of `image` upside down (OpenGL reads pixels bottom row first).
void FlipRows(PixelImage& image);

}  // namespace App
