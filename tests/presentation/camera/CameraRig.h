#pragma once

#include "engine/render/CameraRenderSettings.h"
#include "presentation/camera/CameraController.h"
#include "presentation/camera/CameraService.h"
#include "presentation/camera/CameraTarget.h"
#include "support/EngineTest.h"

// A level's camera rig in code: root (the controller) > orientation space > movement target > camera, with a
// camera service sizing that camera from a two-entry table.
class CameraRigTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CameraTarget::ResetProcessState();
    rigObject = Make("Rig");
    space = Make("Space", rigObject);
    movement = Make("MovementTarget", space);
    GameObject* cameraObject = Make("Camera", movement);
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetLocalPosition(Vector3(0, 0, -40));
    camera = cameraObject->AddComponent<Camera>();
    camera->SetPixelSize(1080, 1920);
    rig = rigObject->AddComponent<CameraController>();
    rig->cameraOrientationSpace = space->transform();
    rig->cameraMovementTarget = movement->transform();
  }
  void TearDown() override {
    CameraTarget::ResetProcessState();
    EngineTest::TearDown();
  }

  static CameraService::AspectRatioInfo Entry(float aspect, float blocks, float closeZoom = 0.5f) {
    CameraService::AspectRatioInfo entry;
    entry.aspectRatio = aspect;
    entry.numHorizontalBlocks = blocks;
    entry.closeZoom = closeZoom;
    entry.wideZoom = 2.0f;
    return entry;
  }

  // Added after the camera, as a scene lists it; sizes the camera as it wakes.
  CameraService* AddService(std::vector<CameraService::AspectRatioInfo> table) {
    GameObject* object = GameObject::Create("CameraService", scene);
    object->SetActive(false);
    auto* service = object->AddComponent<CameraService>();
    service->supportedAspectRatios = std::move(table);
    object->SetActive(true);
    return service;
  }

  CameraTarget* AddTarget(const std::string& name, const Vector3& position, const Quaternion& rotation = Quaternion::identity) {
    GameObject* object = Make(name);
    object->transform()->SetPositionAndRotation(position, rotation);
    return object->AddComponent<CameraTarget>();
  }

  GameObject* rigObject = nullptr;
  GameObject* space = nullptr;
  GameObject* movement = nullptr;
  Camera* camera = nullptr;
  CameraController* rig = nullptr;
};
