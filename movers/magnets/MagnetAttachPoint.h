#pragma once

#include <boost/describe.hpp>

#include "core/services/DynamicRegister.h"

class Mover;

// A place on a piece where a magnet may hold. Only a powered point is caught and keeps its magnet.
class MagnetAttachPoint : public DynamicRegister {
 public:
  bool powered = true;

  // Script actions.
  void Power() { powered = true; }
  void TurnOff() { powered = false; }

  void OnEnable() override;
  void OnDisable() override;
};

// An attach point on a mover: powered while the mover moves and through its first frame at rest, so a
// piece rides the mover and is let go soon after it stops.
class MoverMagnetAttachPoint : public MagnetAttachPoint {
 public:
  Ref<Mover> mover;  // else the mover of the parent object

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  bool powerOffNextFrame() const { return _powerOffNextFrame; }

 private:
  bool _powerOffNextFrame = false;
};

BOOST_DESCRIBE_STRUCT(MagnetAttachPoint, (), (powered))
BOOST_DESCRIBE_STRUCT(MoverMagnetAttachPoint, (MagnetAttachPoint), (mover))
