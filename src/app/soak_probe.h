#pragma once
// Watches a long headless run for leaks: after every wave (the field clear again) it checks that
// the live physics bodies are back to the count the battle had before its first enemy, and once a
// game minute it notes the resident memory and the live objects. With an output file it writes
// one JSON line per check and per minute, so a soak script can follow a run that takes hours.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace app {

class SoakProbe {
 public:
  /// `out` may be null: the checks still run and are kept in the counters.
  SoakProbe(eng::Engine& engine, std::FILE* out);
  /// Call after every frame.
  void AfterFrame();
  /// Writes the run's last line: its result, the waves checked and the peak resident size.
  void Finish(const std::string& result) const;

  /// Waves checked so far, and those with more or fewer bodies left than the baseline. Bodies of
  /// pooled copies waiting inactive are counted apart: a pool keeps what it made.
  int wavesChecked() const { return waves_; }
  int wavesOverBaseline() const { return over_; }
  int wavesUnderBaseline() const { return under_; }
  /// Game seconds a shot (a body of neither the battle's start nor the field: an arrow, a bolt)
  /// may fly; one seen at a wave's check and still there at a check this much later is stale.
  /// A pooled shot parked again is gone; shown again, it is a new flight, not the one seen.
  static constexpr double kShotSeconds = 10;
  int staleShots() const { return stale_; }
  /// Live bodies before the first enemy came, and at the last wave's check, less those of what
  /// lies on the field (dead enemies fading out, pickups).
  std::size_t bodyBaseline() const { return baseline_; }
  std::size_t bodiesAtLastCheck() const { return lastBodies_; }
  /// Live objects the first and the last time the field was empty after a wave (nothing fading,
  /// nothing to pick up; sounds still playing not counted), and how many such times there were.
  std::size_t objectsWhenFirstEmpty() const { return firstObjects_; }
  std::size_t objectsWhenLastEmpty() const { return lastObjects_; }
  int emptyChecks() const { return emptyChecks_; }

  /// The resident and peak resident size of this process in bytes (0 where /proc is missing).
  static std::uint64_t ResidentBytes();
  static std::uint64_t PeakResidentBytes();

 private:
  void Write(const char* line) const;
  bool FieldClear() const;
  static bool OnField(const eng::GameObject& object);
  /// One-shot sounds still playing, each on an object of its own.
  std::size_t RingingSounds() const;
  /// Live bodies less those under what lies on the field, flies over it or waits in a pool
  /// (`fieldObjects` gets how many lie there); with `noteShots` the flying ones are kept to be
  /// checked next time.
  std::size_t KeptBodies(std::size_t& fieldObjects, bool noteShots);

  eng::Engine& engine_;
  std::FILE* out_;
  bool baselineTaken_ = false, sawEnemies_ = false, waitingEmpty_ = false;
  std::size_t parked_ = 0;  // bodies of pooled copies waiting inactive, at the last count
  std::size_t baseline_ = 0, lastObjects_ = 0, firstObjects_ = 0, lastBodies_ = 0;
  int waves_ = 0, over_ = 0, under_ = 0, stale_ = 0, emptyChecks_ = 0;
  int nextMinute_ = 1;
  void NoteShot(eng::GameObject& object);
  static int FlightOf(const eng::GameObject& object);
  struct Shot {
    eng::Handle<eng::GameObject> object;
    double seenAt;  // game seconds
    int flight;     // a pooled shot's flight when seen (Projectile::flights), else 0
  };
  std::vector<eng::Handle<eng::GameObject>> kept_;
  std::vector<Shot> shots_;
  std::size_t inFlight_ = 0;
  std::size_t mostBodies_ = 0, mostObjects_ = 0;  // the most live at once since the last minute
};

}  // namespace app
