/*
 * Clamps positions to a rectangle and measures the area visible from within it, both read from
 * this object's local scale.
 */
#include "presentation/camera/CameraRegion.h"

#include "presentation/camera/CameraUtil.h"

float CameraRegion::GetReducedWidth() const { return transform()->localScale().x; }

float CameraRegion::GetReducedHeight() const { return transform()->localScale().y; }

float CameraRegion::GetWidth() const {
  const Camera* camera = CameraUtil::GetCamera();
  const float view = camera != nullptr ? 2.0f * camera->orthographicSize * camera->aspect() : 0.0f;
  // The view reaches half its width past the region on each side: scale 10, size 5 and aspect 1.6
  // give 10 + 16 = 26.
  return GetReducedWidth() + view;
}

float CameraRegion::GetHeight() const {
  const Camera* camera = CameraUtil::GetCamera();
  const float view = camera != nullptr ? 2.0f * camera->orthographicSize : 0.0f;
  return GetReducedHeight() + view;
}

Vector3 CameraRegion::CalculateClosestPointInsideRegion(const Vector3& position) const {
  const Transform* frame = CameraUtil::GetCameraTransform();
  const Vector3 scale = transform()->localScale();
  const Vector3 centre = frame != nullptr ? frame->InverseTransformPoint(transform()->position()) : transform()->position();
  Vector3 q = frame != nullptr ? frame->InverseTransformPoint(position) : position;
  // With the centre at 2 and scale 6, x is kept within -1 to 5, so 7 becomes 5. A zero scale pins
  // x to the centre.
  q.x = Mathf::Clamp(q.x, centre.x - scale.x * 0.5f, centre.x + scale.x * 0.5f);
  q.y = Mathf::Clamp(q.y, centre.y - scale.y * 0.5f, centre.y + scale.y * 0.5f);
  return frame != nullptr ? frame->TransformPoint(q) : q;
}
