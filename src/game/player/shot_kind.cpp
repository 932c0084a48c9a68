/*
 * Asks the engine, on start, to destroy the whole owning object after kLifetime.
 */
#include "game/player/shot_kind.h"

#include "engine/core/engine.h"

namespace game {

void ShotKind::Start() { eng::Destroy(gameObject(), kLifetime); }

}  // namespace game
