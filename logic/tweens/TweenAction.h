#pragma once

#include "logic/calls/CallMethod.h"

class TweenService;

namespace GameLogic {

// A stored call of one of the scene tween service's routines, bound to the service when its graph starts.
class TweenAction : public CallMethod {
 public:
  void OnInit() override;
  std::string info() const override { return name.empty() ? "TweenAction" : name; }

 private:
  Ref<TweenService> _tweenService;
};

}  // namespace GameLogic
