#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/ui/Selectable.h"

// A button that clicks only on a second tap within RESET_TIME of unscaled time; a later tap starts the count
// again, and so does the click.
class DoubleTapButton : public UIButton {
 public:
  static constexpr float RESET_TIME = 0.5f;

  void OnPointerClick(const PointerEventData& data) override;

 private:
  int _tapCount = 0;
  float _lastTapTime = 0.0f;
};

BOOST_DESCRIBE_STRUCT(DoubleTapButton, (UIButton), ())
