#pragma once

#include <boost/describe.hpp>
#include <string>

#include "core/Prelude.h"
#include "logic/nodes/Bookmark.h"
#include "logic/triggers/Trigger.h"

namespace engine {
class Animation;
}
class AICharacter;
class NavBlockerVolume;
class NavEdge;
class NavFace;
class NavFaceHolder;

// A walkable face that characters step onto and vanish through. A character that comes to rest on the face
// of an open door is taken in, the door's entry script plays, and the character is handed to the connected
// door, which places it at its back edge and walks it out onto the faces in front of it while its exit
// script plays. A trigger that sensors never drive: on when it takes a character in, off when one leaves.
class Door : public GameLogic::Trigger {
 public:
  enum class DoorStartState { Closed = 0, Open = 1 };
  static constexpr const char* OPEN_CLIP = "DoorsOpen";
  static constexpr const char* CLOSE_CLIP = "DoorsClose";

  Ref<Door> connectedDoor;  // where characters come out
  DoorStartState doorStartState = DoorStartState::Open;
  bool autoClose = false;  // close when a character enters and when one has left
  bool autoExit = true;    // send an entering character on to the connected door at once
  Ref<GameLogic::Bookmark> entryBookmark;
  Ref<GameLogic::Bookmark> exitBookmark;
  Ref<GameLogic::Bookmark> bookmark;  // the exit bookmark under the name older scenes stored it
  std::string openAudioEvent = "door_default_open";
  std::string closeAudioEvent = "door_default_close";
  bool anyCharacterCanTriggerBookmark = true;  // else only characterToTriggerBookmark plays the bookmarks
  bool characterExitingDoor = false;           // while the exit routine runs
  bool mute = false;
  Ref<AICharacter> characterToTriggerBookmark;

  void Start() override;
  // Never evaluates sensors: takes in the first character standing still on its face.
  void Update() override;

  // --- read by tap-to-walk, the locomotions and navigation
  bool isClosed() const { return _isClosed; }
  bool isAcceptingCharacters() const { return _isAcceptingCharacters; }
  // None when the face was never set, or its holder has gone.
  NavFace* doorNavFace() const;
  NavEdge* doorFrontEdge() const { return doorNavFace() != nullptr ? _doorFrontEdge : nullptr; }
  NavEdge* doorBackEdge() const { return doorNavFace() != nullptr ? _doorBackEdge : nullptr; }
  AICharacter* currentCharacter() const;
  bool doorsOpen() const { return _doorsOpen; }

  // Set the door's face and recompute its front and back edges.
  void SetNavFace(NavFace* face);
  void SetNavFaceFromNavFaceHolder(NavFaceHolder* holder);

  // --- called by scripts
  void OpenDoor();
  void CloseDoor();
  // Like CloseDoor, silently; isClosed is left as it was.
  void CloseDoorWithoutSound();
  // Along connectedDoor from this door, each accepting door loses its face and closes its leaves; the walk
  // stops at the first that does not accept or has no connected door, so a pair pointing at each other is
  // handled once each. isClosed and the nav blocker are left alone. UnblockDoor is the mirror.
  void BlockDoor();
  void UnblockDoor();
  // Places the character (none: the scene's default character) on this door's face at its back edge,
  // facing the door, and stops accepting.
  virtual void TeleportHere(AICharacter* character);
  virtual void TeleportHereAndExit(AICharacter* character);
  // Opens a closed door and walks the current character out of it (at once, while fast-forwarding).
  void ExitDoor();
  void RunEntryBookmmark();
  void RunExitBookmark();

  // The first face across an edge of `face`, by a link that is exactly Flat or exactly Stairs, that is not
  // `avoid`.
  NavFace* GetFirstConnectedFace(const NavFace* face, const NavFace* avoid) const;
  // Where a character walks out to: the character's exitDoorFaceDistance (1 to 3) faces out from the door's
  // face, never back onto it.
  NavFace* GetExitNavFace(const AICharacter* character) const;

 protected:
  virtual void OnCharacterEnterDoor(bool fastForward) { (void)fastForward; }
  virtual void OnCharacterExitDoor(bool fastForward) { (void)fastForward; }
  // For the doors that take characters in their own way.
  void SetCurrentCharacter(AICharacter* character);
  void SetAcceptingCharacters(bool accepting) { _isAcceptingCharacters = accepting; }
  static AICharacter* DefaultCharacter();

 private:
  void SetDoorFrontAndBackEdges();
  void AcceptCharacterIntoDoor(AICharacter* character);
  bool PlaysBookmarksFor(const AICharacter* character) const;
  Routine ExitRoutine(bool fastForward);
  void OpenAnimation();
  void CloseAnimation(bool withSound);
  void PlayClip(const char* name);
  void JumpToEnd(const char* name);
  void SetBlockerEnabled(bool enabled);
  static NavFace* FirstConnectedFace(const NavFace* face, const NavFace* avoid, const NavFace* alsoAvoid);

  NavFace* _doorNavFace = nullptr;
  Ref<NavFaceHolder> _faceHolder;  // when the face came from a holder: the face lives as long as it
  bool _faceFromHolder = false;
  NavEdge* _doorFrontEdge = nullptr;
  NavEdge* _doorBackEdge = nullptr;
  bool _isClosed = false;
  bool _isAcceptingCharacters = false;
  Ref<AICharacter> _currentCharacter;
  bool _firstFrame = false;
  bool _doorsOpen = false;
  bool _entryBookmarkRunThisFrame = false;
  bool _reportedNoConnectedDoor = false;
  Ref<engine::Animation> _animation;
  Ref<NavBlockerVolume> _navBlockerVolume;
};

BOOST_DESCRIBE_ENUM(Door::DoorStartState, Closed, Open)
BOOST_DESCRIBE_STRUCT(Door, (GameLogic::Trigger),
                      (connectedDoor, doorStartState, autoClose, autoExit, entryBookmark, exitBookmark, bookmark,
                       openAudioEvent, closeAudioEvent, anyCharacterCanTriggerBookmark, characterExitingDoor, mute,
                       characterToTriggerBookmark))
