#pragma once

#include <vector>

#include "core/services/Service.h"

class Mover;

// After all per-frame updates: navigation relinks the moved geometry, then every registered mover is told,
// in registration order, so movers always see this frame's links.
class FinalUpdateService : public Service<FinalUpdateService> {
 public:
  bool active = true;

  // Navigation's relink, run before the movers. Navigation stands on a higher floor, so its service plugs
  // this in when it wakes; it answers false when the scene has no navigation service.
  static inline bool (*navigationFinalUpdate)() = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Every mover calls this once when it starts; movers never unregister (dead ones are skipped).
  void RegisterMover(Mover* mover);
  void EnableFinalUpdateService() { active = true; }
  void DisableFinalUpdateService() { active = false; }

  void RunFinalUpdate();
  const std::vector<Ref<Mover>>& registeredMovers() const { return _registeredMovers; }

 private:
  std::vector<Ref<Mover>> _registeredMovers;
  int _passId = 0;
  bool _reportedMissingNav = false;
};
