#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "core/Prelude.h"
#include "engine/audio/AudioSource.h"

class MotherChildCharacter;

// An earlier design's crying child: once the child has been farther than screenSeparationToCry from its parent
// for initialCryDelay seconds it cries, louder the longer it stays apart, at random intervals, never the same
// clip twice running when it has more than one. Coming back within reach stops the cry.
class CryingSystem : public Component {
 public:
  Ref<MotherChildCharacter> parent;
  std::vector<Ref<AudioSource>> cryClips;
  float screenSeparationToCry = 3.0f;
  float initialCryDelay = 3.0f;           // seconds
  float timeToReachMaxCryVolume = 30.0f;  // seconds after the delay; 0 or less: full volume at once
  AnimationCurve crySeparationAvg = AnimationCurve::Linear(0.0f, 5.0f, 1.0f, 0.2f);
  AnimationCurve crySeparationDev = AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 0.1f);
  AnimationCurve cryVolumeCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  Ref<AudioSource> currentCryClip;

  void Update() override;

  float cryTime() const { return _cryTime; }
  float cryVolume() const { return _cryVolume; }
  float timeToNextCry() const { return _timeToNextCry; }

 private:
  void Cry();

  float _cryTime = 0.0f;
  float _cryVolume = 0.0f;
  float _timeToNextCry = 0.0f;
};

BOOST_DESCRIBE_STRUCT(CryingSystem, (),
                      (parent, cryClips, screenSeparationToCry, initialCryDelay, timeToReachMaxCryVolume,
                       crySeparationAvg, crySeparationDev, cryVolumeCurve))
