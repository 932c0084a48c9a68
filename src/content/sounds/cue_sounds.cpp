/*
 * Turns recipes written in code into the sample buffers of the game's sound effects. RenderCue
 * finds a table row by clip name and calls its function, which seeds a Sketch from that name,
 * layers whooshes, thumps, clicks and tones at start times in seconds, and calls Finish with the
 * loudness of the row's role. Weapon swings take their whoosh from a second table, also looked up
 * by clip name. CueFrames runs the same recipes just to learn their length, so a recipe's code
 * also decides the length it reports. The refusal sound is outside the table and has its own entry
 * point.
 */
#include "content/sounds/cue_sounds.h"

#include <array>
#include <cmath>

#include "content/sounds/dsp.h"
#include "content/sounds/sketch.h"

namespace content {
namespace {

// The seed depends on the name alone, so a cue renders the same noise on each run, and renaming a
// clip changes its noise.
std::uint32_t SeedOf(std::string_view name) {
  std::uint32_t h = 2166136261u;  // FNV-1a: every cue gets its own noise
  // Without the cast, a byte above 127 could be sign-extended where char is signed, flipping the
  // upper 24 bits of the hash and making the seed differ between platforms.
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// [SECTION] Swings: filtered noise sweeps pitched by the weapon's weight -----------------------
// Light weapons swing quick and high, heavy ones slow and low.
struct SwingDef {
  // Has to match the clipName of the recipe row exactly, because SwingOf finds the shape by this
  // text.
  std::string_view clipName;
  // The length is in seconds and peakAt is a fraction of it: the claw's 0.30 of 0.20 s puts its
  // loudest point at 0.06 s.
  float length, fromHz, toHz, q, peakAt;
};

// The first row doubles as the fallback of SwingOf, so reordering the rows changes what an
// unlisted name gets.
constexpr std::array<SwingDef, 6> kSwings{{
    // clip            length  from Hz  to Hz   q      peak
    {"PlayerClaw",     0.20f,  3400,    1900,   1.8f,  0.30f},
    {"PlayerKatana",   0.22f,  3000,    1300,   1.5f,  0.35f},
    {"PlayerDam",      0.18f,  1600,     700,   1.0f,  0.30f},  // fists
    {"PlayerGay",      0.28f,  1400,     520,   1.1f,  0.40f},  // staff
    {"PlayerKich",     0.30f,  1100,     420,   1.2f,  0.25f},  // pike: a thrust, loud early
    {"PlayerAxe",      0.40f,   750,     230,   0.9f,  0.45f},
}};

// Returns a reference into the constant table, so it stays valid for the whole run.
const SwingDef& SwingOf(std::string_view clipName) {
  for (const SwingDef& s : kSwings)
    if (s.clipName == clipName) return s;
  // A name without a row gets the claw's shape instead of an error: 0.20 s, falling from 3400 to
  // 1900 Hz.
  return kSwings[0];
}

// Returns the sketch unfinished, so that the caller can add layers before it calls Finish. The
// tail is extra room after the whoosh for layers that outlast it: the katana asks for 0.12 s and
// gets 0.22 + 0.12 = 0.34 s in all.
Sketch SwingSketch(const CueRecipe& r, float tail = 0.04f) {
  const SwingDef& s = SwingOf(r.clipName);
  Sketch k(s.length + tail, SeedOf(r.clipName));
  k.Whoosh(0, {.length = s.length, .fromHz = s.fromHz, .toHz = s.toHz, .q = s.q, .peakAt = s.peakAt});
  return k;
}

// Two short scratches 40 ms apart lie on the whoosh, the second at 0.06 s, where the whoosh is
// loudest.
std::vector<float> Claw(const CueRecipe& r) {
  Sketch k = SwingSketch(r);
  k.Click(0.02f, {.hz = 5000, .q = 2.0f, .tau = 0.006f, .gain = 0.25f});
  k.Click(0.06f, {.hz = 4600, .q = 2.0f, .tau = 0.006f, .gain = 0.2f});
  return k.Finish(CueLoudness(r.role));
}

std::vector<float> Katana(const CueRecipe& r) {
  Sketch k = SwingSketch(r, 0.12f);
  // The ratios are not whole numbers, so the partials (3100, 4371, 5983 and 8060 Hz) sound like
  // struck metal and not like a musical note. The higher a partial, the sooner it dies.
  k.Ring(0.05f, {.hz = 3100, .ratios = {1, 1.41f, 1.93f, 2.6f}, .taus = {0.12f, 0.08f, 0.05f, 0.03f}, .gain = 0.06f});
  return k.Finish(CueLoudness(r.role));
}

// The long tail is for the thump: it starts at 0.12 s and lasts 0.2 s, ending at 0.32 s, well
// after the 0.18 s whoosh but inside the 0.34 s sketch.
std::vector<float> Fists(const CueRecipe& r) {
  Sketch k = SwingSketch(r, 0.16f);
  k.Thump(0.12f, {.fromHz = 130, .toHz = 60, .pitchTau = 0.02f, .tau = 0.05f, .length = 0.2f, .gain = 0.35f});
  return k.Finish(CueLoudness(r.role));
}

// For a swing that needs nothing beyond its whoosh; the differences come from the table row alone.
std::vector<float> PlainSwing(const CueRecipe& r) { return SwingSketch(r).Finish(CueLoudness(r.role)); }

std::vector<float> Pike(const CueRecipe& r) {
  Sketch k = SwingSketch(r);
  // The click sits at the very start, ahead of the whoosh's peak at 0.25 x 0.30 = 0.075 s, which
  // gives the thrust a hard front edge.
  k.Click(0.0f, {.hz = 4200, .q = 4.0f, .tau = 0.01f, .gain = 0.12f});
  return k.Finish(CueLoudness(r.role));
}

std::vector<float> Axe(const CueRecipe& r) {
  Sketch k = SwingSketch(r, 0.08f);
  // The rumble runs from 0.08 to 0.43 s, past the end of the 0.40 s whoosh, and the 0.08 s tail
  // leaves room for that.
  k.Rumble(0.08f, {.length = 0.35f, .fromHz = 500, .toHz = 150, .attack = 0.05f, .tau = 0.12f, .gain = 0.5f});
  return k.Finish(CueLoudness(r.role));
}

// Builds its own sketch because PlayerCross has no row in kSwings; going through SwingSketch would
// give it the claw's whoosh. Click, string and thump start together as the release, and the whoosh
// follows 20 ms later as the bolt leaves.
std::vector<float> Crossbow(const CueRecipe& r) {
  Sketch k(0.32f, SeedOf(r.clipName));
  k.Click(0, {.hz = 2200, .q = 1.0f, .tau = 0.003f, .gain = 0.5f});
  k.String(0, 165, 0.28f, 0.7f);
  k.Thump(0, {.fromHz = 200, .toHz = 90, .pitchTau = 0.015f, .tau = 0.04f, .length = 0.25f, .gain = 0.35f});
  k.Whoosh(0.02f, {.length = 0.16f, .fromHz = 2800, .toHz = 1800, .q = 1.6f, .peakAt = 0.3f, .gain = 0.45f});
  return k.Finish(CueLoudness(r.role));
}

// [SECTION] Skills -------------------------------------------------------------------------------
std::vector<float> StaffSpin(const CueRecipe& r) {
  Sketch k(0.8f, SeedOf(r.clipName));
  k.Whoosh(0, {.length = 0.35f, .fromHz = 700, .toHz = 1500, .q = 1.1f, .peakAt = 0.6f, .gain = 0.8f});
  // Starts at 1500 Hz, where the first whoosh ends, and overlaps it by 0.07 s, so the two are
  // heard as one turn that rises and falls. Moving one of them means moving the other.
  k.Whoosh(0.28f, {.length = 0.42f, .fromHz = 1500, .toHz = 480, .q = 1.1f, .peakAt = 0.35f});
  // Ends at 0.52 + 0.28 = 0.80 s, exactly the length of the sketch, so a later start or a longer
  // thump also needs a longer sketch.
  k.Thump(0.52f, {.fromHz = 110, .toHz = 45, .pitchTau = 0.03f, .tau = 0.12f, .length = 0.28f, .gain = 0.6f});
  return k.Finish(CueLoudness(r.role));
}

std::vector<float> DaoSweep(const CueRecipe& r) {
  Sketch k(0.75f, SeedOf(r.clipName));
  k.Whoosh(0, {.length = 0.45f, .fromHz = 900, .toHz = 320, .q = 1.0f, .peakAt = 0.4f});
  // Partials at about 620, 1004, 1494 and 2046 Hz: the same uneven spacing as the katana's ring
  // but far lower and slower to fade, for a bigger blade.
  k.Ring(0.05f, {.hz = 620, .ratios = {1, 1.62f, 2.41f, 3.3f}, .taus = {0.25f, 0.18f, 0.12f, 0.08f}, .gain = 0.18f});
  k.Thump(0.18f, {.fromHz = 120, .toHz = 50, .pitchTau = 0.03f, .tau = 0.1f, .length = 0.3f, .gain = 0.5f});
  return k.Finish(CueLoudness(r.role));
}

std::vector<float> DaoCrush(const CueRecipe& r) {
  Sketch k(1.15f, SeedOf(r.clipName));
  // The rise peaks at 0.85 x 0.45 = 0.38 s, just before the blow at 0.4 s. The thump, the rumble
  // and the second whoosh are timed to that moment, so shift them together.
  k.Whoosh(0, {.length = 0.45f, .fromHz = 280, .toHz = 1400, .q = 1.0f, .peakAt = 0.85f, .gain = 0.9f});
  k.Thump(0.4f, {.fromHz = 85, .toHz = 30, .pitchTau = 0.06f, .tau = 0.3f, .length = 0.7f});
  k.Rumble(0.4f, {.length = 0.65f, .fromHz = 2200, .toHz = 150, .tau = 0.22f, .gain = 0.6f});
  k.Whoosh(0.42f, {.length = 0.5f, .fromHz = 1600, .toHz = 300, .q = 1.0f, .peakAt = 0.2f, .gain = 0.4f});
  return k.Finish(CueLoudness(r.role));
}

// Plays five times, 0.4 s apart: it must end inside 0.4 s.
std::vector<float> CloudSlash(const CueRecipe& r) {
  // Leaves 20 ms of the 0.4 s repeat free. The whoosh and both tones stop at 0.3 s, and the ring's
  // longest time constant is 0.06 s, so little is left to overlap the next slash.
  Sketch k(0.38f, SeedOf(r.clipName));
  k.Whoosh(0, {.length = 0.3f, .fromHz = 1200, .toHz = 4200, .q = 2.2f, .peakAt = 0.5f, .gain = 0.8f});
  k.Tone(0, {.fromHz = 700, .toHz = 1900, .length = 0.3f, .attack = 0.02f, .tau = 0.12f, .gain = 0.3f});
  // An octave above the tone before it at both ends (1400 is 2 x 700, 3800 is 2 x 1900), so the
  // two glide as one voice with a brighter edge.
  k.Tone(0, {.fromHz = 1400, .toHz = 3800, .length = 0.3f, .attack = 0.02f, .tau = 0.1f, .gain = 0.08f});
  k.Ring(0.12f, {.hz = 2637, .ratios = {1, 1.5f, 2.0f, 3.0f}, .taus = {0.06f, 0.05f, 0.04f, 0.03f}, .gain = 0.1f});
  return k.Finish(CueLoudness(r.role));
}

// [SECTION] Hits and deaths: a low thump for weight, a body in the mids (what small speakers
// play) and a bright click ---------------------------------------------------------------------
std::vector<float> PlayerGetHit(const CueRecipe& r) {
  Sketch k(0.3f, SeedOf(r.clipName));
  k.Thump(0, {.fromHz = 170, .toHz = 60, .pitchTau = 0.025f, .tau = 0.07f, .length = 0.28f, .gain = 0.3f});
  // This layer carries the blow, with more than three times the gain of the low thump above.
  k.Thump(0, {.fromHz = 600, .toHz = 340, .pitchTau = 0.012f, .tau = 0.04f, .length = 0.2f, .gain = 1.0f});
  k.Click(0, {.hz = 3200, .q = 1.2f, .tau = 0.003f, .gain = 0.55f});
  k.Rumble(0, {.length = 0.16f, .fromHz = 2500, .toHz = 700, .tau = 0.035f, .gain = 0.8f});
  return k.Finish(CueLoudness(r.role));
}

std::vector<float> Blood(const CueRecipe& r) {
  Sketch k(0.26f, SeedOf(r.clipName));
  k.Thump(0, {.fromHz = 140, .toHz = 55, .pitchTau = 0.02f, .tau = 0.06f, .length = 0.24f, .gain = 0.55f});
  k.Thump(0, {.fromHz = 700, .toHz = 360, .pitchTau = 0.01f, .tau = 0.035f, .length = 0.18f, .gain = 0.7f});
  k.Click(0, {.hz = 4000, .q = 1.4f, .tau = 0.0025f, .gain = 0.5f});
  k.Rumble(0, {.length = 0.14f, .fromHz = 3000, .toHz = 900, .tau = 0.03f, .gain = 0.8f});
  // Starts 5 ms late, leaving the click and thumps a clean front, and adds a wet, narrow sweep
  // that the plain hit does not have.
  k.Whoosh(0.005f, {.length = 0.2f, .fromHz = 1100, .toHz = 450, .q = 2.5f, .peakAt = 0.1f, .gain = 0.6f});
  return k.Finish(CueLoudness(r.role));
}

std::vector<float> EnemyDeath(const CueRecipe& r) {
  Sketch k(0.6f, SeedOf(r.clipName));
  k.Thump(0, {.fromHz = 120, .toHz = 45, .pitchTau = 0.03f, .tau = 0.1f, .length = 0.3f, .gain = 0.25f});
  k.Thump(0, {.fromHz = 540, .toHz = 320, .pitchTau = 0.015f, .tau = 0.05f, .length = 0.25f, .gain = 1.0f});
  k.Rumble(0, {.length = 0.2f, .fromHz = 3000, .toHz = 900, .tau = 0.04f, .gain = 1.0f});
  k.Click(0, {.hz = 3000, .q = 1.2f, .tau = 0.003f, .gain = 0.4f});
  k.Tone(0.01f, {.wave = Wave::Saw, .fromHz = 300, .toHz = 95, .length = 0.35f, .attack = 0.01f, .tau = 0.12f,
                 .lowpassHz = 1200, .lowpassToHz = 500, .gain = 0.35f});
  // A second, softer blow at 0.32 s, while the falling tone is still fading out at 0.36 s. Its
  // three layers end at 0.58 s, inside the 0.6 s sketch.
  k.Thump(0.32f, {.fromHz = 90, .toHz = 40, .pitchTau = 0.02f, .tau = 0.06f, .length = 0.26f, .gain = 0.25f});
  k.Thump(0.32f, {.fromHz = 480, .toHz = 310, .pitchTau = 0.015f, .tau = 0.05f, .length = 0.26f, .gain = 0.45f});
  k.Rumble(0.32f, {.length = 0.26f, .fromHz = 1800, .toHz = 500, .tau = 0.05f, .gain = 0.5f});
  return k.Finish(CueLoudness(r.role));
}

std::vector<float> PlayerDeath(const CueRecipe& r) {
  Sketch k(1.0f, SeedOf(r.clipName));
  k.Thump(0, {.fromHz = 150, .toHz = 50, .pitchTau = 0.03f, .tau = 0.1f, .length = 0.35f, .gain = 0.25f});
  k.Thump(0, {.fromHz = 560, .toHz = 330, .pitchTau = 0.015f, .tau = 0.05f, .length = 0.25f, .gain = 1.0f});
  k.Rumble(0, {.length = 0.2f, .fromHz = 2800, .toHz = 800, .tau = 0.04f, .gain = 0.9f});
  k.Click(0, {.hz = 2800, .q = 1.2f, .tau = 0.003f, .gain = 0.4f});
  k.Tone(0.02f, {.wave = Wave::Triangle, .fromHz = 340, .toHz = 105, .length = 0.75f, .attack = 0.02f, .tau = 0.4f,
                 .vibratoHz = 5.5f, .vibratoCents = 25, .lowpassHz = 1800, .gain = 0.3f});
  // A quiet sine about an octave under the triangle (170 against 340 Hz, 52 against 105 Hz), with
  // the same timing, so it thickens the falling voice and is not heard separately.
  k.Tone(0.02f, {.fromHz = 170, .toHz = 52, .length = 0.75f, .attack = 0.02f, .tau = 0.4f, .gain = 0.08f});
  // The second blow starts before the voice ends at 0.77 s, and its longest layers stop at 0.98 s,
  // just inside the sketch.
  k.Thump(0.62f, {.fromHz = 100, .toHz = 40, .pitchTau = 0.02f, .tau = 0.07f, .length = 0.36f, .gain = 0.2f});
  k.Thump(0.62f, {.fromHz = 480, .toHz = 310, .pitchTau = 0.015f, .tau = 0.05f, .length = 0.3f, .gain = 0.7f});
  k.Rumble(0.62f, {.length = 0.36f, .fromHz = 1600, .toHz = 400, .tau = 0.06f, .gain = 0.5f});
  return k.Finish(CueLoudness(r.role));
}

// [SECTION] Bosses: lower and longer ----------------------------------------------------------
std::vector<float> Boss123Die(const CueRecipe& r) {
  Sketch k(1.8f, SeedOf(r.clipName));
  k.Click(0, {.hz = 1800, .q = 1.0f, .tau = 0.004f, .gain = 0.2f});
  k.Thump(0, {.fromHz = 90, .toHz = 28, .pitchTau = 0.08f, .tau = 0.3f, .length = 1.5f, .gain = 0.3f});
  k.Thump(0, {.fromHz = 460, .toHz = 310, .pitchTau = 0.03f, .tau = 0.15f, .length = 0.8f, .gain = 1.0f});
  // At 1.75 s this is the longest layer and sets the length of the sketch; the saw under it ends
  // at 1.43 s.
  k.Rumble(0, {.length = 1.75f, .fromHz = 3000, .toHz = 300, .tau = 0.45f, .gain = 0.9f});
  k.Tone(0.03f, {.wave = Wave::Saw, .fromHz = 110, .toHz = 38, .length = 1.4f, .attack = 0.05f, .tau = 0.6f,
                 .vibratoHz = 3, .vibratoCents = 40, .lowpassHz = 600, .lowpassToHz = 250, .gain = 0.3f});
  return k.Finish(CueLoudness(r.role));
}

std::vector<float> Boss4Die(const CueRecipe& r) {
  Sketch k(2.05f, SeedOf(r.clipName));
  k.Thump(0, {.fromHz = 80, .toHz = 30, .pitchTau = 0.07f, .tau = 0.25f, .length = 1.0f, .gain = 0.35f});
  k.Thump(0, {.fromHz = 440, .toHz = 310, .pitchTau = 0.03f, .tau = 0.12f, .length = 0.6f, .gain = 0.9f});
  // The second blow starts and ends lower than the first (70 to 26 Hz against 80 to 30 Hz), so the
  // collapse seems to sink. It lasts until 2.0 s, which the 2.05 s sketch has to cover.
  k.Thump(0.5f, {.fromHz = 70, .toHz = 26, .pitchTau = 0.08f, .tau = 0.3f, .length = 1.5f, .gain = 0.35f});
  k.Thump(0.5f, {.fromHz = 420, .toHz = 300, .pitchTau = 0.03f, .tau = 0.12f, .length = 0.6f, .gain = 0.9f});
  k.Rumble(0, {.length = 2.0f, .fromHz = 2500, .toHz = 300, .tau = 0.6f, .gain = 0.55f});
  k.Tone(0.05f, {.wave = Wave::Triangle, .fromHz = 480, .toHz = 120, .length = 1.5f, .attack = 0.05f, .tau = 0.7f,
                 .vibratoHz = 6, .vibratoCents = 60, .lowpassHz = 1400, .gain = 0.4f});
  return k.Finish(CueLoudness(r.role));
}

// Boss 3 takes aim: a buzz that charges up.
std::vector<float> LaserCharge(const CueRecipe& r) {
  Sketch k(0.95f, SeedOf(r.clipName));
  // The slow attack makes the charge grow, while pitch, tremolo and an opening low-pass add
  // urgency. The release takes only the last 0.06 s, so the sound stays strong until just before
  // it ends.
  k.Tone(0, {.wave = Wave::Saw, .fromHz = 70, .toHz = 300, .length = 0.95f, .attack = 0.5f, .release = 0.06f,
             .tremoloHz = 18, .tremoloDepth = 0.35f, .lowpassHz = 500, .lowpassToHz = 2500, .gain = 0.6f});
  k.Tone(0, {.fromHz = 140, .toHz = 600, .length = 0.95f, .attack = 0.6f, .release = 0.06f, .gain = 0.3f});
  return k.Finish(CueLoudness(r.role));
}

// ... and fires: a zap, then the beam for its second.
std::vector<float> LaserBeam(const CueRecipe& r) {
  Sketch k(1.05f, SeedOf(r.clipName));
  k.Tone(0, {.fromHz = 1800, .toHz = 500, .length = 0.08f, .attack = 0.001f, .tau = 0.03f, .gain = 0.5f});
  // Named, unlike the other layers, because the next layer is a copy of it that differs in pitch
  // alone.
  const ToneDef beam{.wave = Wave::Saw, .fromHz = 110, .toHz = 110, .length = 1.05f, .attack = 0.02f,
                     .release = 0.3f, .lowpassHz = 2200, .gain = 0.35f};
  k.Tone(0, beam);
  ToneDef detuned = beam;
  // Puts the second saw at about 110.94 Hz, so the two fundamentals beat roughly 0.94 times a
  // second, about one slow swell over the beam. With equal pitches the copy would only add level.
  detuned.fromHz = detuned.toHz = 110.0f * 1.0085f;
  k.Tone(0, detuned);
  k.Tone(0, {.wave = Wave::Square, .fromHz = 220.5f, .toHz = 220.5f, .length = 1.05f, .attack = 0.02f,
             .release = 0.3f, .lowpassHz = 1500, .gain = 0.12f});
  k.Tone(0, {.fromHz = 880, .toHz = 880, .length = 1.05f, .attack = 0.03f, .release = 0.3f, .vibratoHz = 7,
             .vibratoCents = 30, .gain = 0.1f});
  k.Rumble(0, {.length = 1.05f, .fromHz = 3000, .toHz = 2000, .tau = 0.5f, .gain = 0.12f});
  return k.Finish(CueLoudness(r.role));
}

// The beam burning on the fighter, looped while it touches: a buzz and a sizzle. The loop is
// cut from the steady middle, its end crossfaded into its start.
std::vector<float> LaserBurn(const CueRecipe& r) {
  constexpr float kLead = 0.2f, kLoop = 0.8f, kSeam = 0.08f;
  // Renders 1.58 s for a 0.8 s loop: the lead holds the attack, the seam supplies the crossfade,
  // and the last 0.5 s keeps the fade at the end of the layers out of the cut.
  Sketch k(kLead + kLoop + kSeam + 0.5f, SeedOf(r.clipName));
  const float all = kLead + kLoop + kSeam + 0.5f;
  k.Tone(0, {.wave = Wave::Saw, .fromHz = 150, .toHz = 150, .length = all, .attack = 0.05f, .tremoloHz = 25,
             .tremoloDepth = 0.4f, .lowpassHz = 1800, .gain = 0.4f});
  k.Tone(0, {.wave = Wave::Square, .fromHz = 301, .toHz = 301, .length = all, .attack = 0.05f, .lowpassHz = 1200,
             .gain = 0.12f});
  // A time constant of 100 s loses only about 0.14 dB over the 1.58 s, so the noise is as good as
  // steady and the loop does not pulse.
  k.Rumble(0, {.length = all, .fromHz = 4500, .toHz = 3500, .attack = 0.05f, .tau = 100, .gain = 0.35f});
  // The cut below reads up to frame 8820 + 35280 + 3528 = 47628, so Finish has to return at least
  // that many frames, also when CueFrames is only measuring.
  std::vector<float> s = k.Finish(CueLoudness(r.role));
  const std::size_t lead = dsp::Frames(kLead), loop = dsp::Frames(kLoop), seam = dsp::Frames(kSeam);
  std::vector<float> out(s.begin() + static_cast<std::ptrdiff_t>(lead),
                         s.begin() + static_cast<std::ptrdiff_t>(lead + loop));
  for (std::size_t i = 0; i < seam; ++i) {  // equal power: the noise keeps its level across the seam
    const float u = static_cast<float>(i) / static_cast<float>(seam);
    // At i = 0 the output is exactly s[lead + loop], the sample that follows the last one in the
    // loop, so the wrap is continuous. Halfway both weights are 0.707, and after the seam the
    // original samples carry on. The 301 Hz square needs this too: 0.8 s holds 240.8 of its
    // cycles.
    out[i] = out[i] * std::sin(0.5f * dsp::kPi * u) + s[lead + loop + i] * std::cos(0.5f * dsp::kPi * u);
  }
  return out;
}

std::vector<float> Bomb(const CueRecipe& r) {
  Sketch k(1.25f, SeedOf(r.clipName));
  k.Click(0, {.hz = 1500, .q = 1.0f, .tau = 0.004f, .gain = 0.5f});
  // Much the same blow as the one in DaoCrush, but without a rise before it, so it strikes at time
  // zero.
  k.Thump(0, {.fromHz = 95, .toHz = 32, .pitchTau = 0.07f, .tau = 0.28f, .length = 0.9f});
  k.Rumble(0, {.length = 1.22f, .fromHz = 3200, .toHz = 150, .tau = 0.32f, .gain = 0.8f});
  return k.Finish(CueLoudness(r.role));
}

// [SECTION] Rewards and buttons ---------------------------------------------------------------
// Two bell notes a fifth apart, B5 then E6: a coin or an item picked up.
std::vector<float> Chime(const CueRecipe& r) {
  Sketch k(0.42f, SeedOf(r.clipName));
  constexpr std::array<float, 2> kNotes{987.77f, 1318.51f};
  for (std::size_t i = 0; i < kNotes.size(); ++i) {
    // The second note enters at 0.075 s and lasts 0.33 s, ending at 0.405 s, inside the 0.42 s
    // sketch.
    const float at = 0.075f * static_cast<float>(i);
    const float f = kNotes[i];
    k.Tone(at, {.fromHz = f, .toHz = f, .length = 0.33f, .attack = 0.002f, .tau = 0.12f, .gain = 0.6f});
    // The second and third harmonics have a half and a quarter of the fundamental's time constant,
    // so the brightness goes first, as it does in a bell.
    k.Tone(at, {.fromHz = 2 * f, .toHz = 2 * f, .length = 0.2f, .attack = 0.002f, .tau = 0.06f, .gain = 0.15f});
    k.Tone(at, {.fromHz = 3 * f, .toHz = 3 * f, .length = 0.1f, .attack = 0.002f, .tau = 0.03f, .gain = 0.05f});
  }
  return k.Finish(CueLoudness(r.role));
}

// C5 E5 G5 C6 rising, then a C major chord ringing out (the relative major of the music's key).
std::vector<float> WinArpeggio(const CueRecipe& r) {
  Sketch k(1.5f, SeedOf(r.clipName));
  constexpr std::array<float, 4> kRise{523.25f, 659.26f, 783.99f, 1046.5f};
  for (std::size_t i = 0; i < kRise.size(); ++i) {
    // Notes start every 0.1 s but last 0.35 s, so they overlap. A fifth note would start at 0.4 s,
    // together with the chord.
    const float at = 0.1f * static_cast<float>(i);
    const float f = kRise[i];
    k.Tone(at, {.wave = Wave::Triangle, .fromHz = f, .toHz = f, .length = 0.35f, .attack = 0.004f, .tau = 0.15f,
                .lowpassHz = 4000, .gain = 0.5f});
    k.Tone(at, {.fromHz = f, .toHz = f, .length = 0.35f, .attack = 0.004f, .tau = 0.15f, .gain = 0.3f});
  }
  constexpr std::array<float, 3> kChord{1046.5f, 1318.51f, 1567.98f};
  for (float f : kChord) {
    k.Tone(0.4f, {.wave = Wave::Triangle, .fromHz = f, .toHz = f, .length = 1.08f, .attack = 0.01f, .tau = 0.45f,
                  .release = 0.2f, .vibratoHz = 5, .vibratoCents = 8, .lowpassHz = 3500, .gain = 0.3f});
    // Half the chord's pitches gives 523.25, 659.26 and 783.99 Hz, the first three notes of the
    // rise, so the chord rests on what was just heard.
    k.Tone(0.4f, {.fromHz = f / 2, .toHz = f / 2, .length = 1.08f, .attack = 0.01f, .tau = 0.5f, .release = 0.2f,
                  .gain = 0.15f});
  }
  // These ratios are musical, unlike those of the blades: 2093 Hz with 1.5, 2 and 2.5 times that
  // adds C, G, C and E, all in the chord.
  k.Ring(0.4f, {.hz = 2093, .ratios = {1, 1.5f, 2.0f, 2.5f}, .taus = {0.2f, 0.15f, 0.1f, 0.08f}, .gain = 0.08f});
  return k.Finish(CueLoudness(r.role));
}

// A wooden tap: a falling tone with a short body under it, dying away rather than stopping.
std::vector<float> ButtonClick(const CueRecipe& r) {
  Sketch k(0.2f, SeedOf(r.clipName));
  // After 0.2 s a time constant of 0.03 s has brought the tone down by about 58 dB, which is why
  // the sketch is this long for so short a tap.
  k.Tone(0, {.fromHz = 1250, .toHz = 950, .length = 0.2f, .attack = 0.001f, .tau = 0.03f});
  k.Tone(0, {.fromHz = 620, .toHz = 560, .length = 0.2f, .attack = 0.001f, .tau = 0.035f, .gain = 0.5f});
  k.Click(0, {.hz = 2500, .q = 1.2f, .tau = 0.002f, .gain = 0.3f});
  return k.Finish(CueLoudness(r.role));
}

// A rising fifth, A5 to E6, and a spark: something got better.
std::vector<float> Upgrade(const CueRecipe& r) {
  Sketch k(0.36f, SeedOf(r.clipName));
  k.Tone(0, {.wave = Wave::Triangle, .fromHz = 880, .toHz = 880, .length = 0.12f, .attack = 0.002f, .tau = 0.06f,
             .lowpassHz = 4000, .gain = 0.5f});
  k.Tone(0.07f, {.wave = Wave::Triangle, .fromHz = 1318.5f, .toHz = 1318.5f, .length = 0.25f, .attack = 0.002f,
                 .tau = 0.09f, .lowpassHz = 4500, .gain = 0.55f});
  k.Tone(0.07f, {.fromHz = 1318.5f, .toHz = 1318.5f, .length = 0.25f, .attack = 0.002f, .tau = 0.09f, .gain = 0.3f});
  // An octave above the second note and 30 ms behind it, so it is heard as a glint on that note.
  k.Tone(0.1f, {.fromHz = 2637, .toHz = 2637, .length = 0.14f, .attack = 0.002f, .tau = 0.04f, .gain = 0.08f});
  return k.Finish(CueLoudness(r.role));
}

// The main menu's cloud sweeps in and a blade is drawn.
std::vector<float> KatanaStart(const CueRecipe& r) {
  Sketch k(0.95f, SeedOf(r.clipName));
  k.Whoosh(0, {.length = 0.35f, .fromHz = 600, .toHz = 2500, .q = 0.9f, .peakAt = 0.7f, .gain = 0.8f});
  k.Whoosh(0.2f, {.length = 0.12f, .fromHz = 3000, .toHz = 6000, .q = 3.0f, .peakAt = 0.5f, .gain = 0.3f});
  // The blade starts to ring at 0.22 s, close to the first whoosh's peak at 0.245 s, and has the
  // remaining 0.73 s to die away.
  k.Ring(0.22f, {.hz = 2100, .ratios = {1, 1.51f, 2.07f, 2.78f}, .taus = {0.3f, 0.22f, 0.15f, 0.1f}, .gain = 0.3f});
  return k.Finish(CueLoudness(r.role));
}

// [SECTION] The table ---------------------------------------------------------------------------
constexpr std::array<CueRecipe, 26> kCueRecipes{{
    // clip                 role               recipe
    {"ButtonAllGame",       CueRole::Ui,       ButtonClick},
    {"ButtonUpgradeShop",   CueRole::Ui,       Upgrade},
    {"KatanaStartGame",     CueRole::Ui,       KatanaStart},
    {"PlayerDam",           CueRole::Swing,    Fists},
    {"PlayerKatana",        CueRole::Swing,    Katana},
    {"PlayerGetHit",        CueRole::Hit,      PlayerGetHit},
    {"PlayerDeath",         CueRole::Death,    PlayerDeath},
    {"PlayerGay",           CueRole::Swing,    PlainSwing},
    {"PlayerSkillGay2",     CueRole::Skill,    StaffSpin},
    {"PlayerClaw",          CueRole::Swing,    Claw},
    {"PlayerSkillDao1",     CueRole::Skill,    DaoSweep},
    {"PlayerSkillDao2",     CueRole::Skill,    DaoCrush},
    {"PlayerSkillCloud2",   CueRole::Skill,    CloudSlash},
    {"PlayerCross",         CueRole::Swing,    Crossbow},
    {"PlayerEatItem",       CueRole::Pickup,   Chime},
    {"Blood",               CueRole::Hit,      Blood},
    {"EnemyDeath",          CueRole::Death,    EnemyDeath},
    {"Boss123Die",          CueRole::Heavy,    Boss123Die},
    {"Boss4Die",            CueRole::Heavy,    Boss4Die},
    {"Win",                 CueRole::Fanfare,  WinArpeggio},
    {"PlayLazeBoss3",       CueRole::Laser,    LaserBeam},
    {"lazeBoss3",           CueRole::Laser,    LaserCharge},
    {"BoomBoss3",           CueRole::Heavy,    Bomb},
    {"PlayerAxe",           CueRole::Swing,    Axe},
    {"PlayerKich",          CueRole::Swing,    Pike},
    {"LaserBurn",           CueRole::Laser,    LaserBurn,  true},
}};

// Pairs a role with its target, so a whole group of cues is levelled in one place without touching
// their layers.
struct RoleLoudness {
  CueRole role;
  float lufs;
};
// Less negative is louder: a hit sits 4 dB over a swing, and the fanfare is the loudest at 8 dB
// over it. A new CueRole needs a row here.
constexpr std::array<RoleLoudness, 9> kRoleLoudness{{
    // role              loudest 400 ms, LUFS
    {CueRole::Swing,     -28.5f},
    {CueRole::Hit,       -24.5f},
    {CueRole::Death,     -24.5f},
    {CueRole::Skill,     -25.5f},
    {CueRole::Heavy,     -22.5f},
    {CueRole::Laser,     -27.5f},
    {CueRole::Pickup,    -27.5f},
    {CueRole::Ui,        -22.5f},
    {CueRole::Fanfare,   -20.5f},
}};

}  // namespace

std::span<const CueRecipe> CueRecipes() { return kCueRecipes; }

float CueLoudness(CueRole role) {
  for (const RoleLoudness& r : kRoleLoudness)
    if (r.role == role) return r.lufs;
  // Reached only by a role without a row; the value is below every row, so such a cue comes out
  // quiet.
  return -30;
}

std::size_t CueFrames(const CueRecipe& recipe) {
  // Has to exist before render is called and live until it returns: while it does, sketches only
  // measure. The recipe's own code still runs, so LaserBurn reports its cut loop of 35280 frames
  // and not the full sketch.
  const Sketch::MeasureOnly measure;
  return recipe.render(recipe).size();
}

std::vector<float> RenderRefusal() {
  Sketch k(0.2f, SeedOf("Refuse"));
  // Each buzz lasts 0.08 s, so a 20 ms gap separates the two and they are heard as a double
  // refusal.
  for (const float at : {0.0f, 0.1f})
    k.Tone(at, {.wave = Wave::Triangle, .fromHz = 220, .toHz = 180, .length = 0.08f, .attack = 0.003f, .tau = 0.05f,
                .release = 0.015f, .lowpassHz = 2500, .gain = 0.6f});
  return k.Finish(-12.0f);
}

// The match is exact and case-sensitive. The row is passed to its own function, which needs the
// name for the seed and the role for the loudness.
std::vector<float> RenderCue(std::string_view clipName) {
  for (const CueRecipe& r : kCueRecipes)
    if (r.clipName == clipName) return r.render(r);
  return {};
}

}  // namespace content
