#pragma once

#include <memory>
#include <vector>

#include "core/services/FinalUpdateService.h"
#include "presentation/camera/CameraController.h"
#include "support/EngineTest.h"
#include "world/nav/NavService.h"

// A scene with a camera rig (movement target and a main camera under it), the final-update pass, and
// navigation. The rig's pose decides camera space; by default it looks along world +z.
class NavFixture : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rig = Make("CameraRig")->AddComponent<CameraController>();
    target = Make("MovementTarget", rig->gameObject())->transform();
    rig->cameraMovementTarget = target;
    GameObject* cameraObject = Make("Camera", target->gameObject());
    cameraObject->tag = "MainCamera";
    camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 10.0f;
    Make("Final")->AddComponent<FinalUpdateService>();
  }
  void TearDown() override {
    faces.clear();
    EngineTest::TearDown();
  }

  // Looking down along (1, -1, 1): world points that differ by that vector meet on screen.
  void UseIsometricCamera() { target->SetRotation(Quaternion::Euler(35.26439f, 45.0f, 0.0f)); }

  NavService* AddNav(bool continuous = false) {
    nav = Make("Nav")->AddComponent<NavService>();
    nav->continuousConfiguration = continuous;
    return nav;
  }

  // A flat face owned by the test, registered with the service.
  NavFace* Flat(const Vector3& position, const Quaternion& rotation = Quaternion::identity) {
    faces.push_back(std::make_unique<NavFace>(position, rotation, true, false));
    if (NavService* service = NavService::Instance()) service->RegisterNavFace(faces.back().get());
    return faces.back().get();
  }

  NavEdgeLink* LinkOf(const NavEdge* a, const NavEdge* b) const { return nav->GetLink(a, b); }

  CameraController* rig = nullptr;
  Transform* target = nullptr;
  Camera* camera = nullptr;
  NavService* nav = nullptr;
  std::vector<std::unique_ptr<NavFace>> faces;
};

// Edge indices of a flat face.
enum FlatEdge { kLeft = 0, kRight = 1, kFront = 2, kBack = 3 };
