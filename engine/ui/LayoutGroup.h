#pragma once

#include <boost/describe/class.hpp>

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/text/TextLayout.h"

namespace engine {

class RectTransform;

// Sizes a layout group gives a child, overriding what the child would say of itself; a negative value says
// nothing. With ignoreLayout the group leaves the child alone.
class UILayoutElement final : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.0f, minHeight = -1.0f;
  float preferredWidth = -1.0f, preferredHeight = -1.0f;
  float flexibleWidth = -1.0f, flexibleHeight = -1.0f;
};

struct UIPadding {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

// Lines up its active children in a row or a column, from the top-left, inside its padding. Each pass of the
// canvas arranges them again from their preferred sizes (a layout element's, a label's text, or their current
// size), so a changed text or a child switched on moves its neighbours in the same frame.
class UILayoutGroup : public Component {
 public:
  UIPadding padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  // Places the children in the rectangle (its own, in canvas units).
  void Arrange(const Rect& rect);
  // The size it needs along an axis (0 horizontal, 1 vertical) for its children as they are.
  float PreferredSize(int axis);

  // What a child asks for along an axis: its layout element's preferred size, a label's text, a nested group's
  // need, else its current size.
  static float PreferredSizeOf(RectTransform& child, int axis);

 protected:
  explicit UILayoutGroup(bool vertical) : _vertical(vertical) {}

 private:
  bool _vertical;
};

class UIHorizontalLayoutGroup final : public UILayoutGroup {
 public:
  UIHorizontalLayoutGroup() : UILayoutGroup(false) {}
};

class UIVerticalLayoutGroup final : public UILayoutGroup {
 public:
  UIVerticalLayoutGroup() : UILayoutGroup(true) {}
};

// Arranges the groups at and under a rectangle now, instead of at the next canvas pass.
class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

BOOST_DESCRIBE_STRUCT(UILayoutElement, (),
                      (ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight))
BOOST_DESCRIBE_STRUCT(UIPadding, (), (left, right, top, bottom))
BOOST_DESCRIBE_STRUCT(UILayoutGroup, (),
                      (padding, spacing, childAlignment, childControlWidth, childControlHeight, childForceExpandWidth,
                       childForceExpandHeight))
BOOST_DESCRIBE_STRUCT(UIHorizontalLayoutGroup, (UILayoutGroup), ())
BOOST_DESCRIBE_STRUCT(UIVerticalLayoutGroup, (UILayoutGroup), ())

}  // namespace engine
