#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"

// Keeps its object across scene loads.
class DoNotDestroy : public Component {
 public:
  void Awake() override { DontDestroyOnLoad(gameObject()); }
};

// Operations for interface events and stored calls.
class SetFps : public Component {
 public:
  void SetFpsTo(int framesPerSecond);
};

class SetActive : public Component {
 public:
  Ref<GameObject> target;
  void Set(bool active) {
    if (GameObject* object = target.get()) object->SetActive(active);
  }
};
BOOST_DESCRIBE_STRUCT(SetActive, (), (target))

// Copies chosen position axes and, optionally, the rotation of `source` onto `target` every frame.
class CopyTransform : public Component {
 public:
  Ref<Transform> target;  // its own transform when unset
  Ref<Transform> source;
  bool positionX = false;
  bool positionY = false;
  bool positionZ = false;
  bool rotation = false;
  bool localSpace = false;

  void Awake() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(CopyTransform, (), (target, source, positionX, positionY, positionZ, rotation, localSpace))
