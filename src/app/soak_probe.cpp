#include "app/soak_probe.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/projectile.h"
#include "game/state/game_manager.h"

namespace app {
namespace {

using GM = game::GameManager;

// What may lie on the field between waves: dead enemies fading out (their ragdoll bones are bodies
// too) and pickups waiting to be picked or to time out. Anything else with a body that came after
// the first enemy is a shot in flight, and must be gone by the next wave.
constexpr const char* kFieldTags[] = {"Enemy", "Boss", "Coin", "Attack", "Defense"};
constexpr std::string_view kSoundHolderPrefix = "Audio: ";

std::uint64_t StatusField(const char* field) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  std::uint64_t kb = 0;
  const std::size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, field, n) == 0) {
      kb = std::strtoull(line + n, nullptr, 10);
      break;
    }
  std::fclose(f);
  return kb * 1024;
}

}  // namespace

SoakProbe::SoakProbe(eng::Engine& engine, std::FILE* out) : engine_(engine), out_(out) {}

std::uint64_t SoakProbe::ResidentBytes() { return StatusField("VmRSS:"); }
std::uint64_t SoakProbe::PeakResidentBytes() { return StatusField("VmHWM:"); }

bool SoakProbe::FieldClear() const {
  return std::none_of(GM::AllEnemy.begin(), GM::AllEnemy.end(),
                      [](const eng::Handle<eng::GameObject>& e) { return static_cast<bool>(e); });
}

bool SoakProbe::OnField(const eng::GameObject& object) {
  for (const char* tag : kFieldTags)
    if (object.CompareTag(tag)) return true;
  return false;
}

std::size_t SoakProbe::KeptBodies(std::size_t& fieldObjects, bool noteShots) {
  const eng::PhysicsWorld* world = eng::PhysicsWorld::Find(engine_);
  fieldObjects = parked_ = 0;
  if (!world) return 0;
  std::size_t passing = 0;
  if (noteShots) inFlight_ = 0;
  for (eng::GameObject* o : engine_.objects()) {
    if (o->parent() || o->isDestroying()) continue;
    const std::size_t n = world->BodyCountUnder(*o);
    if (!o->activeInHierarchy()) {
      // Parked in a pool, its bodies switched off until it is handed out again.
      parked_ += n;
    } else if (OnField(*o)) {
      ++fieldObjects;
      passing += n;
    } else if (n > 0 && std::find(kept_.begin(), kept_.end(), eng::Handle<eng::GameObject>(*o)) == kept_.end()) {
      passing += n;
      if (noteShots) NoteShot(*o);
    }
  }
  const std::size_t bodies = world->bodyCount();
  return bodies > passing + parked_ ? bodies - passing - parked_ : 0;
}

std::size_t SoakProbe::RingingSounds() const {
  // A cue's holder lives as long as its clip, then goes: not something left behind.
  std::size_t n = 0;
  for (const eng::GameObject* o : engine_.objects())
    if (!o->parent() && o->name().starts_with(kSoundHolderPrefix) && o->GetComponent<eng::AudioSource>()) ++n;
  return n;
}

int SoakProbe::FlightOf(const eng::GameObject& object) {
  const auto* shot = object.GetComponent<game::Projectile>();
  return shot ? shot->flights : 0;
}

void SoakProbe::NoteShot(eng::GameObject& object) {
  ++inFlight_;
  const eng::Handle<eng::GameObject> handle(object);
  const int flight = FlightOf(object);
  for (Shot& shot : shots_)
    if (shot.object == handle) {
      if (shot.flight != flight) shot = {handle, engine_.time().unscaledTime(), flight};
      return;
    }
  shots_.push_back({handle, engine_.time().unscaledTime(), flight});
}

void SoakProbe::Write(const char* line) const {
  if (!out_) return;
  std::fputs(line, out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

void SoakProbe::Finish(const std::string& result) const {
  char line[256];
  std::snprintf(line, sizeof line,
                "{\"end\":\"%s\",\"game_seconds\":%.2f,\"waves\":%d,\"over_baseline\":%d,\"under_baseline\":%d,\"stale\":%d,\"peak_rss\":%llu,"
                "\"kills\":%d}",
                result.c_str(), engine_.time().unscaledTime(), waves_, over_, under_, stale_,
                static_cast<unsigned long long>(PeakResidentBytes()), GM::numberKill);
  Write(line);
}

void SoakProbe::AfterFrame() {
  const double now = engine_.time().unscaledTime();
  char line[320];
  std::size_t fieldObjects = 0;
  if (!FieldClear()) {
    // The first enemy is out: the bodies of the frame before are the baseline.
    baselineTaken_ = sawEnemies_ = true;
  } else if (!baselineTaken_) {
    // What has a body before any enemy came stays for the whole battle (ground, fighter, walls).
    kept_.clear();
    const eng::PhysicsWorld* world = eng::PhysicsWorld::Find(engine_);
    for (eng::GameObject* o : engine_.objects())
      if (!o->parent() && o->activeInHierarchy() && world && world->BodyCountUnder(*o) > 0) kept_.emplace_back(*o);
    baseline_ = KeptBodies(fieldObjects, false);
  } else {
    if (sawEnemies_) {
      sawEnemies_ = false;
      waitingEmpty_ = true;
      ++waves_;
      // Shots seen in flight at the last check must be gone by now.
      // Shots seen in flight long enough ago must be gone by now.
      int stale = 0;
      std::erase_if(shots_, [&](const Shot& shot) {
        if (!shot.object || shot.object->isDestroying()) return true;
        // Parked in its pool, or shown again since: the flight seen has ended.
        if (!shot.object->activeInHierarchy() || FlightOf(*shot.object) != shot.flight) return true;
        if (now - shot.seenAt < kShotSeconds) return false;
        ++stale;  // counted once, then forgotten
        return true;
      });
      stale_ += stale;
      lastBodies_ = KeptBodies(fieldObjects, true);
      if (lastBodies_ > baseline_) ++over_;
      if (lastBodies_ < baseline_) ++under_;
      std::snprintf(line, sizeof line,
                    "{\"wave\":%d,\"game_seconds\":%.2f,\"bodies\":%zu,\"baseline\":%zu,\"ok\":%s,"
                    "\"all_bodies\":%zu,\"field_objects\":%zu,\"in_flight\":%zu,\"parked\":%zu,\"stale\":%d,\"objects\":%zu,"
                    "\"kills\":%d}",
                    waves_, now, lastBodies_, baseline_, lastBodies_ <= baseline_ && stale == 0 ? "true" : "false",
                    eng::PhysicsWorld::Find(engine_) ? eng::PhysicsWorld::Find(engine_)->bodyCount() : 0,
                    fieldObjects, inFlight_, parked_, stale, engine_.objectCount(), GM::numberKill);
      Write(line);
    }
    if (waitingEmpty_) {
      // The first frame after the wave with nothing left on the field: the live objects then.
      KeptBodies(fieldObjects, false);
      if (fieldObjects == 0) {
        waitingEmpty_ = false;
        lastObjects_ = engine_.objectCount() - RingingSounds();
        if (emptyChecks_++ == 0) firstObjects_ = lastObjects_;
        std::snprintf(line, sizeof line, "{\"empty\":%d,\"game_seconds\":%.2f,\"objects\":%zu}", waves_, now,
                      lastObjects_);
        Write(line);
      }
    }
  }
  const eng::PhysicsWorld* world = eng::PhysicsWorld::Find(engine_);
  mostBodies_ = std::max(mostBodies_, world ? world->bodyCount() : 0);
  mostObjects_ = std::max(mostObjects_, engine_.objectCount());
  if (now >= nextMinute_ * 60.0) {
    std::snprintf(line, sizeof line,
                  "{\"minute\":%d,\"game_seconds\":%.2f,\"rss\":%llu,\"peak_rss\":%llu,\"bodies\":%zu,"
                  "\"objects\":%zu,\"most_bodies\":%zu,\"most_objects\":%zu,\"kills\":%d}",
                  nextMinute_, now, static_cast<unsigned long long>(ResidentBytes()),
                  static_cast<unsigned long long>(PeakResidentBytes()), world ? world->bodyCount() : 0,
                  engine_.objectCount(), mostBodies_, mostObjects_, GM::numberKill);
    Write(line);
    mostBodies_ = mostObjects_ = 0;
    ++nextMinute_;
  }
}

}  // namespace app
