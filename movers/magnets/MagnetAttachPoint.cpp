/*
 * Registers attach points while they are enabled and powers a mover's point from that mover's
 * motion. The mover subclass registers under both types, its own on top of the base's.
 */
#include "movers/magnets/MagnetAttachPoint.h"

#include "core/logging/D.h"
#include "movers/mover/Mover.h"

void MagnetAttachPoint::OnEnable() {
  DynamicRegister::OnEnable();
  RegisterAs<MagnetAttachPoint>(this);
}

void MagnetAttachPoint::OnDisable() {
  DynamicRegister::OnDisable();
  UnregisterAs<MagnetAttachPoint>(this);
}

void MoverMagnetAttachPoint::OnEnable() {
  MagnetAttachPoint::OnEnable();
  RegisterAs<MoverMagnetAttachPoint>(this);
}

void MoverMagnetAttachPoint::OnDisable() {
  MagnetAttachPoint::OnDisable();
  UnregisterAs<MoverMagnetAttachPoint>(this);
}

void MoverMagnetAttachPoint::Start() {
  if (mover.get() != nullptr) return;
  if (Transform* parent = transform()->parent()) mover = parent->gameObject()->GetComponent<Mover>();
  if (mover.get() == nullptr) D::Error("Movers", "MoverMagnetAttachPoint has no mover; it is never powered", this);
}

void MoverMagnetAttachPoint::Update() {
  // A point without a mover counts as one whose mover rests.
  const Mover* source = mover.get();
  const bool moving = source != nullptr && source->IsMoving();
  if (moving) {
    powered = true;
    _powerOffNextFrame = false;
  } else if (powered && _powerOffNextFrame) {
    powered = false;
  }
  // Set after the test above, so the first frame at rest only arms the flag and the second cuts
  // the power. While the mover rests the flag stays set, so Power() called then lasts until the
  // next Update.
  if (!moving) _powerOffNextFrame = true;
}
