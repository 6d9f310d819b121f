/*
 * While enabled, the service keeps a pass in the frame that relinks navigation and then updates
 * the movers.
 */
#include "core/services/FinalUpdateService.h"

#include "core/services/FramePassOrder.h"
#include "movers/mover/Mover.h"

void FinalUpdateService::Awake() {
  Service::Awake();
  _registeredMovers.reserve(30);
}

void FinalUpdateService::OnEnable() {
  // The lambda holds this, so the id is kept for OnDisable to remove the pass.
  _passId = Runtime::Current().AddFramePass(FramePass::AfterLateUpdate, FramePassOrder::FinalUpdate,
                                            [this] { RunFinalUpdate(); });
}

void FinalUpdateService::OnDisable() {
  Runtime::Current().RemoveFramePass(_passId);
  _passId = 0;
}

void FinalUpdateService::RegisterMover(Mover* mover) { _registeredMovers.emplace_back(mover); }

void FinalUpdateService::RunFinalUpdate() {
  if (!active) return;
  // An unset hook counts as no navigation; the movers run either way.
  const bool relinked = navigationFinalUpdate != nullptr && navigationFinalUpdate();
  if (!relinked && !_reportedMissingNav) {
    // A scene with this service must carry navigation; say so once rather than every frame.
    _reportedMissingNav = true;
    D::Error("Nav", "FinalUpdateService found no NavService in the scene", gameObject());
  }
  // Goes by index and rereads the size, so a mover registered during the loop cannot invalidate
  // it.
  for (std::size_t i = 0; i < _registeredMovers.size(); ++i)
    if (Mover* mover = _registeredMovers[i].get()) mover->FinalUpdate();
}
