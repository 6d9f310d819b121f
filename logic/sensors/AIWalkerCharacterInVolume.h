#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "characters/ai/AIWalkerCharacter.h"
#include "logic/sensors/Sensor.h"

class NavFace;

namespace GameLogic {

// Met when a walker character's current face lies inside the box around the sensor. The walkers are the
// ones in the scene when it starts; the faces are collected anew each time it is asked, so moved faces
// count where they are now.
class AIWalkerCharacterInVolume : public Sensor {
 public:
  // Off: any walker of the scene counts.
  bool useSpecificCharacter = false;
  Ref<AIWalkerCharacter> walkerCharacter;
  Vector3 size{2.0f, 2.0f, 2.0f};

  void Start() override;
  bool AreConditionsMet() override;

  const std::vector<Ref<AIWalkerCharacter>>& walkerCharacters() const { return _walkerCharacters; }

 private:
  void CollectFacesInBox();
  bool StandsInBox(const AIWalkerCharacter* character) const;

  std::vector<Ref<AIWalkerCharacter>> _walkerCharacters;
  std::vector<NavFace*> _facesInBox;  // refilled on every ask; never read between asks
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(AIWalkerCharacterInVolume, (), (useSpecificCharacter, walkerCharacter, size))
}  // namespace GameLogic
