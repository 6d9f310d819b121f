#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"

// Fits its interface rectangle's anchors to the screen's safe area (once it starts; again on request).
class SetCanvasBounds : public Component {
 public:
  Rect lastSafeArea{0.0f, 0.0f, 0.0f, 0.0f};

  void Start() override { UpdateSafeArea(); }
  void UpdateSafeArea();
};

// Lowers its interface rectangle below the safe area's bottom inset where the inset reaches past the
// rectangle's own margin, in the units of the nearest canvas scaler above.
class SetYOffsetFromSafeArea : public Component {
 public:
  void Start() override { UpdateSafeArea(); }
  void UpdateSafeArea();
};

BOOST_DESCRIBE_STRUCT(SetCanvasBounds, (), (lastSafeArea))
BOOST_DESCRIBE_STRUCT(SetYOffsetFromSafeArea, (), ())
