#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "presentation/camera/CameraController.h"
#include "world/nav/NavService.h"

namespace bench {

using namespace engine;

// A generated level: platforms of flat faces at random heights, stairs down their fronts, ladders up their
// left sides, and twins pushed along the view so they meet the platform only on screen. Without relink its
// links are left unmade, as a level just loaded has them.
struct NavLevel {
  std::vector<std::unique_ptr<NavFace>> faces;
  NavService* nav = nullptr;
  Scene* scene = nullptr;
  int flat = 0, stairs = 0, ladders = 0, twins = 0;
};

template <class Level = NavLevel>
std::unique_ptr<Level> BuildNavLevel(int targetFaces, bool continuousConfiguration, bool relink = true) {
  Runtime::Reset();
  Scene* scene = Runtime::Current().CreateScene("Bench");
  auto* rig = GameObject::Create("CameraRig", scene)->AddComponent<CameraController>();
  GameObject* target = GameObject::Create("MovementTarget", scene);
  target->transform()->SetParent(rig->transform(), false);
  target->transform()->SetRotation(Quaternion::Euler(35.26439f, 45.0f, 0.0f));
  rig->cameraMovementTarget = target->transform();
  GameObject* cameraObject = GameObject::Create("Camera", scene);
  cameraObject->transform()->SetParent(target->transform(), false);
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<Camera>();

  auto level = std::make_unique<Level>();
  level->scene = scene;
  level->nav = GameObject::Create("Nav", scene)->AddComponent<NavService>();
  level->nav->continuousConfiguration = continuousConfiguration;
  level->nav->navEdgeLinkPoolSize = 20000;
  level->nav->navConnectionResultsPoolSize = 20000;
  NavService::Instance();

  Random::InitState(1234);
  auto add = [&](const Vector3& at, const Quaternion& rotation, int kind) {
    auto face = std::make_unique<NavFace>();
    face->UpdatePositionAndRotation(at, rotation);
    if (kind == 0) face->SetupAsFlat(), ++level->flat;
    if (kind == 1) face->SetupAsStairs(), ++level->stairs;
    if (kind == 2) face->SetupAsLadder(), ++level->ladders;
    level->nav->RegisterNavFace(face.get());
    level->faces.push_back(std::move(face));
  };
  const Vector3 along(1, -1, 1);  // the view direction on the lattice
  // The ground grows with the face count, so the crowding on screen stays alike across sizes.
  const int reach = static_cast<int>(std::lround(5.0 * std::sqrt(targetFaces / 250.0)));
  while (static_cast<int>(level->faces.size()) < targetFaces) {
    const int ox = Random::Range(-reach, reach), oy = Random::Range(-8, 8), oz = Random::Range(-reach, reach);
    const int w = Random::Range(2, 6), d = Random::Range(2, 6);
    const bool twin = Random::Range(0, 10) < 3;
    const int shift = Random::Range(1, 4) * (Random::Range(0, 2) == 0 ? -1 : 1);
    for (int copy = 0; copy < (twin ? 2 : 1); ++copy) {
      const Vector3 origin =
          copy == 0 ? Vector3(ox, oy, oz) : Vector3(ox + w, oy, oz) + along * static_cast<float>(shift);
      if (copy == 1) ++level->twins;
      for (int i = 0; i < w; ++i)
        for (int j = 0; j < d; ++j) add(origin + Vector3(i, 0, j), Quaternion::identity, 0);
      if (copy == 0 && Random::Range(0, 2) == 0) {
        // Stairs down the front, with a landing.
        add(origin + Vector3(0, -0.5f, static_cast<float>(d)), Quaternion::identity, 1);
        add(origin + Vector3(0, -1, static_cast<float>(d + 1)), Quaternion::identity, 0);
      }
      if (copy == 0 && Random::Range(0, 3) == 0) {
        // A ladder up the left side, with a landing.
        add(origin + Vector3(-0.5f, -0.5f, 0), Quaternion::LookRotation(Vector3::left), 2);
        add(origin + Vector3(-1, -1, 0), Quaternion::identity, 0);
      }
    }
  }
  level->nav->DirtyAllNavFaces();
  level->nav->UpdateFaceCameraPositionAndEdgeVectors();
  if (relink) level->nav->Reconfigure();
  return level;
}

}  // namespace bench
