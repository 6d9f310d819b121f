#pragma once

#include <array>
#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "core/save/Save.h"
#include "movers/feedback/MoverAudio.h"
#include "movers/feedback/MoverGlow.h"
#include "movers/mover/MoverCharacterDetector.h"
#include "movers/mover/MoverLimits.h"
#include "movers/mover/MoverMotionInfo.h"
#include "movers/mover/MoverRotator.h"
#include "movers/mover/MoverSaveData.h"
#include "movers/mover/MoverTranslator.h"

class GearDriver;

// A level piece the player slides along one axis or turns about one. It owns the parts that do the work
// and raises no events: drivers move it, and sensors, handles, sound and navigation poll it.
class Mover : public Save {
 public:
  MoverLimits limits;
  MoverTranslator translator;
  MoverRotator rotator;
  MoverCharacterDetector characterDetector;
  MoverAudio moverAudio;
  MoverGlow glow;
  bool startLocked = false;
  MoverMotionInfo motionInfo;
  bool isPreviewing = false;  // editor only

  void Awake() override;
  void Start() override;
  void Update() override;
  // A start sound still playing gets its stop sound.
  void OnDisable() override;
  void OnDestroy() override;
  // Told by the final-update service after navigation has relinked, once per frame.
  virtual void FinalUpdate();

  // A driver takes hold: both parts are Controlled, whatever the motion type.
  void StartInteraction();
  // The driver lets go: both parts snap with their momentum.
  void EndInteraction();
  // Touch drivers report themselves disabled while this holds.
  bool Locked() const;
  // Whether any mover this one drives through a gear is locked, down the whole chain. A chain that loops
  // back is reported once and the loop counts as unlocked.
  bool IsAnyGearedMoverLocked() const;
  void Lock() { motionInfo.Lock(); }
  void Unlock() { motionInfo.UnLock(); }
  // Locks and stops both parts where they are.
  void ForceRestAndLock();
  bool IsMoving() const { return translator.IsMoving() || rotator.IsMoving(); }
  bool IsControlled() const { return translator.IsControlled() || rotator.IsControlled(); }
  // Ends once both parts are at rest (at once when they already are).
  Routine WaitUntilRested();
  // The displacement limits of a translating mover, the angle limits of a rotating one; nothing moves.
  void SetLimits(float min, float max);
  // Keeps the world pose and measures the origin again under the new parent.
  void Reparent(Transform* newParent);
  float lastInputTime() const { return _lastInputTime; }

  void UpdateSaveData() override;
  void OnSave() override {}
  // Places the piece at the recorded displacement and angle and lets both parts snap from there.
  void OnLoad() override;
  std::string SaveToJson() const override;
  // Keeps the record and copies its values into the motion record without placing the piece.
  bool LoadFromJson(const std::string& json) override;

  const MoverSaveData& saveData() const { return _saveData; }
  const std::vector<Ref<GearDriver>>& gears() const { return _gears; }

 private:
  static constexpr int MAX_GEAR_CHAIN = 32;
  // The movers on the way down the current gear chain.
  struct GearChain {
    std::array<const Mover*, MAX_GEAR_CHAIN> movers{};
    int depth = 0;
    bool Contains(const Mover* mover) const;
  };
  bool LockedAlong(GearChain& chain) const;
  bool AnyGearedMoverLockedAlong(GearChain& chain) const;

  std::vector<Ref<GearDriver>> _gears;
  MoverSaveData _saveData;
  float _lastInputTime = -1.0f;
  mutable bool _reportedGearLoop = false;
};

BOOST_DESCRIBE_STRUCT(Mover, (Save),
                      (limits, translator, rotator, characterDetector, moverAudio, glow, startLocked, isPreviewing))
