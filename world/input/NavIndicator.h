#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "core/Prelude.h"
#include "engine/render/ParticleSystem.h"

class NavFace;

// The ping on a tapped face: particles lying on the face and particles on screen in front of everything,
// with a sound. Either system may be missing. The ping follows the face until both have stopped playing.
class NavIndicator : public Component {
 public:
  Ref<ParticleSystem> worldSpaceParticle;
  Ref<ParticleSystem> panSpaceParticles;
  Ref<Transform> panSpaceRoot;
  std::string positiveAudioEvent;
  std::string negativeAudioEvent;  // authored; nothing posts it

  // The scene's indicator, set when it wakes; none in a scene without one.
  static NavIndicator* Instance() { return _instance.get(); }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  virtual void PlayNavPing(NavFace* face);
  // Removes the particles of both systems.
  void Clear();

  const NavFace* pingedFace() const { return _navFace; }
  // Either system still plays; a missing one counts as not playing.
  bool isPlaying() const;

 private:
  void Place();

  static inline Ref<NavIndicator> _instance;
  NavFace* _navFace = nullptr;
  Vector3 _cameraDirection;
};

BOOST_DESCRIBE_STRUCT(NavIndicator, (),
                      (worldSpaceParticle, panSpaceParticles, panSpaceRoot, positiveAudioEvent, negativeAudioEvent))
