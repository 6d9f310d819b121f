/*
 * Resolves one walkable face at start, from the assigned holder or else the face nearest this
 * object, and on a tap asks navigation input to send the characters there. A tap is dropped when
 * the face is not live or the facing test fails.
 */
#include "world/input/NavTouchProxyDriver.h"

#include "presentation/camera/CameraUtil.h"
#include "world/input/NavInput.h"
#include "world/nav/NavService.h"

void NavTouchProxyDriver::Start() {
  if (NavFaceHolder* holder = navfaceHolder.get()) {
    _navFace = holder->navFace();
    return;
  }
  if (NavService* nav = NavService::Instance()) _navFace = nav->GetNavClosestToWorldPoint(transform()->position());
}

void NavTouchProxyDriver::OnTap(GameTouch& touch) {
  (void)touch;
  if (_navFace == nullptr)
    if (NavFaceHolder* holder = navfaceHolder.get()) _navFace = holder->navFace();
  // The face may have gone with its geometry since it was taken.
  if (!NavInput::IsLiveFace(_navFace)) return;
  if (directional) {
    // A negative dot means the two forwards oppose; an object exactly side-on gives 0 and ignores
    // the tap.
    Camera* camera = CameraUtil::GetCamera();
    if (camera == nullptr || !(Vector3::Dot(transform()->forward(), camera->forward()) < 0.0f)) return;
  }
  if (NavInput* input = NavInput::Instance()) input->BroadcastNavigateToAllCharacters(_navFace, true);
}
