#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "core/Prelude.h"

class AICharacter;
class BaseCharacterLocomotion;
class GameTouch;
class NavFace;

// The scene's tap-to-walk component: collects the walkable faces under a touch, chooses one for a tap and
// sends the registered characters walking there. Faces are compared on screen, whatever their depth, so the
// impossible joins of a level are tapped as they look.
class NavInput : public Component {
 public:
  static constexpr int FACE_LIST_CAPACITY = 20;

  float faceTapRadius = 1.0f;  // world units, measured on screen
  bool debugInput = false;     // a primary mouse press sends the characters to the face under it, no ping
  Ref<AICharacter> defaultCharacter;
  std::vector<Ref<AICharacter>> characters;  // sent walking by taps; destroyed ones are skipped

  // None when the scene has no NavInput.
  static NavInput* Instance() { return _instance.get(); }
  // Whether the face is still registered with the scene's navigation (faces are plain objects that can go
  // away between a touch's start and its tap).
  static bool IsLiveFace(const NavFace* face);

  NavInput();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  bool enableNavInput() const { return _enableNavInput; }
  void EnableNavInput() { _enableNavInput = true; }
  void DisableNavInput() { _enableNavInput = false; }
  // Scaled game time of the last tap that reached OnTap; -1 before any.
  float lastInputTime() const { return _lastInputTime; }

  void RegisterCharacterForInput(AICharacter* character);
  void UnregisterCharacterForInput(AICharacter* character);
  bool CanCharacterReceiveNavInput(const AICharacter* character) const;
  bool CanBaseCharacterReceiveNavInput(const BaseCharacterLocomotion* locomotion) const;

  // Fills the candidate list for a touch that begins here (pixels); true when it is not empty.
  virtual bool PopulateCandidateFacesForTapPosition(const Vector2& screenPoint);
  bool HasCandidateFaces() const { return !_tapInputCloseFaces.empty(); }
  // The only candidate, else the only one a registered character can reach, else the one nearest the point
  // on screen (among the reachable ones when there are some). Uses the candidates of the last touch start.
  virtual NavFace* FindBestNavForTap(const Vector2& screenPoint);
  // A tap that no touch driver took.
  virtual void OnTap(GameTouch& touch);
  void BroadcastNavigateToAllCharacters(const Vector2& screenPoint, bool shouldPing);
  void BroadcastNavigateToAllCharacters(NavFace* face, bool shouldPing);
  // Developer aid: the character with that debug id (else the default one) to the face under the point.
  void TeleportWithScreenPoint(const Vector2& screenPoint, int characterDebugId);

  const std::vector<NavFace*>& candidateFaces() const { return _tapInputCloseFaces; }
  const std::vector<NavFace*>& accessibleFaces() const { return _tapInputAccessibleFaces; }
  // For comparison only: the face may have gone since.
  const NavFace* chosenFace() const { return _tapInputChosenFace; }
  Vector3 tapPosition() const { return _tapPosition; }

 private:
  bool IsReachableBySomeCharacter(NavFace* face) const;

  static inline Ref<NavInput> _instance;

  bool _enableNavInput = true;
  std::vector<NavFace*> _tapInputCloseFaces;
  std::vector<NavFace*> _tapInputAccessibleFaces;
  NavFace* _tapInputChosenFace = nullptr;
  Vector3 _tapPosition;
  float _lastInputTime = -1.0f;
};

BOOST_DESCRIBE_STRUCT(NavInput, (), (faceTapRadius, debugInput, defaultCharacter, characters))
