#pragma once

#include <boost/describe.hpp>

#include "core/Prelude.h"
#include "movers/mover/Mover.h"
#include "movers/props/PropInputs.h"

// Fades in the line on its object while a turning mover stands within 5 degrees of a multiple of `angle`,
// and out four times faster once it leaves.
class FadeLineRenderer : public Component {
 public:
  static constexpr int NEAR_DEGREES = 5;

  Ref<Mover> mover;
  int angle = 0;  // degrees; 0 has no multiples to be near
  float fadeTime = 0.5f;
  float _timeIntoFade = 0.0f;
  bool _isFading = false;

  void Update() override;
  // Whether the angle stands within 5 degrees of a multiple of `angle`.
  bool IsNear(float moverAngle) const;
  float alpha() const { return _alpha; }

 private:
  MissingInput _missing;
  float _alpha = 0.0f;
};

BOOST_DESCRIBE_STRUCT(FadeLineRenderer, (), (mover, angle, fadeTime))
