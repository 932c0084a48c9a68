#pragma once
// Generation-checked references to engine objects.
//
// Everything that can be destroyed (game objects, components) registers in one slot table and
// gets an id of (slot index, generation). A Handle<T> keeps that id and resolves it on use: once
// the object is gone the slot's generation has moved on and the handle tests false. A handle never
// dangles, and costs one table look-up per use.

#include <cassert>
#include <cstdint>

namespace eng {

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is the null id
  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

/// The process-wide slot table behind every handle. Single-threaded, like the rest of the engine.
class ObjectRegistry {
 public:
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id);
  /// The live object with this id, or null once it has been destroyed. Inline: a battle frame
  /// resolves hundreds of handles.
  static Object* Resolve(ObjectId id) {
    // Slot 0 is never handed out and holds no object, so the null id needs no test of its own.
    if (id.index >= slotCount_) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  /// Number of live registered objects (tests and leak checks).
  static std::size_t LiveCount();

  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;  // index + 1 of the next free slot; 0 ends the list
  };

 private:
  // A view of the table's storage (owned in handle.cpp), renewed whenever it grows; zero until
  // the first registration, so it is usable during static initialisation.
  static inline const Slot* slots_ = nullptr;
  static inline std::uint32_t slotCount_ = 0;
};

/// Base of everything a handle can point at. Registration lasts from construction to destruction.
class Object {
 public:
  Object() : id_(ObjectRegistry::Register(this)) {}
  virtual ~Object() { ObjectRegistry::Unregister(id_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId objectId() const { return id_; }

 private:
  ObjectId id_;
};

/// A reference that tests false once its object is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : id_(object ? object->objectId() : ObjectId{}) {}
  Handle(T& object) : id_(object.objectId()) {}

  /// The object, or null when it no longer exists.
  T* get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "handle to a destroyed object");
    return p;
  }
  T& operator*() const { return *operator->(); }

  ObjectId id() const { return id_; }
  void Reset() { id_ = {}; }
  bool operator==(const Handle& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  ObjectId id_;
};

}  // namespace eng
