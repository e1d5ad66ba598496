// The synthesiser. Each event is rendered on its own into a short buffer (source, then
// filters, then envelope), and the buffers are summed on the time line. Nothing here is
// clever: a handful of band-limited oscillators and biquads is enough for toy-box sounds.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace soundgen {
namespace {

constexpr double kTau = 6.283185307179586;

/// Small deterministic generator (splitmix64), so a recipe renders the same every build.
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double bipolar() { return uniform() * 2 - 1; }
};

double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

double oscillator(Source s, double phase, double dt) {
  double t = phase - std::floor(phase);
  dt = std::min(dt, 0.5);
  switch (s) {
    case Source::Sine: return std::sin(kTau * t);
    case Source::Saw: return 2 * t - 1 - polyBlep(t, dt);
    case Source::Square: {
      double v = t < 0.5 ? 1 : -1;
      double t2 = t + 0.5;
      return v + polyBlep(t, dt) - polyBlep(t2 - std::floor(t2), dt);
    }
    case Source::Triangle: {
      double u = t + 0.25;
      u -= std::floor(u);
      return 1 - 4 * std::abs(u - 0.5);
    }
    default: return 0;
  }
}

/// RBJ biquad with transposed direct form II state.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
  void set(FilterType type, double hz, double q, int rate) {
    hz = std::clamp(hz, 10.0, rate * 0.45);
    double w = kTau * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    double a0 = 1 + alpha;
    switch (type) {
      case FilterType::Lowpass: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
      case FilterType::Highpass: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
      case FilterType::Bandpass: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    a1 = -2 * c;
    a2 = 1 - alpha;
    b0 /= a0; b1 /= a0; b2 /= a0; a1 /= a0; a2 /= a0;
  }
  double run(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

/// Runs `f` over the buffer; a circular buffer is run twice so that the filter's state at
/// the start is the state it had at the end, and the loop point shows no transient.
template <class F>
void runOver(std::vector<double>& buf, bool circular, F&& f) {
  if (circular) {
    for (size_t i = 0; i < buf.size(); ++i) f(buf[i], i, false);
  }
  for (size_t i = 0; i < buf.size(); ++i) buf[i] = f(buf[i], i, true);
}

double envelope(const Event& e, double t, double dur) {
  double a = e.attack, r = e.release;
  if (e.env == EnvShape::Gate && a + r > dur) {
    double k = dur / (a + r);
    a *= k;
    r *= k;
  }
  a = std::min(a, dur);
  if (t < a) {
    double s = std::sin(0.25 * kTau * t / a);
    return s * s;
  }
  if (e.env == EnvShape::Perc) {
    double rest = dur - a;
    return rest <= 0 ? 1 : std::exp(-6.9 * (t - a) / rest);
  }
  if (r > 0 && t > dur - r) {
    double c = std::cos(0.25 * kTau * std::min(1.0, (t - (dur - r)) / r));
    return c * c;
  }
  return 1;
}

double roundToLoop(double hz, double loop) { return std::max(1.0, std::round(hz * loop)) / loop; }

/// One instance of an event, already moved and pitched by its repeat.
std::vector<double> renderEvent(Event e, int rate, double loopLength, Rng& rng) {
  const bool circular = e.cycle;
  if (circular) {
    e.dur = loopLength;
    e.f0 = roundToLoop(e.f0, loopLength);
    e.f1 = e.f0;
    if (e.vibratoRate > 0) e.vibratoRate = roundToLoop(e.vibratoRate, loopLength);
    if (e.tremoloRate > 0) e.tremoloRate = roundToLoop(e.tremoloRate, loopLength);
    if (e.fmRatio > 0) e.fmRatio = roundToLoop(e.fmRatio * e.f0, loopLength) / e.f0;
    for (Filter& f : e.filters) f.to = f.from;
  }
  const size_t n = size_t(std::ceil(e.dur * rate));
  std::vector<double> buf(n);
  const bool noise = e.source == Source::White || e.source == Source::Pink || e.source == Source::Brown;

  if (noise) {
    for (double& v : buf) v = rng.bipolar();
    if (e.source == Source::Pink) {
      double b0 = 0, b1 = 0, b2 = 0;
      runOver(buf, circular, [&](double w, size_t, bool) {
        b0 = 0.99765 * b0 + w * 0.0990460;
        b1 = 0.96300 * b1 + w * 0.2965164;
        b2 = 0.57000 * b2 + w * 1.0526913;
        return b0 + b1 + b2 + w * 0.1848;
      });
    } else if (e.source == Source::Brown) {
      double y = 0;
      runOver(buf, circular, [&](double w, size_t, bool) { return y = 0.995 * y + 0.1 * w; });
    }
    // Every colour leaves the source at the same loudness, so gains mean the same for all.
    double sq = 0;
    for (double v : buf) sq += v * v;
    double rms = std::sqrt(sq / std::max<size_t>(1, n));
    if (rms > 0)
      for (double& v : buf) v *= 0.35 / rms;
  } else if (e.source == Source::Pluck) {
    // Karplus-Strong: a burst of noise in a delay line, averaged on every pass.
    // The burst is mostly one triangle cycle with a little noise: plain noise would give a
    // thin, spiky pluck whose fundamental is weak; the triangle makes it round and steady.
    size_t len = size_t(std::max(2.0, std::round(rate / e.f0 - 0.5)));
    std::vector<double> line(len);
    double lp = 0;
    for (size_t i = 0; i < len; ++i) {
      double tri = oscillator(Source::Triangle, double(i) / len, 0);
      line[i] = lp = 0.5 * lp + 0.5 * (0.75 * tri + 0.35 * rng.bipolar());
    }
    size_t idx = 0;
    for (size_t i = 0; i < n; ++i) {
      size_t nx = (idx + 1) % len;
      buf[i] = line[idx];
      line[idx] = 0.996 * 0.5 * (line[idx] + line[nx]);
      idx = nx;
    }
  } else {
    double ph = 0, ph2 = 0, mod = 0;
    const double detune = std::pow(2.0, e.unisonCents / 1200.0);
    for (size_t i = 0; i < n; ++i) {
      double t = double(i) / rate;
      double f = e.f0 * std::pow(e.f1 / e.f0, t / e.dur);
      if (e.vibratoRate > 0) f *= std::pow(2.0, e.vibratoSemis * std::sin(kTau * e.vibratoRate * t) / 12.0);
      double pm = 0;
      if (e.fmRatio > 0) {
        double idxNow = e.fmIndex * (circular ? 1.0 : envelope(e, t, e.dur));
        pm = idxNow * std::sin(kTau * mod) / kTau;
        mod += e.fmRatio * f / rate;
      }
      double v = oscillator(e.source, ph + pm, f / rate);
      if (e.unisonCents != 0) v = 0.5 * (v + oscillator(e.source, ph2 + pm, f * detune / rate));
      buf[i] = v;
      ph += f / rate;
      ph2 += f * detune / rate;
      if (circular) {
        // Phases of a cycle event are exact multiples of the loop, so wrap them cleanly.
        ph -= std::floor(ph);
        ph2 -= std::floor(ph2);
        mod -= std::floor(mod);
      }
    }
  }

  for (const Filter& f : e.filters) {
    Biquad bq;
    bq.set(f.type, f.from, f.q, rate);
    const bool moves = f.to != f.from;
    runOver(buf, circular, [&](double x, size_t i, bool) {
      if (moves && i % 16 == 0) bq.set(f.type, f.from * std::pow(f.to / f.from, double(i) / n), f.q, rate);
      return bq.run(x);
    });
  }

  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / rate;
    double g = e.gain * (circular ? 1.0 : envelope(e, t, e.dur));
    if (e.tremoloRate > 0) g *= 1 - e.tremoloDepth * (0.5 - 0.5 * std::cos(kTau * e.tremoloRate * t));
    buf[i] *= g;
  }
  return buf;
}

double toDb(double v) { return v > 0 ? 20 * std::log10(v) : -200; }

/// RMS of the loudest stretch of `window` samples (the whole sound when it is shorter).
double loudestWindow(const std::vector<float>& s, size_t window) {
  window = std::clamp<size_t>(window, 1, s.size());
  double sum = 0, best = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += double(s[i]) * s[i];
    if (i >= window) sum -= double(s[i - window]) * s[i - window];
    if (i + 1 >= window) best = std::max(best, sum);
  }
  return std::sqrt(std::max(0.0, best) / double(window));
}

}  // namespace

Audio render(const Recipe& r) {
  const int rate = r.rate;
  Rng rng(r.seed);

  // Expand repeats into instances first: the time line must be known to size the buffer.
  struct Instance {
    Event e;
    uint64_t seed;
  };
  std::vector<Instance> inst;
  double end = 0;
  for (const Event& ev : r.events) {
    for (int k = 0; k < ev.repeat; ++k) {
      Event e = ev;
      e.repeat = 1;
      e.at = ev.at + k * ev.every + (ev.jitter > 0 ? rng.uniform() * ev.jitter : 0);
      double semis = k * ev.rise + (ev.spread != 0 ? rng.bipolar() * ev.spread : 0);
      double ratio = std::pow(2.0, semis / 12.0);
      e.f0 *= ratio;
      e.f1 *= ratio;
      e.gain *= std::pow(ev.fade, k);
      end = std::max(end, e.cycle ? r.length : e.at + e.dur);
      inst.push_back({e, rng.next()});
    }
  }

  double echoTail = 0;
  if (r.echoMix > 0 && !r.loop)
    echoTail = std::min(2.0, r.echoDelay * (r.echoFeedback > 0 ? std::log(0.001) / std::log(r.echoFeedback) : 1));
  const double seconds = r.length > 0 ? r.length : end + echoTail + 0.02;
  const size_t n = std::max<size_t>(1, size_t(std::llround(seconds * rate)));
  std::vector<double> mix(n, 0.0);

  for (const Instance& in : inst) {
    Rng local(in.seed);
    std::vector<double> buf = renderEvent(in.e, rate, r.length, local);
    size_t start = size_t(std::llround(in.e.at * rate));
    for (size_t i = 0; i < buf.size(); ++i) {
      size_t at = start + i;
      if (r.loop) mix[at % n] += buf[i];
      else if (at < n) mix[at] += buf[i];
    }
  }

  if (r.echoMix > 0) {
    const size_t d = std::max<size_t>(1, size_t(std::llround(r.echoDelay * rate)));
    std::vector<double> line(n, 0.0);  // the echo signal, fed back on itself
    auto back = [&](size_t i) { return (i + n - d % n) % n; };
    // A loop's echo wraps round: a few passes let the tail from the end settle onto the start.
    const int passes = r.loop ? 4 : 1;
    for (int p = 0; p < passes; ++p)
      for (size_t i = 0; i < n; ++i)
        line[i] = (!r.loop && i < d) ? 0.0 : mix[back(i)] + r.echoFeedback * line[back(i)];
    for (size_t i = 0; i < n; ++i) mix[i] += r.echoMix * line[i];
  }

  // Remove any DC offset (brown noise, lopsided glides) without touching the audible range.
  {
    double x1 = 0, y1 = 0;
    runOver(mix, r.loop, [&](double x, size_t, bool) {
      double y = x - x1 + 0.9995 * y1;
      x1 = x;
      y1 = y;
      return y;
    });
  }

  if (!r.loop) {
    const size_t fade = std::min(n, size_t(rate * 0.005));
    for (size_t i = 0; i < fade; ++i) mix[n - 1 - i] *= double(i) / fade;
  }

  double peak = 0, sq = 0;
  for (double v : mix) {
    peak = std::max(peak, std::abs(v));
    sq += v * v;
  }
  const double rms = std::sqrt(sq / n);
  const double ceiling = std::pow(10.0, -3.0 / 20.0);
  double gain = 1;
  if (peak > 0) {
    const double target = std::pow(10.0, r.levelDb / 20.0);
    switch (r.level) {
      case LevelMode::Peak: gain = target / peak; break;
      case LevelMode::Rms: gain = std::min(target / rms, ceiling / peak); break;
      case LevelMode::Loud: {
        std::vector<float> f(mix.begin(), mix.end());
        gain = std::min(target / loudestWindow(f, size_t(rate * 0.1)), ceiling / peak);
        break;
      }
    }
  }

  Audio out;
  out.rate = rate;
  out.samples.resize(n);
  for (size_t i = 0; i < n; ++i) out.samples[i] = float(mix[i] * gain);
  return out;
}

Stats measure(const Audio& a) {
  Stats s;
  const size_t n = a.samples.size();
  if (n == 0) return s;
  s.seconds = double(n) / a.rate;
  double peak = 0, sq = 0, d2 = 0;
  for (size_t i = 0; i < n; ++i) {
    double v = a.samples[i];
    peak = std::max(peak, std::abs(v));
    sq += v * v;
    if (i >= 2) {
      double e = v - (2.0 * a.samples[i - 1] - a.samples[i - 2]);
      d2 += e * e;
    }
  }
  s.peakDb = toDb(peak);
  s.rmsDb = toDb(std::sqrt(sq / n));
  s.loudDb = toDb(loudestWindow(a.samples, size_t(a.rate * 0.1)));
  if (n >= 3) {
    s.seamTypical = std::sqrt(d2 / double(n - 2));
    s.seamJump = std::abs(a.samples[0] - (2.0 * a.samples[n - 1] - a.samples[n - 2]));
  }
  return s;
}

}  // namespace soundgen
