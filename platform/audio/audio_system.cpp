/*
 * Turns the state of the sources into one AudioFrame per report. A source enters _sources through
 * Start, is advanced in BeginFrame and described at EndFrame, where Report finds started and ended
 * voices by comparing the live ids with those in _reported. Shutdown sends a last report without
 * voices, and after it the frame calls do nothing.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/scene/world.h"

namespace Engine {

AudioSystem::AudioSystem(World& world) : _world(world), _backend(std::make_shared<HeadlessAudioBackend>()) {}

VoiceId AudioSystem::Start(AudioSource& source) {
  // A restarted source may still be listed; a second entry would advance it twice per frame and
  // describe its voice twice.
  if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.emplace_back(&source);
  return _nextVoice++;
}

void AudioSystem::BeginFrame() {
  if (_shutDown) return;
  const double delta = _world.Clocks().DeltaTime();
  for (std::size_t i = 0; i < _sources.size(); ++i)
    if (AudioSource* source = _sources[i].Get()) source->Advance(delta);
}

void AudioSystem::EndFrame() {
  if (!_shutDown) Report(false);
}

void AudioSystem::Shutdown() {
  if (_shutDown) return;
  Report(true);
  _shutDown = true;
  _backend->Shutdown();
}

void AudioSystem::SetBackend(std::shared_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_shared<HeadlessAudioBackend>();
  if (backend == _backend) return;
  _backend->Shutdown();
  _backend = std::move(backend);
  _reported.clear();
  _finished.clear();
}

std::vector<AudioVoice> AudioSystem::Voices() const {
  std::vector<AudioVoice> voices;
  for (const auto& ref : _sources)
    if (const AudioSource* source = ref.Get(); source != nullptr && source->Voice() != 0)
      voices.push_back(source->Describe());
  return voices;
}

void AudioSystem::Report(bool final) {
  // Sources without a voice (stopped, finished, destroyed) leave the list.
  std::erase_if(_sources, [](const Ref<AudioSource>& ref) { return !ref || ref->Voice() == 0; });

  AudioFrame frame;
  frame.frame = _world.Clocks().FrameCount();
  frame.time = _world.Clocks().Now();
  if (!final) frame.voices = Voices();
  std::map<VoiceId, AudioVoice> live;
  for (const auto& voice : frame.voices) live.emplace(voice.id, voice);
  // With ids 1 and 2 reported before and 2 and 3 live now, 1 goes to ended and 3 to started. A
  // voice that starts and stops between two reports appears in neither.
  for (const auto& [id, voice] : _reported)
    if (!live.contains(id)) frame.ended.push_back({id, _finished.contains(id)});
  for (const auto& voice : frame.voices)
    if (!_reported.contains(voice.id)) frame.started.push_back(voice);
  _reported = std::move(live);
  _finished.clear();
  _backend->Submit(frame);
}

}  // namespace Engine
