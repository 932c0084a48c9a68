/*
 * Paints a popup as a stack of filled shapes and centred text in HUD units. On each draw the view
 * asks its dialog for the message at the front of the queue and caches nothing, so a dismissal
 * shows at the next draw. The pieces in popup_look keep no state either, and the rating prompt
 * draws itself with the same ones. Nothing here handles presses.
 */
#include "engine/services/popup_view.h"

#include "engine/core/painter.h"
#include "engine/services/popup_dialog.h"

namespace eng {
namespace {

constexpr Color kBackdrop = Color::Hex(0x0b0d12, 0.55f);
constexpr Color kShadow = Color::Hex(0x000000, 0.35f);
constexpr Color kPanelFill = Color::Hex(0xf4efe4);
constexpr Color kPanelEdge = Color::Hex(0x3b2f22);
constexpr Color kButtonFill = Color::Hex(0xb0500c);  // dark enough for white text
constexpr Color kButtonEdge = Color::Hex(0x7a4208);

constexpr float kTitleHeight = 0.62f;
constexpr float kMessageHeight = 0.36f;
constexpr float kButtonTextHeight = 0.42f;
constexpr float kMargin = 0.45f;
constexpr float kButtonTextMargin = 0.3f;

}  // namespace

namespace popup_look {

void Panel(Painter& p, Rect panel, bool shadow) {
  p.FillRect({-12, -8, 24, 16}, kBackdrop);
  // Painted before the panel, which then covers all but the strip peeking out to the right and
  // below.
  if (shadow) p.FillRoundedRect({panel.x + 0.12f, panel.y - 0.16f, panel.w, panel.h}, 0.4f, kShadow);
  // The edge is a larger filled rectangle under the panel; only 0.06 units of it stay visible on
  // each side.
  p.FillRoundedRect({panel.x - 0.06f, panel.y - 0.06f, panel.w + 0.12f, panel.h + 0.12f}, 0.44f, kPanelEdge);
  p.FillRoundedRect(panel, 0.4f, kPanelFill);
}

void FittedText(Painter& p, std::string_view text, Vec2 at, float height, float width, Color color, bool bold) {
  const float measured = p.MeasureText(text, height, bold).x;
  // Scales the height by the overshoot: a line measuring 16.6 where 8.3 is allowed is drawn at
  // half its height. Shorter texts are never enlarged.
  if (measured > width && measured > 0) height *= width / measured;
  p.Text(text, at, height, color, TextAlign::Center, bold);
}

void Button(Painter& p, Rect b, Color fill, const Color* rim, std::string_view caption, float height) {
  if (rim) p.FillRoundedRect({b.x - 0.05f, b.y - 0.05f, b.w + 0.1f, b.h + 0.1f}, 0.3f, *rim);
  p.FillRoundedRect(b, 0.27f, fill);
  FittedText(p, caption, {b.x + b.w / 2, b.y + b.h / 2}, height, b.w - kButtonTextMargin, kButtonText, true);
}

}  // namespace popup_look

PopupView::PopupView() {
  space = DrawSpace::Hud;
  sortingLayer = kSortingLayer;
}

void PopupView::Draw(Painter& p) {
  const PopupMessage* popup = dialog ? dialog->current() : nullptr;
  if (!popup) return;

  const Rect panel = kPanel;
  popup_look::Panel(p, panel, true);
  // 9.2 less two margins of 0.45 leaves 8.3 units for the title and the message.
  const float inner = panel.w - 2 * kMargin;
  popup_look::FittedText(p, popup->title, {0, panel.y + panel.h - 0.85f}, kTitleHeight, inner, popup_look::kTitle,
                         true);
  popup_look::FittedText(p, popup->message, {0, panel.y + panel.h * 0.5f + 0.05f}, kMessageHeight, inner,
                         popup_look::kText, false);
  popup_look::Button(p, kButton, kButtonFill, &kButtonEdge, popup->button, kButtonTextHeight);
}

}  // namespace eng
