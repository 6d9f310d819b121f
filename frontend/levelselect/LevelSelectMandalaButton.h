#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "core/levels/SceneList.h"
#include "engine/render/Renderer.h"
#include "logic/nodes/Bookmark.h"
#include "movers/input/ITouchDriver.h"

class LevelSelectMandalaController;
class LevelSelectWheelFace;
class LevelSelectDiaroma;
class MandalaController;

// One level's button on the wheel: tapped while centred it starts its level or opens the resume menu. Its
// looks are bookmarks the controller plays at fixed moments of the front end's start-up.
class LevelSelectMandalaButton : public Component, public ITouchDriver {
 public:
  static constexpr float TAPPABLE_CENTEREDNESS = 0.2f;  // notches from the centre

  Ref<LevelSelectWheelFace> face;
  Ref<SceneList> level;
  Ref<Transform> iconContainer;              // turned with the scroll
  Ref<Renderer> iconRenderer;                // shows the diorama's picture
  Ref<LevelSelectMandalaButton> nextButton;  // none for the last level
  bool scaleWithScroll = false;
  bool rotateWithScroll = false;
  std::vector<Ref<Transform>> visibleStuff;  // shown only while the coin is
  Ref<GameLogic::Bookmark> initSequence;
  Ref<GameLogic::Bookmark> unlockSequence;
  Ref<GameLogic::Bookmark> prepareForCompleteSequence;
  Ref<GameLogic::Bookmark> completeSequence;
  Ref<GameLogic::Bookmark> loadLevelSequence;
  Ref<GameLogic::Bookmark> showResumeMenuSequence;
  std::string completeAudioEvent = "ui_levelselect_unlock_level";

  void OnEnable() override;
  void Update() override;

  // Once per button; later calls only log.
  void Init(LevelSelectMandalaController* controller);
  void UpdateVisibility(bool forceUpdate);

  // Called by the bookmarks' stored calls.
  void LoadLevel();
  void ScrollToAndUnlockNextLevel(float scrollTime);
  void NotifyShownUnlock() { _hasShownUnlock = true; }
  void PlayCompletionAudio();

  void TouchBegan(GameTouch&) override {}
  void TouchStationary(GameTouch&) override {}
  void TouchMoved(GameTouch&) override {}
  void TouchEnded(GameTouch&) override {}
  void OnTap(GameTouch& touch) override;
  bool Enabled() override;
  bool CanHandleTap(GameTouch&) override { return true; }
  bool CanHandleDrag(GameTouch&) override { return false; }
  std::string GetDriverName() override { return gameObject()->name; }
  bool CanHandleMultiTouch() const { return false; }

  bool hasShownUnlock() const { return _hasShownUnlock; }
  LevelSelectMandalaController* controller() const { return _controller.get(); }
  MandalaController* mandalaController() const { return _mandalaController.get(); }
  LevelSelectDiaroma* diaroma() const { return _diaroma.get(); }
  float initialCameraSize() const { return _initialCameraSize; }
  bool coinVisible() const { return _coinVisible; }
  bool renderFaceVisible() const { return _renderFaceVisible; }
  // The level's name; "" without a level.
  std::string levelName() const;

 private:
  // Whether the button's front looks the way the current camera looked when it was set up.
  bool FacesRecordedCamera() const;

  Ref<MandalaController> _mandalaController;
  Ref<LevelSelectMandalaController> _controller;
  Ref<LevelSelectDiaroma> _diaroma;
  float _initialCameraSize = 0.0f;
  Vector3 _cameraForward = Vector3::zero;
  bool _hasShownUnlock = false;
  bool _coinVisible = false;
  bool _renderFaceVisible = false;
};
BOOST_DESCRIBE_STRUCT(LevelSelectMandalaButton, (),
                      (face, level, iconContainer, iconRenderer, nextButton, scaleWithScroll, rotateWithScroll,
                       visibleStuff, initSequence, unlockSequence, prepareForCompleteSequence, completeSequence,
                       loadLevelSequence, showResumeMenuSequence, completeAudioEvent))
