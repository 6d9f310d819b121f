#include "characters/movement/CryingSystem.h"

#include "characters/movement/MotherChildCharacter.h"

void CryingSystem::Update() {
  const MotherChildCharacter* mother = parent.get();
  if (mother == nullptr) return;
  const float d = Vector3::Distance(transform()->position(), mother->transform()->position());
  const bool apart = d > screenSeparationToCry;
  AudioSource* playing = currentCryClip.get();
  if (playing != nullptr && playing->isPlaying()) {
    if (!apart) playing->Stop();
    return;
  }
  if (!apart) {
    _cryTime = 0.0f;
    _cryVolume = 0.0f;
    _timeToNextCry = 0.0f;
    return;
  }
  _cryTime += Time::deltaTime();
  if (!(_cryTime > initialCryDelay)) return;
  // A zero ramp would divide by zero: the cry is as loud as it gets straight after the delay.
  const float t =
      timeToReachMaxCryVolume > 0.0f ? Mathf::Clamp01((_cryTime - initialCryDelay) / timeToReachMaxCryVolume) : 1.0f;
  _cryVolume = cryVolumeCurve.Evaluate(t);
  _timeToNextCry -= Time::deltaTime();
  if (_timeToNextCry > 0.0f) return;
  Cry();
  _timeToNextCry = (Random::value() - 0.5f) * 2.0f * crySeparationDev.Evaluate(t) + crySeparationAvg.Evaluate(t);
}

void CryingSystem::Cry() {
  const int count = static_cast<int>(cryClips.size());
  if (count == 0) return;
  // The draw leaves out the last index; stepping past the clip that played last wraps, so a single clip
  // still plays.
  int index = Random::Range(0, count - 1);
  if (cryClips[static_cast<std::size_t>(index)].get() == currentCryClip.get() && currentCryClip.get() != nullptr)
    index = (index + 1) % count;
  AudioSource* clip = cryClips[static_cast<std::size_t>(index)].get();
  if (clip == nullptr) return;
  clip->volume = _cryVolume;
  clip->Play();
  currentCryClip = clip;
}
