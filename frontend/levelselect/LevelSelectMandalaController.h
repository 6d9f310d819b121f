/*
 * Holds the wheel, its buttons and the bookmarks for moments that belong to no single button:
 * intro, split, reunion, ending and the resume menu. The wheel controller turns and arranges
 * faces, while this class decides which level they should follow. Buttons call in with themselves
 * as the argument; resuming and restarting take none and rely on the selected button, so
 * SetSelectedButton has to come first. The intro and timed scrolls run as routines.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <vector>

#include "core/Prelude.h"
#include "core/levels/SceneList.h"
#include "frontend/levelselect/LevelSelectMandalaButton.h"
#include "frontend/levelselect/LevelSelectWheelController.h"
#include "logic/nodes/Bookmark.h"

class LevelMap;
class PlayerProgressService;

// The front end's wheel of levels: rebuilt from the player's progress every time its scene starts (the
// completion just earned played after the intro, the wheel turned to the current level), and the way into
// a level: afresh, resumed or started over, always through the game flow.
class LevelSelectMandalaController : public Component {
 public:
  // Default opens the resume menu just for a level with saved progress, Force for a tapped level
  // without it too, Disable for none; LevelSelectMandalaButton::OnTap decides.
  enum class DebugBehaviour { Default = 0, Force = 1, Disable = 2 };

  LevelSelectWheelController wheelController;
  Ref<GameLogic::Bookmark> introSequence;
  Ref<GameLogic::Bookmark> endingSequence;  // the last level asked to unlock a level that does not exist
  Ref<GameLogic::Bookmark> setUnsplitSequence;
  Ref<GameLogic::Bookmark> splitSequence;
  Ref<GameLogic::Bookmark> reunionSequence;
  // Unlocking onwards from this button plays splitSequence instead of the next button's
  // unlockSequence.
  Ref<LevelSelectMandalaButton> beforeSplitButton;
  // Start does not take it as the layout button until its unlock has been shown.
  Ref<LevelSelectMandalaButton> afterSplitButton;
  // Reaching this button as the next one plays reunionSequence in place of its own unlock.
  Ref<LevelSelectMandalaButton> reunionButton;
  Ref<GameLogic::Bookmark> showResumeMenu;
  DebugBehaviour shouldResumeLevels = DebugBehaviour::Default;
  // Authoring aids; nothing reads them.
  bool forceProgress = false;
  Ref<SceneList> forceCurrentLevel;
  Ref<SceneList> forceProgressToLevel;
  int customLayoutButton = 0;

  void Start() override;
  void LateUpdate() override { wheelController.TrackRotation(); }

  void LoadLevel(LevelSelectMandalaButton* button);
  void ResumeSelectedLevel();
  void RestartSelectedLevel();
  void ScrollToAndUnlockNextLevel(LevelSelectMandalaButton* button, float scrollTime);
  void PlayUnlockSequenceForNextButton(LevelSelectMandalaButton* button);
  Routine ScrollToButton(LevelSelectMandalaButton* button, float scrollTime);
  Routine RunScrollToAndUnlockNextLevel(LevelSelectMandalaButton* button, float scrollTime);
  Routine DoIntro(LevelSelectMandalaButton* buttonToComplete);

  // Needs _lastLayoutButton to be set first, since it lays the faces out to it; does nothing
  // without buttons.
  void UpdateMaxRotation();
  void LayoutToButton(LevelSelectMandalaButton* button);
  void AddFaceToBeforeAfterList(std::vector<Ref<LevelSelectWheelFace>>& before,
                                std::vector<Ref<LevelSelectWheelFace>>& after, int levelNumber,
                                LevelSelectWheelFace* faceToAdd);
  void LayoutAfterSplit();
  void LayOutRotatorBeforeSplit() { wheelController.LayOutRotatorBeforeSplit(); }
  void LayOutRotatorAfterSplit() { wheelController.LayOutRotatorAfterSplit(); }
  void LayOutRotatorInALine() { wheelController.LayOutRotatorInALine(); }

  int GetLevelNumber(const LevelSelectMandalaButton* button) const;
  LevelSelectMandalaButton* GetButtonForFace(const LevelSelectWheelFace* face);
#ifdef BRISEL_DEVELOPER
  void CompleteCurrentLevel();
#endif

  LevelSelectMandalaButton* selectedButton() const { return _selectedButton.get(); }
  void SetSelectedButton(LevelSelectMandalaButton* button) { _selectedButton = button; }
  const std::vector<Ref<LevelSelectMandalaButton>>& buttons() const { return _buttons; }
  LevelSelectMandalaButton* lastLayoutButton() const { return _lastLayoutButton.get(); }

  // Plays a bookmark of the front end; nothing for none.
  static void Play(GameLogic::Bookmark* bookmark);
  static LevelMap* CurrentLevelMap();

 private:
  void CollectButtons();
  bool IsUnlocked(const LevelSelectMandalaButton& button, const PlayerProgressService& progress) const;

  Ref<LevelSelectMandalaButton> _selectedButton;
  std::vector<Ref<LevelSelectMandalaButton>> _buttons;
  // The button whose level divides the face order: its level and earlier ones come before the
  // blank faces, later ones after.
  Ref<LevelSelectMandalaButton> _lastLayoutButton;
  RoutineHandle _intro;
  // Kept so that a new scroll can stop the one before it.
  RoutineHandle _scroll;
};
BOOST_DESCRIBE_ENUM(LevelSelectMandalaController::DebugBehaviour, Default, Force, Disable)
BOOST_DESCRIBE_STRUCT(LevelSelectMandalaController, (),
                      (wheelController, introSequence, endingSequence, setUnsplitSequence, splitSequence,
                       reunionSequence, beforeSplitButton, afterSplitButton, reunionButton, showResumeMenu,
                       shouldResumeLevels, forceProgress, forceCurrentLevel, forceProgressToLevel, customLayoutButton))
