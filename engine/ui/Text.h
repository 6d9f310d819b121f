#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label: UTF-8 text in a font at a size in canvas units, aligned in its rectangle and wrapped at its width
// (or running past it). It lays the text out again only when the text, font, size, box or alignment changed,
// so an unchanged label costs no shaping and no allocation in a frame.
class UIText : public UIGraphic {
 public:
  enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };

  std::string text;
  Ref<Font> font;  // none: Font::Default()
  FontStyle fontStyle = FontStyle::Normal;
  int fontSize = 14;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  float lineSpacing = 1.0f;

  UIText() { raycastTarget = false; }

  void Draw(UIPainter& painter, const UIDrawState& state) override;

  // In canvas units, at the size it is drawn: the width of its longest line unwrapped, and the height of its
  // lines wrapped at its current width.
  float preferredWidth();
  float preferredHeight();
  // The layout it drew last (pixels).
  const TextLayout& layout() const { return _layout; }

 private:
  void Layout(float pixelScale, float widthPixels, float heightPixels);
  float PixelScale() const;

  TextLayout _layout;
  std::string _laidText;
  TextSettings _laidSettings;
  bool _laidOut = false;
};

BOOST_DESCRIBE_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic)
BOOST_DESCRIBE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                    LowerCenter, LowerRight)
BOOST_DESCRIBE_ENUM(UIText::HorizontalWrapMode, Wrap, Overflow)
BOOST_DESCRIBE_STRUCT(UIText, (UIGraphic), (text, font, fontStyle, fontSize, alignment, horizontalOverflow, lineSpacing))

}  // namespace engine
