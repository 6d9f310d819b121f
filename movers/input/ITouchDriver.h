#pragma once

#include <string>

#include "core/services/InterfaceCollectorService.h"

class GameTouch;

// Anything that can own a touch: handles, tap objects, menu buttons. The dispatcher finds drivers only
// through the interface collector's list of scene components implementing this.
class ITouchDriver {
 public:
  virtual ~ITouchDriver() = default;
  virtual void TouchBegan(GameTouch& touch) = 0;
  virtual void TouchStationary(GameTouch& touch) = 0;
  virtual void TouchMoved(GameTouch& touch) = 0;
  virtual void TouchEnded(GameTouch& touch) = 0;
  virtual void OnTap(GameTouch& touch) = 0;
  virtual bool Enabled() = 0;
  virtual bool CanHandleTap(GameTouch& touch) = 0;
  virtual bool CanHandleDrag(GameTouch& touch) = 0;
  virtual std::string GetDriverName() = 0;
};

// Touch drivers are the interface the collector gathers when it wakes.
inline const bool kTouchDriversCollected = InterfaceCollectorService::CollectInterface<ITouchDriver>();
