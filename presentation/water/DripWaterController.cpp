/*
 * Runs two water streams from a door and a source rotator. Each Update picks a goal for both
 * streams and both troughs, moves the current values towards those goals, and then shows the
 * result through the particles and the stream sections. Start has to run first, since it collects
 * the sections and the rest positions that the trough goals are measured from.
 */
#include "presentation/water/DripWaterController.h"

#include "engine/render/ParticleSystem.h"
#include "movers/mover/Mover.h"

namespace {

void Children(const Ref<Transform>& parent, std::vector<Ref<Transform>>& out) {
  // Clearing first means a second call doesn't list children twice, and a missing parent leaves
  // the list empty.
  out.clear();
  if (Transform* p = parent.get())
    for (Transform* child : p->children()) out.emplace_back(child);
}

void ShowSections(const std::vector<Ref<Transform>>& sections, float progress) {
  for (const Ref<Transform>& handle : sections) {
    Transform* section = handle.get();
    if (section == nullptr) continue;
    // An almost dry stream is switched off instead of being drawn at a tiny scale.
    const bool shown = progress > 0.01f;
    section->gameObject()->SetActive(shown);
    if (!shown) continue;
    Vector3 scale = section->localScale();
    // Full progress gives a z scale of 0.8, half progress 0.4.
    scale.z = progress * 0.8f;
    section->SetLocalScale(scale);
  }
}

void MoveTrough(const Ref<Transform>& trough, const Vector3& destination) {
  // Moves at most 1 unit per second and stops at the destination without overshooting.
  if (Transform* t = trough.get())
    t->SetLocalPosition(Vector3::MoveTowards(t->localPosition(), destination, Time::deltaTime() * 1.0f));
}

}  // namespace

void DripWaterController::Start() {
  Children(stream1, _sections1);
  Children(stream2, _sections2);
  _progress1 = _progress2 = _destination1 = _destination2 = 0.0f;
  if (Transform* t = stream1Trough.get()) _trough1Start = t->localPosition();
  if (Transform* t = stream2Trough.get()) _trough2Start = t->localPosition();
}

void DripWaterController::Update() {
  const Mover* door = waterDoor.get();
  const Mover* rotator = waterSourceRotator.get();
  // The door has to be displaced to -2 or lower; without a door there is no water.
  _waterEnabled = door != nullptr && door->motionInfo.CurrentDisplacement <= -2.0f;
  // The goals start from dry and at rest every frame. With the water off, without a rotator, or at
  // an angle between 30 and 50, nothing below changes them, so both streams run down and the
  // troughs return.
  _destination1 = _destination2 = 0.0f;
  _trough1Destination = _trough1Start;
  _trough2Destination = _trough2Start;
  const Vector3 offset(0.0f, TROUGH_OFFSET, 0.0f);
  if (_waterEnabled && rotator != nullptr) {
    const float angle = rotator->motionInfo.CurrentAngle;
    if (angle <= 30.0f) {
      _destination1 = 1.0f;
      // The troughs shift by the same offset in opposite directions, and the other branch mirrors
      // this.
      _trough1Destination = _trough1Start - offset;
      _trough2Destination = _trough2Start + offset;
    } else if (angle >= 50.0f) {
      _destination2 = 1.0f;
      _trough1Destination = _trough1Start + offset;
      _trough2Destination = _trough2Start - offset;
    }
  }
  const float step = Time::deltaTime() * ANIMATION_SPEED;
  _progress1 = Mathf::MoveTowards(_progress1, _destination1, step);
  _progress2 = Mathf::MoveTowards(_progress2, _destination2, step);
  MoveTrough(stream1Trough, _trough1Destination);
  MoveTrough(stream2Trough, _trough2Destination);
  for (const Ref<ParticleSystem>& handle : waterParticles) {
    ParticleSystem* particles = handle.get();
    if (particles == nullptr) continue;
    // The isPlaying check keeps Play from being called again on every frame while the water runs.
    if (_waterEnabled && !particles->isPlaying()) particles->Play();
    if (!_waterEnabled) particles->StopEmitting();
  }
  ShowSections(_sections1, _progress1);
  ShowSections(_sections2, _progress2);
}
