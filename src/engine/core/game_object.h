#pragma once
// GameObject: a named, tagged node of the scene with a transform and components.
//
// Objects are created through the Engine (CreateObject, Instantiate, scene builders) and owned by
// it. Destroy is deferred to the end of the frame; until then the object still answers.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace eng {

class Engine;

class GameObject final : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  Engine& engine() const { return engine_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  /// Changes the tag; find-by-tag sees it at once.
  void setTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Physics and drawing layer, 0..31.
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Shows or hides the object and its children; components get OnEnable / OnDisable.
  void SetActive(bool active);

  // --- Components ------------------------------------------------------------------------
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  /// The first component of type T (or derived from it), or null.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// The first T on this object or a descendant (depth first), or null.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (GameObject* child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Room for `components` components and `children` children: a builder that knows its counts
  /// makes each list once instead of once per doubling.
  void Reserve(std::size_t components, std::size_t children = 0) {
    components_.reserve(components);
    children_.reserve(children);
  }

  // --- Hierarchy -------------------------------------------------------------------------
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  /// Moves this object under `parent` (null: to the root). With `keepWorld` its world
  /// position, rotation and scale stay; otherwise its local values do.
  void SetParent(GameObject* parent, bool keepWorld = false);
  /// A descendant by name, or by a path of names "Panel/Buttons/Next"; null when absent.
  GameObject* FindChild(std::string_view path) const;
  GameObject& root();

  bool isDestroying() const { return destroying_; }
  bool survivesSceneLoad() const { return survivesLoad_; }

 private:
  friend class Engine;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);

  Engine& engine_;
  Transform transform_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool activated_ = false;  // the engine has run the activation pass (Awake) for it
  bool destroying_ = false;
  bool survivesLoad_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::size_t engineIndex_ = 0;  // position in the engine's object list
};

using GameObjectHandle = Handle<GameObject>;

}  // namespace eng
