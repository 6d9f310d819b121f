/*
 * Draws a label and measures it for layout. Draw and the two preferred sizes share one cached
 * layout, built in screen pixels; the measurements are divided by the pixel scale to return to
 * canvas units.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPainter.h"

namespace engine {

void UIText::Layout(float pixelScale, float widthPixels, float heightPixels) {
  TextSettings settings;
  settings.font = font.get();
  settings.style = fontStyle;
  // A font size of 14 at scale 1.5 is laid out at 21 pixels; rounding never takes it below 1.
  settings.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelScale)));
  settings.alignment = alignment;
  settings.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  settings.width = widthPixels;
  settings.height = heightPixels;
  settings.lineSpacing = lineSpacing;
  // _laidOut forces the first build, when the stored text and settings describe no layout yet.
  if (_laidOut && settings == _laidSettings && _laidText == text) return;
  _layout.Build(text, settings);
  _laidSettings = settings;
  _laidText = text;
  _laidOut = true;
}

float UIText::PixelScale() const {
  // The sign is dropped because a flipped label still needs a positive glyph size.
  if (const auto* rt = GetComponent<RectTransform>()) return std::fabs(rt->ScreenPlacement().scale.y);
  return 1.0f;
}

void UIText::Draw(UIPainter& painter, const UIDrawState& state) {
  Color c = DrawColor(state);
  // Returns before the layout step, so layout() keeps what it held before.
  if (c.a <= 0.0f || text.empty()) return;
  // Whole pixels, so glyph pictures land on the pixel grid.
  const float left = std::round(state.rect.x), bottom = std::round(state.rect.y);
  Layout(state.pixelScale, state.rect.width, state.rect.height);
  for (const PlacedGlyph& placed : _layout.glyphs())
    painter.DrawGlyph(static_cast<int>(left + placed.x), static_cast<int>(bottom + placed.y), *placed.glyph,
                      placed.atlas->page(placed.glyph->page), c, state.clip);
}

float UIText::preferredWidth() {
  const float scale = PixelScale();
  const auto* rt = GetComponent<RectTransform>();
  const Rect r = rt != nullptr ? rt->rect() : Rect();
  // The width passed here sets only where lines wrap; the result is the unwrapped width. At scale
  // 2, 90 pixels come back as 45 units.
  Layout(scale, r.width * scale, r.height * scale);
  return scale > 0.0f ? _layout.preferredWidth() / scale : 0.0f;
}

float UIText::preferredHeight() {
  const float scale = PixelScale();
  const auto* rt = GetComponent<RectTransform>();
  const Rect r = rt != nullptr ? rt->rect() : Rect();
  Layout(scale, r.width * scale, r.height * scale);
  // A label scaled to zero reports no height instead of dividing by zero.
  return scale > 0.0f ? _layout.height() / scale : 0.0f;
}

}  // namespace engine
