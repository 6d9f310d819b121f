/*
 * Retraces a beam each frame: CastRay calls itself at every hit, collecting points in
 * ReflectionPositions, which UpdateLine passes to the line renderer.
 */
#include "logic/sensors/Lightbeam.h"

#include "core/logging/D.h"

namespace GameLogic {

void Lightbeam::Start() {
  _line = GetComponent<LineRenderer>();
  if (_line == nullptr) D::Error("Sensor", "Lightbeam has no LineRenderer; the beam is not drawn", gameObject());
}

void Lightbeam::Update() {
  ReflectionPositions.clear();
  _casts = 0;
  CastRay(transform()->position(), transform()->forward(), true);
}

void Lightbeam::CastRay(const Vector3& start, const Vector3& direction, bool reflective) {
  // _casts runs across the whole recursion of one frame, so the 65th call returns before adding a
  // point.
  if (++_casts > MAX_CASTS) return;
  ReflectionPositions.push_back(start);
  UpdateLine();
  RaycastHit hit;
  if (!Physics::Raycast(Ray(start, direction), hit, reflective ? Physics::Infinity : SCATTERED_LENGTH, mask)) {
    // A scattered ray is tested over 0.5 units but drawn 1.5 long when it hits nothing.
    ReflectionPositions.push_back(start + direction * (reflective ? REFLECTIVE_MISS_LENGTH : SCATTERED_MISS_LENGTH));
    UpdateLine();
    return;
  }
  const int layer = hit.collider->gameObject()->layer;
  const Vector3 reflected = Vector3::Reflect(direction, hit.normal);
  if (layer == LayerMask::NameToLayer("Mirror")) {
    CastRay(hit.point, reflected, true);
    return;
  }
  CastRay(hit.point, reflected, false);
  // Scattered rays can set this too, and no code here clears it.
  if (layer == LayerMask::NameToLayer("LightTrigger")) TriggerHit = true;
}

void Lightbeam::UpdateLine() {
  if (LineRenderer* line = _line.get()) line->positions = ReflectionPositions;
}

}  // namespace GameLogic
