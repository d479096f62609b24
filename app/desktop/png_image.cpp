#include "app/desktop/png_image.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace App {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kStoredBlockMax = 65535;

const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

void PutBigEndian(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v >> 24));
  out.push_back(static_cast<char>(v >> 16));
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v));
}

std::span<const std::uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::string body;
  body.reserve(type.size() + data.size());
  body.append(type);
  body.append(data);
  out.append(body);
  PutBigEndian(out, Crc32(Bytes(body)));
}

std::uint32_t ReadBigEndian(std::string_view s, std::size_t at) {
  auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + i])); };
  return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("DecodePng(): " + what); }

/// The bytes inside a zlib stream made only of stored blocks.
std::vector<std::uint8_t> Unstore(std::string_view z) {
  if (z.size() < 6) Fail("the image data is too short");
  auto cmf = static_cast<std::uint8_t>(z[0]);
  auto flg = static_cast<std::uint8_t>(z[1]);
  if ((cmf & 0x0F) != 8 || ((cmf << 8) | flg) % 31 != 0 || (flg & 0x20) != 0) Fail("the zlib header is not valid");
  std::vector<std::uint8_t> out;
  std::size_t at = 2;
  bool last = false;
  while (!last) {
    if (at + 5 > z.size()) Fail("a deflate block is cut short");
    auto header = static_cast<std::uint8_t>(z[at]);
    last = (header & 1U) != 0;
    if (((header >> 1) & 3U) != 0) Fail("compressed deflate blocks are not supported (only stored blocks)");
    std::size_t len = static_cast<std::uint8_t>(z[at + 1]) | (static_cast<std::uint8_t>(z[at + 2]) << 8);
    std::size_t nlen = static_cast<std::uint8_t>(z[at + 3]) | (static_cast<std::uint8_t>(z[at + 4]) << 8);
    if ((len ^ 0xFFFFU) != nlen) Fail("a stored block's length check fails");
    at += 5;
    if (at + len > z.size()) Fail("a stored block runs past the data");
    out.insert(out.end(), z.begin() + static_cast<std::ptrdiff_t>(at), z.begin() + static_cast<std::ptrdiff_t>(at + len));
    at += len;
  }
  if (at + 4 > z.size()) Fail("the zlib checksum is missing");
  if (ReadBigEndian(z, at) != Adler32(out)) Fail("the zlib checksum does not match");
  return out;
}

std::uint8_t Paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  const auto& table = CrcTable();
  std::uint32_t c = crc ^ 0xFFFFFFFFU;
  for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xFFU] ^ (c >> 8);
  return c ^ 0xFFFFFFFFU;
}

std::uint32_t Adler32(std::span<const std::uint8_t> bytes) {
  constexpr std::uint32_t kMod = 65521;
  std::uint32_t a = 1, b = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    // 5552 bytes is the longest run whose sums cannot overflow 32 bits before the modulo.
    std::size_t end = std::min(bytes.size(), i + 5552);
    for (; i < end; ++i) {
      a += bytes[i];
      b += a;
    }
    a %= kMod;
    b %= kMod;
  }
  return (b << 16) | a;
}

std::string EncodePng(const PixelImage& image) {
  if (image.width <= 0 || image.height <= 0) throw std::invalid_argument("EncodePng(): the image is empty");
  if (image.channels != 3 && image.channels != 4)
    throw std::invalid_argument("EncodePng(): images have 3 or 4 channels, not " + std::to_string(image.channels));
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
  if (image.pixels.size() != rowBytes * static_cast<std::size_t>(image.height))
    throw std::invalid_argument("EncodePng(): the pixel buffer does not match the image's size");

  std::vector<std::uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // filter type None
    auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y));
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
  }

  std::string z;
  z.reserve(raw.size() + raw.size() / kStoredBlockMax * 5 + 16);
  z.push_back(static_cast<char>(0x78));
  z.push_back(static_cast<char>(0x01));
  std::size_t at = 0;
  do {
    std::size_t len = std::min(kStoredBlockMax, raw.size() - at);
    bool last = at + len == raw.size();
    z.push_back(static_cast<char>(last ? 1 : 0));
    z.push_back(static_cast<char>(len & 0xFF));
    z.push_back(static_cast<char>(len >> 8));
    z.push_back(static_cast<char>(~len & 0xFF));
    z.push_back(static_cast<char>((~len >> 8) & 0xFF));
    z.append(reinterpret_cast<const char*>(raw.data() + at), len);
    at += len;
  } while (at < raw.size());
  PutBigEndian(z, Adler32(raw));

  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(image.width));
  PutBigEndian(header, static_cast<std::uint32_t>(image.height));
  header.push_back(8);                                       // bit depth
  header.push_back(static_cast<char>(image.channels == 4 ? 6 : 2));  // RGBA or RGB
  header.append(3, '\0');                                    // deflate, adaptive filters, no interlace

  std::string out(kSignature.begin(), kSignature.end());
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", z);
  PutChunk(out, "IEND", {});
  return out;
}

PixelImage DecodePng(std::string_view file) {
  if (file.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), Bytes(file).begin()))
    Fail("not a PNG file");
  PixelImage image;
  std::string z;
  bool sawHeader = false, sawEnd = false;
  std::size_t at = kSignature.size();
  while (!sawEnd) {
    if (at + 12 > file.size()) Fail("a chunk is cut short");
    std::uint32_t length = ReadBigEndian(file, at);
    if (length > file.size() - at - 12) Fail("a chunk runs past the end of the file");
    std::string_view type = file.substr(at + 4, 4);
    std::string_view data = file.substr(at + 8, length);
    if (ReadBigEndian(file, at + 8 + length) != Crc32(Bytes(file.substr(at + 4, 4 + length))))
      Fail("the checksum of chunk " + std::string(type) + " does not match");
    if (type == "IHDR") {
      if (length != 13) Fail("the header chunk has the wrong size");
      image.width = static_cast<int>(ReadBigEndian(data, 0));
      image.height = static_cast<int>(ReadBigEndian(data, 4));
      auto depth = static_cast<std::uint8_t>(data[8]), colour = static_cast<std::uint8_t>(data[9]);
      if (depth != 8 || (colour != 2 && colour != 6) || data[10] != 0 || data[11] != 0 || data[12] != 0)
        Fail("only 8-bit RGB or RGBA images without interlace are supported");
      if (image.width <= 0 || image.height <= 0 || image.width > 1 << 15 || image.height > 1 << 15)
        Fail("the image size is not plausible");
      image.channels = colour == 6 ? 4 : 3;
      sawHeader = true;
    } else if (type == "IDAT") {
      z.append(data);
    } else if (type == "IEND") {
      sawEnd = true;
    }
    at += 12 + length;
  }
  if (!sawHeader) Fail("the header chunk is missing");
  std::vector<std::uint8_t> raw = Unstore(z);
  const std::size_t bpp = static_cast<std::size_t>(image.channels);
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * bpp;
  if (raw.size() != (rowBytes + 1) * static_cast<std::size_t>(image.height))
    Fail("the image data does not match the image's size");
  image.pixels.resize(rowBytes * static_cast<std::size_t>(image.height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
    std::uint8_t filter = raw[y * (rowBytes + 1)];
    const std::uint8_t* in = &raw[y * (rowBytes + 1) + 1];
    std::uint8_t* row = &image.pixels[y * rowBytes];
    const std::uint8_t* up = y > 0 ? row - rowBytes : nullptr;
    for (std::size_t x = 0; x < rowBytes; ++x) {
      int a = x >= bpp ? row[x - bpp] : 0;
      int b = up != nullptr ? up[x] : 0;
      int c = (up != nullptr && x >= bpp) ? up[x - bpp] : 0;
      int predictor = 0;
      switch (filter) {
        case 0: break;
        case 1: predictor = a; break;
        case 2: predictor = b; break;
        case 3: predictor = (a + b) / 2; break;
        case 4: predictor = Paeth(a, b, c); break;
        default: Fail("unknown row filter " + std::to_string(filter));
      }
      row[x] = static_cast<std::uint8_t>(in[x] + predictor);
    }
  }
  return image;
}

void WritePngFile(const PixelImage& image, const std::filesystem::path& path) {
  std::string bytes = EncodePng(image);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("Cannot write " + path.string());
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("Cannot write " + path.string());
}

PixelImage ReadPngFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read " + path.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  try {
    return DecodePng(bytes.str());
  } catch (const std::runtime_error& e) {
    // Rethrown with the file's name: the caller reports it, and the bare decoder knows no path.
    throw std::runtime_error(path.string() + ": " + e.what());
  }
}

void FlipRows(PixelImage& image) {
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
  for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(top)),
                     image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(top + 1)),
                     image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(bottom)));
}

}  // namespace App
