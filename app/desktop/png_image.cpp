/*
 * Converts between PNG bytes and tightly packed pixel rows, with SDL surfaces as the step between.
 * Encoding wraps the caller's pixels in a surface and saves it to a stream that fills a string;
 * decoding checks the header, loads a surface, converts it to RGB or RGBA and copies out its rows.
 * The file functions add disk access around these two, and failures are thrown as exceptions.
 */
#include "app/desktop/png_image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace App {

namespace {

/// The most pixels a file may have: 64 megapixels, far beyond any screenshot or icon.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;

// Ties each surface to a scope, so the throws further down do not leak it.
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// SDL_RWops that appends what is written to a string.
SDL_RWops* StringWriter(std::string& out) {
  SDL_RWops* ops = SDL_AllocRW();
  if (ops == nullptr)
    throw std::runtime_error(std::string("EncodePng: no stream for the file (got ") + SDL_GetError() + ")");
  ops->type = SDL_RWOPS_UNKNOWN;
  // The stream borrows the string, which must therefore outlive it.
  ops->hidden.unknown.data1 = &out;
  ops->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  // Data can only be appended, so a seek moves nothing and answers the end of the string, whatever
  // position was asked for.
  ops->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  ops->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  // SDL passes a count of items and expects the number of items written back, not bytes: 4 items
  // of 2 bytes append 8 bytes and return 4.
  ops->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  // Frees the stream alone; the string stays with the caller.
  ops->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return ops;
}

}  // namespace

std::string EncodePng(const PixelImage& image) {
  if (image.width <= 0 || image.height <= 0)
    throw std::invalid_argument("EncodePng: the image is empty (got " + std::to_string(image.width) + " x " +
                                std::to_string(image.height) + ")");
  if (image.channels != 3 && image.channels != 4)
    throw std::invalid_argument("EncodePng: images have 3 or 4 channels (got " +
                                std::to_string(image.channels) + ")");
  // Checked because SDL is given a bare pointer and would read past a short buffer. A 2 x 2 RGBA
  // image needs exactly 16 bytes. Widening before the multiplication keeps the product out of int
  // range limits.
  if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                                 static_cast<std::size_t>(image.channels))
    throw std::invalid_argument("EncodePng: the pixel buffer does not match the image's size (got " +
                                std::to_string(image.pixels.size()) + " bytes)");
  // Both formats are defined by byte order in memory, so red comes first on little- and big-endian
  // machines alike.
  const Uint32 format = image.channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
  // SDL only reads the pixels here; the surface borrows the buffer.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()),
                                                        image.width, image.height, image.channels * 8,
                                                        image.width * image.channels, format));
  if (!surface)
    throw std::runtime_error(std::string("EncodePng: no surface for the image (got ") + SDL_GetError() + ")");
  std::string out;
  // The final 1 hands the stream over to be closed by the library, so it is not closed here.
  if (IMG_SavePNG_RW(surface.get(), StringWriter(out), 1) != 0)
    throw std::runtime_error(std::string("EncodePng: the image could not be written (got ") + IMG_GetError() +
                             ")");
  return out;
}

PixelImage DecodePng(std::string_view file) {
  // The length test comes first, so that the comparison cannot read beyond a short input.
  if (file.size() < 8 || std::memcmp(file.data(), "\x89PNG\r\n\x1A\n", 8) != 0)
    throw std::runtime_error("DecodePng: not a PNG file (got " + std::to_string(file.size()) + " bytes)");
  // The size from the header: a small file that claims a huge image is refused before the library
  // sets aside memory for it.
  if (file.size() >= 24 && file.substr(12, 4) == "IHDR") {
    // PNG numbers are big-endian: bytes 0, 0, 1, 0 give 256. Going through uint8_t keeps a byte
    // above 127 from being sign-extended into the higher bits.
    auto at = [&](std::size_t i) {
      return (static_cast<std::uint32_t>(static_cast<std::uint8_t>(file[i])) << 24) |
             (static_cast<std::uint32_t>(static_cast<std::uint8_t>(file[i + 1])) << 16) |
             (static_cast<std::uint32_t>(static_cast<std::uint8_t>(file[i + 2])) << 8) |
             static_cast<std::uint32_t>(static_cast<std::uint8_t>(file[i + 3]));
    };
    // The first chunk has its length at byte 8, its type at 12, then width at 16 and height at 20,
    // so the 24 bytes tested above cover both reads.
    const std::uint64_t width = at(16), height = at(20);
    // The 64-bit product of two 32-bit sizes cannot wrap. 8192 x 8192 is exactly the limit and
    // passes; 8193 x 8192 is refused.
    if (width * height > kMaxPixels)
      throw std::runtime_error("DecodePng: the image is too large (got " + std::to_string(width) + " x " +
                               std::to_string(height) + ")");
  }
  // The stream reads straight from the caller's bytes, which must stay alive until loading is
  // done.
  SDL_RWops* in = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (in == nullptr)
    throw std::runtime_error(std::string("DecodePng: no stream for the file (got ") + SDL_GetError() + ")");
  SurfacePtr loaded(IMG_LoadTyped_RW(in, 1, "PNG"));
  if (!loaded)
    throw std::runtime_error(std::string("DecodePng: the file could not be read (got ") + IMG_GetError() +
                             ")");
  // Transparency can arrive in three forms: an alpha channel, one colour marked as transparent, or
  // palette entries that are not fully opaque. Missing one would drop it in the conversion to RGB.
  const bool alpha = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || SDL_HasColorKey(loaded.get()) ||
                     (loaded->format->palette != nullptr && [&] {
                       for (int i = 0; i < loaded->format->palette->ncolors; ++i)
                         if (loaded->format->palette->colors[i].a != 255) return true;
                       return false;
                     }());
  SurfacePtr converted(
      SDL_ConvertSurfaceFormat(loaded.get(), alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0));
  if (!converted)
    throw std::runtime_error(std::string("DecodePng: the pixels could not be converted (got ") +
                             SDL_GetError() + ")");
  PixelImage image;
  image.width = converted->w;
  image.height = converted->h;
  image.channels = alpha ? 4 : 3;
  const std::size_t rowBytes =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
  image.pixels.resize(rowBytes * static_cast<std::size_t>(image.height));
  const auto* source = static_cast<const std::uint8_t*>(converted->pixels);
  // Copied row by row because a surface may pad its rows: 3 RGB pixels take 9 bytes, while the
  // pitch may be 12. The result has no padding, as EncodePng requires.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(image.pixels.data() + rowBytes * static_cast<std::size_t>(y),
                source + static_cast<std::size_t>(converted->pitch) * static_cast<std::size_t>(y), rowBytes);
  return image;
}

void WritePngFile(const PixelImage& image, const std::filesystem::path& path) {
  // Encoding happens before the file is opened, since opening empties an existing file; an image
  // that cannot be encoded leaves the old file as it was.
  std::string bytes = EncodePng(image);
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("WritePngFile: cannot write the file (got " + path.string() + ")");
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Written bytes may still sit in the stream's buffer, so a full disk may show up only at this
  // flush.
  if (!out.flush())
    throw std::runtime_error("WritePngFile: cannot write the file (got " + path.string() + ")");
}

PixelImage ReadPngFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("ReadPngFile: cannot read the file (got " + path.string() + ")");
  std::ostringstream bytes;
  // An empty file leaves the string empty, and DecodePng then refuses it as not a PNG.
  bytes << in.rdbuf();
  try {
    return DecodePng(bytes.str());
  } catch (const std::runtime_error& e) {
    throw std::runtime_error("ReadPngFile: cannot decode \"" + path.string() + "\" (" + e.what() + ")");
  }
}

void FlipRows(PixelImage& image) {
  const std::size_t rowBytes =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
  // Swaps rows from both ends towards the middle, in place. With 3 rows, 0 and 2 change places and
  // 1 stays; with no rows, bottom starts at -1 and nothing runs.
  for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(
        image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(top)),
        image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(top + 1)),
        image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(bottom)));
}

}  // namespace App
