#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "engine/math/Color.h"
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

class UIButton : public Component {
 public:
  bool interactable = true;
};
BOOST_DESCRIBE_STRUCT(UIButton, (), (interactable))

class UIText : public Component {
 public:
  std::string text;
  Color color = Color::white;
};
BOOST_DESCRIBE_STRUCT(UIText, (), (text, color))

}  // namespace engine
