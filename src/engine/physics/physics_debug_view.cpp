/*
 * Draws the physics shapes through the scene's painter, cancelling the transform of the object it
 * sits on.
 */
#include "engine/physics/physics_debug_view.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/painter.h"
#include "engine/physics/physics_world.h"

namespace eng {

void PhysicsDebugView::Draw(Painter& painter) {
  const PhysicsWorld* world = PhysicsWorld::Find(engine());
  if (!world) return;
  const Transform& t = transform();
  // Push and Pop keep the inverse transform from reaching whatever is drawn next.
  painter.Push();
  painter.Apply(Affine::TRS(t.position(), t.rotation(), t.lossyScale()).Inverse());  // back to world units
  world->DebugDraw(painter, lineWidth);
  painter.Pop();
}

}  // namespace eng
