#include "app/desktop/png_image.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <new>
#include <span>
#include <sstream>
#include <stdexcept>

namespace App {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The compressed stream is cut into image data chunks of at most this size, far below the format's
// 2^31 - 1 limit, so that no reader needs one huge chunk buffer.
constexpr std::size_t kDataChunkMax = std::size_t{1} << 20;
// The most bytes handed to zlib in one call (its counters are 32-bit).
constexpr std::size_t kZlibStepMax = std::size_t{1} << 24;
constexpr int kFilterCount = 5;  // None, Sub, Up, Average, Paeth

void PutBigEndian(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v >> 24));
  out.push_back(static_cast<char>(v >> 16));
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v));
}

std::uint32_t ReadBigEndian(std::string_view s, std::size_t at) {
  auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + i])); };
  return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

const Bytef* ZBytes(std::string_view s) { return reinterpret_cast<const Bytef*>(s.data()); }

/// The CRC of a chunk, taken over its type and its data.
std::uint32_t ChunkCrc(std::string_view type, std::string_view data) {
  uLong crc = crc32_z(0, ZBytes(type), type.size());
  // zlib answers a null buffer with the initial value, not with the CRC so far: empty data (IEND's
  // default-made view) must not reach it.
  if (!data.empty()) crc = crc32_z(crc, ZBytes(data), data.size());
  return static_cast<std::uint32_t>(crc);
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  out.append(type);
  out.append(data);
  PutBigEndian(out, ChunkCrc(type, data));
}

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("DecodePng: " + what); }

std::uint8_t Paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

/// The prediction of row filter `filter` from the bytes left (a), above (b) and above-left (c).
std::uint8_t Predict(int filter, int a, int b, int c) {
  switch (filter) {
    case 1: return static_cast<std::uint8_t>(a);
    case 2: return static_cast<std::uint8_t>(b);
    case 3: return static_cast<std::uint8_t>((a + b) / 2);
    case 4: return Paeth(a, b, c);
    default: return 0;
  }
}

/// Appends `row` filtered with `filter` against `up` (the row above, zeros for the first row).
void PutFilteredRow(std::vector<std::uint8_t>& out, int filter, const std::uint8_t* row, const std::uint8_t* up,
                    std::size_t rowBytes, std::size_t bpp) {
  out.push_back(static_cast<std::uint8_t>(filter));
  for (std::size_t x = 0; x < rowBytes; ++x) {
    int a = x >= bpp ? row[x - bpp] : 0, c = x >= bpp ? up[x - bpp] : 0;
    out.push_back(static_cast<std::uint8_t>(row[x] - Predict(filter, a, up[x], c)));
  }
}

/// The filter whose output bytes, read as signed, have the smallest sum of magnitudes: the usual
/// cheap guess at the row deflate will shrink most.
int ChooseFilter(const std::uint8_t* row, const std::uint8_t* up, std::size_t rowBytes, std::size_t bpp) {
  int best = 0;
  std::uint64_t bestSum = UINT64_MAX;
  for (int filter = 0; filter < kFilterCount; ++filter) {
    std::uint64_t sum = 0;
    for (std::size_t x = 0; x < rowBytes && sum < bestSum; ++x) {
      int a = x >= bpp ? row[x - bpp] : 0, c = x >= bpp ? up[x - bpp] : 0;
      auto v = static_cast<std::uint8_t>(row[x] - Predict(filter, a, up[x], c));
      sum += v < 128 ? v : 256U - v;
    }
    if (sum < bestSum) best = filter, bestSum = sum;
  }
  return best;
}

std::string Deflate(const std::vector<std::uint8_t>& raw) {
  uLongf size = compressBound(raw.size());
  std::string z(size, '\0');
  int rc = compress2(reinterpret_cast<Bytef*>(z.data()), &size, raw.data(), raw.size(), Z_BEST_COMPRESSION);
  if (rc == Z_MEM_ERROR) throw std::bad_alloc();
  if (rc != Z_OK) throw std::runtime_error("EncodePng: zlib could not compress the image (got error " + std::to_string(rc) + ")");
  z.resize(size);
  return z;
}

/// Ends a zlib inflate stream however the decoder leaves.
struct InflateGuard {
  z_stream& stream;
  ~InflateGuard() { inflateEnd(&stream); }
};

/// The bytes inside the zlib stream `z`, which must hold exactly `expected` bytes. The output grows
/// as data arrives, so a small file claiming a huge image fails before the image is allocated.
std::vector<std::uint8_t> Inflate(std::string_view z, std::size_t expected) {
  if (z.empty()) Fail("the image data is missing");
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) throw std::bad_alloc();
  InflateGuard guard{stream};
  std::vector<std::uint8_t> out;
  std::size_t produced = 0, consumed = 0;
  // One byte of room beyond `expected` tells a stream that holds too much from one that fits.
  const std::size_t limit = expected + 1;
  while (true) {
    if (produced == out.size()) {
      if (out.size() == limit) break;
      out.resize(std::min(limit, std::max<std::size_t>(out.size() * 2, 1 << 16)));
    }
    if (stream.avail_in == 0) {
      std::size_t step = std::min(z.size() - consumed, kZlibStepMax);
      stream.next_in = const_cast<Bytef*>(ZBytes(z.substr(consumed)));
      stream.avail_in = static_cast<uInt>(step);
      consumed += step;
    }
    std::size_t room = std::min(out.size() - produced, kZlibStepMax);
    stream.next_out = out.data() + produced;
    stream.avail_out = static_cast<uInt>(room);
    int rc = inflate(&stream, Z_NO_FLUSH);
    produced += room - stream.avail_out;
    if (rc == Z_STREAM_END) break;
    if (rc == Z_MEM_ERROR) throw std::bad_alloc();
    if (rc == Z_NEED_DICT) Fail("the image data is not a valid zlib stream (it asks for a preset dictionary)");
    if (rc == Z_DATA_ERROR)
      Fail(std::string("the image data is not a valid zlib stream (") + (stream.msg != nullptr ? stream.msg : "corrupt") + ")");
    if (rc != Z_OK && rc != Z_BUF_ERROR) Fail("zlib failed to inflate the image data (error " + std::to_string(rc) + ")");
    // Output room left over with every input byte taken: the stream stops before its end.
    if (stream.avail_out > 0 && stream.avail_in == 0 && consumed == z.size()) Fail("the image data is cut short");
  }
  if (produced != expected) Fail("the image data does not match the image's size");
  out.resize(produced);
  return out;
}

/// Undoes the row filters of `raw` (a filter byte, then the row) into the pixels of `image`.
void Unfilter(const std::vector<std::uint8_t>& raw, PixelImage& image) {
  const std::size_t bpp = static_cast<std::size_t>(image.channels);
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * bpp;
  const std::vector<std::uint8_t> zeros(rowBytes, 0);
  image.pixels.resize(rowBytes * static_cast<std::size_t>(image.height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
    std::uint8_t filter = raw[y * (rowBytes + 1)];
    if (filter >= kFilterCount) Fail("unknown row filter (got " + std::to_string(filter) + ")");
    const std::uint8_t* in = &raw[y * (rowBytes + 1) + 1];
    std::uint8_t* row = &image.pixels[y * rowBytes];
    const std::uint8_t* up = y > 0 ? row - rowBytes : zeros.data();
    for (std::size_t x = 0; x < rowBytes; ++x) {
      int a = x >= bpp ? row[x - bpp] : 0, c = x >= bpp ? up[x - bpp] : 0;
      row[x] = static_cast<std::uint8_t>(in[x] + Predict(filter, a, up[x], c));
    }
  }
}

}  // namespace

std::string EncodePng(const PixelImage& image) {
  if (image.width <= 0 || image.height <= 0) throw std::invalid_argument("EncodePng: the image is empty (got " + std::to_string(image.width) + " x " + std::to_string(image.height) + ")");
  if (image.channels != 3 && image.channels != 4)
    throw std::invalid_argument("EncodePng: images have 3 or 4 channels (got " + std::to_string(image.channels) + ")");
  const std::size_t bpp = static_cast<std::size_t>(image.channels);
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * bpp;
  if (image.pixels.size() != rowBytes * static_cast<std::size_t>(image.height))
    throw std::invalid_argument("EncodePng: the pixel buffer does not match the image's size (got " + std::to_string(image.pixels.size()) + " bytes)");

  const std::vector<std::uint8_t> zeros(rowBytes, 0);
  std::vector<std::uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
    const std::uint8_t* row = &image.pixels[y * rowBytes];
    const std::uint8_t* up = y > 0 ? row - rowBytes : zeros.data();
    PutFilteredRow(raw, ChooseFilter(row, up, rowBytes, bpp), row, up, rowBytes, bpp);
  }
  const std::string z = Deflate(raw);

  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(image.width));
  PutBigEndian(header, static_cast<std::uint32_t>(image.height));
  header.push_back(8);                                               // bit depth
  header.push_back(static_cast<char>(image.channels == 4 ? 6 : 2));  // RGBA or RGB
  header.append(3, '\0');                                            // deflate, adaptive filters, no interlace

  std::string out(kSignature.begin(), kSignature.end());
  PutChunk(out, "IHDR", header);
  for (std::size_t at = 0; at < z.size(); at += kDataChunkMax) PutChunk(out, "IDAT", std::string_view(z).substr(at, kDataChunkMax));
  PutChunk(out, "IEND", {});
  return out;
}

PixelImage DecodePng(std::string_view file) {
  if (file.size() < kSignature.size() ||
      !std::equal(kSignature.begin(), kSignature.end(), reinterpret_cast<const std::uint8_t*>(file.data())))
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
    if (ReadBigEndian(file, at + 8 + length) != ChunkCrc(type, data))
      Fail("the checksum of a chunk does not match (got " + std::string(type) + ")");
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
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
  Unfilter(Inflate(z, (rowBytes + 1) * static_cast<std::size_t>(image.height)), image);
  return image;
}

void WritePngFile(const PixelImage& image, const std::filesystem::path& path) {
  std::string bytes = EncodePng(image);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("WritePngFile: cannot write the file (got " + path.string() + ")");
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("WritePngFile: cannot write the file (got " + path.string() + ")");
}

PixelImage ReadPngFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("ReadPngFile: cannot read the file (got " + path.string() + ")");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  try {
    return DecodePng(bytes.str());
  } catch (const std::runtime_error& e) {
    // Rethrown with the file's name: the caller reports it, and the bare decoder knows no path.
    throw std::runtime_error("ReadPngFile: cannot decode \"" + path.string() + "\" (" + e.what() + ")");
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
