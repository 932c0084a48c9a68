/*
 * Draws one line of text, shrinking it to maxWidth from a cached measurement, and estimates its
 * bounds without a painter.
 */
#include "engine/ui/text_label.h"

#include "engine/core/painter.h"

namespace eng {

void TextLabel::Draw(Painter& painter) {
  if (text.empty()) return;
  float height = size;
  if (maxWidth > 0) {
    if (text != measuredText_ || size != measuredSize_ || bold != measuredBold_) {
      measuredWidth_ = painter.MeasureText(text, size, bold).x;
      measuredText_ = text;
      measuredSize_ = size;
      measuredBold_ = bold;
    }
    // Width scales with height, so size 0.5 measuring 4 against a maxWidth of 2 is drawn at 0.25.
    if (measuredWidth_ > maxWidth) height = size * maxWidth / measuredWidth_;
  }
  painter.Text(text, {0, 0}, height, color, align, bold);
}

bool TextLabel::LocalBounds(Rect& out) const {
  float codePoints = 0;
  // UTF-8 continuation bytes are skipped, so a multi-byte letter counts once.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) codePoints += 1;
  const float w = codePoints * size, h = 1.5f * size;
  const float left = align == TextAlign::Left ? 0 : align == TextAlign::Right ? -w : -w / 2;
  out = {left, -h / 2, w, h};
  return true;
}

}  // namespace eng
