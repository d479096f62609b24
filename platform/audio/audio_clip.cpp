/*
 * Holds sound as float samples and converts it to and from WAV bytes. A clip either receives its
 * samples when built or makes them on the first call of Samples(), which several threads may make
 * at once. Decoding walks the chunks of the file, validates the format chunk, and then turns the
 * data chunk into floats using that format. Encoding writes 16-bit PCM whatever the source was, so
 * a round trip through a file can lose precision. The file functions add reading and writing
 * around these two.
 */
#include "platform/audio/audio_clip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _samples(std::move(samples)) {
  // Must run before the modulo and division below, which a channel count of 0 would break. After
  // it, 6 samples in 2 channels make 3 frames, while 7 samples are refused.
  Check();
  if (_samples.size() % static_cast<std::size_t>(_channels) != 0)
    throw std::invalid_argument(
        fmt::format("AudioClip.AudioClip: the samples of \"{}\" are not whole frames of {} channels (got {})",
                    _name, _channels, _samples.size()));
  _frameCount = _samples.size() / static_cast<std::size_t>(_channels);
}

// The frame count is given up front, so it is known before any samples exist. _made starts false,
// which sends the first Samples() call to the maker.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frameCount, SampleMaker make)
    : _name(std::move(name)),
      _sampleRate(sampleRate),
      _channels(channels),
      _frameCount(frameCount),
      _make(std::move(make)),
      _made(false) {
  Check();
  if (!_make)
    throw std::invalid_argument(
        fmt::format("AudioClip.CreateDeferred: the sample maker of \"{}\" is empty (got null)", _name));
}

void AudioClip::Check() const {
  if (_sampleRate <= 0)
    throw std::invalid_argument(fmt::format(
        "AudioClip.AudioClip: the sample rate of \"{}\" must be positive (got {})", _name, _sampleRate));
  if (_channels < 1 || _channels > 8)
    throw std::invalid_argument(
        fmt::format("AudioClip.AudioClip: \"{}\" must have 1 to 8 channels (got {})", _name, _channels));
}

AudioClipPtr AudioClip::Create(std::string name, int sampleRate, int channels, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

AudioClipPtr AudioClip::CreateDeferred(std::string name, int sampleRate, int channels, std::size_t frameCount,
                                       SampleMaker make) {
  // The constructor is private to keep deferred clips behind this name; make_shared cannot reach it.
  return AudioClipPtr(new AudioClip(std::move(name), sampleRate, channels, frameCount, std::move(make)));
}

const std::vector<float>& AudioClip::Samples() const {
  // The acquire load pairs with the release store in MakeSamples: a thread that reads true also
  // sees the finished vector and skips the lock. Otherwise call_once lets one thread make the
  // samples while others wait. If the maker throws, the exception reaches the caller and the next
  // call tries again.
  if (!_made.load(std::memory_order_acquire)) std::call_once(_makeOnce, [this] { MakeSamples(); });
  return _samples;
}

void AudioClip::MakeSamples() const {
  std::vector<float> samples = _make();
  const std::size_t expected = _frameCount * static_cast<std::size_t>(_channels);
  // Checked before _samples is touched, so a maker of the wrong size leaves the clip unmade. For 3
  // frames of 2 channels it must return exactly 6 values.
  if (samples.size() != expected)
    throw std::logic_error(fmt::format("AudioClip.Samples: the maker of \"{}\" must make {} samples (got {})",
                                       _name, expected, samples.size()));
  _samples = std::move(samples);
  // Set last: once this is true, other threads read _samples without waiting.
  _made.store(true, std::memory_order_release);
}

float AudioClip::Peak() const {
  float peak = 0.0f;
  // Makes a deferred clip's samples if need be. A NaN sample is passed over, because max keeps its
  // first argument when the comparison is false; a clip without samples gives 0.
  for (float s : Samples()) peak = std::max(peak, std::fabs(s));
  return peak;
}

// WAV ----------------------------------------------------------------------------------------------

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
// Marks a longer format chunk whose real tag sits further in; ParseFormat replaces it with that
// tag.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

/// Little-endian reads from a byte range whose bounds the caller has checked.
std::uint32_t Read32(const unsigned char* p) {
  // Building the value byte by byte works for any host byte order and alignment. The casts come
  // before the shifts so that a high top byte does not shift into the sign of an int.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8u) |
         (static_cast<std::uint32_t>(p[2]) << 16u) | (static_cast<std::uint32_t>(p[3]) << 24u);
}
std::uint16_t Read16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8u));
}

// Filled by ParseFormat, which returns it with the tag resolved to PCM or float and blockAlign
// equal to the bytes of one frame.
struct WavFormat {
  std::uint16_t tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
  std::size_t blockAlign = 0;
};

/// One sample at `p` as a float; the format has been validated.
float DecodeSample(const unsigned char* p, const WavFormat& f) {
  if (f.tag == kFormatFloat) {
    double value = 0.0;
    if (f.bits == 32) {
      std::uint32_t raw = Read32(p);
      float x = 0.0f;
      std::memcpy(&x, &raw, sizeof x);
      value = x;
    } else {
      std::uint64_t raw =
          static_cast<std::uint64_t>(Read32(p)) | (static_cast<std::uint64_t>(Read32(p + 4)) << 32u);
      std::memcpy(&value, &raw, sizeof value);
    }
    // NaN and infinity become silence rather than entering the clip.
    return std::isfinite(value) ? static_cast<float>(value) : 0.0f;
  }
  switch (f.bits) {
    case 8:
      return (static_cast<float>(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
    case 16:
      // The signed cast brings back negative values: 0x8000 reads as -32768 and gives -1.0, while
      // the largest value gives just under 1.
      return static_cast<float>(static_cast<std::int16_t>(Read16(p))) / 32768.0f;
    case 24: {
      // Place the three bytes at the top of a 32-bit word, then shift back to extend the sign.
      std::uint32_t top = (static_cast<std::uint32_t>(p[0]) << 8u) |
                          (static_cast<std::uint32_t>(p[1]) << 16u) |
                          (static_cast<std::uint32_t>(p[2]) << 24u);
      // Bytes 00 00 80 make the word 0x80000000, which shifts down to -8388608 and gives -1.0.
      return static_cast<float>(static_cast<std::int32_t>(top) >> 8) / 8388608.0f;
    }
    default:
      // This is the 32-bit case, the one depth left after ParseFormat's check. The division is
      // done in double, which holds every 32-bit integer exactly, so rounding happens once.
      return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(Read32(p))) / 2147483648.0);
  }
}

WavFormat ParseFormat(const std::string& name, const unsigned char* p, std::uint32_t size) {
  if (size < 16)
    throw AudioFormatError(fmt::format(
        "AudioClip.DecodeWav: the format chunk of \"{}\" is too short (got {} bytes)", name, size));
  WavFormat f;
  f.tag = Read16(p);
  f.channels = Read16(p + 2);
  // The cap keeps the cast from turning a huge rate negative: 0xFFFFFFFF becomes 1073741824. Zero
  // is then the one value that fails the rate check below.
  f.sampleRate = static_cast<int>(std::min<std::uint32_t>(Read32(p + 4), 1u << 30u));
  f.blockAlign = Read16(p + 12);
  f.bits = Read16(p + 14);
  if (f.tag == kFormatExtensible) {
    // The tag read below takes bytes 24 and 25, so 26 bytes must be there.
    if (size < 26)
      throw AudioFormatError(fmt::format(
          "AudioClip.DecodeWav: the extensible format chunk of \"{}\" is too short (got {} bytes)", name,
          size));
    f.tag = Read16(p + 24);  // the sub-format GUID starts with the plain format tag
  }
  bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  bool flt = f.tag == kFormatFloat && (f.bits == 32 || f.bits == 64);
  if (!pcm && !flt)
    throw AudioFormatError(fmt::format(
        "AudioClip.DecodeWav: \"{}\" is not PCM 8/16/24/32 or float 32/64 (got format {} with {} bits)", name,
        f.tag, f.bits));
  if (f.channels < 1 || f.channels > 8)
    throw AudioFormatError(
        fmt::format("AudioClip.DecodeWav: \"{}\" must have 1 to 8 channels (got {})", name, f.channels));
  if (f.sampleRate <= 0)
    throw AudioFormatError(
        fmt::format("AudioClip.DecodeWav: the sample rate of \"{}\" must be positive (got 0)", name));
  // DecodeWav divides by the block size and steps by bits / 8, so the two must agree: stereo
  // 16-bit needs 4. With at least one channel and 8 bits, a match also means it is not zero.
  if (f.blockAlign != static_cast<std::size_t>(f.channels * f.bits / 8))
    throw AudioFormatError(fmt::format(
        "AudioClip.DecodeWav: the block size of \"{}\" does not match {} channels of {} bits (got {})", name,
        f.channels, f.bits, f.blockAlign));
  return f;
}

void Put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFFu));
  out.push_back(static_cast<char>(v >> 8u));
}
void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((v >> (8u * static_cast<unsigned>(i))) & 0xFFu));
}

}  // namespace

AudioClipPtr DecodeWav(std::string name, std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  // The size test comes first so that short input is never read. The length stored in bytes 4 to 7
  // is ignored; the real byte count sets the bounds.
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    throw AudioFormatError(fmt::format("AudioClip.DecodeWav: not a RIFF/WAVE file (got \"{}\")", name));
  WavFormat format;
  bool haveFormat = false;
  std::size_t at = 12;
  // Ends when no full chunk header is left. This also keeps the subtraction below from wrapping,
  // even when padding has moved the position one past the end.
  while (at + 8 <= size) {
    const unsigned char* chunk = data + at;
    const std::size_t body = at + 8;
    // A chunk that claims more than the file holds is cut at the file's end.
    const std::size_t length = std::min<std::size_t>(Read32(chunk + 4), size - body);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      format = ParseFormat(name, data + body, static_cast<std::uint32_t>(length));
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat)
        throw AudioFormatError(fmt::format(
            "AudioClip.DecodeWav: the data chunk comes before the format chunk (got \"{}\")", name));
      // Rounds down, so a partial last frame is dropped: 10 bytes at 4 per frame give 2 frames.
      const std::size_t frames = length / format.blockAlign;
      const std::size_t bytesPerSample = static_cast<std::size_t>(format.bits / 8);
      std::vector<float> samples(frames * static_cast<std::size_t>(format.channels));
      for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = DecodeSample(data + body + i * bytesPerSample, format);
      // The first data chunk ends the search; whatever follows it is not read.
      return AudioClip::Create(std::move(name), format.sampleRate, format.channels, std::move(samples));
    }
    at = body + length + (length & 1u);  // chunks are padded to an even size
  }
  throw AudioFormatError(
      fmt::format("AudioClip.DecodeWav: no {} chunk (got \"{}\")", haveFormat ? "data" : "format", name));
}

std::string EncodeWav(const AudioClip& clip) {
  const auto& samples = clip.Samples();
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto channels = static_cast<std::uint16_t>(clip.Channels());
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out its own 8 bytes of tag and length: 44 bytes of header less 8 is 36.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, kFormatPcm);
  Put16(out, channels);
  Put32(out, static_cast<std::uint32_t>(clip.SampleRate()));
  // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400. The block size after it is
  // one frame, here 4.
  Put32(out, static_cast<std::uint32_t>(clip.SampleRate()) * channels * 2u);
  Put16(out, static_cast<std::uint16_t>(channels * 2u));
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (float s : samples) {
    // Non-finite samples are replaced first, since lround has no defined result for them, and the
    // clamp keeps the scaled value within 16 bits.
    float clipped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    // Scaling by 32767 lets 1.0 fit in 16 bits, and -1.0 becomes -32767. Decoding divides by
    // 32768, so a full-scale sample comes back slightly smaller.
    auto v = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
    Put16(out, static_cast<std::uint16_t>(v));
  }
  return out;
}

AudioClipPtr LoadWavFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw AudioFormatError(
        fmt::format("AudioClip.LoadWavFile: cannot open the file (got {})", file.string()));
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // The clip is named after the file without folder or extension, so "sfx/click.wav" becomes
  // "click". An empty file yields no bytes and is refused by DecodeWav.
  return DecodeWav(file.stem().string(), bytes.str());
}

void WriteWavFile(const AudioClip& clip, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const std::string bytes = EncodeWav(clip);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state and write() then does nothing, so this one
  // test covers both steps.
  if (!out)
    throw AudioFormatError(
        fmt::format("AudioClip.WriteWavFile: cannot write the file (got {})", file.string()));
}

}  // namespace Engine
