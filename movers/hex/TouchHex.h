#pragma once

#include <boost/describe.hpp>
#include <string>

#include "core/Prelude.h"
#include "engine/render/Camera.h"
#include "movers/input/ITouchDriver.h"

// One hex of the ending's ring, dragged by the finger: it lags behind, and how far it lags, frame by frame,
// is the length drawn. A drag that ends with enough drawn solves the puzzle. The drag state is shared by
// every hex of the scene.
class TouchHex : public Component, public ITouchDriver {
 public:
  static inline Ref<TouchHex> activeTouchHex;
  static inline bool hexHasHappened = false;
  static inline float normalizedDrawnLength = 0.0f;  // drawn length / minLengthToFinish

  float minLengthToFinish = 25.0f;  // world units
  float lazyfollow = 0.1f;          // seconds

  // Forgets the drag state; a scene load does this when its first hex starts.
  static void ResetState();

  void Start() override { ResetState(); }

  void TouchBegan(GameTouch& touch) override;
  void TouchStationary(GameTouch& touch) override { DragStep(touch); }
  void TouchMoved(GameTouch& touch) override { DragStep(touch); }
  void TouchEnded(GameTouch& touch) override;
  void OnTap(GameTouch&) override {}
  bool Enabled() override { return true; }
  bool CanHandleTap(GameTouch&) override { return false; }
  bool CanHandleDrag(GameTouch&) override { return true; }
  std::string GetDriverName() override { return "TouchHex"; }
  bool CanHandleMultiTouch() const { return false; }

  bool isActive() const { return _isActive; }

 private:
  void DragStep(const GameTouch& touch);

  Ref<Camera> _camera;
  bool _isActive = false;
  float _cameraForwardDistance = 0.0f;
};

BOOST_DESCRIBE_STRUCT(TouchHex, (), (minLengthToFinish, lazyfollow))
