/*
 * Registers one flat navigation face at the object's transform, then re-poses it and marks it
 * dirty on frames in which the transform has changed.
 */
#include "world/cubes/WorldFace.h"

#include "core/logging/D.h"
#include "world/nav/NavService.h"

void WorldFace::Start() { Init(); }

void WorldFace::Init() {
  if (_navFace != nullptr) return;
  _navFace = std::make_unique<NavFace>(transform()->position(), transform()->rotation(), true, false);
  _navFace->name = gameObject()->name;
  if (NavService* service = NavService::Instance())
    service->RegisterNavFace(_navFace.get());
  else
    D::Error("Nav", "WorldFace without a navigation service: its face is not registered", this);
  // The face was just built from this pose, so the first Update has nothing to redo.
  transform()->hasChanged = false;
}

void WorldFace::Update() {
  if (_navFace == nullptr || !transform()->hasChanged) return;
  _navFace->dirty = true;
  _navFace->UpdatePositionAndRotation(transform()->position(), transform()->rotation());
  transform()->hasChanged = false;
}
