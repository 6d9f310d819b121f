#pragma once

#include "core/Prelude.h"

class GameTouch;
class NavFace;

// The scene's tap-to-walk component: candidate faces under a touch, the best face for a tap, and the
// hand-over of a tap to the characters.
class NavInput : public Component {
 public:
  static NavInput* Instance() { return _instance.get(); }

  void Awake() override { _instance = this; }
  void OnDestroy() override {
    if (_instance.get() == this) _instance = nullptr;
  }

  // Whether any walkable face lies under the screen point.
  virtual bool PopulateCandidateFacesForTapPosition(const Vector2& screenPoint) {
    (void)screenPoint;
    return false;
  }
  virtual NavFace* FindBestNavForTap(const Vector2& screenPoint) {
    (void)screenPoint;
    return nullptr;
  }
  virtual void OnTap(GameTouch& touch) { (void)touch; }

 private:
  static inline Ref<NavInput> _instance;
};
