#include "presentation/camera/CameraController.h"

CameraController* CameraController::Instance() {
  if (CameraController* controller = Slot()) return controller;
  CameraController* found = FindObjectOfType<CameraController>();
  if (found != nullptr) SetSlot(found);
  return found;
}
