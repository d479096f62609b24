// The background music: eight bars of a bright, easy-going loop in C major (C G Am F C G F G) at
// 110 beats per minute, with a lead melody, a marimba arpeggio, a plucked bass and soft drums. Every
// note is rendered around the loop, so tails that pass the end sound at its start and the loop point
// cannot be heard.

#include <cmath>
#include <numbers>

#include "audio/synth/game_sounds.h"

namespace Main::SoundSystem::Synth {

namespace {

constexpr double kStep = 60.0 / 110.0 / 2.0;  // one eighth note
constexpr int kStepsPerBar = 8;
constexpr int kBars = 8;

struct Note {
  int step;    // within its bar
  int length;  // in steps
  int note;    // MIDI
};

constexpr int kBassRoots[kBars] = {48, 43, 45, 41, 48, 43, 41, 43};  // C3 G2 A2 F2 C3 G2 F2 G2
constexpr int kArpChords[kBars][4] = {
    {60, 64, 67, 72}, {59, 62, 67, 71}, {60, 64, 69, 72}, {60, 65, 69, 72},
    {60, 64, 67, 72}, {59, 62, 67, 71}, {60, 65, 69, 72}, {59, 62, 67, 71},
};
constexpr int kArpPattern[kStepsPerBar] = {0, 2, 1, 2, 3, 2, 1, 2};

const std::vector<Note>& Melody(int bar) {
  static const std::vector<Note> bars[kBars] = {
      {{0, 2, 76}, {2, 2, 79}, {4, 1, 81}, {5, 1, 79}, {6, 2, 76}},
      {{0, 2, 74}, {2, 2, 79}, {4, 3, 83}, {7, 1, 81}},
      {{0, 2, 84}, {2, 1, 83}, {3, 1, 81}, {4, 4, 76}},
      {{0, 2, 77}, {2, 2, 81}, {4, 4, 79}},
      {{0, 1, 76}, {1, 1, 79}, {2, 2, 84}, {4, 2, 86}, {6, 2, 84}},
      {{0, 2, 83}, {2, 2, 79}, {4, 2, 74}, {6, 2, 79}},
      {{0, 2, 81}, {2, 2, 84}, {4, 2, 81}, {6, 2, 77}},
      {{0, 4, 79}, {4, 1, 77}, {5, 1, 76}, {6, 2, 74}},  // walks down into the first bar's E
  };
  return bars[bar];
}

double At(int bar, int step) {
  return (bar * kStepsPerBar + step) * kStep;
}

Tone Lead(int note, int length) {
  Tone t;
  t.frequency = NoteFrequency(note);
  t.partials = {{1.0, 1.0, 0.0}, {2.0, 0.2, 2.0}, {3.0, 0.12, 3.0}};
  t.envelope = {0.01, 0.3, 0.5, 0.08};
  t.gate = length * kStep * 0.9;
  t.vibratoDepth = 0.1;
  t.vibratoDelay = 0.2;
  return t;
}

Tone Marimba(int note) {
  Tone t;
  t.frequency = NoteFrequency(note);
  t.partials = {{1.0, 1.0, 0.0}, {3.0, 0.1, 20.0}, {4.0, 0.25, 40.0}};
  t.envelope = {0.002, 0.18, 0.0, 0.05};
  t.gate = kStep * 0.9;
  return t;
}

Tone Bass(int note, int length) {
  Tone t;
  t.frequency = NoteFrequency(note);
  t.partials = {{1.0, 1.0, 0.0}, {2.0, 0.5, 4.0}, {3.0, 0.2, 8.0}};
  t.envelope = {0.005, 0.25, 0.35, 0.05};
  t.gate = length * kStep * 0.85;
  return t;
}

Tone Kick() {
  Tone t;
  t.frequency = 130.0;
  t.endFrequency = 45.0;
  t.glide = 0.08;
  t.envelope = {0.002, 0.15, 0.0, 0.05};
  t.gate = 0.2;
  return t;
}

NoiseBurst Snare(std::uint32_t seed) {
  NoiseBurst b;
  b.seed = seed;
  b.fromHz = b.toHz = 1800.0;
  b.q = 0.8;
  b.envelope = {0.001, 0.07, 0.0, 0.03};
  b.gate = 0.1;
  return b;
}

NoiseBurst Hat(std::uint32_t seed) {
  NoiseBurst b;
  b.seed = seed;
  b.fromHz = b.toHz = 8000.0;
  b.q = 0.7;
  b.envelope = {0.001, 0.015, 0.0, 0.01};
  b.gate = 0.02;
  return b;
}

/// Adds `mono` to both channels, placed at `pan` (-1 left, 1 right) with constant power.
void Pan(Stereo& out, const Signal& mono, double pan, float gain) {
  const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
  const auto left = static_cast<float>(std::cos(angle) * gain);
  const auto right = static_cast<float>(std::sin(angle) * gain);
  for (std::size_t i = 0; i < mono.size(); ++i) {
    out.left[i] += mono[i] * left;
    out.right[i] += mono[i] * right;
  }
}

}  // namespace

double MusicLoopSeconds() {
  return kBars * kStepsPerBar * kStep;
}

Stereo MakeMusicLoop() {
  const std::size_t frames = Frames(MusicLoopSeconds());
  Signal lead(frames, 0.0f), arp(frames, 0.0f), bass(frames, 0.0f), drums(frames, 0.0f), hats(frames, 0.0f);
  for (int bar = 0; bar < kBars; ++bar) {
    for (const Note& n : Melody(bar)) AddTone(lead, At(bar, n.step), Lead(n.note, n.length), 1.0f, true);
    for (int step = 0; step < kStepsPerBar; ++step)
      AddTone(arp, At(bar, step), Marimba(kArpChords[bar][kArpPattern[step]]), step % 2 == 0 ? 1.0f : 0.8f,
              true);
    const int root = kBassRoots[bar];
    const Note bassLine[] = {{0, 3, root}, {3, 1, root}, {4, 2, root}, {6, 1, root + 12}, {7, 1, root + 7}};
    for (const Note& n : bassLine) AddTone(bass, At(bar, n.step), Bass(n.note, n.length), 1.0f, true);
    for (int step : {0, 4}) AddTone(drums, At(bar, step), Kick(), 1.0f, true);
    for (int step : {2, 6}) {
      const auto seed = static_cast<std::uint32_t>(1000 + bar * kStepsPerBar + step);
      AddNoise(drums, At(bar, step), Snare(seed), 0.45f, true);
    }
    for (int step = 0; step < kStepsPerBar; ++step)
      AddNoise(hats, At(bar, step), Hat(static_cast<std::uint32_t>(2000 + bar * kStepsPerBar + step)),
               step % 2 == 1 ? 1.0f : 0.5f, true);
  }
  EchoLoop(lead, 3 * kStep, 0.3f, 0.25f);
  EchoLoop(arp, 2 * kStep, 0.2f, 0.15f);

  Stereo mix{Signal(frames, 0.0f), Signal(frames, 0.0f)};
  Pan(mix, lead, 0.15, 0.35f);
  Pan(mix, arp, -0.35, 0.22f);
  Pan(mix, bass, 0.0, 0.45f);
  Pan(mix, drums, 0.0, 0.5f);
  Pan(mix, hats, 0.3, 0.08f);
  Normalise(mix, 0.6f);
  return mix;
}

}  // namespace Main::SoundSystem::Synth
