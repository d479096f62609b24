#pragma once
// AudioClips: the clip library, where clips are found by name.
//
// A name resolves, in this order, to a clip added for this run (Add), a clip made by a registered
// generator (made on first request and kept for the whole run: a generator always makes the same
// clip), or the WAV file "Sounds/<name>.wav" under the resource root (loaded once). Data refers to
// clips by these names.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/json/json.h"

namespace Engine {

class AudioClips {
 public:
  /// Makes a clip on demand; it must return a clip named as it was registered.
  using Generator = std::function<AudioClipPtr()>;

  /// Registers `generate` under `name` for the whole run (sound sets do it through
  /// Registry::AddClipGenerator), replacing an earlier one. Returns true.
  static bool Register(const std::string& name, Generator generate);
  /// Makes `clip` available under its name until the process state is reset (tests, tools).
  static void Add(AudioClipPtr clip);
  /// The clip `name`, or null when nothing has that name. Throws ResourceError when `name` is not a
  /// plain resource name, AudioFormatError when its WAV file is damaged, std::logic_error when a
  /// generator returns a clip of another name.
  static AudioClipPtr Find(std::string_view name);
  /// Names of the registered generators, sorted.
  static std::vector<std::string> GeneratedNames();
};

/// In data a clip is its library name (null for none). A name that the library does not know reads
/// as a missing clip (null) and is reported as a warning.
template <>
struct JsonCodec<AudioClipPtr> {
  static void Read(const Json& j, AudioClipPtr& clip);
  static Json Write(const AudioClipPtr& clip) { return clip ? Json(clip->Name()) : Json(nullptr); }
};

}  // namespace Engine
