#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <limits>
#include <typeinfo>
#include <vector>

#include "engine/core/flat_map.h"
#include "engine/core/game_object.h"
#include "engine/core/painter.h"
#include "engine/core/time.h"
#include "engine/physics/box2d_timers.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody_2d.h"

// [SECTION] index
//   Records         slot tables of bodies, colliders and joints (what the ids resolve through)
//   Impl            the b2World, its listeners, the pair counts and the contact queue
//   Access          Get, Find, settings, layers
//   Queries         Raycast
//   Code bodies     CreateBody ... JointAngle
//   Components      Rigidbody2D bodies, collider attachment and refresh
//   Step            pose sync, Box2D step, write-back, contact delivery

namespace eng {
namespace {

static_assert(sizeof(std::uintptr_t) >= 8, "ids are packed into Box2D's 64-bit user data");

constexpr float kPositionTolerance = 1e-4f;  // world units: smaller moves are float noise
constexpr float kAngleTolerance = 1e-4f;     // radians
constexpr float kPieceTolerance = 1e-5f;
constexpr float kMinExtent = 0.005f;  // Box2D's linear slop: thinner shapes are degenerate

std::uintptr_t Pack(std::uint32_t index, std::uint32_t generation) {
  return (static_cast<std::uintptr_t>(index) << 32) | generation;
}
std::uint32_t PackedIndex(std::uintptr_t packed) { return static_cast<std::uint32_t>(packed >> 32); }
std::uint32_t PackedGeneration(std::uintptr_t packed) { return static_cast<std::uint32_t>(packed & 0xffffffffu); }

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      return b2_dynamicBody;
  }
  return b2_dynamicBody;
}
BodyType FromB2(b2BodyType t) {
  switch (t) {
    case b2_staticBody:
      return BodyType::Static;
    case b2_kinematicBody:
      return BodyType::Kinematic;
    case b2_dynamicBody:
      return BodyType::Dynamic;
  }
  return BodyType::Dynamic;
}

int ClampLayer(int layer) { return layer >= 0 && layer < kLayerCount ? layer : 0; }

// Box2D's filter bits are 16 wide; we need 32 layers, so categoryBits carries the layer number and
// the contact filter below reads the matrix.
b2Filter LayerFilter(int layer, std::int16_t group) {
  b2Filter f;
  f.categoryBits = static_cast<std::uint16_t>(ClampLayer(layer));
  f.maskBits = 0xffff;
  f.groupIndex = group;
  return f;
}

bool SamePiece(const ColliderPiece& a, const ColliderPiece& b) {
  auto near = [](float x, float y) { return std::fabs(x - y) <= kPieceTolerance; };
  return a.kind == b.kind && near(a.center.x, b.center.x) && near(a.center.y, b.center.y) &&
         near(a.halfExtents.x, b.halfExtents.x) && near(a.halfExtents.y, b.halfExtents.y) && near(a.radius, b.radius) &&
         near(a.angle, b.angle);
}

// A capsule as one eight-sided polygon: `straight` is half the flat part's length, along
// `axisDegrees`, `radius` the round ends'. Each end is the two corners of the flat sides and two
// points at 30 degrees either side of the axis, pushed out so that the edge between them touches
// the round end's tip: the shape rests, and reaches, as far as the capsule. One fixture rather than
// a box and two circles makes a ninth of the broad-phase pairs and contacts among many of them.
b2PolygonShape CapsulePolygon(Vec2 center, float straight, float radius, float axisDegrees) {
  constexpr float kCap[4] = {-90.0f, -30.0f, 30.0f, 90.0f};  // degrees from the axis
  constexpr float kTip = 1.1547005f;                          // 1 / cos(30 degrees)
  b2Vec2 points[8];
  for (int end = 0; end < 2; ++end) {
    const float along = end == 0 ? straight : -straight;
    const float turn = end == 0 ? 0.0f : 180.0f;
    for (int k = 0; k < 4; ++k) {
      const float reach = (k == 1 || k == 2) ? radius * kTip : radius;
      const Vec2 local = Vec2{along, 0} + Rotate(Vec2{reach, 0}, kCap[k] + turn);
      points[end * 4 + k] = ToB2(center + Rotate(local, axisDegrees));
    }
  }
  b2PolygonShape p;
  p.Set(points, 8);
  return p;
}

// [SECTION] Records ---------------------------------------------------------------------------

// A free list through unused slots; slot 0 is never handed out so that a zero id is null.
template <class R>
class SlotTable {
 public:
  SlotTable() { slots_.emplace_back(); }

  std::uint32_t Add() {
    std::uint32_t index;
    if (firstFree_ != 0) {
      index = firstFree_;
      firstFree_ = slots_[index].nextFree;
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    R& r = slots_[index];
    const std::uint32_t generation = r.generation;
    r = R{};
    r.generation = generation;
    r.live = true;
    ++live_;
    return index;
  }
  void Remove(std::uint32_t index) {
    R& r = slots_[index];
    const std::uint32_t generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
    r = R{};
    r.generation = generation;
    r.nextFree = firstFree_;
    firstFree_ = index;
    --live_;
  }
  R* Get(std::uint32_t index, std::uint32_t generation) {
    if (index == 0 || index >= slots_.size()) return nullptr;
    R& r = slots_[index];
    return r.live && r.generation == generation ? &r : nullptr;
  }
  const R* Get(std::uint32_t index, std::uint32_t generation) const {
    return const_cast<SlotTable*>(this)->Get(index, generation);
  }
  R& At(std::uint32_t index) { return slots_[index]; }
  const R& At(std::uint32_t index) const { return slots_[index]; }
  std::uint32_t size() const { return static_cast<std::uint32_t>(slots_.size()); }
  std::size_t live() const { return live_; }

 private:
  std::vector<R> slots_;
  std::uint32_t firstFree_ = 0;
  std::size_t live_ = 0;
};

enum class BodySync : std::uint8_t {
  None,    // made from code: nobody's transform
  Follow,  // a static collider's body: takes its transform's pose before each step
  Drive,   // a Rigidbody2D's body: teleported when code moves the transform, written back after
};

struct BodyRecord {
  b2Body* body = nullptr;
  std::uint32_t generation = 1;
  std::uint32_t nextFree = 0;
  bool live = false;
  BodySync sync = BodySync::None;
  bool destroyWithOwner = false;
  bool showOnly = false;     // lives in the show-only world
  bool wantEnabled = true;   // show-only: enabled as far as its users know (kept off while not simulated)
  int layer = 0;
  float mass = 0;  // 0: from density
  std::uint32_t shapeVersion = 0;   // bumped on every change of its fixtures
  std::uint32_t mirrorVersion = 0;  // the shapeVersion its mirror was built from
  b2Body* mirror = nullptr;         // a static gameplay body's copy in the show-only world
  Handle<GameObject> object;
  Handle<Rigidbody2D> rigidbody;
};

struct ColliderRecord {
  std::uint32_t generation = 1;
  std::uint32_t nextFree = 0;
  bool live = false;
  bool ownBody = false;
  int layer = 0;
  int count = 0;
  ObjectId owner;  // the object of its Rigidbody2D, else its own
  Handle<Collider2D> collider;
  BodyId body;
  std::array<b2Fixture*, Collider2D::kMaxPieces> fixtures{};
  std::array<ColliderPiece, Collider2D::kMaxPieces> pieces{};
};

struct JointRecord {
  b2Joint* joint = nullptr;
  std::uint32_t generation = 1;
  std::uint32_t nextFree = 0;
  bool live = false;
};

// Enters are counted per pair of contact owners (the object of the Rigidbody2D a collider belongs
// to, else its own object) and kind: a fighter with a capsule and a pickup trigger touching a coin
// with a body and a trigger hears of the coin once, not once per pair of shapes.
struct TouchKey {
  std::uintptr_t a;  // packed owner ObjectIds, a < b
  std::uintptr_t b;
  bool trigger;
  bool operator==(const TouchKey&) const = default;
};

struct TouchKeyHash {
  std::size_t operator()(const TouchKey& k) const { return MixBits(k.a * 31 + k.b * 2 + (k.trigger ? 1 : 0)); }
};

struct ContactHash {
  std::size_t operator()(const b2Contact* c) const { return MixBits(reinterpret_cast<std::uintptr_t>(c)); }
};

struct ContactEvent {
  std::uintptr_t a;  // packed collider record ids, in the order of the key
  std::uintptr_t b;
  bool trigger;
};

std::uintptr_t PackObject(ObjectId id) { return Pack(id.index, id.generation); }

struct WorldPose {
  Vec2 position;
  float angle;  // radians
};

WorldPose PoseOf(const GameObject& o) { return {o.transform().position(), o.transform().rotation() * kDegToRad}; }

bool PoseDiffers(const b2Body& body, const WorldPose& pose) {
  const b2Vec2& p = body.GetPosition();
  const float dx = p.x - pose.position.x, dy = p.y - pose.position.y;
  return dx * dx + dy * dy > kPositionTolerance * kPositionTolerance ||
         std::fabs(body.GetAngle() - pose.angle) > kAngleTolerance;
}

}  // namespace

// [SECTION] Impl ------------------------------------------------------------------------------

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter, b2DestructionListener {
  b2World world{b2Vec2(kDefaultGravity.x, kDefaultGravity.y)};
  // The show-only bodies and copies of the statics they rest on. Box2D's solver and broad phase
  // are order-sensitive: pieces in the gameplay world would change how the battle comes out.
  std::unique_ptr<b2World> show;
  std::uint32_t showLayers = PhysicsLayers::Bit(PhysicsLayers::kRagdoll);
  bool simulateShow = true;
  std::size_t showBodies = 0;  // live records in `show`
  bool showUsed = false;       // `show` held bodies since it was made
  std::uint64_t showBuilds = 0;
  std::uint64_t showMoves = 0;
  int velocityIterations = kDefaultVelocityIterations;
  int positionIterations = kDefaultPositionIterations;
  std::array<std::uint32_t, kLayerCount> matrix{};
  SlotTable<BodyRecord> bodies;
  SlotTable<ColliderRecord> colliders;
  SlotTable<JointRecord> joints;
  // A crowd makes thousands of contact starts and ends a second: both looked up by hash.
  FlatMap<const b2Contact*, TouchKey, ContactHash> touches{256};  // a touching contact's key
  FlatMap<TouchKey, int, TouchKeyHash> pairs{256};                 // touching contacts per key
  std::vector<ContactEvent> events;
  std::vector<ContactEvent> delivering;
  std::vector<Collider2D*> scratchColliders;
  std::vector<Collider2D*> rehomeScratch;
  std::size_t ownedBodies = 0;
  std::uint64_t steps = 0;

  Impl() {
    matrix.fill(kAllLayers);
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetDestructionListener(this);
    MakeShowWorld();
    events.reserve(256);
    delivering.reserve(256);
    capsuleKeys.reserve(kCapsuleCache);
    capsules.reserve(kCapsuleCache);
    colliderTypes.reserve(8);
  }
  ~Impl() override {
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
    show->SetDestructionListener(nullptr);
  }

  // A fresh show-only world: Box2D's block allocator keeps its high-water mark (contacts of a
  // big burst of pieces) for the world's life, so an empty one is made anew.
  void MakeShowWorld() {
    show.reset();
    show = std::make_unique<b2World>(world.GetGravity());
    show->SetContactFilter(this);
    show->SetDestructionListener(this);
    for (std::uint32_t i = 1; i < bodies.size(); ++i) bodies.At(i).mirror = nullptr;
    showUsed = false;
    ++showBuilds;
  }

  b2World& WorldOf(const BodyRecord& r) { return r.showOnly ? *show : world; }
  bool IsShowLayer(int layer) const { return (showLayers & PhysicsLayers::Bit(ClampLayer(layer))) != 0; }

  // Whether a solid fixture of `body` touches a show-only layer.
  bool TouchesShow(const b2Body& body) const {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
      if (!f->IsSensor() && (matrix[f->GetFilterData().categoryBits % kLayerCount] & showLayers) != 0) return true;
    return false;
  }

  // The pieces resting on a copy that goes wake up, or they would sleep on in the air.
  void DropMirror(BodyRecord& r) {
    if (!r.mirror) return;
    for (b2ContactEdge* e = r.mirror->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    show->DestroyBody(r.mirror);
    r.mirror = nullptr;
  }

  // The copy carries no ids: nothing reports or resolves through it.
  void BuildMirror(BodyRecord& r) {
    b2BodyDef d;
    d.type = b2_staticBody;
    d.position = r.body->GetPosition();
    d.angle = r.body->GetAngle();
    r.mirror = show->CreateBody(&d);
    for (const b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) {
      if (f->IsSensor() || (matrix[f->GetFilterData().categoryBits % kLayerCount] & showLayers) == 0) continue;
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.filter = f->GetFilterData();
      fd.density = 0;
      r.mirror->CreateFixture(&fd);
    }
    r.mirrorVersion = r.shapeVersion;
  }

  // The gameplay statics that show-only layers touch, copied into the show-only world as they are now.
  void SyncMirrors() {
    for (std::uint32_t i = 1; i < bodies.size(); ++i) {
      BodyRecord& r = bodies.At(i);
      if (!r.live || r.showOnly) continue;
      const b2Body& b = *r.body;
      if (b.GetType() != b2_staticBody || !b.IsEnabled() || !TouchesShow(b)) {
        DropMirror(r);
        continue;
      }
      if (r.mirror && r.mirrorVersion != r.shapeVersion) DropMirror(r);
      if (!r.mirror) {
        BuildMirror(r);
        continue;
      }
      const b2Vec2& p = b.GetPosition();
      const b2Vec2& q = r.mirror->GetPosition();
      if (p.x != q.x || p.y != q.y || b.GetAngle() != r.mirror->GetAngle()) r.mirror->SetTransform(p, b.GetAngle());
    }
  }

  void StepShow(float dt) {
    if (showBodies == 0) {
      if (showUsed) MakeShowWorld();
      return;
    }
    if (!simulateShow) return;
    SyncMirrors();
    show->Step(dt, velocityIterations, positionIterations);
    ++showMoves;
  }

  void ShapesChanged(BodyId id) {
    if (BodyRecord* r = Body(id)) ++r->shapeVersion;
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // --- Box2D callbacks: record only, never call game code --------------------------------
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    const b2Filter& a = fa->GetFilterData();
    const b2Filter& b = fb->GetFilterData();
    if (a.groupIndex == b.groupIndex && a.groupIndex != 0) return a.groupIndex > 0;
    return (matrix[a.categoryBits % kLayerCount] >> (b.categoryBits % kLayerCount)) & 1u;
  }

  void BeginContact(b2Contact* contact) override {
    std::uintptr_t ca = contact->GetFixtureA()->GetUserData().pointer;
    std::uintptr_t cb = contact->GetFixtureB()->GetUserData().pointer;
    const ColliderRecord* ra = ca ? Collider(ca) : nullptr;
    const ColliderRecord* rb = cb ? Collider(cb) : nullptr;
    if (!ra || !rb || ra->owner == rb->owner) return;  // shapes made from code report nothing
    std::uintptr_t oa = PackObject(ra->owner), ob = PackObject(rb->owner);
    if (oa > ob) {
      std::swap(oa, ob);
      std::swap(ca, cb);
    }
    const TouchKey key{oa, ob, contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()};
    touches.Insert(contact, key);
    const auto [touching, first] = pairs.Insert(key, 0);
    ++*touching;
    if (first) events.push_back({ca, cb, key.trigger});
  }

  void EndContact(b2Contact* contact) override {
    const TouchKey* found = touches.Find(contact);
    if (!found) return;
    const TouchKey key = *found;
    touches.Erase(contact);
    if (int* touching = pairs.Find(key); touching && --*touching <= 0) pairs.Erase(key);
  }

  void SayGoodbye(b2Joint* joint) override {
    const std::uintptr_t id = joint->GetUserData().pointer;
    if (joints.Get(PackedIndex(id), PackedGeneration(id))) joints.Remove(PackedIndex(id));
  }
  void SayGoodbye(b2Fixture* /*fixture*/) override {}  // collider fixtures are detached before their body goes

  // --- Lookups -------------------------------------------------------------------------------
  BodyRecord* Body(BodyId id) { return bodies.Get(id.index, id.generation); }
  const BodyRecord* Body(BodyId id) const { return bodies.Get(id.index, id.generation); }
  b2Body* B2(BodyId id) const {
    const BodyRecord* r = Body(id);
    return r ? r->body : nullptr;
  }
  ColliderRecord* Collider(std::uintptr_t packed) {
    return colliders.Get(PackedIndex(packed), PackedGeneration(packed));
  }
  ColliderRecord* Collider(const Collider2D& c) { return colliders.Get(c.slot_, c.generation_); }

  BodyId AddBody(const b2BodyDef& def, BodySync sync, bool showOnly = false) {
    const std::uint32_t index = bodies.Add();
    BodyRecord& r = bodies.At(index);
    r.sync = sync;
    r.showOnly = showOnly;
    b2BodyDef d = def;
    d.userData.pointer = Pack(index, r.generation);
    if (showOnly) {
      ++showBodies;
      showUsed = true;
      r.wantEnabled = d.enabled;
      d.enabled = d.enabled && simulateShow;  // a body kept off makes no broad-phase proxies
    }
    b2World& w = WorldOf(r);
    assert(!w.IsLocked());
    r.body = w.CreateBody(&d);
    return {index, r.generation};
  }

  void RemoveBody(BodyId id) {
    BodyRecord* r = Body(id);
    if (!r) return;
    // Shapes of colliders first, so that no collider record keeps a fixture of a dead body.
    for (std::uint32_t i = 1; i < colliders.size(); ++i) {
      ColliderRecord& c = colliders.At(i);
      if (c.live && c.body == id) DropColliderRecord(i);
    }
    r = Body(id);
    if (r->destroyWithOwner) --ownedBodies;
    if (r->showOnly) --showBodies;
    DropMirror(*r);
    b2World& w = WorldOf(*r);
    assert(!w.IsLocked());
    w.DestroyBody(r->body);
    bodies.Remove(id.index);
  }

  // Mass from the rigidbody's setting, with centre and inertia still from the shapes. Returns
  // whether it recomputed the body's mass from its fixtures.
  bool ApplyMass(BodyRecord& r) {
    b2Body* b = r.body;
    if (b->GetType() != b2_dynamicBody || r.mass <= 0) return false;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    const float autoMass = md.mass > 0 ? md.mass : 1.0f;
    const float c2 = b2Dot(md.center, md.center);
    const float centralI = std::max(0.0f, md.I - md.mass * c2);
    md.I = centralI * (r.mass / autoMass) + r.mass * c2;
    md.mass = r.mass;
    b->SetMassData(&md);
    return true;
  }

  // Box2D recomputes a body's mass after every fixture with a density that it makes. Made
  // massless and given their densities after, the fixtures can share one recomputation when that
  // ends as the many would: mass, inertia and centre come from the final fixtures alone, and the
  // one other thing each pass moves, the velocity (by the angular velocity across the shift of
  // the centre), then only has zeros added, which change nothing unless it holds a negative zero
  // (or the places are not finite). Bodies that are not dynamic stop each pass before the
  // velocity.
  static bool MassOnceIsSame(const b2Body& b) {
    if (b.GetType() != b2_dynamicBody) return true;
    const b2Vec2& v = b.GetLinearVelocity();
    auto negativeZero = [](float x) { return x == 0 && std::signbit(x); };
    const b2Vec2& p = b.GetPosition();
    const b2Vec2& c = b.GetWorldCenter();
    return b.GetAngularVelocity() == 0 && !negativeZero(v.x) && !negativeZero(v.y) && std::isfinite(p.x) &&
           std::isfinite(p.y) && std::isfinite(c.x) && std::isfinite(c.y);
  }

  // --- Collider shapes ---------------------------------------------------------------------
  // Pieces in the body's frame: the collider's own pieces, moved by where its object sits on the
  // body's object (a child collider on a parent's Rigidbody2D).
  int BodyPieces(const ColliderRecord& rec, const Collider2D& c, ColliderPiece out[Collider2D::kMaxPieces]) {
    const BodyRecord* br = rec.ownBody ? nullptr : Body(rec.body);
    return PiecesOn(c, br ? br->object.get() : nullptr, out);
  }
  // The same for a body of `bo`'s (null: a static body of the collider's own).
  int PiecesOn(const Collider2D& c, const GameObject* bo, ColliderPiece out[Collider2D::kMaxPieces]) {
    const GameObject& co = c.gameObject();
    const int n = std::clamp(c.BuildPieces(co.transform().lossyScale(), out), 0, Collider2D::kMaxPieces);
    if (!bo || bo == &co) return n;
    const Vec2 bp = bo->transform().position();
    const float brot = bo->transform().rotation();
    const float relRot = co.transform().rotation() - brot;
    const Vec2 relPos = Rotate(co.transform().position() - bp, -brot);
    for (int i = 0; i < n; ++i) {
      out[i].center = relPos + Rotate(out[i].center, relRot);
      out[i].angle += relRot;
    }
    return n;
  }

  // A capsule's polygon and the density scale that makes it weigh what the round capsule would,
  // kept by its inputs: the hull of eight points is the dearest part of showing an enemy, and the
  // kinds of a battle have a few capsules between them. Exactly the shape made afresh.
  struct CapsuleShape {
    b2PolygonShape poly;
    float scale;
  };
  struct CapsuleKey {
    float cx, cy, straight, radius, angle;
  };
  static constexpr std::size_t kCapsuleCache = 64;
  // The inputs apart, in the same order as the shapes: a search reads a few cache lines rather
  // than one a shape.
  std::vector<CapsuleKey> capsuleKeys;
  std::vector<CapsuleShape> capsules;
  std::size_t nextCapsule = 0;  // the entry a full cache gives up next

  const CapsuleShape& Capsule(const ColliderPiece& p) {
    const float r = std::max(p.radius, kMinExtent);
    for (std::size_t i = 0; i < capsuleKeys.size(); ++i) {
      const CapsuleKey& k = capsuleKeys[i];
      if (k.cx == p.center.x && k.cy == p.center.y && k.straight == p.halfExtents.x && k.radius == r &&
          k.angle == p.angle)
        return capsules[i];
    }
    const CapsuleKey key{p.center.x, p.center.y, p.halfExtents.x, r, p.angle};
    CapsuleShape k{CapsulePolygon(p.center, p.halfExtents.x, r, p.angle), 1};
    b2MassData md;
    k.poly.ComputeMass(&md, 1);
    const float round = 3.14159265f * r * r + 4 * r * p.halfExtents.x;
    k.scale = md.mass > 0 ? round / md.mass : 1;
    if (capsules.size() < kCapsuleCache) {
      capsuleKeys.push_back(key);
      capsules.push_back(k);
      return capsules.back();
    }
    const std::size_t slot = nextCapsule;
    nextCapsule = (nextCapsule + 1) % kCapsuleCache;
    capsuleKeys[slot] = key;
    capsules[slot] = k;
    return capsules[slot];
  }

  // The piece's shape; returns the factor on its density (a capsule's polygon weighs what the
  // round capsule would), so that the capsule is looked up once.
  float ShapeFor(const ColliderPiece& p, b2PolygonShape& poly, b2CircleShape& circle) {
    if (p.kind == ColliderPiece::Kind::Circle) {
      circle.m_p = ToB2(p.center);
      circle.m_radius = std::max(p.radius, kMinExtent);
    } else if (p.kind == ColliderPiece::Kind::Capsule) {
      const CapsuleShape& k = Capsule(p);
      poly = k.poly;
      return k.scale;
    } else {
      poly.SetAsBox(std::max(p.halfExtents.x, kMinExtent), std::max(p.halfExtents.y, kMinExtent), ToB2(p.center),
                    p.angle * kDegToRad);
    }
    return 1;
  }

  // Returns whether the body still owes a recomputation of its mass (see MassOnceIsSame): the
  // caller makes it, or has ApplyMass make it.
  bool CreateFixtures(std::uint32_t index, const Collider2D& c, const ColliderPiece* pieces, int n) {
    ColliderRecord& rec = colliders.At(index);
    b2Body* body = B2(rec.body);
    const bool once = MassOnceIsSame(*body);
    bool owed = false;
    for (int i = 0; i < n; ++i) {
      b2PolygonShape poly;
      b2CircleShape circle;
      const float density = pieces[i].density * ShapeFor(pieces[i], poly, circle);
      const bool later = once && density > 0;
      b2FixtureDef fd;
      fd.shape = pieces[i].kind == ColliderPiece::Kind::Circle ? static_cast<b2Shape*>(&circle) : &poly;
      fd.density = later ? 0 : density;
      fd.friction = c.friction();
      fd.restitution = c.bounciness();
      fd.isSensor = c.isTrigger();
      fd.filter = LayerFilter(rec.layer, 0);
      fd.userData.pointer = Pack(index, rec.generation);
      b2Fixture* f = body->CreateFixture(&fd);
      if (later) {
        f->SetDensity(density);
        owed = true;
      }
      rec.fixtures[static_cast<std::size_t>(i)] = f;
      rec.pieces[static_cast<std::size_t>(i)] = pieces[i];
    }
    rec.count = n;
    ShapesChanged(rec.body);
    return owed;
  }

  void DestroyFixtures(ColliderRecord& rec) {
    b2Body* body = B2(rec.body);
    for (int i = 0; i < rec.count; ++i)
      if (body && rec.fixtures[static_cast<std::size_t>(i)])
        body->DestroyFixture(rec.fixtures[static_cast<std::size_t>(i)]);
    rec.fixtures.fill(nullptr);
    rec.count = 0;
    ShapesChanged(rec.body);
  }

  // Brings the fixtures in line with the collider: settings, layer and shape. Same layout: the
  // shapes are changed in place, so the contacts in progress (and their enters) survive a flip.
  void Refresh(std::uint32_t index, const Collider2D& c) {
    ColliderRecord& rec = colliders.At(index);
    BodyRecord* br = Body(rec.body);
    if (!br) return;
    b2Body* body = br->body;
    const int layer = ClampLayer(c.gameObject().layer());
    for (int i = 0; i < rec.count; ++i) {
      b2Fixture* f = rec.fixtures[static_cast<std::size_t>(i)];
      const bool differs = f->IsSensor() != c.isTrigger() || f->GetFriction() != c.friction() ||
                           f->GetRestitution() != c.bounciness() || layer != rec.layer;
      if (!differs) continue;
      if (f->IsSensor() != c.isTrigger()) f->SetSensor(c.isTrigger());
      if (f->GetFriction() != c.friction()) f->SetFriction(c.friction());
      if (f->GetRestitution() != c.bounciness()) f->SetRestitution(c.bounciness());
      if (layer != rec.layer) f->SetFilterData(LayerFilter(layer, 0));
      ++br->shapeVersion;
    }
    rec.layer = layer;

    ColliderPiece pieces[Collider2D::kMaxPieces];
    const int n = BodyPieces(rec, c, pieces);
    bool same = n == rec.count;
    bool sameLayout = same;
    for (int i = 0; same && i < n; ++i) {
      const ColliderPiece& old = rec.pieces[static_cast<std::size_t>(i)];
      sameLayout = sameLayout && old.kind == pieces[i].kind;
      same = same && SamePiece(old, pieces[i]);
    }
    if (same) return;
    if (sameLayout) {
      for (int i = 0; i < n; ++i) {
        b2Shape* shape = rec.fixtures[static_cast<std::size_t>(i)]->GetShape();
        b2PolygonShape poly;
        b2CircleShape circle;
        const float scale = ShapeFor(pieces[i], poly, circle);
        if (pieces[i].kind == ColliderPiece::Kind::Circle)
          *static_cast<b2CircleShape*>(shape) = circle;
        else
          *static_cast<b2PolygonShape*>(shape) = poly;
        if (pieces[i].kind == ColliderPiece::Kind::Capsule)
          rec.fixtures[static_cast<std::size_t>(i)]->SetDensity(pieces[i].density * scale);
        rec.pieces[static_cast<std::size_t>(i)] = pieces[i];
      }
      // Same pose again: refreshes the broad-phase boxes of the changed shapes.
      body->SetTransform(body->GetPosition(), body->GetAngle());
      ++br->shapeVersion;
    } else {
      DestroyFixtures(rec);
      if (CreateFixtures(index, c, pieces, n) && body->GetType() != b2_dynamicBody) body->ResetMassData();
    }
    if (body->GetType() == b2_dynamicBody) {
      body->ResetMassData();
      ApplyMass(*br);
    }
  }

  // Forgets a collider record and its fixtures (and its own static body), leaving the component.
  void DropColliderRecord(std::uint32_t index) {
    ColliderRecord& rec = colliders.At(index);
    const BodyId body = rec.body;
    const bool ownBody = rec.ownBody;
    Collider2D* c = rec.collider.get();
    DestroyFixtures(rec);
    colliders.Remove(index);
    if (c) {
      c->slot_ = 0;
      c->generation_ = 0;
      c->rigidbody_.Reset();
    }
    if (ownBody) {
      RemoveBody(body);
    } else if (BodyRecord* br = Body(body)) {
      ApplyMass(*br);
    }
  }

  // What an exact component type is to the world. Rigidbody2D is final, and only the collider
  // types attached so far can be attached: exact types are cheaper tests than casts across the
  // hierarchy. But two type_infos that differ are told apart by their names (a strcmp for every
  // component passed over, on strings nothing else reads), so the answer for each type_info is
  // kept by its address, which in one program always stands for the same type.
  enum class TypeKind : std::uintptr_t { Other, Rigidbody, Collider };
  std::vector<const std::type_info*> colliderTypes;
  // Open addressing by address, each entry the address with the kind in its low bits (a
  // type_info is pointer-aligned), so that the table is eight cache lines: a game has a few
  // dozen component types. Any past a full table are simply judged afresh each time.
  static constexpr std::size_t kVerdicts = 64;
  static constexpr std::uintptr_t kKindBits = 3;
  static_assert(alignof(std::type_info) > kKindBits);
  mutable std::array<std::uintptr_t, kVerdicts> verdicts{};

  TypeKind KindOf(const Component& comp) const {
    const std::type_info& t = typeid(comp);
    const auto address = reinterpret_cast<std::uintptr_t>(&t);
    std::size_t at = MixBits(address) % kVerdicts;
    std::uintptr_t* place = nullptr;
    for (std::size_t probe = 0; probe < kVerdicts; ++probe, at = (at + 1) % kVerdicts) {
      const std::uintptr_t v = verdicts[at];
      if ((v & ~kKindBits) == address) return static_cast<TypeKind>(v & kKindBits);
      if (v == 0) {
        place = &verdicts[at];
        break;
      }
    }
    TypeKind kind = TypeKind::Other;
    if (t == typeid(Rigidbody2D)) {
      kind = TypeKind::Rigidbody;
    } else {
      for (const std::type_info* k : colliderTypes)
        if (*k == t) {
          kind = TypeKind::Collider;
          break;
        }
    }
    if (place) *place = address | static_cast<std::uintptr_t>(kind);
    return kind;
  }

  // The nearest Rigidbody2D on the collider's object or above, skipping one that is going away.
  Rigidbody2D* RigidbodyFor(const Collider2D& c) const {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
      for (const auto& comp : o->components())
        if (KindOf(*comp) == TypeKind::Rigidbody)
          if (auto* rb = static_cast<Rigidbody2D*>(comp.get()); !rb->retired_) return rb;
    return nullptr;
  }

  void NoteColliderType(const Collider2D& c) {
    if (KindOf(c) == TypeKind::Collider) return;
    colliderTypes.push_back(&typeid(c));
    verdicts.fill(0);  // a type judged before this one was known may be this one
  }
  // The attached colliders of `o` and the objects under it, depth first, in component order.
  void AttachedCollidersUnder(const GameObject& o, std::vector<Collider2D*>& out) const {
    for (const auto& comp : o.components())
      if (KindOf(*comp) == TypeKind::Collider)
        if (auto* c = static_cast<Collider2D*>(comp.get()); c->isAttached()) out.push_back(c);
    for (const GameObject* child : o.children()) AttachedCollidersUnder(*child, out);
  }

  // Keeps the nearest fixture that passes the filters.
  class NearestRay final : public b2RayCastCallback {
   public:
    NearestRay(Impl& impl, std::uint32_t mask, bool triggers) : impl_(impl), mask_(mask), triggers_(triggers) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      if (fixture->IsSensor() && !triggers_) return -1;
      int layer = 0;
      Collider2D* collider = nullptr;
      GameObject* object = nullptr;
      if (const std::uintptr_t packed = fixture->GetUserData().pointer) {
        collider = impl_.LiveCollider(packed);
        if (!collider) return -1;
        object = &collider->gameObject();
        layer = object->layer();  // the live layer: a change since the last step counts already
      } else {
        const std::uintptr_t bp = fixture->GetBody()->GetUserData().pointer;
        const BodyRecord* br = impl_.Body(BodyId{PackedIndex(bp), PackedGeneration(bp)});
        if (!br) return -1;
        layer = br->layer;
        object = br->object.get();
      }
      if ((mask_ & PhysicsLayers::Bit(ClampLayer(layer))) == 0) return -1;
      if (object && object->isDestroying()) return -1;
      RaycastHit h;
      h.point = FromB2(point);
      h.normal = FromB2(normal);
      h.fraction = fraction;
      h.collider = collider;
      h.gameObject = object;
      const std::uintptr_t bp = fixture->GetBody()->GetUserData().pointer;
      h.body = BodyId{PackedIndex(bp), PackedGeneration(bp)};
      hit = h;
      return fraction;  // clip: only nearer shapes are reported from now on
    }

    std::optional<RaycastHit> hit;

   private:
    Impl& impl_;
    std::uint32_t mask_;
    bool triggers_;
  };

  // --- Contact delivery ----------------------------------------------------------------------
  static void Send(Handle<GameObject> self, Handle<GameObject> other, bool trigger) {
    // Index loop with handles checked on every call: a callback may add components, hide or
    // destroy either object, or even load a scene.
    for (std::size_t i = 0;; ++i) {
      GameObject* s = self.get();
      GameObject* o = other.get();
      if (!s || !o || i >= s->components().size()) return;
      Component* c = s->components()[i].get();
      if (trigger)
        c->OnTriggerEnter2D(*o);
      else
        c->OnCollisionEnter2D(*o);
    }
  }

  Collider2D* LiveCollider(std::uintptr_t packed) {
    ColliderRecord* r = Collider(packed);
    return r ? r->collider.get() : nullptr;
  }

  void Deliver() {
    if (events.empty()) return;
    delivering.swap(events);
    for (const ContactEvent& e : delivering) {
      Collider2D* ca = LiveCollider(e.a);
      Collider2D* cb = LiveCollider(e.b);
      if (!ca || !cb) continue;  // a shape left the world since the step (disabled, hidden, gone)
      GameObject& oa = ca->gameObject();
      GameObject& ob = cb->gameObject();
      if (&oa == &ob || oa.isDestroying() || ob.isDestroying()) continue;
      const bool trigger = e.trigger;
      const Handle<GameObject> ha(oa), hb(ob);
      Rigidbody2D* ra = ca->attachedRigidbody();
      Rigidbody2D* rb = cb->attachedRigidbody();
      // A collider on a child also tells the object of the Rigidbody2D it belongs to.
      const Handle<GameObject> hra(ra && &ra->gameObject() != &oa ? &ra->gameObject() : nullptr);
      const Handle<GameObject> hrb(rb && &rb->gameObject() != &ob ? &rb->gameObject() : nullptr);
      Send(ha, hb, trigger);
      if (hra.id().generation != 0) Send(hra, hb, trigger);
      Send(hb, ha, trigger);
      if (hrb.id().generation != 0) Send(hrb, ha, trigger);
    }
    delivering.clear();
  }
};

// [SECTION] Access ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  KeepBox2dTimersQuiet();
  engine_.AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() { engine_.RemoveSystem(this); }

PhysicsWorld& PhysicsWorld::Get(Engine& engine) {
  if (PhysicsWorld* w = engine.Service<PhysicsWorld>()) return *w;
  return engine.Provide(std::make_unique<PhysicsWorld>(engine));
}

PhysicsWorld* PhysicsWorld::Find(const Engine& engine) { return engine.Service<PhysicsWorld>(); }

Vec2 PhysicsWorld::gravity() const { return FromB2(impl_->world.GetGravity()); }
void PhysicsWorld::setGravity(Vec2 gravity) {
  impl_->world.SetGravity(ToB2(gravity));
  impl_->show->SetGravity(ToB2(gravity));
}

void PhysicsWorld::setShowOnlyLayers(std::uint32_t layers) { impl_->showLayers = layers; }
std::uint32_t PhysicsWorld::showOnlyLayers() const { return impl_->showLayers; }

void PhysicsWorld::setSimulateShowOnly(bool simulate) {
  Impl& m = *impl_;
  if (m.simulateShow == simulate) return;
  m.simulateShow = simulate;
  for (std::uint32_t i = 1; i < m.bodies.size(); ++i) {
    BodyRecord& r = m.bodies.At(i);
    if (r.live && r.showOnly) r.body->SetEnabled(r.wantEnabled && simulate);
  }
}
bool PhysicsWorld::simulatesShowOnly() const { return impl_->simulateShow; }

void PhysicsWorld::setIterations(int velocityIterations, int positionIterations) {
  impl_->velocityIterations = std::max(1, velocityIterations);
  impl_->positionIterations = std::max(1, positionIterations);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  if (GetLayerCollision(a, b) == collide) return;
  const std::uint32_t ba = PhysicsLayers::Bit(a), bb = PhysicsLayers::Bit(b);
  auto& m = impl_->matrix;
  const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
  m[ua] = collide ? (m[ua] | bb) : (m[ua] & ~bb);
  m[ub] = collide ? (m[ub] | ba) : (m[ub] & ~ba);
  // Existing contacts of the two layers are filtered again, and missed pairs found, next step.
  for (b2World* w : {&impl_->world, impl_->show.get()})
    for (b2Body* body = w->GetBodyList(); body; body = body->GetNext())
      for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        const int layer = f->GetFilterData().categoryBits;
        if (layer == a || layer == b) f->Refilter();
      }
  // Which statics the pieces rest on may have changed: their copies are made again.
  for (std::uint32_t i = 1; i < impl_->bodies.size(); ++i) ++impl_->bodies.At(i).shapeVersion;
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (impl_->matrix[static_cast<std::size_t>(a)] & PhysicsLayers::Bit(b)) != 0;
}

std::uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
  return layer >= 0 && layer < kLayerCount ? impl_->matrix[static_cast<std::size_t>(layer)] : 0;
}

// [SECTION] Queries ---------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask,
                                                bool includeTriggers) const {
  const float len = direction.Length();
  if (!(len > 1e-9f) || !(distance > 0)) return std::nullopt;
  distance = std::min(distance, 1e5f);
  const Vec2 end = origin + direction * (distance / len);
  Impl::NearestRay cb(*impl_, layerMask, includeTriggers);
  impl_->world.RayCast(&cb, ToB2(origin), ToB2(end));
  if (cb.hit) cb.hit->distance = cb.hit->fraction * distance;
  return cb.hit;
}

std::optional<RaycastHit> PhysicsWorld::RaycastShowOnly(Vec2 origin, Vec2 direction, float distance,
                                                        std::uint32_t layerMask) const {
  const float len = direction.Length();
  if (!(len > 1e-9f) || !(distance > 0)) return std::nullopt;
  distance = std::min(distance, 1e5f);
  const Vec2 end = origin + direction * (distance / len);
  Impl::NearestRay cb(*impl_, layerMask, true);
  impl_->show->RayCast(&cb, ToB2(origin), ToB2(end));
  if (cb.hit) cb.hit->distance = cb.hit->fraction * distance;
  return cb.hit;
}

// [SECTION] Code bodies -----------------------------------------------------------------------

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
  b2BodyDef d;
  d.type = ToB2(def.type);
  d.position = ToB2(def.position);
  d.angle = def.angle * kDegToRad;
  d.linearVelocity = ToB2(def.velocity);
  d.angularVelocity = def.angularVelocity * kDegToRad;
  d.gravityScale = def.gravityScale;
  d.linearDamping = def.linearDamping;
  d.angularDamping = def.angularDamping;
  d.fixedRotation = def.fixedRotation;
  d.allowSleep = def.allowSleep;
  d.bullet = def.bullet;
  const BodyId id = impl_->AddBody(d, BodySync::None, impl_->IsShowLayer(def.layer));
  BodyRecord& r = *impl_->Body(id);
  r.layer = ClampLayer(def.layer);
  r.mass = def.mass;
  r.object = def.owner;
  if (def.owner.id().generation != 0) {
    r.destroyWithOwner = true;
    ++impl_->ownedBodies;
  }
  return id;
}

void PhysicsWorld::DestroyBody(BodyId body) { impl_->RemoveBody(body); }

bool PhysicsWorld::IsValid(BodyId body) const { return impl_->Body(body) != nullptr; }

void PhysicsWorld::AddShape(BodyId body, const ShapeDef& shape) {
  BodyRecord* r = impl_->Body(body);
  if (!r) return;
  assert(!impl_->WorldOf(*r).IsLocked());
  ++r->shapeVersion;
  auto addPiece = [&](const b2Shape& s, float densityFactor = 1) {
    b2FixtureDef fd;
    fd.shape = &s;
    fd.density = shape.density * densityFactor;
    fd.friction = shape.friction;
    fd.restitution = shape.restitution;
    fd.isSensor = shape.isTrigger;
    fd.filter = LayerFilter(r->layer, shape.group);
    r->body->CreateFixture(&fd);
  };
  const float angle = shape.angle * kDegToRad;
  const Vec2 half{std::max(std::fabs(shape.size.x) * 0.5f, kMinExtent),
                  std::max(std::fabs(shape.size.y) * 0.5f, kMinExtent)};
  switch (shape.kind) {
    case ShapeKind::Box: {
      b2PolygonShape p;
      p.SetAsBox(half.x, half.y, ToB2(shape.offset), angle);
      addPiece(p);
      break;
    }
    case ShapeKind::Circle: {
      b2CircleShape c;
      c.m_p = ToB2(shape.offset);
      c.m_radius = std::max(shape.radius, kMinExtent);
      addPiece(c);
      break;
    }
    case ShapeKind::Capsule: {
      // Along its longer axis.
      const bool vertical = half.y >= half.x;
      const float r2 = vertical ? half.x : half.y;
      const float straight = (vertical ? half.y : half.x) - r2;
      if (straight <= kMinExtent) {
        b2CircleShape c;
        c.m_radius = r2;
        c.m_p = ToB2(shape.offset);
        addPiece(c);
        break;
      }
      addPiece(CapsulePolygon(shape.offset, straight, r2, shape.angle + (vertical ? 90.0f : 0.0f)));
      break;
    }
  }
  impl_->ApplyMass(*r);
}

Vec2 PhysicsWorld::BodyPosition(BodyId body) const {
  const b2Body* b = impl_->B2(body);
  return b ? FromB2(b->GetPosition()) : Vec2{};
}

float PhysicsWorld::BodyAngle(BodyId body) const {
  const b2Body* b = impl_->B2(body);
  return b ? b->GetAngle() * kRadToDeg : 0.0f;
}

void PhysicsWorld::SetBodyTransform(BodyId body, Vec2 position, float angle) {
  BodyRecord* r = impl_->Body(body);
  if (!r) return;
  r->body->SetTransform(ToB2(position), angle * kDegToRad);
  if (r->showOnly) ++impl_->showMoves;
}

Vec2 PhysicsWorld::BodyVelocity(BodyId body) const {
  const b2Body* b = impl_->B2(body);
  return b ? FromB2(b->GetLinearVelocity()) : Vec2{};
}

void PhysicsWorld::SetBodyVelocity(BodyId body, Vec2 velocity) {
  if (b2Body* b = impl_->B2(body)) b->SetLinearVelocity(ToB2(velocity));
}

float PhysicsWorld::BodyAngularVelocity(BodyId body) const {
  const b2Body* b = impl_->B2(body);
  return b ? b->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void PhysicsWorld::SetBodyAngularVelocity(BodyId body, float degreesPerSecond) {
  if (b2Body* b = impl_->B2(body)) b->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void PhysicsWorld::ApplyImpulse(BodyId body, Vec2 impulse) {
  if (b2Body* b = impl_->B2(body)) b->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void PhysicsWorld::AddForce(BodyId body, Vec2 force) { ApplyImpulse(body, force * Time::kFixedDeltaTime); }

float PhysicsWorld::BodyMass(BodyId body) const {
  const b2Body* b = impl_->B2(body);
  return b ? b->GetMass() : 0.0f;
}

void PhysicsWorld::SetBodyType(BodyId body, BodyType type) {
  BodyRecord* r = impl_->Body(body);
  if (!r || r->body->GetType() == ToB2(type)) return;
  r->body->SetType(ToB2(type));
  impl_->ApplyMass(*r);
}

BodyType PhysicsWorld::GetBodyType(BodyId body) const {
  const b2Body* b = impl_->B2(body);
  return b ? FromB2(b->GetType()) : BodyType::Static;
}

void PhysicsWorld::SetBodyGravityScale(BodyId body, float scale) {
  if (b2Body* b = impl_->B2(body)) b->SetGravityScale(scale);
}

void PhysicsWorld::SetBodyFixedRotation(BodyId body, bool fixed) {
  BodyRecord* r = impl_->Body(body);
  if (!r || r->body->IsFixedRotation() == fixed) return;
  r->body->SetFixedRotation(fixed);
  impl_->ApplyMass(*r);
}

void PhysicsWorld::SetBodyEnabled(BodyId body, bool enabled) {
  BodyRecord* r = impl_->Body(body);
  if (!r) return;
  if (r->showOnly) {
    r->wantEnabled = enabled;
    enabled = enabled && impl_->simulateShow;
  }
  r->body->SetEnabled(enabled);
}

bool PhysicsWorld::IsBodyEnabled(BodyId body) const {
  const BodyRecord* r = impl_->Body(body);
  if (!r) return false;
  return r->showOnly ? r->wantEnabled : r->body->IsEnabled();
}

bool PhysicsWorld::IsBodyAwake(BodyId body) const {
  const b2Body* b = impl_->B2(body);
  return b && b->IsAwake();
}

JointId PhysicsWorld::CreateRevoluteJoint(const JointDef& def) {
  const BodyRecord* ra = impl_->Body(def.a);
  const BodyRecord* rb = impl_->Body(def.b);
  if (!ra || !rb || ra == rb || ra->showOnly != rb->showOnly) return {};
  b2Body* a = ra->body;
  b2Body* b = rb->body;
  b2World& w = impl_->WorldOf(*ra);
  assert(!w.IsLocked());
  b2RevoluteJointDef jd;
  jd.Initialize(a, b, ToB2(def.anchor));
  jd.enableLimit = def.enableLimit;
  jd.lowerAngle = std::min(def.lowerAngle, def.upperAngle) * kDegToRad;
  jd.upperAngle = std::max(def.lowerAngle, def.upperAngle) * kDegToRad;
  jd.enableMotor = def.enableMotor;
  jd.motorSpeed = def.motorSpeed * kDegToRad;
  jd.maxMotorTorque = def.maxMotorTorque;
  jd.collideConnected = def.collideConnected;
  const std::uint32_t index = impl_->joints.Add();
  JointRecord& r = impl_->joints.At(index);
  jd.userData.pointer = Pack(index, r.generation);
  r.joint = w.CreateJoint(&jd);
  return {index, r.generation};
}

void PhysicsWorld::DestroyJoint(JointId joint) {
  JointRecord* r = impl_->joints.Get(joint.index, joint.generation);
  if (!r) return;
  b2Joint* j = r->joint;
  b2World& w = *j->GetBodyA()->GetWorld();
  assert(!w.IsLocked());
  impl_->joints.Remove(joint.index);
  w.DestroyJoint(j);
}

bool PhysicsWorld::IsValid(JointId joint) const { return impl_->joints.Get(joint.index, joint.generation) != nullptr; }

float PhysicsWorld::JointAngle(JointId joint) const {
  const JointRecord* r = impl_->joints.Get(joint.index, joint.generation);
  return r ? static_cast<const b2RevoluteJoint*>(r->joint)->GetJointAngle() * kRadToDeg : 0.0f;
}

// [SECTION] Tools -----------------------------------------------------------------------------

void PhysicsWorld::DebugDraw(Painter& painter, float lineWidth) const {
  constexpr Color kStatic = Color::Hex(0x9aa0a6, 0.9f);
  constexpr Color kKinematic = Color::Hex(0x5aa9ff, 0.9f);
  constexpr Color kDynamic = Color::Hex(0x6ee07a, 0.9f);
  constexpr Color kTrigger = Color::Hex(0xffd84a, 0.9f);
  constexpr Color kJoint = Color::Hex(0xff6b6b, 1.0f);
  for (b2World* w : {&impl_->world, impl_->show.get()}) {
    for (b2Body* body = w->GetBodyList(); body; body = body->GetNext()) {
      // Copies of statics carry no id: they are drawn once, as the gameplay bodies they copy.
      if (!body->IsEnabled() || body->GetUserData().pointer == 0) continue;
      const Color bodyColor = body->GetType() == b2_staticBody      ? kStatic
                              : body->GetType() == b2_kinematicBody ? kKinematic
                                                                    : kDynamic;
      const b2Transform& xf = body->GetTransform();
      for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        const Color color = f->IsSensor() ? kTrigger : bodyColor;
        if (f->GetType() == b2Shape::e_circle) {
          const auto* c = static_cast<const b2CircleShape*>(f->GetShape());
          painter.StrokeCircle(FromB2(b2Mul(xf, c->m_p)), c->m_radius, lineWidth, color);
        } else if (f->GetType() == b2Shape::e_polygon) {
          const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
          std::array<Vec2, b2_maxPolygonVertices + 1> points{};
          const auto n = static_cast<std::size_t>(p->m_count);
          for (std::size_t i = 0; i < n; ++i) points[i] = FromB2(b2Mul(xf, p->m_vertices[i]));
          points[n] = points[0];
          painter.Polyline(std::span<const Vec2>(points.data(), n + 1), lineWidth, color);
        }
      }
    }
    for (const b2Joint* j = w->GetJointList(); j; j = j->GetNext())
      painter.FillCircle(FromB2(j->GetAnchorA()), lineWidth * 2, kJoint);
  }
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.live(); }
std::size_t PhysicsWorld::BodyCountUnder(const GameObject& object) const {
  std::size_t n = 0;
  for (std::uint32_t i = 1; i < impl_->bodies.size(); ++i) {
    const BodyRecord& r = impl_->bodies.At(i);
    if (!r.live) continue;
    for (const GameObject* o = r.object.get(); o; o = o->parent())
      if (o == &object) {
        ++n;
        break;
      }
  }
  return n;
}
std::size_t PhysicsWorld::jointCount() const { return impl_->joints.live(); }
std::size_t PhysicsWorld::touchingPairCount() const { return impl_->pairs.size(); }
std::size_t PhysicsWorld::contactCount() const { return gameplayContactCount() + showOnlyContactCount(); }
std::size_t PhysicsWorld::gameplayContactCount() const {
  return static_cast<std::size_t>(impl_->world.GetContactCount());
}
std::size_t PhysicsWorld::showOnlyContactCount() const {
  return static_cast<std::size_t>(impl_->show->GetContactCount());
}
std::size_t PhysicsWorld::awakeBodyCount() const {
  std::size_t n = 0;
  for (b2World* w : {&impl_->world, impl_->show.get()})
    for (const b2Body* b = w->GetBodyList(); b; b = b->GetNext())
      if (b->GetType() == b2_dynamicBody && b->IsAwake() && (w == &impl_->world || b->IsEnabled())) ++n;
  return n;
}
std::size_t PhysicsWorld::showOnlyBodyCount() const { return impl_->showBodies; }
std::uint64_t PhysicsWorld::showOnlyWorldBuilds() const { return impl_->showBuilds; }
std::uint64_t PhysicsWorld::showOnlyMoves() const { return impl_->showMoves; }
std::uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }

// [SECTION] Components ------------------------------------------------------------------------

namespace {

b2BodyDef PoseDef(const GameObject& o) {
  b2BodyDef d;
  const WorldPose pose = PoseOf(o);
  d.position = ToB2(pose.position);
  d.angle = pose.angle;
  return d;
}

}  // namespace

BodyId PhysicsWorld::CreateRigidbodyBody(Rigidbody2D& rb) {
  b2BodyDef d = PoseDef(rb.gameObject());
  d.type = rb.kinematic_ ? b2_kinematicBody : b2_dynamicBody;
  d.linearVelocity = ToB2(rb.pendingVelocity_);
  d.angularVelocity = rb.pendingAngularVelocity_ * kDegToRad;
  d.gravityScale = rb.gravityScale_;
  d.linearDamping = rb.linearDrag_;
  d.angularDamping = rb.angularDrag_;
  d.fixedRotation = rb.freezeRotation_;
  d.allowSleep = rb.sleepingAllowed_;
  d.bullet = rb.bullet_;
  d.enabled = rb.isActiveAndEnabled();
  const BodyId id = impl_->AddBody(d, BodySync::Drive);
  BodyRecord& r = *impl_->Body(id);
  r.object = &rb.gameObject();
  r.rigidbody = &rb;
  r.mass = rb.mass_;
  r.layer = ClampLayer(rb.gameObject().layer());
  rb.body_ = id;
  impl_->ApplyMass(r);

  // Colliders already in the world below this object that now belong to this body move onto it.
  auto& found = impl_->scratchColliders;
  found.clear();
  impl_->AttachedCollidersUnder(rb.gameObject(), found);
  for (std::size_t i = 0; i < found.size(); ++i) {
    Collider2D* c = found[i];
    if (c->isAttached() && impl_->RigidbodyFor(*c) == &rb && impl_->Collider(*c)->body != id) {
      DetachCollider(*c);
      AttachCollider(*c);
    }
  }
  found.clear();
  return id;
}

void PhysicsWorld::DestroyRigidbodyBody(Rigidbody2D& rb) {
  const BodyId id = rb.body_;
  rb.body_ = {};
  if (!impl_->Body(id)) return;
  // Colliders that stay enabled fall back to the next Rigidbody2D up, or to static bodies.
  auto& found = impl_->scratchColliders;
  found.clear();
  for (std::uint32_t i = 1; i < impl_->colliders.size(); ++i) {
    ColliderRecord& c = impl_->colliders.At(i);
    if (!c.live || c.body != id) continue;
    Collider2D* comp = c.collider.get();
    impl_->DropColliderRecord(i);
    if (comp && comp->isActiveAndEnabled() && !comp->gameObject().isDestroying()) found.push_back(comp);
  }
  impl_->RemoveBody(id);
  // Attaching may make bodies, which reuses the scratch list: walk a copy kept for this.
  auto& rehome = impl_->rehomeScratch;
  rehome.assign(found.begin(), found.end());
  found.clear();
  for (std::size_t i = 0; i < rehome.size(); ++i) AttachCollider(*rehome[i]);
  rehome.clear();
}

void PhysicsWorld::ApplyRigidbodySettings(Rigidbody2D& rb) {
  BodyRecord* r = impl_->Body(rb.body_);
  if (!r) return;
  b2Body* b = r->body;
  const b2BodyType type = rb.kinematic_ ? b2_kinematicBody : b2_dynamicBody;
  if (b->GetType() != type) {
    b->SetType(type);
    if (type == b2_kinematicBody) {
      b->SetLinearVelocity(b2Vec2_zero);
      b->SetAngularVelocity(0);
    }
  }
  b->SetGravityScale(rb.gravityScale_);
  b->SetLinearDamping(rb.linearDrag_);
  b->SetAngularDamping(rb.angularDrag_);
  if (b->IsFixedRotation() != rb.freezeRotation_) b->SetFixedRotation(rb.freezeRotation_);
  b->SetSleepingAllowed(rb.sleepingAllowed_);
  b->SetBullet(rb.bullet_);
  r->mass = rb.mass_;
  impl_->ApplyMass(*r);
}

void PhysicsWorld::ActivateRigidbodyBody(Rigidbody2D& rb, bool enabled) {
  BodyRecord* r = impl_->Body(rb.body_);
  if (!r) return;
  b2Body* b = r->body;
  if (enabled) {
    const WorldPose pose = PoseOf(rb.gameObject());
    b->SetTransform(ToB2(pose.position), pose.angle);
    b->SetEnabled(true);
    b->SetAwake(true);
  } else {
    // Hidden bodies rest: a pooled copy shown again starts still.
    b->SetLinearVelocity(b2Vec2_zero);
    b->SetAngularVelocity(0);
    b->SetEnabled(false);
  }
}

void PhysicsWorld::AttachCollider(Collider2D& c) {
  if (c.isAttached()) return;
  assert(!impl_->world.IsLocked());
  Rigidbody2D* rb = impl_->RigidbodyFor(c);
  BodyId body;
  bool ownBody = false;
  if (rb) body = rb->EnsureBody();
  if (!body) {
    rb = nullptr;
    b2BodyDef d = PoseDef(c.gameObject());
    d.type = b2_staticBody;
    body = impl_->AddBody(d, BodySync::Follow);
    BodyRecord& br = *impl_->Body(body);
    br.object = &c.gameObject();
    br.layer = ClampLayer(c.gameObject().layer());
    ownBody = true;
  }
  impl_->NoteColliderType(c);
  const std::uint32_t index = impl_->colliders.Add();
  ColliderRecord& rec = impl_->colliders.At(index);
  rec.collider = &c;
  rec.body = body;
  rec.ownBody = ownBody;
  rec.layer = ClampLayer(c.gameObject().layer());
  rec.owner = rb ? rb->gameObject().objectId() : c.gameObject().objectId();
  c.slot_ = index;
  c.generation_ = rec.generation;
  c.rigidbody_ = rb;
  ColliderPiece pieces[Collider2D::kMaxPieces];
  const int n = impl_->BodyPieces(rec, c, pieces);
  const bool owed = impl_->CreateFixtures(index, c, pieces, n);
  if (BodyRecord* br = impl_->Body(body))
    if (!impl_->ApplyMass(*br) && owed) br->body->ResetMassData();
}

void PhysicsWorld::PrepareShapes(const GameObject& object) {
  auto& found = impl_->scratchColliders;
  found.clear();
  object.GetComponentsInChildren(found, true);
  for (const Collider2D* c : found) {
    const Rigidbody2D* rb = impl_->RigidbodyFor(*c);
    ColliderPiece pieces[Collider2D::kMaxPieces];
    const int n = impl_->PiecesOn(*c, rb ? &rb->gameObject() : nullptr, pieces);
    for (int i = 0; i < n; ++i)
      if (pieces[i].kind == ColliderPiece::Kind::Capsule) impl_->Capsule(pieces[i]);
  }
  found.clear();
}

void PhysicsWorld::DetachCollider(Collider2D& c) {
  if (!impl_->Collider(c)) {
    c.slot_ = 0;
    c.generation_ = 0;
    c.rigidbody_.Reset();
    return;
  }
  assert(!impl_->world.IsLocked());
  impl_->DropColliderRecord(c.slot_);
}

void PhysicsWorld::RefreshCollider(Collider2D& c) {
  if (impl_->Collider(c)) impl_->Refresh(c.slot_, c);
}

// [SECTION] Step ------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
  Impl& m = *impl_;

  // Colliders: shapes follow scale, offsets and child placement; objects marked for destruction
  // leave the world now rather than at the end of the frame.
  for (std::uint32_t i = 1; i < m.colliders.size(); ++i) {
    ColliderRecord& rec = m.colliders.At(i);
    if (!rec.live) continue;
    Collider2D* c = rec.collider.get();
    if (!c || c->gameObject().isDestroying()) {
      m.DropColliderRecord(i);
      continue;
    }
    m.Refresh(i, *c);
  }

  // Bodies: follow transforms moved by code, tweens and parents.
  for (std::uint32_t i = 1; i < m.bodies.size(); ++i) {
    BodyRecord& r = m.bodies.At(i);
    if (!r.live || r.sync == BodySync::None) continue;
    GameObject* o = r.object.get();
    if (!o || o->isDestroying()) {
      if (r.body->IsEnabled()) r.body->SetEnabled(false);
      continue;
    }
    if (!r.body->IsEnabled()) continue;
    const WorldPose pose = PoseOf(*o);
    if (PoseDiffers(*r.body, pose)) {
      r.body->SetTransform(ToB2(pose.position), pose.angle);
      if (r.body->GetType() != b2_staticBody) r.body->SetAwake(true);
    }
  }

  m.world.Step(dt, m.velocityIterations, m.positionIterations);
  m.StepShow(dt);
  ++m.steps;

  // Write back: the transforms of Rigidbody2D objects take their bodies' poses.
  for (std::uint32_t i = 1; i < m.bodies.size(); ++i) {
    BodyRecord& r = m.bodies.At(i);
    if (!r.live || r.sync != BodySync::Drive || !r.body->IsEnabled() || !r.body->IsAwake()) continue;
    GameObject* o = r.object.get();
    if (!o) continue;
    Transform& t = o->transform();
    t.setPosition(FromB2(r.body->GetPosition()));
    if (!r.body->IsFixedRotation() || std::fabs(t.rotation() * kDegToRad - r.body->GetAngle()) > kAngleTolerance)
      t.setRotation(r.body->GetAngle() * kRadToDeg);
  }

  m.Deliver();
}

void PhysicsWorld::BeforeDestroy(GameObject& object) {
  Impl& m = *impl_;
  if (m.ownedBodies == 0) return;
  for (std::uint32_t i = 1; i < m.bodies.size(); ++i) {
    BodyRecord& r = m.bodies.At(i);
    if (r.live && r.destroyWithOwner && r.object == &object) m.RemoveBody({i, r.generation});
  }
}

}  // namespace eng
