#pragma once

#include <boost/describe/class.hpp>

#include "core/services/Service.h"

// The level's camera rig. Its movement target carries the camera; navigation's camera space is that target's
// local frame.
class CameraController : public Service<CameraController> {
 public:
  Ref<Transform> cameraMovementTarget;

  // The registered rig; when none is registered, the first one in the scene, registered and kept. No log.
  static CameraController* Instance();
};

BOOST_DESCRIBE_STRUCT(CameraController, (), (cameraMovementTarget))
