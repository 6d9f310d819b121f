/*
 * Turns image components into painter calls: a flat rectangle when there are no pixels to read,
 * otherwise a box with the part of the picture to stretch over it. Both Draw methods take their
 * colour from DrawColor and stop early when it is fully transparent. UIImage then narrows its box
 * in order, first to the sprite's shape and then to the filled part.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIPainter.h"

namespace engine {

Color UIGraphic::DrawColor(const UIDrawState& state) const {
  Color c = color * stateTint;
  // Group alpha and fader alpha touch only the alpha: 0.8 under a group at 0.5 with a fader at 0.5
  // draws at 0.2.
  c.a *= state.alpha * alphaMultiplier;
  return c;
}

namespace {

// Pixels stay null for no texture or one of another kind, which callers take as a plain colour.
UITexels TexelsOf(const Texture* texture) {
  UITexels texels;
  if (const auto* t2 = dynamic_cast<const Texture2D*>(texture)) {
    texels.pixels = t2->data();
    texels.width = t2->width();
    texels.height = t2->height();
  } else if (const auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
    texels.pixels = reinterpret_cast<const Color32*>(rt->colorBuffer());
    texels.width = rt->width();
    texels.height = rt->height();
  }
  return texels;
}

// The largest rectangle of the sprite's shape centred in the box.
Rect Fit(const Rect& box, float aspect) {
  if (aspect <= 0.0f || box.height <= 0.0f) return box;
  // A square picture in a 200 by 100 box becomes 100 wide and moves 50 to the right.
  if (box.width / box.height > aspect) {
    const float w = box.height * aspect;
    return Rect(box.x + (box.width - w) * 0.5f, box.y, w, box.height);
  }
  const float h = box.width / aspect;
  return Rect(box.x, box.y + (box.height - h) * 0.5f, box.width, h);
}

}  // namespace

void UIImage::Draw(UIPainter& painter, const UIDrawState& state) {
  const Color c = DrawColor(state);
  if (c.a <= 0.0f) return;
  const Sprite* shown = sprite.get();
  UITexels texels = shown != nullptr ? TexelsOf(shown->texture.get()) : UITexels{};
  Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
  Rect box = state.rect;
  if (shown != nullptr && texels.pixels != nullptr) {
    const Rect r = shown->textureRect();
    // The sprite's rectangle is in texels; dividing by the texture's size gives the 0 to 1 range
    // that DrawTexels is given for whole textures too.
    uv = Rect(r.x / static_cast<float>(texels.width), r.y / static_cast<float>(texels.height),
              r.width / static_cast<float>(texels.width), r.height / static_cast<float>(texels.height));
    if (preserveAspect && r.height > 0.0f) box = Fit(box, r.width / r.height);
  }
  UIRadialFill radial;
  const UIRadialFill* partial = nullptr;
  if (type == Type::Filled) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
      // The shown part of the box, and the same part of the picture.
      const bool horizontal = fillMethod == FillMethod::Horizontal;
      const bool fromFar = fillOrigin == 1;
      if (horizontal) {
        const float w = box.width * amount, uw = uv.width * amount;
        // The shift uses the full width, so it must come before the width is cut. Filling a 200
        // wide box to 0.25 from the right moves x by 150 and keeps 50, while a full uv moves by
        // 0.75 and keeps 0.25.
        if (fromFar) box.x += box.width - w, uv.x += uv.width - uw;
        box.width = w, uv.width = uw;
      } else {
        const float h = box.height * amount, uh = uv.height * amount;
        if (fromFar) box.y += box.height - h, uv.y += uv.height - uh;
        box.height = h, uv.height = uh;
      }
    } else {
      static constexpr float origins[] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
      // An origin out of range goes to the nearest end of the table, so 7 starts at the left.
      radial.startDegrees = origins[std::clamp(fillOrigin, 0, 3)];
      radial.amount = amount;
      radial.clockwise = fillClockwise;
      partial = &radial;
    }
  }
  if (texels.pixels == nullptr) {
    // A plain colour: one white texel.
    static const Color32 white(255, 255, 255, 255);
    texels = UITexels{&white, 1, 1};
    uv = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    // Only a radial fill goes on from here with the white texel, because FillRect is given no
    // fill.
    if (partial == nullptr) {
      painter.FillRect(box, c, state.clip);
      return;
    }
  }
  painter.DrawTexels(box, texels, uv, c, state.clip, partial);
}

void UIRawImage::Draw(UIPainter& painter, const UIDrawState& state) {
  const Color c = DrawColor(state);
  if (c.a <= 0.0f) return;
  const UITexels texels = TexelsOf(texture.get());
  if (texels.pixels == nullptr) {
    painter.FillRect(state.rect, c, state.clip);
    return;
  }
  painter.DrawTexels(state.rect, texels, uvRect, c, state.clip);
}

}  // namespace engine
