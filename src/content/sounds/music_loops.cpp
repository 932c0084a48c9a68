/*
 * Holds three looping pieces as note tables and renders them through a LoopArranger. RenderMusic
 * picks the piece by mood; Calm, Driving and Tense each lay one chord per bar, layer further
 * instruments over them bar by bar, and finish with Mixdown at the shared loudness. Tempo and bar
 * count come from kMusicLoops, while the chord tables and bar loops fix their own length, so the
 * two have to agree. The three progressions open on kAm and close on kE, which leads the end back
 * into the start.
 */
#include "content/sounds/music_loops.h"

#include <span>

#include "content/sounds/loop_arranger.h"

namespace content {
namespace {

// The music's integrated loudness: 6 to 8 LU under the effects in a battle.
constexpr float kMusicLufs = -31.5f;

// [SECTION] Harmony ------------------------------------------------------------------------------
struct Chord {
  int bass;                 // MIDI, octave 2
  std::array<int, 3> tones;  // MIDI, around middle C
};
// The tones run low to high and are inverted to stay within 55..65, so chords follow each other in
// small steps. tones[0] is therefore not always the root: in kF it is 57, an A.
constexpr Chord kAm{45, {57, 60, 64}};
constexpr Chord kF{41, {57, 60, 65}};
constexpr Chord kC{48, {55, 60, 64}};
constexpr Chord kG{43, {55, 59, 62}};
constexpr Chord kE{40, {56, 59, 64}};  // the major dominant of A minor: it pulls back to Am
constexpr Chord kDm{38, {57, 62, 65}};
constexpr Chord kBb{46, {58, 62, 65}};  // the flat second: the tense loop's shadow

struct Note {
  int bar;  // 0-based within its phrase
  float beat, beats;
  int note;
};

struct Hit {
  float beat;
  float velocity;
};

const MusicLoopInfo& InfoOf(MusicMood mood) {
  for (const MusicLoopInfo& m : kMusicLoops)
    if (m.mood == mood) return m;
  return kMusicLoops[0];
}

// Bars are four beats long: a note in bar 8, beat 2, of a phrase starting at bar 4 is added at (4
// + 8) * 4 + 2 = beat 50.
void Phrase(LoopArranger& a, Instrument inst, int firstBar, std::span<const Note> notes, float velocity,
            float pan = 0) {
  for (const Note& n : notes)
    a.Add(inst, static_cast<float>((firstBar + n.bar) * 4) + n.beat, n.beats, n.note, velocity, pan);
}

// Holds each chord for its whole bar from bar 0, low tone left and high tone right. `octave` is in
// semitones, so one octave up is 12. Tails ring into the next chord, and the last bar's wrap onto
// the first.
void PadChords(LoopArranger& a, Instrument inst, std::span<const Chord> chords, float velocity, int octave = 0) {
  constexpr std::array<float, 3> kPans{-0.35f, 0.0f, 0.35f};
  for (std::size_t bar = 0; bar < chords.size(); ++bar)
    for (std::size_t k = 0; k < 3; ++k)
      a.Add(inst, static_cast<float>(bar * 4), 4.0f, chords[bar].tones[k] + octave, velocity, kPans[k]);
}

// [SECTION] Calm: 84 BPM, plucked arpeggios over a soft pad, a bell melody -----------------------
constexpr std::array<Chord, 16> kCalmChords{kAm, kF, kC, kG, kAm, kF, kC, kG, kDm, kAm, kF, kC, kF, kG, kE, kE};
// Eight half-beat steps fill a bar. Index 3 stands for tones[0] + 12, the lowest tone again an
// octave up.
constexpr std::array<int, 8> kCalmArpeggio{0, 1, 2, 3, 2, 1, 2, 1};  // chord tone, 3 = root an octave up

// Twelve bars long: Calm starts it at bar 4, so it ends with the loop. Its last two bars fall on
// kE, and their 80 is that chord's 56 two octaves up.
constexpr auto kCalmMelody = std::to_array<Note>({
    {0, 0, 1.5f, 76}, {0, 1.5f, 0.5f, 74}, {0, 2, 2, 72},
    {1, 0, 1, 69},    {1, 1, 1, 72},       {1, 2, 2, 77},
    {2, 0, 1.5f, 76}, {2, 1.5f, 0.5f, 74}, {2, 2, 1, 72}, {2, 3, 1, 67},
    {3, 0, 3, 74},    {3, 3, 1, 71},
    {4, 0, 1.5f, 77}, {4, 1.5f, 0.5f, 76}, {4, 2, 2, 74},
    {5, 0, 1, 72},    {5, 1, 1, 76},       {5, 2, 2, 81},
    {6, 0, 1.5f, 77}, {6, 1.5f, 0.5f, 76}, {6, 2, 2, 72},
    {7, 0, 2, 76},    {7, 2, 2, 79},
    {8, 0, 1, 81},    {8, 1, 1, 77},       {8, 2, 2, 72},
    {9, 0, 1, 74},    {9, 1, 1, 79},       {9, 2, 2, 74},
    {10, 0, 2, 76},   {10, 2, 2, 80},
    {11, 0, 2, 80},   {11, 2, 2, 71},
});
// A low answer under the melody's last four bars.
constexpr auto kCalmCounter = std::to_array<Note>({
    {0, 0, 2, 64}, {1, 0, 2, 65}, {2, 0, 2, 64}, {3, 0, 2, 62}, {3, 2, 2, 64},
});

std::vector<float> Calm(const MusicLoopInfo& m) {
  LoopArranger a(m.bpm, m.bars, 0xCA11u);
  PadChords(a, Instrument::Pad, kCalmChords, 0.7f);
  for (int bar = 0; bar < 16; ++bar) {
    const Chord& c = kCalmChords[static_cast<std::size_t>(bar)];
    for (std::size_t step = 0; step < kCalmArpeggio.size(); ++step) {
      const int idx = kCalmArpeggio[step];
      // On kAm, index 0 gives 57 + 12 = 69 and index 3 gives 57 + 12 + 12 = 81, so the arpeggio
      // sits an octave over the pad.
      const int note = (idx == 3 ? c.tones[0] + 12 : c.tones[static_cast<std::size_t>(idx)]) + 12;
      a.Add(Instrument::Pluck, static_cast<float>(bar * 4) + 0.5f * static_cast<float>(step), 0.5f, note,
            step % 4 == 0 ? 0.6f : 0.45f, step % 2 == 0 ? -0.25f : 0.25f);
    }
    a.Add(Instrument::Bass, static_cast<float>(bar * 4), 1.5f, c.bass, 0.7f);
    a.Add(Instrument::Bass, static_cast<float>(bar * 4) + 2, 2.0f, c.bass, 0.6f);
    // The first four bars have no drums; they enter together with the melody. The kick's note is 0
    // because its voice ignores pitch.
    if (bar >= 4) {
      a.Add(Instrument::Kick, static_cast<float>(bar * 4), 1, 0, 0.45f);
      a.Add(Instrument::Kick, static_cast<float>(bar * 4) + 2, 1, 0, 0.35f);
      for (int e = 0; e < 4; ++e)
        a.Add(Instrument::Shaker, static_cast<float>(bar * 4 + e) + 0.5f, 0.25f, 0, 0.4f, 0.3f);
    }
  }
  Phrase(a, Instrument::Bell, 4, kCalmMelody, 0.8f, 0.1f);
  Phrase(a, Instrument::Bell, 12, kCalmCounter, 0.5f, -0.2f);
  return a.Mixdown(kMusicLufs);
}

// [SECTION] Driving: 126 BPM, four on the floor, a pulsing bass, a square lead --------------------
constexpr std::array<Chord, 24> kDrivingChords{kAm, kG, kF, kE, kAm, kG, kF, kE, kAm, kG, kF, kE,
                                               kAm, kG, kF, kE, kF,  kG, kAm, kAm, kF, kG, kE, kE};
// Semitones above the chord's bass, one per half beat. On kAm (45) the bar runs 45 45 57 45 45 57
// 45 52, the last a fifth up.
constexpr std::array<int, 8> kDrivingBass{0, 0, 12, 0, 0, 12, 0, 7};

constexpr auto kDrivingLeadA = std::to_array<Note>({
    {0, 0, 0.5f, 76}, {0, 0.5f, 0.5f, 74}, {0, 1, 1, 76}, {0, 2, 0.5f, 79}, {0, 2.5f, 0.5f, 76}, {0, 3, 1, 74},
    {1, 0, 1.5f, 74}, {1, 1.5f, 0.5f, 72}, {1, 2, 1, 71}, {1, 3, 1, 67},
    {2, 0, 0.5f, 69}, {2, 0.5f, 0.5f, 72}, {2, 1, 1, 77}, {2, 2, 1, 76}, {2, 3, 1, 72},
    {3, 0, 2, 71},    {3, 2, 1, 68},       {3, 3, 1, 71},
    {4, 0, 0.5f, 81}, {4, 0.5f, 0.5f, 79}, {4, 1, 1, 76}, {4, 2, 1, 79}, {4, 3, 1, 81},
    {5, 0, 1.5f, 79}, {5, 1.5f, 0.5f, 76}, {5, 2, 2, 74},
    {6, 0, 1, 72},    {6, 1, 1, 74},       {6, 2, 1, 76}, {6, 3, 1, 77},
    {7, 0, 3, 76},    {7, 3, 1, 80},
    {7, 3.5f, 0.5f, 81},  // a pickup into the next phrase
});
constexpr auto kDrivingLeadB = std::to_array<Note>({
    {0, 0, 1, 77},    {0, 1, 1, 76},       {0, 2, 2, 72},
    {1, 0, 1, 74},    {1, 1, 1, 71},       {1, 2, 2, 79},
    {2, 0, 1.5f, 76}, {2, 1.5f, 0.5f, 74}, {2, 2, 2, 72},
    {3, 0, 1, 69},    {3, 1, 1, 72},       {3, 2, 1, 76}, {3, 3, 1, 81},
    {4, 0, 2, 81},    {4, 2, 1, 77},       {4, 3, 1, 76},
    {5, 0, 1.5f, 74}, {5, 1.5f, 0.5f, 76}, {5, 2, 2, 79},
    {6, 0, 2, 80},    {6, 2, 2, 76},
    {7, 0, 2, 74},    {7, 2, 1, 71},       {7, 3, 1, 68},
});

// Places notes as Phrase does but holds them for nine tenths of their length: a half-beat note
// lasts 0.45 beats before its tail, while the starts stay on the grid.
void DrivingLead(LoopArranger& a, int firstBar, std::span<const Note> notes) {
  for (const Note& n : notes)  // a little detached, so the riff bounces
    a.Add(Instrument::Lead, static_cast<float>((firstBar + n.bar) * 4) + n.beat, n.beats * 0.9f, n.note, 0.7f, 0.15f);
}

std::vector<float> Driving(const MusicLoopInfo& m) {
  LoopArranger a(m.bpm, m.bars, 0xD71Eu);
  PadChords(a, Instrument::Pad, kDrivingChords, 0.4f);
  for (int bar = 0; bar < 24; ++bar) {
    const Chord& c = kDrivingChords[static_cast<std::size_t>(bar)];
    const float b0 = static_cast<float>(bar * 4);
    for (int beat = 0; beat < 4; ++beat) a.Add(Instrument::Kick, b0 + static_cast<float>(beat), 1, 0, 0.8f);
    a.Add(Instrument::Snare, b0 + 1, 1, 0, 0.6f, 0.05f);
    a.Add(Instrument::Snare, b0 + 3, 1, 0, 0.6f, 0.05f);
    const int hatSteps = bar >= 16 ? 16 : 8;
    for (int s = 0; s < hatSteps; ++s) {
      const float at = b0 + 4.0f * static_cast<float>(s) / static_cast<float>(hatSteps);
      // Maps the step back to its eighth before testing for odd, so both densities accent the same
      // places: with 16 steps, s = 2 and s = 3 both give eighth 1 and are louder.
      const bool offbeat = (s * 8 / hatSteps) % 2 == 1;
      a.Add(Instrument::Hat, at, 0.25f, 0, offbeat ? 0.45f : 0.3f, 0.35f);
    }
    if (bar % 2 == 1) a.Add(Instrument::OpenHat, b0 + 3.5f, 0.5f, 0, 0.35f, -0.3f);
    for (std::size_t e = 0; e < kDrivingBass.size(); ++e)
      a.Add(Instrument::Bass, b0 + 0.5f * static_cast<float>(e), 0.42f, c.bass + kDrivingBass[e], 0.65f);
    for (float at : {1.5f, 3.5f})
      for (std::size_t k = 0; k < 3; ++k)
        a.Add(Instrument::Pluck, b0 + at, 0.5f, c.tones[k] + 12, 0.3f, k == 0 ? -0.4f : (k == 2 ? 0.4f : 0.0f));
  }
  // The lead rests for eight bars, then A covers bars 8 to 15 and B bars 16 to 23, where the hats
  // double.
  DrivingLead(a, 8, kDrivingLeadA);
  DrivingLead(a, 16, kDrivingLeadB);
  return a.Mixdown(kMusicLufs);
}

// [SECTION] Tense: 100 BPM, a drone, a restless ostinato, drums like distant taiko --------------
constexpr std::array<Chord, 16> kTenseChords{kAm, kAm, kBb, kBb, kAm, kAm, kE, kE,
                                             kDm, kDm, kBb, kBb, kAm, kBb, kE, kE};
// Semitones over the bass raised an octave, one per quarter beat. The closing 8 and 7 break the
// pattern: on kAm they are 65 and 64, a semitone fall into the next bar.
constexpr std::array<int, 16> kTenseOstinato{0, 12, 7, 12, 0, 12, 7, 12, 0, 12, 7, 12, 0, 12, 8, 7};
constexpr std::array<Hit, 5> kTaiko{{{0, 0.8f}, {1.5f, 0.5f}, {2, 0.7f}, {3, 0.4f}, {3.5f, 0.55f}}};
// Minor seconds struck high over the darkest chords.
constexpr auto kTenseBells = std::to_array<Note>({
    {2, 0, 2, 82}, {2, 0, 2, 81}, {6, 0, 2, 77}, {6, 0, 2, 76}, {14, 0, 2, 77}, {14, 0, 2, 76},
});

std::vector<float> Tense(const MusicLoopInfo& m) {
  LoopArranger a(m.bpm, m.bars, 0x7E45u);
  PadChords(a, Instrument::Strings, kTenseChords, 0.5f, 12);
  // Four drones of 16 beats cover the 16 bars, each rising over the tail of the one before; the
  // fourth's tail wraps under the first.
  for (int bar = 0; bar < 16; bar += 4) a.Add(Instrument::Drone, static_cast<float>(bar * 4), 16, 33, 0.6f);
  for (int bar = 0; bar < 16; ++bar) {
    const Chord& c = kTenseChords[static_cast<std::size_t>(bar)];
    const float b0 = static_cast<float>(bar * 4);
    for (std::size_t s = 0; s < kTenseOstinato.size(); ++s)
      a.Add(Instrument::Pluck, b0 + 0.25f * static_cast<float>(s), 0.25f, c.bass + 12 + kTenseOstinato[s],
            s % 4 == 0 ? 0.42f : 0.3f, s % 2 == 0 ? -0.3f : 0.3f);
    // Only the hit at beat 0 is under 1, so it alone takes the lower 45.
    for (const Hit& h : kTaiko) a.Add(Instrument::Tom, b0 + h.beat, 1, h.beat < 1 ? 45 : 50, h.velocity, -0.1f);
    if (bar % 4 == 0) a.Add(Instrument::Tom, b0, 2, 38, 0.9f);
    if (bar >= 4) {
      // The hats build up: none in bars 0 to 3, eighths in 4 to 7, sixteenths from 8 on.
      const int steps = bar >= 8 ? 16 : 8;
      for (int s = 0; s < steps; ++s)
        a.Add(Instrument::Hat, b0 + 4.0f * static_cast<float>(s) / static_cast<float>(steps), 0.25f, 0,
              s % 2 == 0 ? 0.3f : 0.2f, 0.4f);
    }
  }
  // The first bar is 0, so the table's bar numbers are the loop's own: 2 falls on kBb, 6 and 14 on
  // kE.
  Phrase(a, Instrument::Bell, 0, kTenseBells, 0.35f, 0.3f);
  return a.Mixdown(kMusicLufs);
}

}  // namespace

// Uses the same FramesFor that sizes the loop, so it agrees with RenderMusic without rendering;
// the vector there holds twice as many floats, being stereo.
std::size_t MusicFrames(MusicMood mood) {
  const MusicLoopInfo& m = InfoOf(mood);
  return LoopArranger::FramesFor(m.bpm, m.bars);
}

std::vector<float> RenderMusic(MusicMood mood) {
  switch (mood) {
    case MusicMood::Calm: return Calm(InfoOf(mood));
    case MusicMood::Driving: return Driving(InfoOf(mood));
    case MusicMood::Tense: return Tense(InfoOf(mood));
  }
  // Reached only by a value outside the three moods, which gets an empty vector.
  return {};
}

}  // namespace content
