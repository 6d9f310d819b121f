#pragma once

#include <string>

#include "core/services/ComponentRegisterService.h"
#include "movers/magnets/Magnet.h"
#include "movers/magnets/MagnetAttachPoint.h"
#include "support/Near.h"
#include "support/WorldTest.h"

// A scene with the component register, and helpers for pieces carried by magnets and the points they hold.
class MagnetFixture : public WorldTest {
 protected:
  void SetUp() override { AddServices(); }
  // A fresh runtime and scene, for each row of a table.
  void Fresh() {
    world.Renew();
    AddServices();
  }
  void AddServices() { Make("Services")->AddComponent<ComponentRegisterService>(); }

  // A piece at a position with a magnet on a child at a local offset, facing along the child's forward.
  template <class M = Magnet>
  M* MagnetOn(const std::string& name, const Vector3& pieceAt, const Vector3& magnetOffset = Vector3::zero,
              const Quaternion& magnetRotation = Quaternion::identity, GameObject* piece = nullptr) {
    if (piece == nullptr) {
      piece = Make(name);
      piece->transform()->SetPosition(pieceAt);
    }
    GameObject* holder = Make(name + "Magnet", piece);
    holder->transform()->SetLocalPositionAndRotation(magnetOffset, magnetRotation);
    return holder->AddComponent<M>();
  }
  template <class P = MagnetAttachPoint>
  P* Point(const std::string& name, const Vector3& at, const Quaternion& rotation = Quaternion::identity,
           GameObject* parent = nullptr) {
    GameObject* object = Make(name, parent);
    object->transform()->SetPositionAndRotation(at, rotation);
    return object->AddComponent<P>();
  }
};
