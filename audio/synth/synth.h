#pragma once
// Synth: the small, deterministic sound synthesiser the game's sounds are made with.
//
// Everything is additive and filtered: tones are sums of sine partials (so nothing aliases), noise
// comes from a seeded generator, and envelopes shape both. The same recipe gives the same samples on
// every machine. Signals are mono at kSampleRate; Stereo holds two of them for the music.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Main::SoundSystem::Synth {

inline constexpr int kSampleRate = 44100;

using Signal = std::vector<float>;

struct Stereo {
  Signal left;
  Signal right;
};

/// Frames in `seconds` at kSampleRate (rounded).
std::size_t Frames(double seconds);
/// Frequency of MIDI note `note` (69 = A4 = 440 Hz).
double NoteFrequency(int note);

/// A seeded white-noise source: the same seed gives the same sequence.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}
  /// A sample in [-1, 1].
  float Next();

 private:
  std::uint32_t _state;
};

/// Attack (linear rise), decay (exponential fall towards `sustain`), and a linear release that
/// starts when the note's gate closes.
struct Envelope {
  double attack = 0.004;
  double decay = 0.2;
  double sustain = 0.0;
  double release = 0.05;

  /// Level at `t` seconds into a note whose gate lasts `gate` seconds.
  double Level(double t, double gate) const;
};

/// One sine component of a tone: `multiple` times the fundamental, with its own extra decay rate.
struct Partial {
  double multiple = 1.0;
  double amplitude = 1.0;
  double extraDecay = 0.0;  // per second, on top of the envelope: bright attacks that mellow
};

struct Tone {
  double frequency = 440.0;
  /// The fundamental glides exponentially to `endFrequency` over `glide` seconds (0: no glide).
  double endFrequency = 0.0;
  double glide = 0.0;
  std::vector<Partial> partials = std::vector<Partial>(1, Partial{1.0, 1.0, 0.0});
  Envelope envelope;
  double gate = 0.1;           // seconds the note is held; the release follows
  double vibratoDepth = 0.0;   // semitones
  double vibratoRate = 5.5;    // per second
  double vibratoDelay = 0.15;  // seconds before the vibrato fades in

  /// Seconds the tone sounds, release included.
  double Duration() const { return gate + envelope.release; }
};

/// Adds `tone` to `out` from `start` seconds on, scaled by `gain`. The signal grows to fit unless
/// `wrap`, which folds what passes the end back to the start (for seamless loops).
void AddTone(Signal& out, double start, const Tone& tone, float gain, bool wrap = false);

/// A burst of filtered noise: a band-pass whose centre moves from `fromHz` to `toHz` (exponentially)
/// over the burst, shaped by `envelope` with the given gate.
struct NoiseBurst {
  std::uint32_t seed = 1;
  double fromHz = 1000.0;
  double toHz = 1000.0;
  double q = 0.7;  // resonance of the band-pass: low values give a broad, soft band
  Envelope envelope;
  double gate = 0.05;
  /// Mix of the low-pass output with the band-pass (0: band-pass only, 1: low-pass only).
  double lowMix = 0.0;

  double Duration() const { return gate + envelope.release; }
};

void AddNoise(Signal& out, double start, const NoiseBurst& burst, float gain, bool wrap = false);

/// Adds `source` into `out` at `start` seconds, scaled by `gain` (growing `out` to fit).
void Mix(Signal& out, const Signal& source, double start, float gain);

/// Feedback echo: `delay` seconds, `feedback` per repeat, `wet` level; grows the tail by `tail` s.
void Echo(Signal& signal, double delay, float feedback, float wet, double tail);
/// The same echo on a loop: repeats fold around, so the loop point stays seamless.
void EchoLoop(Signal& signal, double delay, float feedback, float wet);

/// Gentle one-pole low-pass at `cutoffHz`.
void LowPass(Signal& signal, double cutoffHz);
/// One-pole high-pass at `cutoffHz` (also removes any DC offset).
void HighPass(Signal& signal, double cutoffHz);

/// Scales the signal so its peak is `peak`, and fades the first `fadeIn` and last `fadeOut` seconds
/// to silence so the clip starts and ends without a click.
void Finish(Signal& signal, float peak, double fadeIn = 0.002, double fadeOut = 0.01);
/// Scales both channels together so the louder peak is `peak` (no fades: loops stay seamless).
void Normalise(Stereo& stereo, float peak);

/// Largest absolute sample.
float PeakOf(const Signal& signal);
/// Interleaves left and right.
std::vector<float> Interleave(const Stereo& stereo);

/// The frames `recipe` makes, found without making its samples: while it runs on this thread, the
/// functions above only grow their signal as they would and leave its samples alone. A recipe's length
/// must therefore follow from its calls alone, never from the samples it has made.
std::size_t MeasureFrames(const std::function<Signal()>& recipe);

}  // namespace Main::SoundSystem::Synth
