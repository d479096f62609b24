/*
 * Builds the game's short effects from layered tones and noise bursts, and offers them with the
 * music loop as clips whose samples are made later. The timbre helpers fill in a Tone or
 * NoiseBurst with defaults that a recipe may override before adding it to its signal. A recipe
 * starts from an empty signal, adds layers, applies any echo or filters, and calls Finish last so
 * that the peak holds for the finished sum. The Effects table ties names to recipes, and the name
 * list and lookups read from it. A recipe runs once to be measured and again to be rendered, so it
 * must make the same calls both times.
 */
#include "audio/synth/game_sounds.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <stdexcept>

#include "platform/audio/audio_clips.h"
#include "platform/registry/registry.h"

namespace Main::SoundSystem::Synth {

namespace {

// Timbres ------------------------------------------------------------------------------------------

/// A glassy bell: bright partials that fade quicker than the fundamental.
std::vector<Partial> Bell() {
  return {{1.0, 1.0, 0.0}, {2.0, 0.35, 6.0}, {3.0, 0.15, 10.0}, {4.0, 0.07, 14.0}};
}
/// A soft, muted horn for the losing phrase.
std::vector<Partial> Horn() {
  return {{1.0, 1.0, 0.0}, {2.0, 0.45, 1.5}, {3.0, 0.25, 3.0}, {4.0, 0.12, 4.0}};
}
/// A round body with a little edge at the start.
std::vector<Partial> Body() {
  return {{1.0, 1.0, 0.0}, {2.0, 0.3, 30.0}};
}

// With a sustain of 0 the note fades even while held, so a long gate lets it ring and a short one
// cuts it off with the 0.08 s release. A gate of 0.12 gives a note of 0.20 s.
Tone BellNote(int note, double gate, double decay) {
  Tone t;
  t.frequency = NoteFrequency(note);
  t.partials = Bell();
  t.envelope = {0.003, decay, 0.0, 0.08};
  t.gate = gate;
  return t;
}

/// A pitch drop: the thud of hits and the zap of shots.
Tone Sweep(double from, double to, double glide, double decay, double gate) {
  Tone t;
  t.frequency = from;
  // AddTone reads an end frequency of 0 as no glide and divides by the start frequency, so `from`
  // must be above zero.
  t.endFrequency = to;
  t.glide = glide;
  t.partials = Body();
  t.envelope = {0.001, decay, 0.0, 0.04};
  t.gate = gate;
  return t;
}

// Both frequencies must be above zero, because the sweep raises their ratio to a power. It spans
// gate and release together, so a longer release also slows the sweep.
NoiseBurst Burst(std::uint32_t seed, double fromHz, double toHz, double decay, double gate) {
  NoiseBurst b;
  b.seed = seed;
  b.fromHz = fromHz;
  b.toHz = toHz;
  b.envelope = {0.001, decay, 0.0, 0.02};
  b.gate = gate;
  return b;
}

// Effects ------------------------------------------------------------------------------------------

Signal Click() {
  Signal s;
  Tone tick = Sweep(1750.0, 1150.0, 0.03, 0.018, 0.04);
  tick.partials = {{1.0, 1.0, 0.0}, {2.0, 0.25, 60.0}};
  tick.envelope.release = 0.02;
  AddTone(s, 0.0, tick, 1.0f);
  NoiseBurst snap = Burst(11, 4000.0, 3000.0, 0.004, 0.004);
  snap.q = 0.8;
  AddNoise(s, 0.0, snap, 0.3f);
  HighPass(s, 200.0);
  Finish(s, 0.5f, 0.001, 0.01);
  return s;
}

Signal Win() {
  Signal s;
  const int rise[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) AddTone(s, 0.09 * i, BellNote(rise[i], 0.12, 0.3), 0.55f);
  for (int note : {79, 84, 88}) {  // the final chord: G5 C6 E6, held and shimmering
    Tone t = BellNote(note, 0.65, 0.6);
    t.envelope.sustain = 0.25;
    t.envelope.release = 0.35;
    t.vibratoDepth = 0.12;
    // The chord enters while the last rising bell (0.27 to 0.47 s) still sounds, and ends at 1.40
    // s. With the echo's 0.3 s tail the clip lasts 1.70 s.
    AddTone(s, 0.40, t, 0.4f);
  }
  AddTone(s, 0.50, BellNote(91, 0.08, 0.2), 0.18f);  // sparkles: G6, C7
  AddTone(s, 0.60, BellNote(96, 0.08, 0.2), 0.12f);
  // The echo must come before Finish: it can raise the peak and it lengthens the clip, so an
  // earlier fade-out would not reach the new end.
  Echo(s, 0.11, 0.25f, 0.2f, 0.3);
  Finish(s, 0.8f, 0.002, 0.08);
  return s;
}

Signal Lose() {
  Signal s;
  const int fall[] = {67, 66, 65};  // G4 F#4 F4, then a long E4 that sags
  for (int i = 0; i < 3; ++i) {
    Tone t;
    t.frequency = NoteFrequency(fall[i]);
    t.partials = Horn();
    t.envelope = {0.02, 0.35, 0.55, 0.06};
    t.gate = 0.2;
    // A note lasts 0.26 s and the next starts 0.28 s after it, which leaves 0.02 s of silence
    // between them.
    AddTone(s, 0.28 * i, t, 0.5f);
  }
  Tone last;
  last.frequency = NoteFrequency(64);
  // A factor of 0.94 is about one semitone down. The glide takes 0.7 s of the note's 0.80 s, so
  // the lowest pitch is reached during the release.
  last.endFrequency = last.frequency * 0.94;
  last.glide = 0.7;
  last.partials = Horn();
  last.envelope = {0.02, 0.5, 0.5, 0.25};
  last.gate = 0.55;
  last.vibratoDepth = 0.35;
  last.vibratoRate = 6.0;
  last.vibratoDelay = 0.1;
  AddTone(s, 0.84, last, 0.55f);
  LowPass(s, 2500.0);
  Finish(s, 0.65f, 0.002, 0.06);
  return s;
}

Signal UpgradeSuccessful() {
  Signal s;
  const int rise[] = {79, 83, 86, 91};  // G5 B5 D6 G6
  for (int i = 0; i < 4; ++i) AddTone(s, 0.06 * i, BellNote(rise[i], 0.07, 0.18), 0.5f);
  Tone top = BellNote(91, 0.25, 0.35);
  top.vibratoDepth = 0.1;
  top.vibratoDelay = 0.05;
  AddTone(s, 0.24, top, 0.45f);
  NoiseBurst shimmer = Burst(21, 6000.0, 9000.0, 0.15, 0.25);
  shimmer.envelope.attack = 0.03;
  shimmer.q = 1.5;
  AddNoise(s, 0.18, shimmer, 0.12f);
  Echo(s, 0.08, 0.3f, 0.25f, 0.2);
  Finish(s, 0.75f, 0.002, 0.05);
  return s;
}

// The tone sets the length: 0.1 s of gate and 0.04 s of release make 0.14 s, while the noise ends
// after 0.04 s. The parameters change pitch and colour, not duration.
Signal EnemyHit(double from, double to, std::uint32_t seed, double noiseFrom, double noiseTo) {
  Signal s;
  AddTone(s, 0.0, Sweep(from, to, 0.08, 0.06, 0.1), 1.0f);
  NoiseBurst smack = Burst(seed, noiseFrom, noiseTo, 0.02, 0.02);
  smack.q = 0.9;
  AddNoise(s, 0.0, smack, 0.5f);
  HighPass(s, 40.0);
  Finish(s, 0.55f, 0.001, 0.02);
  return s;
}

Signal EnemyDie() {
  Signal s;
  Tone bloop = Sweep(700.0, 160.0, 0.3, 0.2, 0.3);
  bloop.partials = {{1.0, 1.0, 0.0}, {2.0, 0.3, 4.0}, {3.0, 0.15, 8.0}};
  // Replacing the envelope also changes the release, so the tone lasts 0.4 s instead of the 0.34 s
  // that Sweep set up.
  bloop.envelope = {0.003, 0.2, 0.3, 0.1};
  AddTone(s, 0.0, bloop, 0.8f);
  NoiseBurst puff = Burst(31, 1200.0, 300.0, 0.1, 0.15);
  puff.lowMix = 0.5;
  AddNoise(s, 0.0, puff, 0.35f);
  HighPass(s, 40.0);
  Finish(s, 0.6f, 0.001, 0.04);
  return s;
}

Signal Shot(double from, double to, std::uint32_t seed) {
  Signal s;
  Tone pew = Sweep(from, to, 0.09, 0.05, 0.08);
  pew.partials = {{1.0, 1.0, 0.0}, {2.0, 0.2, 20.0}};
  AddTone(s, 0.0, pew, 1.0f);
  NoiseBurst crack = Burst(seed, 5000.0, 4000.0, 0.006, 0.006);
  AddNoise(s, 0.0, crack, 0.25f);
  HighPass(s, 150.0);
  Finish(s, 0.45f, 0.001, 0.02);
  return s;
}

Signal Explosion() {
  Signal s;
  NoiseBurst blast = Burst(41, 2500.0, 120.0, 0.35, 0.9);
  blast.envelope = {0.004, 0.35, 0.0, 0.15};
  blast.q = 0.6;
  blast.lowMix = 0.8;
  // The gain may exceed 1 because the samples are floats and Finish rescales the sum to 0.9. The
  // gains here only set the balance between the layers.
  AddNoise(s, 0.0, blast, 1.6f);
  Tone boom = Sweep(80.0, 38.0, 0.4, 0.3, 0.6);
  boom.envelope = {0.003, 0.3, 0.0, 0.2};
  AddTone(s, 0.0, boom, 0.7f);
  AddNoise(s, 0.01, Burst(42, 3000.0, 1500.0, 0.08, 0.1), 0.3f);
  LowPass(s, 6000.0);
  HighPass(s, 25.0);
  Finish(s, 0.9f, 0.001, 0.1);
  return s;
}

Signal Throw() {
  Signal s;
  NoiseBurst whoosh = Burst(51, 500.0, 1600.0, 0.1, 0.22);
  // The level reaches full at 0.15 s, has decayed to about 0.6 when the gate closes at 0.22 s,
  // then falls in a straight line to silence at 0.37 s.
  whoosh.envelope = {0.15, 0.1, 0.2, 0.15};
  whoosh.q = 1.2;
  AddNoise(s, 0.0, whoosh, 1.0f);
  Finish(s, 0.5f, 0.002, 0.03);
  return s;
}

using Recipe = std::function<Signal()>;

/// An effect's name and recipe. Its length is measured from the recipe without making samples, so a
/// run that never hears an effect never synthesises it (a headless run hears none).
struct Effect {
  std::string name;
  Recipe recipe;
};

// Built on the first call and kept until the program exits, so references into it stay valid. The
// order here becomes the order of GameClipNames().
const std::vector<Effect>& Effects() {
  static const std::vector<Effect> effects = {
      {"Click", Click},
      {"Win", Win},
      {"Lose", Lose},
      {"Upgrade_Successful", UpgradeSuccessful},
      {"EnemyHit_1", [] { return EnemyHit(210.0, 90.0, 61, 1800.0, 700.0); }},
      {"EnemyHit_2", [] { return EnemyHit(250.0, 105.0, 62, 2200.0, 900.0); }},
      {"EnemyDie", EnemyDie},
      {"Shot_1", [] { return Shot(1500.0, 350.0, 71); }},
      {"Shot_2", [] { return Shot(1300.0, 320.0, 72); }},
      {"Explosion", Explosion},
      {"Throw", Throw},
  };
  return effects;
}

}  // namespace

// The music's length comes from MusicLoopSeconds() and not from MeasureFrames, since its recipe
// returns a Stereo. Its 64 steps last about 17.45 s, or 769745 frames.
Engine::AudioClipPtr MakeGameClip(const std::string& name) {
  // Every clip is made when its samples are first read: the music is most of the synthesis, and a
  // headless run reads no samples at all.
  if (name == kMusicClipName)
    return Engine::AudioClip::CreateDeferred(name, kSampleRate, 2, Frames(MusicLoopSeconds()),
                                             [] { return Interleave(MakeMusicLoop()); });
  for (const Effect& effect : Effects())
    if (effect.name == name)
      return Engine::AudioClip::CreateDeferred(name, kSampleRate, 1, MeasureFrames(effect.recipe),
                                               effect.recipe);
  throw std::invalid_argument(
      fmt::format("Synth.MakeGameClip: not one of the game's clips (got \"{}\")", name));
}

// Registering runs no recipe. The lambda holds its own copy of the name and does not depend on the
// loop variable.
void AddGameClipGenerators(Engine::Registry& registry) {
  for (const std::string& name : GameClipNames())
    registry.AddClipGenerator(name, [name] { return MakeGameClip(name); });
}

const std::vector<std::string>& GameClipNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Effect& effect : Effects()) all.push_back(effect.name);
    all.push_back(kMusicClipName);
    return all;
  }();
  return names;
}

// Renders the samples afresh on every call. The music's name throws here, because the loop has no
// entry in Effects().
Signal MakeEffect(const std::string& name) {
  for (const Effect& effect : Effects())
    if (effect.name == name) return effect.recipe();
  throw std::invalid_argument(
      fmt::format("Synth.MakeEffect: not one of the game's effects (got \"{}\")", name));
}

// The clips come from the clip library, so AddGameClipGenerators must have registered them
// beforehand.
std::vector<std::filesystem::path> ExportGameSounds(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::vector<std::filesystem::path> files;
  for (const std::string& name : GameClipNames()) {
    files.push_back(folder / (name + ".wav"));
    Engine::WriteWavFile(*Engine::AudioClips::Find(name), files.back());
  }
  return files;
}

}  // namespace Main::SoundSystem::Synth
