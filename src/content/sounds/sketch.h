#pragma once
// Sketch: a mono buffer that a cue is drawn on layer by layer (whooshes, thumps, clicks, tones,
// rings, rumbles, plucked strings), then finished to a clean clip: no DC, no clicks at the ends,
// as loud as the cue table wants it.

#include <array>
#include <cstdint>
#include <vector>

namespace content {

/// Filtered noise swept from one band to another, loudest at `peakAt` of its length.
struct WhooshDef {
  float length = 0.25f;  // seconds
  float fromHz = 1500, toHz = 600;
  float q = 1.2f;
  float peakAt = 0.35f;  // share of the length
  float gain = 1;
};

/// A sine falling in pitch: the body of a hit or a boom.
struct ThumpDef {
  float fromHz = 160, toHz = 50;
  float pitchTau = 0.03f;  // seconds for the pitch to fall most of the way
  float tau = 0.12f;       // decay time constant, seconds
  float length = 0.3f;
  float gain = 1;
};

/// A very short band-passed noise burst: the bright edge of a hit.
struct ClickDef {
  float hz = 3500, q = 1.5f;
  float tau = 0.004f;
  float gain = 0.5f;
};

enum class Wave : std::uint8_t { Sine, Triangle, Saw, Square };

/// A pitched note gliding from one pitch to another, with optional vibrato, tremolo and low-pass.
struct ToneDef {
  Wave wave = Wave::Sine;
  float fromHz = 440, toHz = 440;
  float length = 0.3f;
  float attack = 0.005f;
  float tau = 0;  // decay time constant; 0 holds the level to the release
  float release = 0.04f;
  float vibratoHz = 0, vibratoCents = 0;
  float tremoloHz = 0, tremoloDepth = 0;  // depth 0..1
  float lowpassHz = 0, lowpassToHz = 0;   // 0: no filter; the cutoff moves to lowpassToHz when set
  float gain = 1;
};

/// Inharmonic partials struck together: metal.
struct RingDef {
  float hz = 2000;
  std::array<float, 4> ratios{1, 1.5f, 2.0f, 2.7f};
  std::array<float, 4> taus{0.3f, 0.2f, 0.15f, 0.1f};
  float gain = 0.3f;
};

/// Noise through a low-pass closing from one cutoff to another: crunch, debris, a boom's tail.
struct RumbleDef {
  float length = 0.5f;
  float fromHz = 2000, toHz = 150;
  float attack = 0.002f;
  float tau = 0.2f;
  float gain = 0.5f;
};

class Sketch {
 public:
  /// While one lives on a thread, sketches made there only take their length: every layer and
  /// the finish are skipped, so a recipe tells its cue's length for the price of a zeroed buffer.
  class MeasureOnly {
   public:
    MeasureOnly();
    ~MeasureOnly();
    MeasureOnly(const MeasureOnly&) = delete;
    MeasureOnly& operator=(const MeasureOnly&) = delete;

   private:
    bool was_;
  };

  /// `seconds` long; `seed` makes its noise layers differ from other cues'.
  Sketch(float seconds, std::uint32_t seed);

  void Whoosh(float at, const WhooshDef& d);
  void Thump(float at, const ThumpDef& d);
  void Click(float at, const ClickDef& d);
  void Tone(float at, const ToneDef& d);
  void Ring(float at, const RingDef& d);
  void Rumble(float at, const RumbleDef& d);
  /// A plucked string at `hz`, ringing out over `decay` seconds.
  void String(float at, float hz, float decay, float gain);

  /// High-passes at 25 Hz, softens above 10 kHz, removes DC, fades the first and last few
  /// milliseconds and sets the loudest 400 ms to `loudnessLufs` (the peak kept under
  /// kPeakCeilingDb).
  std::vector<float> Finish(float loudnessLufs);
  static constexpr float kPeakCeilingDb = -3.0f;

 private:
  std::uint32_t NextSeed() { return seed_ += 0x9E3779B9u; }
  void Add(std::size_t i, float v) {
    if (i < s_.size()) s_[i] += v;
  }
  std::size_t Start(float at) const;
  std::size_t Room(std::size_t start, std::size_t wanted) const;

  std::vector<float> s_;
  std::uint32_t seed_;
  bool measureOnly_;
};

}  // namespace content
