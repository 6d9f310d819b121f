#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "logic/nodes/Bookmark.h"

// The in-level pause menu. Keeps its own static instance; the level title and end cards hide and show its
// button and panels.
class PauseMenuController : public Component {
 public:
  Ref<UIImage> menuButtonImage;
  Ref<UIButton> menuButton;
  Ref<Transform> pausePanel;
  Ref<UICanvasGroup> quitDialogCanvasGroup;
  Ref<Transform> quitGamePanel;
  Ref<UICanvasGroup> mainCanvasGroup;  // the whole menu
  Ref<GameLogic::Bookmark> hideEntirePauseMenuBookmark;

  static PauseMenuController* Instance() { return _instance.get(); }

  void Awake() override { _instance = this; }
  void OnDestroy() override {
    if (_instance.get() == this) _instance = nullptr;
  }

  // The whole menu stops taking input and plays its hiding script.
  void HideEntirePauseMenu();
  // The menu's back sound, on the scene's sound object.
  static void HidePauseMenuAudio();

 private:
  static inline Ref<PauseMenuController> _instance;
};
BOOST_DESCRIBE_STRUCT(PauseMenuController, (),
                      (menuButtonImage, menuButton, pausePanel, quitDialogCanvasGroup, quitGamePanel, mainCanvasGroup,
                       hideEntirePauseMenuBookmark))
