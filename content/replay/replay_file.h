#pragma once
// ReplayFile: a recorded session, and its compact file.
//
// The file, little-endian:
//   "QUILLONREPLAY1\n"                         magic
//   u16 length, bytes                           the program version that recorded it
//   u64 seed, i64 wall clock start (seconds since 1970), u8 fresh (1: an empty store)
//   u32 count, then per preference: u16 length + key, u8 kind (0 int, 1 float, 2 text),
//       i32 | f32 | u32 length + text
//   records, each a u8 tag and its fields:
//     1 Frame f32 dt            the world steps by dt with the events since the last frame
//     2 MouseMove f32 x, f32 y   3 MouseDown u8   4 MouseUp u8   5 KeyDown u8   6 KeyUp u8
//     7 Text u16 length + bytes  8 Touches u8 count, per touch i32 id, f32 x, y, dx, dy, u8 phase
//     9 TouchSupported u8        10 Hash u32 frame, u64 state hash (every 60th frame)
//     11 LevelEnd u16 length + the level_end line
//     12 End u32 frames          the last record
// A replay file is outside input (it comes with a bug report): decoding checks every length, kind
// and count against its bound and the file's end, and never holds more than the file's bytes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"
#include "platform/prefs/preference_store.h"

namespace Content::Replay {

/// The largest replay file read (about 5 hours of frames with the pointer moving every frame).
inline constexpr std::size_t kMaxReplayBytes = 16u * 1024u * 1024u;

enum class RecordKind : std::uint8_t {
  Frame = 1,
  MouseMove,
  MouseDown,
  MouseUp,
  KeyDown,
  KeyUp,
  Text,
  Touches,
  TouchSupported,
  Hash,
  LevelEnd,
  End,
};

/// One record, kept small (a long session holds millions); only the fields of its kind mean
/// something. Texts and touch lists live beside the records, in ReplayFile.
struct ReplayRecord {
  RecordKind kind = RecordKind::Frame;
  /// MouseDown/MouseUp: the button; KeyDown/KeyUp: the KeyCode; TouchSupported: 0 or 1.
  std::uint8_t code = 0;
  /// Frame: x is the time step. MouseMove: the screen point.
  float x = 0.0f;
  float y = 0.0f;
  /// Hash: the frame; End: the frame count; Text, LevelEnd: index into texts; Touches: into touchSets.
  std::uint32_t index = 0;
  /// Hash: the state hash.
  std::uint64_t hash = 0;
};

struct StoredPreference {
  std::string key;
  Engine::PreferenceKind kind = Engine::PreferenceKind::Int;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string textValue;
};

struct ReplayFile {
  std::string version;
  std::uint64_t seed = 1;
  std::int64_t wallClockSeconds = 0;
  /// The store at the start, empty when it was fresh.
  std::vector<StoredPreference> store;
  std::vector<ReplayRecord> records;
  std::vector<std::string> texts;
  std::vector<std::vector<Engine::Touch>> touchSets;
};

/// The bytes of `file`.
std::string EncodeReplay(const ReplayFile& file);
/// The replay in `bytes`. Throws std::runtime_error "ReplayFile.Decode: what (got ...)" for bytes
/// that are not a whole replay file, and "ReplayFile.Decode: the replay was recorded by version A;
/// this program is version B" when the version is not `expectedVersion` (before reading further).
ReplayFile DecodeReplay(std::string_view bytes, std::string_view expectedVersion);
/// The replay file at `path`, at most kMaxReplayBytes long; throws as DecodeReplay does, or
/// "ReplayFile.Read: ..." when the file cannot be read.
ReplayFile ReadReplay(const std::filesystem::path& path, std::string_view expectedVersion);
/// Writes `file` to `path`; throws std::runtime_error "ReplayFile.Write: ..." when it cannot.
void WriteReplay(const std::filesystem::path& path, const ReplayFile& file);

/// The store's content, every key with its kind and value.
std::vector<StoredPreference> SnapshotOf(const Engine::PreferenceStore& store);
/// Writes `snapshot` into `store`.
void Restore(const std::vector<StoredPreference>& snapshot, Engine::PreferenceStore& store);

}  // namespace Content::Replay
