/*
 * Points the stored call at the tween service before the base class initialises it.
 */
#include "logic/tweens/TweenAction.h"

#include "logic/tweens/TweenService.h"

namespace GameLogic {

void TweenAction::OnInit() {
  _tweenService = TweenService::Instance();
  methodSerializer.component = _tweenService.get();
  CallMethod::OnInit();
}

}  // namespace GameLogic
