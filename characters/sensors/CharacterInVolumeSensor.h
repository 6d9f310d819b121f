#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "characters/ai/AICharacter.h"
#include "logic/sensors/Sensor.h"

// Met when the character's current face lies inside the box around the sensor. The box and its faces are
// taken anew on every ask, so a moved sensor or moved faces count where they are now.
class CharacterInVolumeSensor : public GameLogic::Sensor {
 public:
  Ref<AICharacter> character;
  Vector3 size{2.0f, 2.0f, 2.0f};

  bool AreConditionsMet() override;

 private:
  Bounds _bounds;
  std::vector<NavFace*> _navFacesInsideBox;  // refilled on every ask
};

BOOST_DESCRIBE_STRUCT(CharacterInVolumeSensor, (), (character, size))
