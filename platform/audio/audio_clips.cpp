#include "platform/audio/audio_clips.h"

#include <fmt/format.h>

#include <map>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/resources/resources.h"

namespace Engine {

namespace {
/// Generators are registered once per program, so they live outside the resettable state.
std::map<std::string, AudioClips::Generator, std::less<>>& Generators() {
  static std::map<std::string, AudioClips::Generator, std::less<>> generators;
  return generators;
}

/// Clips made by generators. A generator always makes the same immutable clip, so what it made is
/// kept for the whole run, across process-state resets (tests would otherwise make the music again
/// for every test).
std::map<std::string, AudioClipPtr, std::less<>>& Generated() {
  static std::map<std::string, AudioClipPtr, std::less<>> generated;
  return generated;
}

/// Clips added during this run, and clips loaded from the resource root (which tests change).
struct ClipCache {
  std::map<std::string, AudioClipPtr, std::less<>> added;
  std::map<std::string, AudioClipPtr, std::less<>> loaded;
};
}  // namespace

bool AudioClips::Register(const std::string& name, Generator generate) {
  Generators()[name] = std::move(generate);
  Generated().erase(name);
  return true;
}

void AudioClips::Add(AudioClipPtr clip) {
  if (!clip) throw std::invalid_argument("AudioClips.Add: the clip is null");
  ProcessState<ClipCache>().added[clip->Name()] = std::move(clip);
}

AudioClipPtr AudioClips::Find(std::string_view name) {
  auto& cache = ProcessState<ClipCache>();
  if (auto it = cache.added.find(name); it != cache.added.end()) return it->second;
  if (auto g = Generators().find(name); g != Generators().end()) {
    auto& generated = Generated();
    if (auto it = generated.find(name); it != generated.end()) return it->second;
    AudioClipPtr clip = g->second();
    if (!clip || clip->Name() != name)
      throw std::logic_error(
          fmt::format("AudioClips.Find: the generator of \"{}\" made another clip (got {})", name,
                      clip ? "\"" + clip->Name() + "\"" : std::string("no clip")));
    generated.emplace(std::string(name), clip);
    return clip;
  }
  if (auto it = cache.loaded.find(name); it != cache.loaded.end()) return it->second;
  Resources::CheckName(name);
  auto bytes = Resources::ReadText("Sounds/" + std::string(name), ".wav");
  if (!bytes) return nullptr;
  AudioClipPtr clip = DecodeWav(std::string(name), *bytes);
  cache.loaded.emplace(std::string(name), clip);
  return clip;
}

std::vector<std::string> AudioClips::GeneratedNames() {
  std::vector<std::string> names;
  for (const auto& [name, generate] : Generators()) names.push_back(name);
  return names;
}

void JsonCodec<AudioClipPtr>::Read(const Json& j, AudioClipPtr& clip) {
  if (j.is_null()) {
    clip = nullptr;
    return;
  }
  if (!j.is_string()) Detail::ThrowKind("an audio clip name", j);
  const std::string name = j.get<std::string>();
  if (!Resources::IsSafeName(name)) throw JsonError("", "not a plain audio clip name (got \"" + name + "\")");
  clip = AudioClips::Find(name);
  if (!clip) Log::Warning("Audio clip \"{}\" is neither a made clip nor a file Sounds/{}.wav", name, name);
}

}  // namespace Engine
