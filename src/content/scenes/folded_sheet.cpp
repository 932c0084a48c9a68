#include "content/scenes/folded_sheet.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/painter.h"

namespace content {
namespace {

constexpr float kRodRadius = 0.11f, kRodOverhang = 0.18f, kKnobRadius = 0.15f, kOutline = 0.035f;
constexpr float kCrease = 0.025f;  // units on screen, whatever the squeeze
constexpr float kShadowDepth = 0.25f, kRimDepth = 0.06f;

}  // namespace

float FoldedSheet::folded() const {
  const float scale = transform().lossyScale().x;
  return std::clamp((1 - scale) / (1 - foldedScale), 0.0f, 1.0f);
}

void FoldedSheet::Draw(eng::Painter& painter) {
  const float f = folded();
  if (f <= 0.001f) return;
  const float squeeze = std::max(transform().lossyScale().x, 0.01f);
  const float w = size.x / 2, h = size.y / 2;
  // Drawn in screen proportions: x times the squeeze, so creases and rods keep their width.
  painter.Push();
  painter.Scale({1 / squeeze, 1});
  const float pleat = size.x * squeeze / kPleats;
  const float y0 = -h + kShadowDepth, y1 = h - kRimDepth;  // the paper, inside the picture's rim and shadow
  for (int i = 0; i < kPleats; ++i) {
    const float x = -w * squeeze + pleat * static_cast<float>(i);
    if (i % 2 == 1)
      painter.FillRectGradient({x, y0, pleat, y1 - y0}, shadow.WithAlpha(0.55f * f), shadow.WithAlpha(0.35f * f));
    else
      painter.FillRect({x, y0, pleat * 0.35f, y1 - y0}, light.WithAlpha(0.7f * f));
    if (i > 0) painter.Line({x, y0}, {x, y1}, kCrease, ink.WithAlpha(0.45f * f));
  }
  // The rods go as the sheet comes flat: the open window is the sheet alone.
  const float rods = std::min(1.0f, 3 * f);
  for (const float side : {-1.0f, 1.0f}) {
    const float x = side * w * squeeze;
    const eng::Vec2 top{x, h + kRodOverhang}, bottom{x, -h - kRodOverhang};
    painter.Capsule(bottom, top, kRodRadius + kOutline, ink.WithAlpha(rods));
    painter.Capsule(bottom, top, kRodRadius, wood.WithAlpha(rods));
    painter.Line(bottom + eng::Vec2{-kRodRadius * 0.4f, 0}, top + eng::Vec2{-kRodRadius * 0.4f, 0}, 0.04f,
                 light.WithAlpha(0.35f * rods));
    for (const eng::Vec2 end : {top, bottom}) {
      painter.FillCircle(end, kKnobRadius + kOutline, ink.WithAlpha(rods));
      painter.FillCircle(end, kKnobRadius, knob.WithAlpha(rods));
    }
  }
  painter.Pop();
}

bool FoldedSheet::LocalBounds(eng::Rect& out) const {
  // The rods overhang the sheet; at the tightest squeeze they stand out by their radius / squeeze.
  const float margin = (kKnobRadius + kOutline) / foldedScale;
  out = {-size.x / 2 - margin, -size.y / 2 - kRodOverhang - kKnobRadius - kOutline, size.x + 2 * margin,
         size.y + 2 * (kRodOverhang + kKnobRadius + kOutline)};
  return true;
}

}  // namespace content
