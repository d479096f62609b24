/*
 * Renders tones and filtered noise sample by sample into float signals, then echoes, filters and
 * scales those signals in place. AddTone and AddNoise follow the same path: they turn start and
 * duration into frames, open a Writer that grows or folds the signal, and multiply the source by
 * its envelope. MeasureFrames sets a thread-local flag under which these functions change lengths
 * but skip the sample work. Code that changes a signal's length must therefore make the same
 * change in both modes, or a clip's announced length will differ from its samples.
 */
#include "audio/synth/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Main::SoundSystem::Synth {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kNyquistGuard = 0.45 * kSampleRate;  // partials above this are left out

// While MeasureFrames runs a recipe on this thread, the signal functions only grow their signal.
thread_local bool t_measuring = false;

/// Adds samples one after another into a signal from frame `first` on: the signal grows to fit, or,
/// when wrapping, the writing folds around to its start.
class Writer {
 public:
  // Wrapping needs a signal that is not empty, because the start is taken modulo its size: frame
  // 130 of a 100-frame loop lands on 30. Without wrapping the signal may grow but never shrinks,
  // so earlier, longer layers survive.
  Writer(Signal& out, std::size_t first, std::size_t count, bool wrap) : _out(out), _wrap(wrap) {
    if (wrap) {
      _at = first % out.size();
    } else {
      if (out.size() < first + count) out.resize(first + count, 0.0f);
      _at = first;
    }
  }
  void Add(float value) {
    _out[_at] += value;
    if (++_at == _out.size() && _wrap) _at = 0;
  }

 private:
  Signal& _out;
  bool _wrap;
  std::size_t _at = 0;
};

constexpr int kSineSize = 4096;
// The extra last entry lets interpolation read i + 1 when i is 4095. The table is filled during
// static initialisation, so a static initialiser in another source file must not render tones.
const std::vector<double> kSineTable = [] {
  std::vector<double> t(kSineSize + 1);
  for (int i = 0; i <= kSineSize; ++i) t[static_cast<std::size_t>(i)] = std::sin(kTwoPi * i / kSineSize);
  return t;
}();

/// sin(2 pi x) for x >= 0, from a table with linear interpolation (error below 1e-6, far under the
/// noise floor of 16-bit audio).
double SineOfCycles(double x) {
  // The cast drops the whole cycles: 2.25 leaves 0.25, which is table position 1024, the top of
  // the wave. A negative x would give a negative position.
  const double at = (x - static_cast<double>(static_cast<std::int64_t>(x))) * kSineSize;
  const auto i = static_cast<std::size_t>(at);
  const double f = at - static_cast<double>(i);
  return kSineTable[i] + f * (kSineTable[i + 1] - kSineTable[i]);
}

/// Topology-preserving state-variable filter: stable at every cutoff and resonance.
class StateVariable {
 public:
  struct Out {
    double low, band;
  };
  // The coefficients are worked out for every sample, so the cutoff can move while the two state
  // values carry on. The cutoff is held between 20 and 21609 Hz, short of the point where the
  // tangent blows up, and q has a floor of 0.05 to avoid a division by zero.
  Out Process(double input, double cutoffHz, double q) {
    const double g =
        std::tan(std::numbers::pi * std::clamp(cutoffHz, 20.0, 0.49 * kSampleRate) / kSampleRate);
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = input - _ic2;
    const double v1 = a1 * _ic1 + a2 * v3;
    const double v2 = _ic2 + a2 * _ic1 + a3 * v3;
    // The states are updated after v1 and v2, since both of those need the old values.
    _ic1 = 2.0 * v1 - _ic1;
    _ic2 = 2.0 * v2 - _ic2;
    return {v2, v1 * k};  // the band output scaled to unity gain at its centre
  }

 private:
  double _ic1 = 0.0;
  double _ic2 = 0.0;
};
}  // namespace

// Negative times count as 0. Start and duration are rounded separately by the callers, so a
// layer's end is the sum of two rounded numbers.
std::size_t Frames(double seconds) {
  return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kSampleRate));
}

double NoteFrequency(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

float Noise::Next() {
  // xorshift32: tiny, fast and the same everywhere.
  _state ^= _state << 13u;
  _state ^= _state >> 17u;
  _state ^= _state << 5u;
  // The state is never 0, because the constructor replaces a zero seed and the shifts keep a
  // nonzero state nonzero. The largest state, 4294967295, divides to 2 and so gives exactly 1.
  return static_cast<float>(static_cast<double>(_state) / 2147483647.5 - 1.0);
}

// The release starts from the level held when the gate closes, even in mid-attack, so there is no
// jump. With attack 0.02, decay 0.35, sustain 0.55, release 0.06 and gate 0.2, the level is 0.5 at
// 0.01 s, about 0.82 at the gate and half of that at 0.23 s. An attack of 0 skips the first branch
// and its division.
double Envelope::Level(double t, double gate) const {
  auto held = [this](double at) {
    if (at < attack) return at / attack;
    return sustain + (1.0 - sustain) * std::exp(-(at - attack) / std::max(decay, 1e-4));
  };
  if (t < 0.0) return 0.0;
  if (t <= gate) return held(t);
  if (release <= 0.0) return 0.0;
  return held(gate) * std::max(0.0, 1.0 - (t - gate) / release);
}

void AddTone(Signal& out, double start, const Tone& tone, float gain, bool wrap) {
  if (wrap && out.empty()) return;
  const std::size_t first = Frames(start);
  const std::size_t count = Frames(tone.Duration());
  // This growth must match the Writer's. A wrapped tone leaves the length alone in both modes.
  if (t_measuring) {
    if (!wrap && out.size() < first + count) out.resize(first + count, 0.0f);
    return;
  }
  const double endFrequency = tone.endFrequency > 0.0 ? tone.endFrequency : tone.frequency;
  const double ratio = endFrequency / tone.frequency;
  // Per-partial decay runs as a running product: one multiplication per sample instead of an exp.
  std::vector<double> level(tone.partials.size()), fall(tone.partials.size());
  for (std::size_t k = 0; k < tone.partials.size(); ++k) {
    level[k] = tone.partials[k].amplitude;
    // The factor for one sample; after a full second the partial has fallen by exp(-extraDecay).
    fall[k] = std::exp(-tone.partials[k].extraDecay / kSampleRate);
  }
  double phase = 0.0;  // in cycles of the fundamental
  Writer writer(out, first, count, wrap);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double frequency = tone.frequency;
    // Equal times give equal pitch ratios: a glide from 700 to 160 Hz passes about 335 Hz halfway,
    // not 430. Past the glide time the end frequency holds.
    if (tone.glide > 0.0) frequency *= std::pow(ratio, std::min(t / tone.glide, 1.0));
    if (tone.vibratoDepth > 0.0 && t > tone.vibratoDelay) {
      // The depth grows over 0.1 s so the pitch does not jump when vibrato begins. Dividing
      // semitones by 12 gives octaves for exp2.
      const double fadeIn = std::min((t - tone.vibratoDelay) / 0.1, 1.0);
      frequency *= std::exp2(fadeIn * tone.vibratoDepth * SineOfCycles(tone.vibratoRate * t) / 12.0);
    }
    // Adding up small steps keeps the wave continuous while the frequency changes.
    phase += frequency / kSampleRate;
    // Dropping a whole cycle goes unheard only if the partials' multiples are whole numbers; a
    // multiple of 1.5 would jump by half a cycle here.
    if (phase >= 1.0) phase -= 1.0;
    double value = 0.0;
    for (std::size_t k = 0; k < tone.partials.size(); ++k) {
      const Partial& p = tone.partials[k];
      // The limit is tested per sample, as a glide can carry a partial across 19845 Hz. Its decay
      // runs on while it is silent, so it returns at the right level.
      if (p.multiple * frequency < kNyquistGuard) value += level[k] * SineOfCycles(p.multiple * phase);
      level[k] *= fall[k];
    }
    writer.Add(static_cast<float>(value * tone.envelope.Level(t, tone.gate) * gain));
  }
}

void AddNoise(Signal& out, double start, const NoiseBurst& burst, float gain, bool wrap) {
  if (wrap && out.empty()) return;
  const std::size_t first = Frames(start);
  const std::size_t count = Frames(burst.Duration());
  if (t_measuring) {
    if (!wrap && out.size() < first + count) out.resize(first + count, 0.0f);
    return;
  }
  const double span = std::max(burst.Duration(), 1e-4);
  Noise noise(burst.seed);
  StateVariable filter;
  Writer writer(out, first, count, wrap);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The sweep runs through the release as well: 2500 to 120 Hz over 1.05 s passes about 548 Hz
    // at the midpoint.
    const double centre = burst.fromHz * std::pow(burst.toHz / burst.fromHz, std::min(t / span, 1.0));
    const auto f = filter.Process(noise.Next(), centre, burst.q);
    const double value = burst.lowMix * f.low + (1.0 - burst.lowMix) * f.band;
    writer.Add(static_cast<float>(value * burst.envelope.Level(t, burst.gate) * gain));
  }
}

// Growth comes before the measuring check because the length is what a measurement needs.
void Mix(Signal& out, const Signal& source, double start, float gain) {
  const std::size_t first = Frames(start);
  if (out.size() < first + source.size()) out.resize(first + source.size(), 0.0f);
  if (t_measuring) return;
  for (std::size_t i = 0; i < source.size(); ++i) out[first + i] += source[i] * gain;
}

// A lone sample of 1 with delay 0.11, feedback 0.25 and wet 0.2 returns as 0.2 after 4851 frames
// and 0.05 after 9702. Repeats beyond the added tail are cut off.
void Echo(Signal& signal, double delay, float feedback, float wet, double tail) {
  if (t_measuring) {
    signal.resize(signal.size() + Frames(tail), 0.0f);
    return;
  }
  const std::size_t d = std::max<std::size_t>(1, Frames(delay));
  const Signal dry = [&] {
    Signal s = signal;
    s.resize(signal.size() + Frames(tail), 0.0f);
    return s;
  }();
  Signal echo(dry.size(), 0.0f);
  for (std::size_t n = d; n < dry.size(); ++n) echo[n] = dry[n - d] + feedback * echo[n - d];
  signal.resize(dry.size());
  for (std::size_t n = 0; n < dry.size(); ++n) signal[n] = dry[n] + wet * echo[n];
}

void EchoLoop(Signal& signal, double delay, float feedback, float wet) {
  if (t_measuring) return;
  const std::size_t size = signal.size();
  if (size == 0) return;
  const std::size_t d = std::max<std::size_t>(1, Frames(delay) % size);
  Signal echo(size, 0.0f);
  // Each lap feeds the repeats of the previous one back in; after a few laps the residue is inaudible.
  for (int lap = 0; lap < 8; ++lap) {
    // The first d frames read from the loop's end, where `echo` still holds the previous lap. The
    // signal stays dry until the laps are done, so repeats are not fed in twice.
    for (std::size_t n = 0; n < d; ++n) echo[n] = signal[n + size - d] + feedback * echo[n + size - d];
    for (std::size_t n = d; n < size; ++n) echo[n] = signal[n - d] + feedback * echo[n - d];
  }
  for (std::size_t n = 0; n < size; ++n) signal[n] += wet * echo[n];
}

void LowPass(Signal& signal, double cutoffHz) {
  if (t_measuring) return;
  // The share of the remaining distance covered per sample, about 0.3 for a 2500 Hz cutoff.
  const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
  double y = 0.0;
  for (float& s : signal) {
    y += a * (s - y);
    s = static_cast<float>(y);
  }
}

void HighPass(Signal& signal, double cutoffHz) {
  if (t_measuring) return;
  const double rc = 1.0 / (kTwoPi * cutoffHz);
  const double alpha = rc / (rc + 1.0 / kSampleRate);
  double y = 0.0;
  double previous = 0.0;
  for (float& s : signal) {
    y = alpha * (y + s - previous);
    // The input is saved before the output overwrites it, because the next step needs the
    // unfiltered sample.
    previous = s;
    s = static_cast<float>(y);
  }
}

float PeakOf(const Signal& signal) {
  float peak = 0.0f;
  for (float s : signal) peak = std::max(peak, std::fabs(s));
  return peak;
}

// Scaling comes first, so a peak that lies inside a fade ends up below `peak`. A silent signal
// skips the scaling, which would divide by zero. The first and last samples become 0 when their
// fade is at least one frame long.
void Finish(Signal& signal, float peak, double fadeIn, double fadeOut) {
  if (t_measuring) return;
  const float current = PeakOf(signal);
  if (current > 0.0f)
    for (float& s : signal) s *= peak / current;
  const std::size_t in = std::min(Frames(fadeIn), signal.size());
  for (std::size_t i = 0; i < in; ++i) signal[i] *= static_cast<float>(i) / static_cast<float>(in);
  const std::size_t out = std::min(Frames(fadeOut), signal.size());
  for (std::size_t i = 0; i < out; ++i)
    signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void Normalise(Stereo& stereo, float peak) {
  if (t_measuring) return;
  const float current = std::max(PeakOf(stereo.left), PeakOf(stereo.right));
  if (current <= 0.0f) return;
  for (float& s : stereo.left) s *= peak / current;
  for (float& s : stereo.right) s *= peak / current;
}

// A shorter channel is padded with silence: 3 left and 2 right samples give 6 values, the last one
// 0.
std::vector<float> Interleave(const Stereo& stereo) {
  const std::size_t frames = std::max(stereo.left.size(), stereo.right.size());
  std::vector<float> out(frames * 2, 0.0f);
  for (std::size_t i = 0; i < stereo.left.size(); ++i) out[2 * i] = stereo.left[i];
  for (std::size_t i = 0; i < stereo.right.size(); ++i) out[2 * i + 1] = stereo.right[i];
  return out;
}

// The destructor restores the earlier flag even if the recipe throws, and a nested measurement
// leaves the outer one running. Other threads keep rendering normally.
std::size_t MeasureFrames(const std::function<Signal()>& recipe) {
  struct Measuring {
    bool was = std::exchange(t_measuring, true);
    ~Measuring() { t_measuring = was; }
  } measuring;
  return recipe().size();
}

}  // namespace Main::SoundSystem::Synth
