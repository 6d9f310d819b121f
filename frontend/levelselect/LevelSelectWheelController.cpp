/*
 * Runs a belt of faces over a prism that has room for only a few. A LayOut method chooses the slot
 * order and ArrangeFaces gives each face its angle, index and first visibility; TrackRotation then
 * swaps faces between prism and hidden container as the angle changes. A face's slot is its
 * faceIndex plus _numFacesBeforePrelude, and its scroll position is that index times the notch.
 * InitWheel sets the notch, so it belongs before a belt layout, which derives the gear ratio from
 * it.
 */
#include "frontend/levelselect/LevelSelectWheelController.h"

#include <cmath>

#include "frontend/levelselect/LevelSelectMandalaButton.h"
#include "frontend/levelselect/LevelSelectWheelFace.h"
#include "movers/easing/EaseDriver.h"
#include "movers/gears/GearDriver.h"
#include "movers/mover/Mover.h"
#include "presentation/camera/CameraService.h"

namespace {

constexpr const char* kCategory = "LevelSelect";

// Integer division and remainder as the belt's slot arithmetic uses them, for the positive face counts.
int Div(int a, int b) { return b != 0 ? a / b : 0; }
int Mod(int a, int b) { return b != 0 ? a % b : 0; }

// Prefers the camera service's current camera and falls back to the engine's; the result may be
// null, which InitWheel checks.
Camera* SceneCamera() {
  if (CameraService::IsValid())
    if (Camera* camera = CameraService::Instance()->GetCurrentCamera()) return camera;
  return Camera::current();
}

}  // namespace

float LevelSelectWheelController::NotchSeparation() const {
  const Mover* mover = scrollMover.get();
  return mover != nullptr ? mover->limits.notchSeparation : faceHeight;
}

float LevelSelectWheelController::RotatorAngle() const {
  const GearDriver* gear = rotatorGearDriver.get();
  const Mover* output = gear != nullptr ? gear->GetOutput() : nullptr;
  return output != nullptr ? output->motionInfo.CurrentAngle : 0.0f;
}

void LevelSelectWheelController::InitWheel() {
  Mover* mover = scrollMover.get();
  const Camera* current = SceneCamera();
  const Camera* authored = actualSceneCamera.get();
  if (mover == nullptr) {
    D::Error(kCategory, "The wheel has no scroll mover; it cannot turn");
  } else if (current != nullptr && authored != nullptr && authored->orthographicSize != 0.0f) {
    // Scales the notch with the view: a face height of 11, a current size of 6 and an authored
    // size of 5 give 13.2.
    mover->limits.notchSeparation = faceHeight * current->orthographicSize / authored->orthographicSize;
  } else {
    // Without the two cameras the face height is the notch as authored for an unscaled view.
    mover->limits.notchSeparation = faceHeight;
  }
  InitFaces();
  // Starting from the present angle keeps the first TrackRotation from treating it as a turn from
  // 0.
  _lastRotatorAngle = RotatorAngle();
}

void LevelSelectWheelController::InitFaces() {
  for (const auto* list : {&beforeSplitFaces, &leftSplitFaces, &rightSplitFaces, &afterSplitFaces, &endBlankFaces})
    for (const Ref<LevelSelectWheelFace>& face : *list)
      if (face.get() != nullptr) face->Init(*this);
}

void LevelSelectWheelController::TrackRotation() {
  const float angle = RotatorAngle();
  UpdateFaceVisibility(angle, _lastRotatorAngle);
  _lastRotatorAngle = angle;
}

float LevelSelectWheelController::GetFaceScroll(const LevelSelectWheelFace& face) const {
  // Faces before the first level have negative indices, so with a notch of 11 the face at index -2
  // scrolls to -22.
  return NotchSeparation() * static_cast<float>(face.faceIndex);
}

float LevelSelectWheelController::GetFaceCenterednessParam(const LevelSelectWheelFace& face) const {
  const Mover* mover = scrollMover.get();
  const float notch = NotchSeparation();
  if (mover == nullptr || notch == 0.0f) return 1.0f;  // a wheel that cannot scroll centres nothing
  // The sign tells the side: at displacement 22 with a notch of 11, face 1 gives 1 because the
  // wheel has passed it, and face 3 gives -1.
  return mover->motionInfo.CurrentDisplacement / notch - static_cast<float>(face.faceIndex);
}

bool LevelSelectWheelController::IsFaceVisible(const LevelSelectWheelFace& face) const { return face.isVisible; }

void LevelSelectWheelController::SetRotation(const LevelSelectWheelFace& face) {
  if (Mover* mover = scrollMover.get()) mover->translator.SetDisplacement(GetFaceScroll(face));
}

void LevelSelectWheelController::SetMaxRotation(const LevelSelectMandalaButton& button) {
  Mover* mover = scrollMover.get();
  const LevelSelectWheelFace* face = button.face.get();
  if (mover == nullptr || face == nullptr) return;
  // Uses the faceIndex of the latest arrangement, so the limit must be set again after a layout
  // that moves the face. Face 3 with a notch of 11 gives 35.
  mover->limits.maxDisplacement = GetFaceScroll(*face) + 2.0f;
}

Routine LevelSelectWheelController::ScrollToButton(const LevelSelectMandalaButton& button, float scrollTime) {
  Mover* mover = scrollMover.get();
  const LevelSelectWheelFace* face = button.face.get();
  EaseDriver* ease = mover != nullptr ? mover->GetComponent<EaseDriver>() : nullptr;
  if (ease == nullptr || face == nullptr) {
    D::Error(kCategory, "The wheel cannot ease to", button.gameObject()->name,
             ease == nullptr ? "without an EaseDriver on its scroll mover" : "without a face");
    return Routine();
  }
  return ease->MoveToValue(GetFaceScroll(*face), scrollTime);
}

float LevelSelectWheelController::CalculateRadius() const {
  const float stepDegrees = AnglePerFace();
  // The distance from the prism's axis to the middle of a side: half the side's height over the
  // tangent of half its angle. The factor is pi/360, which halves the degrees and converts them to
  // radians. Five faces of height 11 give 5.5 / tan(36°), about 7.57.
  return faceHeight * 0.5f / std::tan(stepDegrees * 0.008726646f);
}

void LevelSelectWheelController::ArrangeFaces(const std::vector<Ref<LevelSelectWheelFace>>& faces) {
  orderedFaces = faces;
  const int n = numFacesOnWheel;
  const int p = _numFacesBeforePrelude;
  if (n <= 0) {
    D::Error(kCategory, "A wheel needs at least one face on the prism, not", n);
    return;
  }
  const float step = AnglePerFace();
  const float r = CalculateRadius();
  // The number of whole faces the prism has turned, rounded to the nearest, so a layout may be
  // made while the wheel is not at its start.
  const int a = static_cast<int>(std::lround(RotatorAngle() / step));
  // The window is centred on the front slot: with 5 faces, 2 leading slots and no turn, it runs
  // from slot 0 to slot 4.
  const int lo = p + a - Div(n, 2);
  const int hi = p + a + Div(n, 2) - Mod(n, 2) + 1;
  for (int s = 0; s < static_cast<int>(orderedFaces.size()); ++s) {
    LevelSelectWheelFace* face = orderedFaces[static_cast<std::size_t>(s)].get();
    if (face == nullptr) continue;
    // Slot p gets no rotation and faces the viewer; with 5 faces each later slot is 72 degrees
    // further round, and slots n apart share a side.
    const Quaternion rotation = Quaternion::AngleAxis(step * static_cast<float>(s - p), -Vector3::right);
    // The sideways offset is short-lived, since SetFaceVisibility below overwrites the local x of
    // each face.
    const Vector3 position = Vector3(20.0f * static_cast<float>(Div(s, n)), 0.0f, 0.0f) + rotation * Vector3(0, 0, -r);
    face->transform()->SetLocalPositionAndRotation(position, rotation);
    face->faceIndex = s - p;
    SetFaceVisibility(s, lo <= s && s <= hi);
  }
  const float notch = NotchSeparation();
  if (GearDriver* gear = rotatorGearDriver.get(); gear != nullptr && notch != 0.0f)
    gear->SetGearedMultiplier(1.0f / (notch * static_cast<float>(n)));
}

void LevelSelectWheelController::SetFaceVisibility(int faceSlotIdx, bool visible) {
  // UpdateFaceVisibility passes slots beyond either end of the belt and relies on their being
  // ignored.
  if (faceSlotIdx < 0 || faceSlotIdx >= static_cast<int>(orderedFaces.size())) return;
  LevelSelectWheelFace* face = orderedFaces[static_cast<std::size_t>(faceSlotIdx)].get();
  if (face == nullptr) return;
  Transform* target = visible ? face->initialParent() : hiddenFacesContainer.get();
  // The local pose is kept, so a face returns to the prism at the angle ArrangeFaces gave it; only
  // x changes. Hidden faces are spread out by slot, slot 3 at x 130, so they do not overlap.
  face->transform()->SetParent(target, false);
  Vector3 local = face->transform()->localPosition();
  local.x = visible ? 0.0f : static_cast<float>(faceSlotIdx) * 10.0f + 100.0f;
  face->transform()->SetLocalPosition(local);
  face->isVisible = visible;
}

void LevelSelectWheelController::UpdateFaceVisibility(float currAngle, float lastAngle) {
  if (currAngle - lastAngle == 0.0f) return;
  const int n = numFacesOnWheel;
  if (n <= 0) return;
  const int p = _numFacesBeforePrelude;
  const float step = AnglePerFace();
  const float sign = currAngle > lastAngle ? 1.0f : -1.0f;
  const int a = static_cast<int>(sign);
  const int b = (Div(n, 4) + Mod(n, 4)) * a;
  // Shifts the angle so that boundaries fall on multiples of the step. With 5 faces d is 54 and b
  // is 2 when turning forward, so the swaps come at 54, 126, 198 degrees and so on. Both change
  // sign with the direction, so a small turn back does not undo a swap.
  const float d = (90.0f - step * 0.5f) * sign;
  float L = lastAngle - d;
  const float C = currAngle - d;
  // One boundary per pass: a jump of any size exchanges every face it passed, in order. A belt is never
  // longer than this many turns of the wheel.
  for (int guard = 0; guard < 1 << 20; ++guard) {
    int e = static_cast<int>(sign > 0 ? std::ceil(L / step) : std::floor(L / step));
    float f = static_cast<float>(e) * step;
    // Standing exactly on a boundary means it was already handled, by the previous pass or the
    // previous call, so the next one is taken; otherwise the loop would repeat the same swap.
    if (f == L) {
      e += a;
      f = static_cast<float>(e) * step;
    }
    const bool crossed = sign > 0 ? C >= f : C <= f;
    if (!crossed) return;
    // From 100 to 130 degrees with 5 faces and p of 2, L is 46 and C is 76, so boundary 72 is
    // crossed with e of 1: slot 5 appears and slot 0, on the same side of the prism, is hidden.
    const int slot = e + b + p;
    SetFaceVisibility(slot, true);
    SetFaceVisibility(slot - a * n, false);
    L = f;
  }
}

std::vector<Ref<LevelSelectWheelFace>> LevelSelectWheelController::InterleavedSplit() const {
  std::vector<Ref<LevelSelectWheelFace>> out;
  for (std::size_t j = 0; j < rightSplitFaces.size(); ++j) {
    out.push_back(rightSplitFaces[j]);
    if (j < leftSplitFaces.size()) out.push_back(leftSplitFaces[j]);
  }
  return out;
}

void LevelSelectWheelController::LayOutRotatorBeforeSplit() {
  std::vector<Ref<LevelSelectWheelFace>> order;
  // The right branch runs on into the common faces, and the left branch waits behind them until
  // the split layout.
  for (const auto* list : {&beforeSplitFaces, &rightSplitFaces, &afterSplitFaces, &leftSplitFaces, &endBlankFaces})
    order.insert(order.end(), list->begin(), list->end());
  ArrangeFaces(order);
}

void LevelSelectWheelController::LayOutRotatorAfterSplit() {
  std::vector<Ref<LevelSelectWheelFace>> order = beforeSplitFaces;
  const auto split = InterleavedSplit();
  order.insert(order.end(), split.begin(), split.end());
  order.insert(order.end(), afterSplitFaces.begin(), afterSplitFaces.end());
  order.insert(order.end(), endBlankFaces.begin(), endBlankFaces.end());
  ArrangeFaces(order);
}

void LevelSelectWheelController::LayOutRotatorInALine() {
  std::vector<Ref<LevelSelectWheelFace>> order = beforeSplitFaces;
  const auto split = InterleavedSplit();
  order.insert(order.end(), split.begin(), split.end());
  order.insert(order.end(), afterSplitFaces.begin(), afterSplitFaces.end());
  order.insert(order.end(), endBlankFaces.begin(), endBlankFaces.end());
  const float r = CalculateRadius();
  // Only poses change here: orderedFaces, faceIndex and visibility keep the values of the last
  // arrangement. Faces stand 16 units apart, so the fourth is at x 48.
  for (std::size_t i = 0; i < order.size(); ++i)
    if (LevelSelectWheelFace* face = order[i].get())
      face->transform()->SetLocalPositionAndRotation(Vector3(16.0f * static_cast<float>(i), 0.0f, -r),
                                                     Quaternion::identity);
}
