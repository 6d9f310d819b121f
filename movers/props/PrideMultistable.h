#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "characters/sensors/CharacterNavDetector.h"
#include "core/Prelude.h"
#include "movers/legacy/RotatorDriver.h"
#include "movers/props/PropInputs.h"

// A legacy rotator with two sets of walkable faces, one for each family of sixths of a turn; the set that
// does not apply is moved far out of play.
class PrideMultistableRotator : public Component {
 public:
  static constexpr float OUT_OF_PLAY = 1000.0f;

  Ref<DEPRECATED_RotatorDriver> rotator;
  Ref<CharacterNavDetector> regularNavDetector;
  Ref<CharacterNavDetector> invertedNavDetector;

  // At the nearest even sixth of a turn (0, ±120, ±240 degrees) the piece shows its inverted faces.
  bool IsInverted() const;
  void SetRegularNav();

 private:
  MissingInput _missing;
};

// While anyone stands on the static chunk, each rotator puts the faces for its angle in play.
class PrideMultistableController : public Component {
 public:
  Ref<CharacterNavDetector> staticChunkNavDetector;
  std::vector<Ref<PrideMultistableRotator>> prideMultistableRotators;

  void Update() override;

 private:
  MissingInput _missing;
};

// Kept for stored scenes: it does nothing.
class PrideMultistableSensor : public Component {};

BOOST_DESCRIBE_STRUCT(PrideMultistableRotator, (), (rotator, regularNavDetector, invertedNavDetector))
BOOST_DESCRIBE_STRUCT(PrideMultistableController, (), (staticChunkNavDetector, prideMultistableRotators))
BOOST_DESCRIBE_STRUCT(PrideMultistableSensor, (), ())
