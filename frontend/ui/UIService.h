#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/ui/UIElements.h"
#include "logic/nodes/Bookmark.h"

// The scene's interface layer: the input blocker, the screen fade image, the groups the level title and
// end cards animate, and the notices shown by playing bookmarks. Keeps its own static instance.
class UIService : public Component {
 public:
  Ref<GameObject> inputBlockerCanvas;  // swallows every touch while active
  Ref<UIImage> fadeImage;
  Ref<UICanvasGroup> titleGroup;
  Ref<UICanvasGroup> titleButtonGroup;
  Ref<UICanvasGroup> endGroup;
  Ref<UICanvasGroup> endButtonGroup;
  Ref<GameLogic::Bookmark> showOffline;
  Ref<GameLogic::Bookmark> showMultiAccount;

  // None in a scene without one.
  static UIService* Instance() { return _instance.get(); }

  void Awake() override { _instance = this; }
  void OnDestroy() override {
    if (_instance.get() == this) _instance = nullptr;
  }

  void EnableInput();
  void DisableInput();
  bool isInputBlocked() const;
  void ShowOfflineUI();
  void ShowMultiAccountUI();

 private:
  void Play(GameLogic::Bookmark* bookmark, const char* what);
  static inline Ref<UIService> _instance;
};
BOOST_DESCRIBE_STRUCT(UIService, (),
                      (inputBlockerCanvas, fadeImage, titleGroup, titleButtonGroup, endGroup, endButtonGroup,
                       showOffline, showMultiAccount))
