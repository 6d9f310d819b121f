/*
 * Small components that scenes use to set the frame rate or to make one transform follow another.
 * CopyTransform settles its target in Awake and copies from the source in each Update.
 */
#include "core/startup/SceneObjectHelpers.h"

#include "core/startup/DisplaySettings.h"

void SetFps::SetFpsTo(int framesPerSecond) { DisplaySettings::targetFrameRate = framesPerSecond; }

void CopyTransform::Awake() {
  if (target == nullptr) target = transform();
}

void CopyTransform::Update() {
  Transform* from = source.get();
  Transform* to = target.get();
  // An unset source is not replaced by a default, so the component then does nothing.
  if (from == nullptr || to == nullptr) return;
  const Vector3 sourcePosition = localSpace ? from->localPosition() : from->position();
  // Starts from the target's own position so that axes not chosen keep their value: with only
  // positionY set, source (1, 2, 3) and target (7, 8, 9) give (7, 2, 9).
  Vector3 position = localSpace ? to->localPosition() : to->position();
  if (positionX) position.x = sourcePosition.x;
  if (positionY) position.y = sourcePosition.y;
  if (positionZ) position.z = sourcePosition.z;
  if (localSpace)
    to->SetLocalPosition(position);
  else
    to->SetPosition(position);
  if (!rotation) return;
  if (localSpace)
    to->SetLocalRotation(from->localRotation());
  else
    to->SetRotation(from->rotation());
}
