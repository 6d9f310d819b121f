#pragma once

#include <string>

#include "core/services/ComponentRegisterService.h"
#include "movers/magnets/Magnet.h"
#include "movers/magnets/MagnetAttachPoint.h"
#include "support/Near.h"
#include "support/WorldTest.h"

// A scene with the component register, and helpers for pieces carried by magnets and the points they hold.
// A part the magnet and swapper fixtures own, so none of them derives another.
struct MagnetKit {
  void Build(TestWorld& on) {
    world = &on;
    AddServices();
  }
  // A fresh runtime and scene, for each row of a table.
  void Fresh() {
    world->Renew();
    AddServices();
  }
  void AddServices() { world->Make("Services")->AddComponent<ComponentRegisterService>(); }

  // A piece at a position with a magnet on a child at a local offset, facing along the child's forward.
  template <class M = Magnet>
  M* MagnetOn(const std::string& name, const Vector3& pieceAt, const Vector3& magnetOffset = Vector3::zero,
              const Quaternion& magnetRotation = Quaternion::identity, GameObject* piece = nullptr) {
    if (piece == nullptr) {
      piece = world->Make(name);
      piece->transform()->SetPosition(pieceAt);
    }
    GameObject* holder = world->Make(name + "Magnet", piece);
    holder->transform()->SetLocalPositionAndRotation(magnetOffset, magnetRotation);
    return holder->AddComponent<M>();
  }
  template <class P = MagnetAttachPoint>
  P* Point(const std::string& name, const Vector3& at, const Quaternion& rotation = Quaternion::identity,
           GameObject* parent = nullptr) {
    GameObject* object = world->Make(name, parent);
    object->transform()->SetPositionAndRotation(at, rotation);
    return object->AddComponent<P>();
  }

  TestWorld* world = nullptr;
};

// The one plain magnet fixture; MagnetTest aliases it.
class MagnetFixture : public WorldTest {
 protected:
  void SetUp() override { kit.Build(world); }
  void Fresh() { kit.Fresh(); }
  template <class M = Magnet>
  M* MagnetOn(const std::string& name, const Vector3& pieceAt, const Vector3& magnetOffset = Vector3::zero,
              const Quaternion& magnetRotation = Quaternion::identity, GameObject* piece = nullptr) {
    return kit.MagnetOn<M>(name, pieceAt, magnetOffset, magnetRotation, piece);
  }
  template <class P = MagnetAttachPoint>
  P* Point(const std::string& name, const Vector3& at, const Quaternion& rotation = Quaternion::identity,
           GameObject* parent = nullptr) {
    return kit.Point<P>(name, at, rotation, parent);
  }

  MagnetKit kit;
};
