/*
 * Converts a recorded session to bytes and back, and copies preferences between a store and a
 * snapshot. Encoding passes the header, the preferences and then the records through Writer;
 * decoding takes the same fields in the same order through Reader, so a change on one side needs
 * its match on the other. Reader holds the position that the reading helpers share and throws at
 * the first fault, so DecodeReplay returns a whole ReplayFile or nothing. Texts and touch lists
 * are kept beside the records, which refer to them by index.
 */
#include "content/replay/replay_file.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace Content::Replay {

namespace {

constexpr std::string_view kMagic = "QUILLONREPLAY1\n";
// Encoding cuts texts and touch lists to these limits and decoding refuses what goes beyond them,
// so lowering one makes some existing files unreadable. kMaxPreferences is checked on decoding
// only.
constexpr std::size_t kMaxVersion = 64;
constexpr std::size_t kMaxKey = 1024;
constexpr std::size_t kMaxValueText = 1024 * 1024;
constexpr std::uint32_t kMaxPreferences = 100000;
constexpr std::size_t kMaxTouches = 16;
constexpr std::size_t kMaxText = 4096;

class Writer {
 public:
  void U8(std::uint8_t v) { _bytes.push_back(static_cast<char>(v)); }
  void U16(std::uint16_t v) { Raw(v); }
  void U32(std::uint32_t v) { Raw(v); }
  void U64(std::uint64_t v) { Raw(v); }
  void I32(std::int32_t v) { Raw(static_cast<std::uint32_t>(v)); }
  void I64(std::int64_t v) { Raw(static_cast<std::uint64_t>(v)); }
  void F32(float v) { Raw(std::bit_cast<std::uint32_t>(v)); }
  // The length and the bytes are cut at the same 65535, so the stored length matches what follows
  // even for a longer text.
  void Text16(std::string_view text) {
    U16(static_cast<std::uint16_t>(std::min<std::size_t>(text.size(), 0xFFFF)));
    _bytes.append(text.substr(0, 0xFFFF));
  }
  void Text32(std::string_view text) {
    U32(static_cast<std::uint32_t>(text.size()));
    _bytes.append(text);
  }
  void Bytes(std::string_view bytes) { _bytes.append(bytes); }
  std::string Take() { return std::move(_bytes); }

 private:
  // T must be unsigned; the signed and float callers convert their bits first. The lowest byte
  // goes first whatever the machine's own order: the 16-bit value 0x0102 is written as 02, then
  // 01.
  template <class T>
  void Raw(T v) {
    for (std::size_t i = 0; i < sizeof(T); ++i) _bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  std::string _bytes;
};

/// Reads fields off the bytes, each checked against the end; a fault names its byte offset.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : _bytes(bytes) {}
  // _at stands behind the last whole field read: a value out of range is reported just past
  // itself, while a field cut off by the end is reported where it starts, as Bytes fails before it
  // moves.
  [[noreturn]] void Fail(std::string_view what) const {
    throw std::runtime_error(
        fmt::format("ReplayFile.Decode: {} (got byte {} of {})", what, _at, _bytes.size()));
  }
  bool AtEnd() const { return _at == _bytes.size(); }
  std::uint8_t U8() { return static_cast<std::uint8_t>(Raw<std::uint8_t>()); }
  std::uint16_t U16() { return Raw<std::uint16_t>(); }
  std::uint32_t U32() { return Raw<std::uint32_t>(); }
  std::uint64_t U64() { return Raw<std::uint64_t>(); }
  std::int32_t I32() { return static_cast<std::int32_t>(Raw<std::uint32_t>()); }
  std::int64_t I64() { return static_cast<std::int64_t>(Raw<std::uint64_t>()); }
  float F32() {
    const float v = std::bit_cast<float>(Raw<std::uint32_t>());
    // Later range checks rely on this: NaN is neither below 0 nor above 1, so as a frame's time
    // step it would pass them.
    if (!std::isfinite(v)) Fail("a number is not finite");
    return v;
  }
  std::string_view Bytes(std::size_t count) {
    // _at never passes the size, so the subtraction cannot wrap. With 10 bytes, _at at 8 and a
    // count of 4, only 2 are left and the read fails.
    if (_bytes.size() - _at < count) Fail("the file ends in the middle of a record");
    const std::string_view out = _bytes.substr(_at, count);
    _at += count;
    return out;
  }
  std::string Text16(std::size_t longest) {
    const std::size_t length = U16();
    if (length > longest) Fail(fmt::format("a text is longer than {} bytes", longest));
    return std::string(Bytes(length));
  }
  std::string Text32(std::size_t longest) {
    const std::size_t length = U32();
    // The limit is checked before the copy, so a claimed length of 4 GB allocates nothing.
    if (length > longest) Fail(fmt::format("a text is longer than {} bytes", longest));
    return std::string(Bytes(length));
  }

 private:
  template <class T>
  T Raw() {
    const std::string_view bytes = Bytes(sizeof(T));
    T v = 0;
    // Each byte goes through unsigned char first: plain char may be signed, and 0xFF would then
    // widen with its upper bits set and spoil the higher bytes of v.
    for (std::size_t i = 0; i < sizeof(T); ++i)
      v |= static_cast<T>(static_cast<T>(static_cast<unsigned char>(bytes[i])) << (8 * i));
    return v;
  }
  std::string_view _bytes;
  std::size_t _at = 0;
};

int Button(Reader& in) {
  const int button = in.U8();
  if (button >= Engine::Input::kMouseButtons)
    in.Fail(fmt::format("a mouse button is not below {}", +Engine::Input::kMouseButtons));
  return button;
}

Engine::KeyCode Key(Reader& in) {
  const int key = in.U8();
  if (key >= Engine::Input::kKeyCount)
    in.Fail(fmt::format("a key code is not below {}", Engine::Input::kKeyCount));
  return static_cast<Engine::KeyCode>(key);
}

// The tag comes first because ReadRecord picks the fields by it; the fields of each kind must keep
// the order they are read in there.
void WriteRecord(Writer& out, const ReplayFile& file, const ReplayRecord& r) {
  out.U8(static_cast<std::uint8_t>(r.kind));
  switch (r.kind) {
    case RecordKind::Frame:
      out.F32(r.x);
      break;
    case RecordKind::MouseMove:
      out.F32(r.x);
      out.F32(r.y);
      break;
    case RecordKind::MouseDown:
    case RecordKind::MouseUp:
    case RecordKind::KeyDown:
    case RecordKind::KeyUp:
    case RecordKind::TouchSupported:
      out.U8(r.code);
      break;
    case RecordKind::Text:
    case RecordKind::LevelEnd:
      // at() throws for an index outside texts instead of reading past the list. The cut to
      // kMaxText keeps the text within what ReadRecord accepts.
      out.Text16(std::string_view(file.texts.at(r.index)).substr(0, kMaxText));
      break;
    case RecordKind::Touches: {
      const auto& touches = file.touchSets.at(r.index);
      // The count and the loop stop at the same limit: for 20 touches the count says 16 and 16
      // follow.
      out.U8(static_cast<std::uint8_t>(std::min(touches.size(), kMaxTouches)));
      for (std::size_t i = 0; i < touches.size() && i < kMaxTouches; ++i) {
        const Engine::Touch& t = touches[i];
        out.I32(t.fingerId);
        out.F32(t.position.x);
        out.F32(t.position.y);
        out.F32(t.deltaPosition.x);
        out.F32(t.deltaPosition.y);
        out.U8(static_cast<std::uint8_t>(t.phase));
      }
      break;
    }
    case RecordKind::Hash:
      out.U32(r.index);
      out.U64(r.hash);
      break;
    case RecordKind::End:
      out.U32(r.index);
      break;
  }
}

ReplayRecord ReadRecord(Reader& in, ReplayFile& file) {
  ReplayRecord r;
  const std::uint8_t tag = in.U8();
  // The tags run without gaps from Frame (1) to End (12), so one range check covers them; 0 and 13
  // both fail before the cast.
  if (tag < static_cast<std::uint8_t>(RecordKind::Frame) || tag > static_cast<std::uint8_t>(RecordKind::End))
    in.Fail(fmt::format("an unknown record kind {}", +tag));
  r.kind = static_cast<RecordKind>(tag);
  switch (r.kind) {
    case RecordKind::Frame:
      r.x = in.F32();
      if (r.x < 0.0f || r.x > 1.0f) in.Fail("a frame's time step is outside 0 to 1 s");
      break;
    case RecordKind::MouseMove:
      r.x = in.F32();
      r.y = in.F32();
      break;
    case RecordKind::MouseDown:
    case RecordKind::MouseUp:
      r.code = static_cast<std::uint8_t>(Button(in));
      break;
    case RecordKind::KeyDown:
    case RecordKind::KeyUp:
      r.code = static_cast<std::uint8_t>(Key(in));
      break;
    case RecordKind::TouchSupported:
      r.code = in.U8();
      if (r.code > 1) in.Fail("a touch switch is neither 0 nor 1");
      break;
    case RecordKind::Text:
    case RecordKind::LevelEnd:
      // The index is taken before the push, so it names the new entry: with two texts already held
      // it is 2. Typed text and level ends share this list.
      r.index = static_cast<std::uint32_t>(file.texts.size());
      file.texts.push_back(in.Text16(kMaxText));
      break;
    case RecordKind::Touches: {
      const std::size_t count = in.U8();
      if (count > kMaxTouches) in.Fail(fmt::format("more than {} touches", kMaxTouches));
      std::vector<Engine::Touch> touches;
      for (std::size_t i = 0; i < count; ++i) {
        Engine::Touch t;
        t.fingerId = in.I32();
        t.position.x = in.F32();
        t.position.y = in.F32();
        t.deltaPosition.x = in.F32();
        t.deltaPosition.y = in.F32();
        const int phase = in.U8();
        if (phase > static_cast<int>(Engine::TouchPhase::Canceled)) in.Fail("an unknown touch phase");
        t.phase = static_cast<Engine::TouchPhase>(phase);
        touches.push_back(t);
      }
      r.index = static_cast<std::uint32_t>(file.touchSets.size());
      file.touchSets.push_back(std::move(touches));
      break;
    }
    case RecordKind::Hash:
      r.index = in.U32();
      r.hash = in.U64();
      break;
    case RecordKind::End:
      r.index = in.U32();
      break;
  }
  return r;
}

}  // namespace

std::string EncodeReplay(const ReplayFile& file) {
  Writer out;
  out.Bytes(kMagic);
  out.Text16(file.version.substr(0, kMaxVersion));
  out.U64(file.seed);
  out.I64(file.wallClockSeconds);
  // The fresh mark repeats what the count says. DecodeReplay compares the two, so both must come
  // from the same store.
  out.U8(file.store.empty() ? 1 : 0);
  out.U32(static_cast<std::uint32_t>(file.store.size()));
  for (const StoredPreference& p : file.store) {
    out.Text16(p.key.substr(0, kMaxKey));
    out.U8(static_cast<std::uint8_t>(p.kind));
    switch (p.kind) {
      case Engine::PreferenceKind::Int:
        out.I32(p.intValue);
        break;
      case Engine::PreferenceKind::Float:
        out.F32(p.floatValue);
        break;
      case Engine::PreferenceKind::Text:
        out.Text32(p.textValue.substr(0, kMaxValueText));
        break;
    }
  }
  for (const ReplayRecord& r : file.records) WriteRecord(out, file, r);
  return out.Take();
}

ReplayFile DecodeReplay(std::string_view bytes, std::string_view expectedVersion) {
  if (bytes.size() > kMaxReplayBytes)
    throw std::runtime_error(fmt::format("ReplayFile.Decode: the file is larger than {} bytes (got {})",
                                         kMaxReplayBytes, bytes.size()));
  Reader in(bytes);
  // Asking for no more bytes than there are lets a file shorter than the magic fail the comparison
  // and be reported as no replay, not as one cut off in a record.
  if (in.Bytes(std::min(bytes.size(), kMagic.size())) != kMagic) in.Fail("the file is not a Quillon replay");
  ReplayFile file;
  file.version = in.Text16(kMaxVersion);
  if (file.version != expectedVersion)
    throw std::runtime_error(
        fmt::format("ReplayFile.Decode: the replay was recorded by version {}; this program is version {}",
                    file.version, expectedVersion));
  file.seed = in.U64();
  file.wallClockSeconds = in.I64();
  const std::uint8_t fresh = in.U8();
  const std::uint32_t count = in.U32();
  if (count > kMaxPreferences) in.Fail(fmt::format("the store holds more than {} keys", kMaxPreferences));
  if (fresh != (count == 0 ? 1 : 0)) in.Fail("the fresh mark does not match the store's keys");
  // The count reserves no memory: each pass reads at least 7 bytes (key length 2, kind 1, value 4)
  // or throws, so a false count cannot make the list outgrow the data.
  for (std::uint32_t i = 0; i < count; ++i) {
    StoredPreference p;
    p.key = in.Text16(kMaxKey);
    const int kind = in.U8();
    if (kind > static_cast<int>(Engine::PreferenceKind::Text)) in.Fail("an unknown kind of stored value");
    p.kind = static_cast<Engine::PreferenceKind>(kind);
    switch (p.kind) {
      case Engine::PreferenceKind::Int:
        p.intValue = in.I32();
        break;
      case Engine::PreferenceKind::Float:
        p.floatValue = in.F32();
        break;
      case Engine::PreferenceKind::Text:
        p.textValue = in.Text32(kMaxValueText);
        break;
    }
    file.store.push_back(std::move(p));
  }
  // Only an End record leaves this loop without a fault, so below it records is not empty and its
  // last entry is End.
  for (;;) {
    if (in.AtEnd()) in.Fail("the file ends before its End record");
    file.records.push_back(ReadRecord(in, file));
    if (file.records.back().kind == RecordKind::End) break;
  }
  if (!in.AtEnd()) in.Fail("bytes follow the End record");
  // The frames are counted again as a check on the whole: three Frame records need an End whose
  // index is 3.
  std::uint32_t frames = 0;
  for (const ReplayRecord& r : file.records) frames += r.kind == RecordKind::Frame ? 1 : 0;
  if (file.records.back().index != frames)
    throw std::runtime_error(
        fmt::format("ReplayFile.Decode: the End record counts {} frames (got {} in the file)",
                    file.records.back().index, frames));
  return file;
}

ReplayFile ReadReplay(const std::filesystem::path& path, std::string_view expectedVersion) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error(
        fmt::format("ReplayFile.Read: cannot open the replay (got \"{}\")", path.string()));
  std::string bytes;
  std::vector<char> buffer(64 * 1024);
  // The last read usually comes up short and ends the loop; gcount tells how much of the buffer it
  // filled. Checking the size after each chunk keeps the bytes held to the limit plus one 64 KiB
  // chunk, however long the file is.
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxReplayBytes)
      throw std::runtime_error(fmt::format("ReplayFile.Read: the replay is larger than {} bytes (got \"{}\")",
                                           kMaxReplayBytes, path.string()));
  }
  // Reaching the end sets the fail state too, so only bad(), a real read error, counts here.
  if (in.bad())
    throw std::runtime_error(
        fmt::format("ReplayFile.Read: cannot read the replay (got \"{}\")", path.string()));
  return DecodeReplay(bytes, expectedVersion);
}

void WriteReplay(const std::filesystem::path& path, const ReplayFile& file) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string bytes = EncodeReplay(file);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the check after it also catches a disk that is
  // full; a failed open ends up there too.
  out.close();
  if (!out)
    throw std::runtime_error(
        fmt::format("ReplayFile.Write: cannot write the replay (got \"{}\")", path.string()));
}

std::vector<StoredPreference> SnapshotOf(const Engine::PreferenceStore& store) {
  std::vector<StoredPreference> snapshot;
  for (const std::string& key : store.Keys()) {
    const auto kind = store.KindOf(key);
    if (!kind) continue;
    StoredPreference p{key, *kind, 0, 0.0f, {}};
    switch (*kind) {
      case Engine::PreferenceKind::Int:
        p.intValue = store.GetInt(key);
        break;
      case Engine::PreferenceKind::Float:
        p.floatValue = store.GetFloat(key);
        break;
      case Engine::PreferenceKind::Text:
        p.textValue = store.GetString(key);
        break;
    }
    snapshot.push_back(std::move(p));
  }
  return snapshot;
}

// Sets the keys of the snapshot and removes none, so other keys already in the store stay. For an
// exact copy, start with an empty store.
void Restore(const std::vector<StoredPreference>& snapshot, Engine::PreferenceStore& store) {
  for (const StoredPreference& p : snapshot) {
    switch (p.kind) {
      case Engine::PreferenceKind::Int:
        store.SetInt(p.key, p.intValue);
        break;
      case Engine::PreferenceKind::Float:
        store.SetFloat(p.key, p.floatValue);
        break;
      case Engine::PreferenceKind::Text:
        store.SetString(p.key, p.textValue);
        break;
    }
  }
}

}  // namespace Content::Replay
