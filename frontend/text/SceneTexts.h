#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "frontend/text/TextFader.h"

// The loading scene's text: hidden when the scene that asked for the load switched it off, otherwise shown
// opaque and faded out.
class SceneLoadingText : public Component {
 public:
  Ref<TextFader> textFader;

  void Start() override;
};
BOOST_DESCRIBE_STRUCT(SceneLoadingText, (), (textFader))

// Shows the active scene's name in the label on its object and records it as the last played level, unless
// the scene is the front end.
class SceneNameToText : public Component {
 public:
  void Start() override;
  void BackToLevelSelect();
};
BOOST_DESCRIBE_STRUCT(SceneNameToText, (), ())

// Writes the build's version into the label and the 3D text on its object.
class BundleVersionText : public Component {
 public:
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(BundleVersionText, (), ())
