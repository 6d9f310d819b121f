/*
 * Draws a stretch of the stroke as its follower sees it and switches the star and particles as the
 * drawing proceeds. UpdatePoints maps samples through the follower into a shared buffer and copies
 * the used part to the line, whose transform InitWithController has set beside the follower's.
 * SetStatus reacts to changes only, with the layout deciding when star and line disappear. The
 * pulse is started and stopped separately.
 */
#include "frontend/mandala/MandalaPen.h"

#include "core/logging/D.h"
#include "frontend/mandala/MandalaController.h"

namespace {
constexpr const char* kCategory = "Mandala";
}  // namespace

// One buffer serves all pens, so its content holds only until the next UpdatePoints, and pens must
// not be updated from two threads at once.
std::array<Vector3, MandalaPen::SCRATCHPAD_SIZE>& MandalaPen::Scratchpad() {
  static std::array<Vector3, SCRATCHPAD_SIZE> scratchpad;
  return scratchpad;
}

void MandalaPen::InitWithController(MandalaController* /*controller*/) {
  if (LineRenderer* line = lineRenderer.get()) {
    // The line stays put while the follower moves.
    Transform* lineTransform = line->transform();
    if (lineTransform != transform()->parent()) lineTransform->SetParent(transform()->parent(), false);
    lineTransform->SetLocalPositionAndRotation(Vector3::zero, Quaternion::identity);
    lineTransform->SetLocalScale(Vector3::one);
    line->useWorldSpace = false;
    line->positions.clear();
    // Taken once, so that a second init does not multiply again: an authored width of 0.1 with a
    // multiplier of 2 stays 0.2.
    if (!_widthsTaken) {
      _startWidth = line->startWidth * layout.lineWidthMultiplier;
      _endWidth = line->endWidth * layout.lineWidthMultiplier;
      _widthsTaken = true;
    }
    line->startWidth = _startWidth;
    line->endWidth = _endWidth;
  }
  const MandalaFollower* follower = mandalaFollower.get();
  // A follower whose angle comes from completion does not follow the input's angle, so its star
  // gets no attract pulse.
  if (follower != nullptr && follower->layout.angleSource == MandalaFollowerLayout::AngleSource::Completion)
    layout.showTouchAttractPulse = false;
  if (Transform* star = starObject.get()) star->SetLocalScale(Vector3::one * layout.starScale);
}

void MandalaPen::UpdatePoints(const std::vector<MandalaInputPoint>& points, int startIndex, int endIndex,
                              float tipParam, bool backHemisphere) {
  LineRenderer* line = lineRenderer.get();
  if (line == nullptr) return;
  if (!layout.showLine) {
    line->positions.clear();
    return;
  }
  // A disabled line keeps the positions it had, whereas showLine off empties them.
  if (!line->enabled()) return;
  const MandalaFollower* follower = mandalaFollower.get();
  int start = startIndex;
  int end = endIndex;
  if (layout.showEntireLineHistory) {
    start = 0;
    end = static_cast<int>(points.size()) - 1;
  }
  const int stride = std::max(1, layout.inputToLineStride);
  // At stride 1 an end of 199 moves the start from 0 to 72, which leaves the newest 128 samples.
  if ((end - start) / stride + 1 > SCRATCHPAD_SIZE)
    start = Mathf::CeilToInt(static_cast<float>((end - SCRATCHPAD_SIZE) / stride)) + 1;
  std::array<Vector3, SCRATCHPAD_SIZE>& scratch = Scratchpad();
  int written = 0;
  for (int x = start; x <= end; ++x) {
    const bool take = x == start || x == end || (x - start) % stride == 0;
    if (!take) continue;
    if (written >= SCRATCHPAD_SIZE) {
      D::Error(kCategory, "MandalaPen is going to overflow line renderer scratchpad: " + gameObject()->name, this);
      break;
    }
    if (x < 0 || x >= static_cast<int>(points.size())) {
      D::Error(kCategory, "MandalaPen is going to the list of mandala points: " + gameObject()->name, this);
      break;
    }
    Vector3 at = follower != nullptr ? follower->GetPosition(points[static_cast<std::size_t>(x)]) : Vector3::zero;
    // The tip slides from the sample just before it, even if the stride skipped that one, so the
    // line grows smoothly: a tipParam of 0.25 puts it a quarter of the way. A single-sample
    // stretch has nothing to slide from.
    if (x == end && x != start && follower != nullptr)
      at = Vector3::Lerp(follower->GetPosition(points[static_cast<std::size_t>(x - 1)]), at, Mathf::Clamp01(tipParam));
    scratch[static_cast<std::size_t>(written++)] = at;
  }
  line->positions.assign(scratch.begin(), scratch.begin() + written);
  // Set, not turned again, so the back copy stays mirrored however often the lines refresh.
  if (backHemisphere) line->transform()->SetLocalRotation(Quaternion::AngleAxis(180.0f, Vector3::up));
}

void MandalaPen::SetStatus(Status status) {
  // Repeating a status does not replay its particles. A new pen is already Waiting, so setting
  // Waiting on it does nothing.
  if (status == _status) return;
  _status = status;
  using Hide = MandalaPenLayout::HideTiming;
  LineRenderer* line = lineRenderer.get();
  switch (status) {
    case Status::Waiting:
      ShowStar();
      if (line != nullptr) line->SetEnabled(true);
      break;
    case Status::Drawing:
      if (ParticleSystem* pulse = touchBeginPulseParticle.get()) pulse->Play();
      break;
    case Status::CompleteDrawing:
      if (layout.hideStar == Hide::OnComplete) HideStar();
      if (layout.hideLine == Hide::OnComplete && line != nullptr) line->SetEnabled(false);
      if (ParticleSystem* burst = mandalaCompleteParticle.get()) burst->Play();
      if (Transform* star = starObject.get()) star->SetLocalScale(Vector3::one * layout.starCompleteScale);
      break;
    case Status::MandalaComplete:
      if (layout.hideStar == Hide::OnCompleteRelease) {
        HideStar();
        if (ParticleSystem* burst = mandalaCompleteParticle.get()) burst->Play();
      }
      // Covers a pen that gets here without passing through CompleteDrawing.
      if (layout.hideStar == Hide::OnComplete) HideStar();
      if (layout.hideLine == Hide::OnCompleteRelease && line != nullptr) line->SetEnabled(false);
      break;
  }
}

void MandalaPen::StartPulse() {
  if (ParticleSystem* pulse = touchAttractPulse.get(); pulse != nullptr && layout.showTouchAttractPulse) pulse->Play();
}

void MandalaPen::StopPulse() {
  // Unlike StartPulse this ignores the layout, so a pulse can still be ended after
  // showTouchAttractPulse was turned off.
  if (ParticleSystem* pulse = touchAttractPulse.get()) {
    pulse->Stop();
    pulse->Clear();
  }
}

void MandalaPen::ShowStar() {
  if (ParticleSystem* star = starParticleSystem.get()) star->Play();
}

void MandalaPen::HideStar() {
  if (ParticleSystem* star = starParticleSystem.get()) star->Stop();
}

void MandalaPen::SetTrailWidth(float newWidth) {
  LineRenderer* line = lineRenderer.get();
  if (line == nullptr) return;
  if (!_widthsTaken) {
    _startWidth = line->startWidth;
    _endWidth = line->endWidth;
    _widthsTaken = true;
  }
  line->startWidth = _startWidth * newWidth;
  line->endWidth = _endWidth * newWidth;
}
