#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"

// Fades the alpha of the text label on its object from 0 to 1.
class TextFader : public Component {
 public:
  float fadeDuration = 1.0f;  // seconds

  // Restarts the fade from alpha 0; with fast-forward on it ends at once.
  void StartFade();
  bool fading = false;

 private:
  Routine Fade();
  void SetAlpha(float alpha);
  RoutineHandle _routine;
};
BOOST_DESCRIBE_STRUCT(TextFader, (), (fadeDuration))
