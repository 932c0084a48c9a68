/*
 * Keeps a scene node's links, flags and lookup entries in step as they change. Renaming and
 * retagging move the object between the engine's indexes, while attaching a component sets its
 * back pointer before the engine hears of it. SetActive and SetParent both recompute the effective
 * active state from the object's own flag and its parent's, and call the engine only when that
 * result differs.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace eng {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() {
  // Components go first: their destructors may still look at the object.
  components_.clear();
}

void GameObject::setName(std::string name) {
  if (name == name_) return;
  // The index entry is filed under the old name, so it must be removed before name_ is
  // overwritten.
  engine_.IndexRemove(engine_.nameIndex_, name_, this);
  name_ = std::move(name);
  engine_.IndexAdd(engine_.nameIndex_, name_, this);
}

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  engine_.IndexRemove(engine_.tagIndex_, tag_, this);
  tag_ = std::move(tag);
  engine_.IndexAdd(engine_.tagIndex_, tag_, this);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  const bool now = active && parentActive;
  // Under an inactive parent only activeSelf_ changes: the effective state stays false and nothing
  // propagates.
  if (now != activeInHierarchy_) engine_.PropagateActive(*this, now);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  engine_.OnComponentAttached(c);
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  // World values must be read before parent_ changes, while they still reflect the old parent.
  const Vec2 worldPos = transform_.position();
  const float worldRot = transform_.rotation();
  const Vec2 worldScale = transform_.lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
    const Vec2 ps = parent_ ? parent_->transform_.lossyScale() : Vec2{1, 1};
    // A world scale of 3 under a parent scale of 2 gives a local 1.5; a zero parent scale gives 0
    // instead of dividing.
    transform_.setLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0});
  }
  const bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
  if (now != activeInHierarchy_) engine_.PropagateActive(*this, now);
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* child : node->children_)
      if (child->name_ == part) {
        // The first child with the name wins; a failure deeper down does not come back to try a
        // sibling of the same name.
        next = child;
        break;
      }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this object, and that counts as not found.
  return node == this ? nullptr : const_cast<GameObject*>(node);
}

GameObject& GameObject::root() {
  GameObject* node = this;
  while (node->parent_) node = node->parent_;
  return *node;
}

}  // namespace eng
