/*
 * Places a figure's point for a given stroke sample and makes the point's rotated and mirrored
 * copies. The static GetPosition does the work: it bends the sample's angle and distance by the
 * follower's layout, then adds depth and animation from the controller's figure. UpdatePosition
 * blends two such results to move the object, and a pen asks for one per line point.
 * InitWithController has to run first, since without a controller the position is zero.
 */
#include "frontend/mandala/MandalaFollower.h"

#include <cmath>

#include "core/logging/D.h"
#include "frontend/mandala/MandalaClone.h"
#include "frontend/mandala/MandalaController.h"
#include "frontend/mandala/MandalaPen.h"

namespace {

constexpr const char* kCategory = "Mandala";

float SignOf(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }

}  // namespace

void MandalaFollower::InitWithController(MandalaController* owner) {
  controller = owner;
  // The counter is shared by all followers, so a second call on the same follower gives it a new
  // number.
  layout.followerId = _followerFreeId++;
}

float MandalaFollower::GetAngleFromHexCorner(float angle) {
  // Corners repeat every 60 degrees, and the absolute value folds negative angles over: 50 and -50
  // both leave 50, which is 10 from the next corner.
  const float x = std::fabs(std::fmod(angle, 60.0f));
  return x > 30.0f ? 60.0f - x : x;
}

Vector3 MandalaFollower::GetPosition(const MandalaFollowerLayout& f, const MandalaController& c,
                                     const MandalaInputPoint& s, float angleAddition, float angleMultiplier,
                                     float distanceMultiplier) {
  using Layout = MandalaFollowerLayout;
  float base = 0.0f;
  if (f.angleSource == Layout::AngleSource::InputPolarAngle)
    base = s.polarAngle;
  else if (f.angleSource == Layout::AngleSource::Completion)
    base = Mathf::Clamp01(s.lineLength / c.completionLength) * 360.0f;
  const float a = f.angleOffset + base * (f.angleRatio * angleMultiplier) + angleAddition;

  const float r = f.distanceRatio * distanceMultiplier;
  // For distanceRatio 0.5, distanceOffset 0.2, a multiplier of 1 and follow distances 2 and 10, d
  // is 7 and inner 1.4; the sphere and donut shapes take these as their outer and inner edge.
  float d = (std::fabs(r) + f.distanceOffset) * c.maxFollowDistance;
  float inner = std::fabs(f.distanceOffset + r) * c.minFollowDistance;

  float follow = 0.0f;
  switch (f.distanceSource) {
    case Layout::DistanceSource::InputPolarDistance:
      follow = Mathf::Lerp(c.minFollowDistance, c.maxFollowDistance, Mathf::Clamp01(s.polarDistance));
      break;
    case Layout::DistanceSource::Completion:
      // A completion length of 0 gives no NaN: the division's infinity clamps in the lerp.
      follow = c.completionLength > 0.0f
                   ? Mathf::Lerp(c.minFollowDistance, c.maxFollowDistance, s.lineLength / c.completionLength)
                   : c.maxFollowDistance;
      break;
    case Layout::DistanceSource::Constant:
      follow = c.maxFollowDistance;
      break;
  }
  float e = follow * r + f.distanceOffset * c.maxFollowDistance;

  if (f.constrainDistanceByHex) {
    const float h = GetAngleFromHexCorner(a) * Mathf::Deg2Rad;
    // The factor is 1 towards a corner and about 0.866 at 30 degrees, the middle of a side, which
    // traces the straight edge of a hexagon.
    const float k = 1.0f / (std::cos(h) + std::sin(h) / 1.7320509f);
    e = std::min(e, c.maxFollowDistance * f.distanceRatio * k);
    d = std::min(d, k * f.distanceRatio * c.maxFollowDistance);
    inner = std::min(inner, d);
  }
  e *= c.displayScale;

  float g = 0.0f;
  const MandalaLayout* figure = c.layout.get();
  // With depth off g stays 0, and the animation below only multiplies g, so it then has no effect.
  if (figure != nullptr && figure->threeDeeParams.enabled && c.drawMandalaInThreeDee) {
    const MandalaLayout::ThreeDeeParams& p = figure->threeDeeParams;
    using Shape = MandalaLayout::ThreeDeeShapeType;
    switch (p.shapeType) {
      case Shape::FLAT:
        break;
      case Shape::SPHERE:
        // At or past the outer edge the depth stays 0, and a near-zero width is left out because
        // it is the divisor below.
        if (d > e && std::fabs(d - inner) > 0.001f) {
          // With d 5, inner 1 and e 4.2, t is 0.8 and the depth 5 * 0.6 = 3 before the factor.
          const float t = (e - inner) / (d - inner);
          g = d * std::sqrt(std::max(0.0f, 1.0f - t * t)) * p.sphereRadiusFactor;
        }
        break;
      case Shape::DONUT:
        if (d > e && std::fabs(d - inner) > 0.001f) {
          // The cross-section is a half circle over the ring: d 5 and inner 1 give a half width of
          // 2, so e 3 rises to 2 and e 4.2 to 1.6.
          const float half = (d - inner) / 2.0f;
          const float off = e - (inner + d) / 2.0f;
          g = std::sqrt(std::max(0.0f, half * half - off * off)) * p.donutInternalRadiusFactor;
        }
        break;
      case Shape::DIABOLO:
        g = e * p.diaboloLengthFactor + p.diaboloSeparation;
        break;
      case Shape::INVERTED_DIABOLO:
        g = (d - e) * p.diaboloLengthFactor + p.diaboloSeparation;
        break;
      default:
        D::Error(kCategory, "Unknown ThreeDeeShapeType in MandalaController layout", &c);
        break;
    }
    using Projection = MandalaLayout::ThreeDeeProjectionMode;
    switch (p.projectionMode) {
      case Projection::SIMPLE:
        break;
      case Projection::SPLITTED:
        // Points with a negative angleRatio go to the other side of the plane; a ratio of 0
        // flattens the point.
        g *= SignOf(f.angleRatio);
        break;
      case Projection::SINUSOIDAL:
        g *= std::sin(2.0f * Mathf::PI * s.lineLength / p.sinusoidWavelength);
        break;
      default:
        D::Error(kCategory, "Unknown ThreeDeeProjectionMode in MandalaController layout", &c);
        break;
    }
  }
  if (figure != nullptr && figure->fourDeeParams.enabled && c.isAnimatingMandalaPoints) {
    const MandalaLayout::FourDeeParams& p = figure->fourDeeParams;
    const float time = c.mandalaAnimationElapsedTime;
    const std::vector<float>& factors = p.trailFrequencyFactor;
    const int count = static_cast<int>(factors.size());
    // The double modulo keeps the index in range even for a followerId of -1, which picks the last
    // factor; an empty list counts as a factor of 1.
    const float phi = count == 0 ? 1.0f : factors[static_cast<std::size_t>(((f.followerId % count) + count) % count)];
    using Mode = MandalaLayout::FourDeeAnimationMode;
    switch (p.animationMode) {
      case Mode::TRAIL_FREQUENCY:
        g *= std::sin(2.0f * Mathf::PI * phi * time / p.animationPeriod);
        break;
      case Mode::TIME_AND_SPACE:
        g *= std::sin(2.0f * Mathf::PI * (time / p.animationPeriod + s.lineLength / p.lengthWavelength));
        break;
      case Mode::TIME_AND_SPACE_TRAIL_FREQUENCY:
        g *= std::sin(2.0f * Mathf::PI * (phi * time / p.animationPeriod + s.lineLength / p.lengthWavelength));
        break;
      case Mode::STATIC:
      case Mode::KALEIDOSCOPE:
        break;
      default:
        D::Error(kCategory, "Unknown ThreeDeeAnimationMode in MandalaController layout", &c);
        break;
    }
  }
  const float radians = a * Mathf::Deg2Rad;
  return Vector3(e * std::sin(radians), e * std::cos(radians), g);
}

Vector3 MandalaFollower::GetPosition(const MandalaInputPoint& point) const {
  const MandalaController* owner = controller.get();
  if (owner == nullptr) return Vector3::zero;
  return GetPosition(layout, *owner, point, 0.0f, 1.0f, 1.0f);
}

void MandalaFollower::UpdatePosition(const MandalaInputPoint& currentInputPoint, const MandalaInputPoint& prevInputPoint,
                                     float param) {
  transform()->SetLocalPosition(
      Vector3::Lerp(GetPosition(prevInputPoint), GetPosition(currentInputPoint), Mathf::Clamp01(param)));
}

void MandalaFollower::SpawnSymmetries() {
  const int n = layout.degreeOfSymmetry;
  if (n <= 0) return;
  for (int i = 0; i < n; ++i) {
    const float angle = 360.0f / static_cast<float>(n) * static_cast<float>(i);
    const bool odd = (i % 2) == 1;
    // The first position is this follower itself, so only its mirror is spawned there. Even
    // numbers name rotated copies and odd ones mirrors: degree 3 with mirrors gives 1, 2, 3, 4 and
    // 5.
    if (i > 0) SpawnFollowerAtAngle(angle, odd && layout.alternateDirections ? -1.0f : 1.0f, 2 * i);
    if (layout.createMirror) SpawnFollowerAtAngle(angle, odd && layout.alternateDirections ? 1.0f : -1.0f, 2 * i + 1);
  }
}

void MandalaFollower::SpawnFollowerAtAngle(float angle, float direction, int number) {
  Transform* parent = transform()->parent();
  GameObject* copy = CloneFigureObject(gameObject(), parent, gameObject()->name + std::to_string(number));
  copy->transform()->SetLocalRotation(transform()->localRotation() * Quaternion::AngleAxis(angle, Vector3::forward));
  auto* follower = copy->GetComponent<MandalaFollower>();
  follower->layout.angleOffset = layout.angleOffset + angle;
  follower->layout.angleRatio = layout.angleRatio * direction;
  // Copies do not pulse. The pen applies starScale in its own InitWithController, so the scale set
  // here shows once that runs.
  if (auto* pen = copy->GetComponent<MandalaPen>(); pen != nullptr && pen->layout.showTouchAttractPulse) {
    pen->layout.showTouchAttractPulse = false;
    pen->layout.starScale = 1.0f;
  }
  follower->InitWithController(controller.get());
}
