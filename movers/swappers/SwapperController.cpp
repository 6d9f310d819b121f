/*
 * Runs a block's magnets each frame and merges blocks. Update lets the first holding magnet act
 * alone, or all of them if none holds, then has each record its attach point positions for the
 * next frame. Fuse moves another controller's magnets into this list.
 */
#include "movers/swappers/SwapperController.h"

#include "movers/magnets/Magnet.h"

void SwapperController::Start() {
  // A list that is already filled in is kept as it is, order included.
  if (!magnets.empty()) return;
  for (Magnet* magnet : gameObject()->GetComponentsInChildren<Magnet>()) magnets.emplace_back(magnet);
}

void SwapperController::Update() {
  // A copy: a fuse met while magnetising hands this block's magnets to another controller.
  const std::vector<Ref<Magnet>> current = magnets;
  Magnet* holding = nullptr;
  for (const Ref<Magnet>& magnet : current)
    if (magnet.get() != nullptr && magnet->HasActiveAttachPoint()) {
      holding = magnet.get();
      // List order decides when several magnets hold.
      break;
    }
  if (holding != nullptr) {
    holding->Magnetise();
  } else {
    for (const Ref<Magnet>& magnet : current)
      if (Magnet* m = magnet.get()) m->Magnetise();
  }
  for (const Ref<Magnet>& magnet : current)
    if (Magnet* m = magnet.get()) m->UpdatePreviousFrameAttachPointPositions();
}

void SwapperController::Fuse(SwapperController* otherController) {
  // Fusing with itself would append to the list being walked and end by destroying this
  // controller.
  if (otherController == nullptr || otherController == this) return;
  for (const Ref<Magnet>& entry : otherController->magnets) {
    Magnet* magnet = entry.get();
    if (magnet == nullptr) continue;
    if (dynamic_cast<FuseMagnet*>(magnet) != nullptr) {
      Destroy(magnet);
      continue;
    }
    magnet->transform()->SetParent(transform(), true);
    magnets.emplace_back(magnet);
    magnet->Reset();
  }
  // Keeps the world pose, and only the controller is destroyed, so the other object lives on as a
  // child.
  otherController->transform()->SetParent(transform(), true);
  Destroy(otherController);
}
