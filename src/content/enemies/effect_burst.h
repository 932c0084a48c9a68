#pragma once
// EffectBurst: makes a one-shot effect (blood, blast, impact) pop: its sprite grows from
// `startScale` to `endScale` and fades over `life` seconds, optionally turning; with `selfDestroy`
// it removes its object at the end (effects nobody else times).

#include "engine/core/component.h"

namespace content {

class EffectBurst : public eng::Component {
 public:
  float life = 0.8f;  // seconds
  float startScale = 0.4f;
  float endScale = 1.1f;
  float fadeFrom = 0.35f;  // fraction of the life after which it fades
  float spin = 0;          // degrees per second
  float pulse = 0;         // extra scale wobble (the laser impact)
  bool selfDestroy = false;
  bool loop = false;  // start again at the end (impacts that last as long as their cause)

 protected:
  void OnEnable() override { age_ = 0; }
  void Update() override;

 private:
  float age_ = 0;
};

}  // namespace content
