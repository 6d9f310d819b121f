#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "core/Prelude.h"

class NavFace;

// The ping on a tapped face: a world-space effect lying on the face and a screen-space one in front of
// everything, with a sound. The platform layer has no particle systems, so each effect is a scene object
// that is shown for pingDuration seconds; either may be missing.
class NavIndicator : public Component {
 public:
  Ref<GameObject> worldSpaceParticle;
  Ref<GameObject> panSpaceParticles;
  Ref<Transform> panSpaceRoot;
  std::string positiveAudioEvent;
  std::string negativeAudioEvent;  // authored; nothing posts it
  float pingDuration = 1.0f;       // seconds an effect plays

  // The scene's indicator, set when it wakes; none in a scene without one.
  static NavIndicator* Instance() { return _instance.get(); }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  virtual void PlayNavPing(NavFace* face);
  // Stops both effects and forgets the face.
  void Clear();

  const NavFace* pingedFace() const { return _navFace; }
  bool isPlaying() const;

 private:
  void Place();

  static inline Ref<NavIndicator> _instance;
  NavFace* _navFace = nullptr;
  Vector3 _cameraDirection;
  float _playedFor = 0.0f;
};

BOOST_DESCRIBE_STRUCT(NavIndicator, (),
                      (worldSpaceParticle, panSpaceParticles, panSpaceRoot, positiveAudioEvent, negativeAudioEvent,
                       pingDuration))
