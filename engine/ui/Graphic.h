#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

class UIPainter;

// Where a graphic is drawn this frame and how faded: from the canvas pass.
struct UIDrawState {
  Rect rect;                 // screen pixels
  Rect clip;                 // screen pixels
  float alpha = 1.0f;        // of the canvas groups above it
  float pixelScale = 1.0f;   // pixels per canvas unit (vertically)
};

// Base of everything an interface rectangle shows. A graphic with raycastTarget is what touches hit.
class UIGraphic : public Component {
 public:
  Color color = Color::white;
  bool raycastTarget = true;

  // Set in play, not authored: a selectable's state colour and a fader's alpha, both multiplying color.
  Color stateTint = Color::white;
  float alphaMultiplier = 1.0f;

  virtual void Draw(UIPainter& painter, const UIDrawState& state) = 0;

 protected:
  // The colour it draws with under the state's group alpha.
  Color DrawColor(const UIDrawState& state) const;
};

// A sprite (or plain colour without one) stretched over the rectangle, optionally filled only in part.
class UIImage : public UIGraphic {
 public:
  enum class Type { Simple = 0, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

  Ref<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 bottom, 1 right, 2 top, 3 left
  bool preserveAspect = false;

  void Draw(UIPainter& painter, const UIDrawState& state) override;
};

// A whole texture, or the uvRect part of it, stretched over the rectangle.
class UIRawImage : public UIGraphic {
 public:
  Ref<Texture> texture;
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  void Draw(UIPainter& painter, const UIDrawState& state) override;
};

BOOST_DESCRIBE_STRUCT(UIGraphic, (), (color, raycastTarget))
BOOST_DESCRIBE_ENUM(UIImage::Type, Simple, Filled)
BOOST_DESCRIBE_ENUM(UIImage::FillMethod, Horizontal, Vertical, Radial360)
BOOST_DESCRIBE_STRUCT(UIImage, (UIGraphic),
                      (sprite, type, fillMethod, fillAmount, fillClockwise, fillOrigin, preserveAspect))
BOOST_DESCRIBE_STRUCT(UIRawImage, (UIGraphic), (texture, uvRect))

}  // namespace engine
