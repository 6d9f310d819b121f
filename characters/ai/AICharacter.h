#pragma once

#include <boost/describe/class.hpp>
#include <memory>
#include <vector>

#include "characters/ai/AIBehaviour.h"
#include "characters/ai/CharacterClip.h"
#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "core/Prelude.h"
#include "engine/render/Renderer.h"

class NavEdge;
class NavFace;

// Base of the characters that act on their own or on taps: a root behaviour selector stepped once per
// frame, next to the locomotion that does the walking. Operations a kind of character must supply log
// "Unimplemented" here.
class AICharacter : public Component {
 public:
  int debugId = 1;  // picks the character for developer input
  Ref<BaseCharacterLocomotion> baseCharLocomotion;
  int exitDoorFaceDistance = 1;  // 1 to 3: faces walked out of a door automatically

  // Every enabled character of the process, in the order they were enabled. Held weakly; destroyed ones
  // read as none and are skipped.
  static const std::vector<Ref<AICharacter>>& allCharacters();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // True without a locomotion; false while the character stands on, or steps onto, a door face.
  bool CanReceiveInput() const;
  AIBehaviourSelector* rootBehaviour() const { return _rootBehaviour.get(); }

  virtual bool CanUseDoors() { return true; }
  virtual void NavigateTo(NavFace* face);
  virtual void NavigateToPreviousDestination();
  // To the face nearest the transform, facing it.
  virtual void TeleportToTransform(Transform* destination);
  virtual void TeleportToNav(NavFace* face, Transform* facing);
  virtual void TeleportToNavEdge(NavFace* face, NavEdge* edge, Transform* facing);
  virtual void StartScrubAnimation(const CharacterClip& clip);
  virtual void EndScrubAnimation();
  virtual Routine PlayAnimation(CharacterClip clip, bool moveToIdleOnCompletion);
  virtual Routine PlayAnimationAndTeleport(CharacterClip clip, Transform* teleportTo, bool moveToIdleOnCompletion);
  virtual void Stop() {}
  virtual void EnableRenderer();
  virtual void DisableRenderer();
  virtual void EnableHat(bool enable);

 protected:
  void Unimplemented() const;
  void SetRenderersEnabled(bool enabled);

  std::unique_ptr<AIBehaviourSelector> _rootBehaviour;
  std::vector<Ref<Renderer>> _renderers;
};

BOOST_DESCRIBE_STRUCT(AICharacter, (), (debugId, baseCharLocomotion, exitDoorFaceDistance))
