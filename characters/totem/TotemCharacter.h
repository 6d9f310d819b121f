#pragma once

#include <array>
#include <boost/describe/class.hpp>
#include <memory>
#include <string>
#include <vector>

#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "characters/totem/DoortemGlow.h"
#include "characters/totem/TotemFaceInterpolator.h"
#include "characters/totem/TotemNavUpdater.h"
#include "engine/render/ParticleSystem.h"
#include "movers/input/ITouchDriver.h"
#include "world/nav/NavEdgeConnectionResults.h"
#include "world/nav/NavEdgeHolder.h"
#include "world/nav/NavFaceHolder.h"

class Doortem;

// A block the player drags over the level face by face. It stands on a face as a character does, so
// navigation, checkpoints and the locator see it there, and it carries walkable faces of its own: a top
// face others can stand on and side edges through which it finds the level faces it lines up with on
// screen. Each move to a neighbouring face takes 1 / speed seconds; a long frame can chain several. With a
// Doortem beside it, it is a door while it rests.
class TotemCharacter : public BaseCharacterLocomotion, public ITouchDriver {
 public:
  static constexpr int kNavFacesPerTotem = 17;

  float speed = 10.0f;                       // moves per second
  std::vector<Ref<NavEdgeHolder>> navEdges;  // the four side edges
  Ref<NavFaceHolder> topNavFace;
  DoortemGlow glow;
  Ref<ParticleSystem> moveParticles;
  std::string totemStartMovingAudioEvent = "totem_move_start";
  std::string totemStopMovingAudioEvent = "totem_move_stop";
  Ref<TotemNavUpdater> totemNavUpdator;
  bool enableTotemLocomotion = true;  // whether it can be dragged
  bool touched = false;                // a finger is on it

  void Awake() override;
  void Start() override;
  void Update() override;

  bool shouldRetractHandles() const override;
  void Teleport(NavFace* destination, const Quaternion& totemRotation) override;
  void Teleport(NavFace* destination, Transform* facingDir) override;

  void TouchBegan(GameTouch& touch) override;
  void TouchStationary(GameTouch&) override {}
  void TouchMoved(GameTouch& touch) override;
  void TouchEnded(GameTouch& touch) override;
  void OnTap(GameTouch&) override {}
  bool Enabled() override { return enableTotemLocomotion; }
  bool CanHandleTap(GameTouch&) override { return false; }
  bool CanHandleDrag(GameTouch&) override { return enableTotemLocomotion; }
  std::string GetDriverName() override;

  bool atRest() const { return _totemFaceInterpolator == nullptr || _totemFaceInterpolator->hasFinished(); }
  bool dragActive() const { return _dragActive; }
  bool needsSetup() const { return _needsSetup; }
  bool IsCharacterOnTop(const BaseCharacterLocomotion& character) const;
  // One of the faces this totem carries.
  bool IsTotemFace(const NavFace* face) const;
  const std::vector<NavFace*>& totemFaces() const;
  const std::array<NavEdge*, 4>& adjacentNavEdges() const { return _adjacentNavEdges; }
  TotemFaceInterpolator* interpolator() const { return _totemFaceInterpolator.get(); }
  Doortem* doortem() const;
  int totemId() const { return _totemId; }

  // For the steps of a frame and their tests.
  void RecalculateAdjacentEdges();
  // True when a move started.
  bool ChooseNextMove();

 protected:
  void AfterUpdates() override;

 private:
  void Setup();
  void OnArrival(float overflow);
  void MoveFromTo(NavFace* originFace, NavEdge* originEdge, NavFace* destinationFace, NavEdge* destinationEdge);
  void SetPublicStep();
  void SetPoseFromInterpolator();
  bool TopFacesCamera() const;
  bool IsValidDestination(const NavFace* face) const;
  NavEdge* FindAdjacentEdge(NavEdge* own);
  void PlaySounds();

  Vector3 _targetScreenPos;
  Vector3 _touchToTotemBaseOffset;
  bool _dragActive = false;
  std::vector<Ref<BaseCharacterLocomotion>> _allCharacters;
  bool _needsSetup = true;
  bool _needsTeleport = true;
  std::array<NavEdge*, 4> _adjacentNavEdges{};
  NavEdgeConnectionResults _tempConnectonResult;
  std::unique_ptr<TotemFaceInterpolator> _totemFaceInterpolator;
  int _totemId = -1;
  int _totemCount = 0;
  std::vector<TotemCharacter*> _allTotemCharacters;
  std::vector<std::vector<NavFace*>> _allTotemNavFacesInTheWorld;
  bool _finishedMovingLastFrame = true;
  bool _totemIsLocomoting = false;
  std::vector<NavEdge*> candidateEdgeHolder;
  Ref<Doortem> _doortem;
};

BOOST_DESCRIBE_STRUCT(TotemCharacter, (BaseCharacterLocomotion),
                      (speed, navEdges, topNavFace, glow, moveParticles, totemStartMovingAudioEvent,
                       totemStopMovingAudioEvent, totemNavUpdator, enableTotemLocomotion))
