#pragma once

#include <boost/describe/class.hpp>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

// The interface toolkit's widgets that the game animates so far: they hold the state a renderer would draw
// and nothing more.

// Alpha and interactivity of a group of widgets.
class UICanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
BOOST_DESCRIBE_STRUCT(UICanvasGroup, (), (alpha, interactable, blocksRaycasts))

// A full-rectangle picture tinted by its colour.
class UIImage : public Component {
 public:
  Color color = Color::white;
};
BOOST_DESCRIBE_STRUCT(UIImage, (), (color))

// A button: a tap on it is a click, heard by its listeners in the order they were added, while it is
// interactable.
class UIButton : public Component {
 public:
  bool interactable = true;
  std::vector<std::function<void()>> onClick;

  virtual void OnPointerClick() {
    if (!interactable) return;
    // A copy: a listener may add or remove listeners.
    const std::vector<std::function<void()>> listeners = onClick;
    for (const auto& listener : listeners)
      if (listener) listener();
  }
};
BOOST_DESCRIBE_STRUCT(UIButton, (), (interactable))

// A widget's rectangle within its parent's, by its corners as fractions of the parent (0,0 lower left).
class UIRect : public Component {
 public:
  Vector2 anchorMin = Vector2(0.0f, 0.0f);
  Vector2 anchorMax = Vector2(1.0f, 1.0f);
};
BOOST_DESCRIBE_STRUCT(UIRect, (), (anchorMin, anchorMax))

class UIText : public Component {
 public:
  std::string text;
  Color color = Color::white;
};
BOOST_DESCRIBE_STRUCT(UIText, (), (text, color))

}  // namespace engine
