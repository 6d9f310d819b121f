#pragma once

#include <string>

#include "engine/render/Material.h"
#include "movers/legacy/DraggerDriver.h"
#include "movers/legacy/HandleController.h"
#include "movers/legacy/InteractableUtil.h"
#include "movers/legacy/LegacyTouchDrivers.h"
#include "movers/legacy/RotatorDriver.h"
#include "movers/support/HandleFixture.h"

// Legacy pieces (a driver and its actuator on one object) for fixtures on the handle fixture's camera, touched
// through the real input service. A part those fixtures own, so none of them derives another.
struct LegacyPieces {
  explicit LegacyPieces(TestWorld& on) : world(on) {}

  template <class Actuator = DEPRECATED_DraggerLinearActuator, class Driver = DEPRECATED_DraggerDriver>
  Driver* Dragger(const std::string& name, const Vector3& at = Vector3::zero, float min = 0.0f, float max = 5.0f,
                  GameObject* parent = nullptr) {
    engine::Runtime::Current().BeginWakeBatch();
    GameObject* object = world.Make(name, parent);
    object->transform()->SetLocalPosition(at);
    auto* actuator = object->AddComponent<Actuator>();
    auto* driver = object->AddComponent<Driver>();
    driver->actuator = actuator;
    driver->minDisplacement = min;
    driver->maxDisplacement = max;
    engine::Runtime::Current().EndWakeBatch();
    return driver;
  }

  template <class Actuator = DEPRECATED_RotatorLinearActuator, class Driver = DEPRECATED_RotatorDriver>
  Driver* Rotator(const std::string& name, const Vector3& at = Vector3::zero, const Vector3& axis = Vector3::forward,
                  GameObject* parent = nullptr) {
    engine::Runtime::Current().BeginWakeBatch();
    GameObject* object = world.Make(name, parent);
    object->transform()->SetLocalPosition(at);
    auto* actuator = object->AddComponent<Actuator>();
    auto* driver = object->AddComponent<Driver>();
    driver->actuator = actuator;
    driver->axis = axis;
    engine::Runtime::Current().EndWakeBatch();
    return driver;
  }

  // A touch driver with a unit box on the piece's object, and a handle controller on a child.
  template <class Touch, class Driver>
  Touch* TouchOn(Driver* driver) {
    GameObject* object = driver->gameObject();
    object->AddComponent<BoxCollider>();
    world.Make(object->name + "Handle", object)->AddComponent<HandleController>();
    return object->AddComponent<Touch>();
  }

  // The angle a piece shows about an axis, in degrees.
  static float ShownAngle(const Transform* t, const Vector3& axis) {
    return DEPRECATED_RotatorDriver::SignedAngleAbout(t->localRotation(), axis);
  }

  TestWorld& world;
};
