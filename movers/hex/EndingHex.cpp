/*
 * Keeps a ring of hexes arranged around this object and reports when the puzzle is solved. Before
 * the ring is ready, Update places the other hexes from the first one. After that it reads the
 * drag state that TouchHex shares through its statics, moves the progress marker and places the
 * others from the dragged hex, whose own position it leaves alone. Once the ring is ready and the
 * puzzle solved, Update no longer places hexes, so it does not compete with MoveToCentre.
 */
#include "movers/hex/EndingHex.h"

#include "core/logging/D.h"
#include "engine/render/Camera.h"
#include "logic/SequencerService.h"
#include "movers/hex/TouchHex.h"

namespace {

Vector3 ViewAxis() {
  const Camera* camera = Camera::main();
  return camera != nullptr ? camera->transform()->forward() : Vector3::forward;
}

}  // namespace

void EndingHex::Start() {
  // The flag is static and outlives this object, so a new ring has to clear what an earlier one
  // left set.
  readyForTouch = false;
  if (progressMarkerAnimation) SampleAnimation(progressMarkerAnimation.get(), 0.0f);
}

bool EndingHex::AreConditionsMet() { return TouchHex::hexHasHappened; }

void EndingHex::SampleAnimation(Animation* animation, float sampleTime) {
  if (progressMarkerAnimationClip && animation != nullptr)
    progressMarkerAnimationClip->SampleAnimation(animation->gameObject(), sampleTime);
}

int EndingHex::GetHexObjectIndexOfMainHex(const Transform* mainHex) const {
  for (std::size_t i = 0; i < hexes.size(); ++i)
    if (mainHex != nullptr && hexes[i].hexTransform.get() == mainHex) return static_cast<int>(i);
  return -1;
}

// With the reference 2 units from the centre, a scale of 0.5 and an angle of 60, the hex lands 1
// unit out, 60 degrees round from the reference. Resetting the rotation last keeps it upright
// however the turn left it.
void EndingHex::PlaceAround(std::size_t k, const Vector3& reference, float scale, float angle) {
  Transform* hex = hexes[k].hexTransform.get();
  if (hex == nullptr) return;
  const Vector3 centre = transform()->position();
  hex->SetPosition(centre + (reference - centre) * scale);
  hex->RotateAround(centre, ViewAxis(), angle);
  hex->SetRotation(Quaternion::identity);
}

void EndingHex::Update() {
  const std::size_t n = hexes.size();
  if (n == 0) return;
  const float step = 360.0f / static_cast<float>(n);
  if (!readyForTouch) {
    const Transform* first = hexes[0].hexTransform.get();
    if (first == nullptr) return;
    const Vector3 reference = first->position();
    // The first hex stays put as the reference. In a ring of six the step is 60, so hex 2 stands
    // 120 degrees from it, at a fraction of its distance capped at 1.
    for (std::size_t a = 1; a < n; ++a)
      PlaceAround(a, reference, Mathf::Clamp01(hexes[a].distanceFromCenter), step * static_cast<float>(a));
    return;
  }

  if (progressMarkerAnimation)
    SampleAnimation(progressMarkerAnimation.get(), Mathf::Clamp01(TouchHex::normalizedDrawnLength));
  const TouchHex* active = TouchHex::activeTouchHex.get();
  if (TouchHex::hexHasHappened || active == nullptr) return;
  mainHexTransform = active->transform();
  if (!_hasPlayedBookmarkOnFirstTouch && playBookmarkOnFirstTouch) {
    if (GameLogic::SequencerService* sequencer = GameLogic::SequencerService::Instance())
      sequencer->PlayFromBookmark(playBookmarkOnFirstTouch.get());
    // Set even when no sequencer was there to play it, so the bookmark gets a single try.
    _hasPlayedBookmarkOnFirstTouch = true;
  }
  // A dragged hex outside the ring has no ring to arrange.
  const int m = GetHexObjectIndexOfMainHex(mainHexTransform.get());
  if (m < 0) return;
  const float mainDistance = hexes[static_cast<std::size_t>(m)].distanceFromCenter;
  // The distances below are divided by this one, so zero has to stop here.
  if (mainDistance == 0.0f) {
    if (!_reportedFlatMainHex)
      D::Error("Props", "The dragged hex stands at the centre: the ring keeps its places", this);
    _reportedFlatMainHex = true;
    return;
  }
  const Vector3 reference = mainHexTransform->position();
  for (std::size_t i = 1; i < n; ++i) {
    // Counts round the ring from the dragged hex and wraps at the end: with six hexes and m = 4, i
    // = 3 gives hex 1 at 180 degrees. A hex with twice the dragged one's distance is placed twice
    // as far out.
    const std::size_t k = (static_cast<std::size_t>(m) + i) % n;
    PlaceAround(k, reference, hexes[k].distanceFromCenter / mainDistance, step * static_cast<float>(i));
  }
}

Routine EndingHex::MoveToCentre(float time, AnimationCurve animationCurve) {
  float t = 0.0f;
  const Vector3 centre = transform()->position();
  std::vector<Vector3> starts;
  // Fixed start points keep the curve's value from compounding frame by frame. A missing hex still
  // gets an entry so that the indices match, and the list must not grow while the routine runs.
  for (const HexObject& hex : hexes) starts.push_back(hex.hexTransform ? hex.hexTransform->position() : centre);
  while (t < 1.0f) {
    // No time means the whole way in one step.
    t += time > 0.0f ? Time::deltaTime() / time : 1.0f;
    // The last step can carry t past 1, and the clamp covers the curve's result, not its time. The
    // hexes finish at the centre only if the curve ends at 1 or more.
    const float f = Mathf::Clamp01(animationCurve.Evaluate(t));
    for (std::size_t i = 0; i < hexes.size(); ++i)
      if (Transform* hex = hexes[i].hexTransform.get()) hex->SetPosition(Vector3::Lerp(starts[i], centre, f));
    co_await NextFrame{};
  }
}

Routine EndingHex::FadeHexOut(float duration, AnimationCurve animationCurve) {
  float t = 0.0f;
  while (t < 1.0f) {
    t += duration > 0.0f ? Time::deltaTime() / duration : 1.0f;
    const float f = Mathf::Clamp01(animationCurve.Evaluate(t));
    // The trails fade against the curve: a value of 0.25 leaves a maximum alpha of 0.75.
    for (const HexObject& hex : hexes)
      if (Renderer* trail = hex.hexRenderer.get()) trail->material()->SetFloat("_MaxAlpha", 1.0f - f);
    co_await NextFrame{};
  }
}
