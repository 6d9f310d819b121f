#pragma once

#include <boost/describe/class.hpp>
#include <memory>
#include <vector>

#include "characters/ai/AIWalkerCharacter.h"
#include "engine/render/ParticleSystem.h"

class AIWolfCheckCharacterBehaviour;
class CharacterLocomotion;
class NavBlocker;

// The wolf, on the simple locomotion: it watches the faces in front of it and around it, and when a
// character comes into view it stands up, charges and then shadows that character, carrying a nav blocker
// onto the face before it.
class AIWolfCharacter : public AIWalkerCharacter {
 public:
  static constexpr int CHECK_PRIORITY = 50;

  float chargeSpeed = 4.0f;
  float waitTimeInAlert = 1.0f;  // seconds between standing up and charging
  int alernessRadius = 2;        // link steps around the wolf that it also watches
  Ref<Transform> characterBlocker;
  Ref<Transform> standGeometry;
  Ref<Transform> sitGeometry;
  Ref<ParticleSystem> alertParticles;
  Ref<ParticleSystem> lostParticles;
  Quaternion relativeOrientationToFace = Quaternion::identity;

  AIWolfCharacter();
  ~AIWolfCharacter() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void PlayAlertParticles();
  void PlayLostParticles();

  NavFace* currentBlockerTarget() const { return _currentBlockerTarget.get(); }
  void SetCurrentBlockerTarget(NavFace* face) {
    _currentBlockerTarget = face != nullptr ? face->handle() : NavFaceHandle();
  }
  Ref<CharacterLocomotion> characterBeingChased;
  AIWolfCheckCharacterBehaviour* checkBehaviour() const { return _checkBehaviour.get(); }

 private:
  std::unique_ptr<AIWolfCheckCharacterBehaviour> _checkBehaviour;
  NavFaceHandle _currentBlockerTarget;
  Vector3 _faceBlockerOffset;
  std::vector<Ref<NavBlocker>> _blockers;  // on the carried blocker object
  Quaternion _authoredRotation = Quaternion::identity;
};

BOOST_DESCRIBE_STRUCT(AIWolfCharacter, (AIWalkerCharacter),
                      (chargeSpeed, waitTimeInAlert, alernessRadius, characterBlocker, standGeometry, sitGeometry,
                       alertParticles, lostParticles, relativeOrientationToFace))
