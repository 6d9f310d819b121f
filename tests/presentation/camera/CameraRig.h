#pragma once

#include "engine/render/CameraRenderSettings.h"
#include "presentation/camera/CameraController.h"
#include "presentation/camera/CameraService.h"
#include "presentation/camera/CameraTarget.h"
#include <string>
#include <utility>
#include <vector>

#include "support/WorldTest.h"

// The world's camera rig with an orientation space between the root and the movement target, the camera 40
// units back along the view, and a camera service (added by the test) that sizes it from a table. A part the
// camera fixtures own, so none of them derives another.
struct CameraRigKit {
  void Build(TestWorld& on) {
    world = &on;
    on.AddCameraRig();
    rigObject = on.rig->gameObject();
    space = on.Make("Space", rigObject);
    movement = on.target->gameObject();
    on.target->SetParent(space->transform(), false);
    on.rig->cameraOrientationSpace = space->transform();
    on.camera->transform()->SetLocalPosition(Vector3(0, 0, -40));
    on.camera->SetPixelSize(1080, 1920);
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
    GameObject* object = GameObject::Create("CameraService", world->scene);
    object->SetActive(false);
    auto* service = object->AddComponent<CameraService>();
    service->supportedAspectRatios = std::move(table);
    object->SetActive(true);
    return service;
  }

  CameraTarget* AddTarget(const std::string& name, const Vector3& position,
                          const Quaternion& rotation = Quaternion::identity) {
    GameObject* object = world->Make(name);
    object->transform()->SetPositionAndRotation(position, rotation);
    return object->AddComponent<CameraTarget>();
  }

  TestWorld* world = nullptr;
  GameObject* rigObject = nullptr;
  GameObject* space = nullptr;
  GameObject* movement = nullptr;
};

// The one plain camera fixture; CameraServiceTest and CameraEffectsTest alias it.
class CameraRigTest : public WorldTest {
 protected:
  void SetUp() override { kit.Build(world); }

  static CameraService::AspectRatioInfo Entry(float aspect, float blocks, float closeZoom = 0.5f) {
    return CameraRigKit::Entry(aspect, blocks, closeZoom);
  }
  CameraService* AddService(std::vector<CameraService::AspectRatioInfo> table) {
    return kit.AddService(std::move(table));
  }
  CameraTarget* AddTarget(const std::string& name, const Vector3& position,
                          const Quaternion& rotation = Quaternion::identity) {
    return kit.AddTarget(name, position, rotation);
  }

  CameraRigKit kit;
  GameObject*& rigObject = kit.rigObject;
  GameObject*& space = kit.space;
  GameObject*& movement = kit.movement;
};
