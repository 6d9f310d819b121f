#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/render/ParticleSystem.h"
#include "movers/mover/Mover.h"

// The two dripping streams of one set piece: with the water door open, the source turner's angle picks the
// stream that runs, its sections stretching as it runs and the troughs shifting towards it.
class DripWaterController : public Component {
 public:
  Ref<Transform> stream1;
  Ref<Transform> stream2;
  Ref<Transform> stream1Trough;
  Ref<Transform> stream2Trough;
  Ref<Mover> waterSourceRotator;
  Ref<Mover> waterDoor;
  std::vector<Ref<ParticleSystem>> waterParticles;

  void EnableWater() {}
  void DisableWater() {}
  bool waterEnabled() const { return _waterEnabled; }
  float progress(int stream) const { return stream == 1 ? _progress1 : _progress2; }

  void Start() override;
  void Update() override;

 private:
  static constexpr float ANIMATION_SPEED = 1.0f;  // per second
  static constexpr float TROUGH_OFFSET = 1.5f;

  std::vector<Ref<Transform>> _sections1;
  std::vector<Ref<Transform>> _sections2;
  float _progress1 = 0.0f, _progress2 = 0.0f;
  float _destination1 = 0.0f, _destination2 = 0.0f;
  Vector3 _trough1Start, _trough2Start, _trough1Destination, _trough2Destination;
  bool _waterEnabled = false;
};

BOOST_DESCRIBE_STRUCT(DripWaterController, (),
                      (stream1, stream2, stream1Trough, stream2Trough, waterSourceRotator, waterDoor, waterParticles))
