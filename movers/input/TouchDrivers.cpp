/*
 * Passes touch calls on to a driver on another component, either authored or found on the parent
 * at Start. The target is looked up again on each call, so one that is gone or is not a driver
 * simply leaves the proxy refusing touches.
 */
#include "movers/input/TouchDrivers.h"

void ProxyTouchDriver::Start() {
  if (proxyTarget.get() != nullptr) return;
  Transform* parent = transform()->parent();
  if (parent == nullptr) return;
  GameObject* owner = parent->gameObject();
  // The loop does not stop at the first match, so the last driver among the parent's components is
  // taken.
  for (std::size_t i = 0; i < owner->componentCount(); ++i)
    if (dynamic_cast<ITouchDriver*>(owner->componentAt(i)) != nullptr) proxyTarget = owner->componentAt(i);
}

// A proxy aimed at itself counts as having no target, since forwarding would otherwise recurse
// without end.
ITouchDriver* ProxyTouchDriver::Target() const {
  auto* target = dynamic_cast<ITouchDriver*>(proxyTarget.get());
  return target == this ? nullptr : target;
}

// Without a target the proxy is inert: it accepts nothing, so the touch goes elsewhere.
void ProxyTouchDriver::TouchBegan(GameTouch& touch) {
  if (auto* t = Target()) t->TouchBegan(touch);
}
void ProxyTouchDriver::TouchStationary(GameTouch& touch) {
  if (auto* t = Target()) t->TouchStationary(touch);
}
void ProxyTouchDriver::TouchMoved(GameTouch& touch) {
  if (auto* t = Target()) t->TouchMoved(touch);
}
void ProxyTouchDriver::TouchEnded(GameTouch& touch) {
  if (auto* t = Target()) t->TouchEnded(touch);
}
void ProxyTouchDriver::OnTap(GameTouch& touch) {
  if (auto* t = Target()) t->OnTap(touch);
}
// Reports disabled without a target, whatever the proxy's own state.
bool ProxyTouchDriver::Enabled() {
  auto* t = Target();
  return t != nullptr && t->Enabled();
}
bool ProxyTouchDriver::CanHandleTap(GameTouch& touch) {
  auto* t = Target();
  return t != nullptr && t->CanHandleTap(touch);
}
bool ProxyTouchDriver::CanHandleDrag(GameTouch& touch) {
  auto* t = Target();
  return t != nullptr && t->CanHandleDrag(touch);
}
// Gives the target's name, so the proxy's own shows up only when there is nothing to forward to.
std::string ProxyTouchDriver::GetDriverName() {
  auto* t = Target();
  return t != nullptr ? t->GetDriverName() : "ProxyTouchDriver";
}
