/*
 * Multiplies one circle into rotated and mirrored copies and keeps its outline up to date.
 * SpawnSymmetries clones the whole object and changes only the layout of each copy's centre
 * follower. LateUpdate then reads both followers and lets CirclePositions work out the line's
 * points.
 */
#include "frontend/mandala/MandalaSymbol.h"

#include "frontend/mandala/MandalaClone.h"

void MandalaSymbol::SpawnSymmetries() {
  if (!spawnSymmetries) return;
  spawnSymmetries = false;  // so the copies do not copy again
  Transform* parent = transform()->parent();
  // With angularSymmetry 6 and mirror on there are 12 circles in the end: step 0 keeps the
  // original and adds its mirror image, steps 1 to 5 each add a copy turned by 60 to 300 degrees
  // and a mirrored one.
  for (int i = 0; i < angularSymmetry; ++i) {
    const float offset = static_cast<float>(i) * 360.0f / static_cast<float>(angularSymmetry);
    if (i > 0) {
      GameObject* copy = CloneFigureObject(gameObject(), parent, gameObject()->name);
      if (MandalaFollower* centre = copy->GetComponent<MandalaSymbol>()->centreLocator.get())
        centre->layout.angleOffset += offset;
    }
    if (mirror) {
      GameObject* copy = CloneFigureObject(gameObject(), parent, gameObject()->name);
      if (MandalaFollower* centre = copy->GetComponent<MandalaSymbol>()->centreLocator.get()) {
        centre->layout.angleRatio = -centre->layout.angleRatio;
        centre->layout.angleOffset += offset;
      }
    }
  }
}

std::vector<Vector3> MandalaSymbol::CirclePositions(const Vector3& c0, const Vector3& r0, float ratio,
                                                    float segmentRatio) {
  const Vector3 v = c0 - r0;
  const float radius = ratio * v.magnitude();
  // The circle passes through r0 whatever the ratio. With c0 (0,0), r0 (1,0), ratio 1 and
  // segmentRatio 10 the radius is 1 and n is ceil(62.8) = 63.
  const Vector3 m = r0 + ratio * v;
  const int n = Mathf::CeilToInt(segmentRatio * 2.0f * Mathf::PI * radius);
  std::vector<Vector3> positions;
  // Coinciding locators give radius 0 and so no points; this also keeps n out of the division
  // below.
  if (n <= 0) return positions;
  positions.reserve(static_cast<std::size_t>(n) + 1);
  Vector3 w = r0 - m;
  const Quaternion step = Quaternion::AngleAxis(360.0f / static_cast<float>(n), Vector3::forward);
  // Runs to n inclusive, so the last point falls back on the first and closes the circle.
  for (int j = 0; j <= n; ++j) {
    positions.push_back(m + w);
    w = step * w;
  }
  return positions;
}

void MandalaSymbol::LateUpdate() {
  LineRenderer* line = lineRenderer.get();
  const MandalaFollower* centre = centreLocator.get();
  const MandalaFollower* radius = radiusLocator.get();
  if (line == nullptr || centre == nullptr || radius == nullptr) return;
  Transform* parent = transform()->parent();
  const auto inParent = [&](const MandalaFollower* f) {
    const Vector3 world = f->transform()->position();
    return parent != nullptr ? parent->InverseTransformPoint(world) : world;
  };
  line->positions = CirclePositions(inParent(centre), inParent(radius), centreToRadiusRatio, segmentDiameterRatio);
}
