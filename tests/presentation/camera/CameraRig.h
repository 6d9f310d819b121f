#pragma once

#include "engine/render/CameraRenderSettings.h"
#include "presentation/camera/CameraController.h"
#include "presentation/camera/CameraService.h"
#include "presentation/camera/CameraTarget.h"
#include "support/WorldTest.h"

// The world's camera rig with an orientation space between the root and the movement target, the camera 40
// units back along the view, and a camera service (added by the test) that sizes it from a table.
class CameraRigTest : public WorldTest {
 protected:
  void SetUp() override {
    world.AddCameraRig();
    rigObject = rig->gameObject();
    space = Make("Space", rigObject);
    movement = target->gameObject();
    target->SetParent(space->transform(), false);
    rig->cameraOrientationSpace = space->transform();
    camera->transform()->SetLocalPosition(Vector3(0, 0, -40));
    camera->SetPixelSize(1080, 1920);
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

  CameraTarget* AddTarget(const std::string& name, const Vector3& position,
                          const Quaternion& rotation = Quaternion::identity) {
    GameObject* object = Make(name);
    object->transform()->SetPositionAndRotation(position, rotation);
    return object->AddComponent<CameraTarget>();
  }

  GameObject* rigObject = nullptr;
  GameObject* space = nullptr;
  GameObject* movement = nullptr;
};
