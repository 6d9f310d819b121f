#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "logic/sensors/Sensor.h"

namespace GameLogic {

// A beam cast every frame from the object along its forward direction, reflected by surfaces of the
// layer "Mirror" and shortly by anything else, drawn through its line renderer. Met for the rest of the
// scene once the beam has reached a surface of the layer "LightTrigger".
class Lightbeam : public Sensor {
 public:
  // Mirrors facing each other would reflect without end; the beam stops after this many casts.
  static constexpr int MAX_CASTS = 64;
  static constexpr float REFLECTIVE_MISS_LENGTH = 20.0f;
  static constexpr float SCATTERED_LENGTH = 0.5f;  // how far a beam goes off a surface that is no mirror
  static constexpr float SCATTERED_MISS_LENGTH = 1.5f;

  int mask = Physics::AllLayers;
  std::vector<Vector3> ReflectionPositions;
  Vector3 LastDirection;  // kept for the scene data; not read
  bool TriggerHit = false;

  void Start() override;
  void Update() override;
  bool AreConditionsMet() override { return TriggerHit; }

 private:
  void CastRay(const Vector3& start, const Vector3& direction, bool reflective);
  void UpdateLine();

  Ref<LineRenderer> _line;
  int _casts = 0;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(Lightbeam, (), (mask, ReflectionPositions, LastDirection, TriggerHit))
}  // namespace GameLogic
