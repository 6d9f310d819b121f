/*
 * Only raises a static flag on LoadingScene; no sign-in happens during this call.
 */
#include "logic/nodes/flow/SocialSignIn.h"

#include "core/levels/LoadingScene.h"

namespace GameLogic {

void SocialSignIn::OnExecute() {
  LoadingScene::attemptSignIn = true;
  Finish();
}

}  // namespace GameLogic
