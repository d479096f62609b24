/*
 * Opens the sound device through SDL_mixer and plays engine clips on numbered channels. Play
 * fetches or builds the clip's converted chunk, then starts it whole or through a view that begins
 * part-way. EndFrame forgets clips that have finished and frees chunks nobody needs, so it must
 * run regularly for memory to be returned. Channels exist only after Grow; calls with other
 * indices are ignored or return false.
 */
#include "app/desktop/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

namespace App {

std::unique_ptr<AudioDevice> AudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Engine::Log::Warning("Audio: no sound device ({}); the game plays silently", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Engine::Log::Warning("Audio: no sound device ({}); the game plays silently", Mix_GetError());
    // Undoes the successful initialisation above, since no AudioDevice will exist to do it on
    // destruction.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::unique_ptr<AudioDevice>(new AudioDevice());
}

AudioDevice::~AudioDevice() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioChannels> AudioDevice::CreateChannels() {
  return std::make_unique<SdlAudioChannels>();
}

SdlAudioChannels::SdlAudioChannels() {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // Mix_QuerySpec returns 0 when no device is open, and then the declared defaults stay. Otherwise
  // the real format counts: 16-bit stereo gives 16 / 8 * 2 = 4 bytes per frame.
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
    _bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    _bytesPerSecond = frequency * _bytesPerFrame;
  }
}

SdlAudioChannels::~SdlAudioChannels() {
  // -1 halts every channel; this must come before the chunks are freed, as the mixer may still be
  // reading their samples.
  Mix_HaltChannel(-1);
  for (auto& [clip, cached] : _chunks)
    if (cached.chunk != nullptr) Mix_FreeChunk(cached.chunk);
}

void SdlAudioChannels::Grow(int count) {
  if (count <= _count) return;
  // Takes the count the mixer reports back, so the per-channel vectors match the channels that
  // really exist.
  _count = Mix_AllocateChannels(count);
  _views.resize(static_cast<std::size_t>(_count));
  _playing.resize(static_cast<std::size_t>(_count), nullptr);
}

Mix_Chunk* SdlAudioChannels::ChunkOf(const Engine::AudioClipPtr& clip) {
  auto it = _chunks.find(clip.get());
  if (it != _chunks.end()) return it->second.chunk;
  std::string wav = Engine::EncodeWav(*clip);
  // Loading converts the samples into memory of the chunk's own, so the local WAV string may go
  // afterwards; the final 1 closes the reader.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (chunk == nullptr)
    Engine::Log::Warning("Audio: clip \"{}\" cannot be played ({})", clip->Name(), Mix_GetError());
  // A failed conversion is cached as null too, so it is not retried and warned about at each play.
  // Holding the clip keeps its address, the map's key, from being reused.
  _chunks.emplace(clip.get(), Cached{clip, chunk});
  return chunk;
}

bool SdlAudioChannels::Play(int channel, const Engine::AudioClipPtr& clip, float offset, bool loop) {
  if (channel < 0 || channel >= _count || !clip) return false;
  Mix_Chunk* chunk = ChunkOf(clip);
  if (chunk == nullptr) return false;
  auto c = static_cast<std::size_t>(channel);
  Mix_HaltChannel(channel);  // before its view is replaced
  _playing[c] = clip.get();
  // Whole frames only, so the skip never lands inside a sample: at 176400 bytes per second and 4
  // per frame, an offset of 0.5 s gives 22050 frames, or 88200 bytes. Negative offsets become 0.
  auto frames = static_cast<Uint32>(
      std::max(0.0, std::floor(static_cast<double>(offset) * _bytesPerSecond / _bytesPerFrame)));
  Uint32 skip = frames * static_cast<Uint32>(_bytesPerFrame);
  if (skip >= chunk->alen) return true;  // already past the end: nothing left to hear
  Mix_Chunk* play = chunk;
  if (skip > 0) {
    _views[c] =
        std::make_unique<Mix_Chunk>(Mix_Chunk{0, chunk->abuf + skip, chunk->alen - skip, chunk->volume});
    play = _views[c].get();
  }
  if (Mix_PlayChannel(channel, play, loop ? -1 : 0) < 0) {
    Engine::Log::Warning("Audio: clip \"{}\" cannot be played ({})", clip->Name(), Mix_GetError());
    _playing[c] = nullptr;
    return false;
  }
  return true;
}

void SdlAudioChannels::Halt(int channel) {
  if (channel < 0 || channel >= _count) return;
  Mix_HaltChannel(channel);
  _playing[static_cast<std::size_t>(channel)] = nullptr;
}

void SdlAudioChannels::SetVolume(int channel, float volume) {
  if (channel < 0 || channel >= _count) return;
  // Maps 0 to 1 onto the mixer's 0 to 128: 0.5 becomes 64.
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioChannels::SetPaused(int channel, bool paused) {
  if (channel < 0 || channel >= _count) return;
  if (paused)
    Mix_Pause(channel);
  else
    Mix_Resume(channel);
}

bool SdlAudioChannels::IsPlaying(int channel) const {
  return channel >= 0 && channel < _count && Mix_Playing(channel) != 0;
}

void SdlAudioChannels::EndFrame() {
  // Mix_Playing also counts paused channels, so a paused clip keeps its entry and its chunk.
  for (int c = 0; c < _count; ++c)
    if (_playing[static_cast<std::size_t>(c)] != nullptr && Mix_Playing(c) == 0)
      _playing[static_cast<std::size_t>(c)] = nullptr;
  for (auto it = _chunks.begin(); it != _chunks.end();) {
    // The cache itself holds one reference, so a count above 1 means someone else still has the
    // clip. The _playing check protects a chunk whose clip was dropped while it sounds.
    bool inUse = it->second.clip.use_count() > 1 ||
                 std::find(_playing.begin(), _playing.end(), it->first) != _playing.end();
    if (inUse) {
      ++it;
      continue;
    }
    if (it->second.chunk != nullptr) Mix_FreeChunk(it->second.chunk);
    it = _chunks.erase(it);
  }
}

}  // namespace App
