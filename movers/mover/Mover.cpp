/*
 * Runs a level piece by passing each frame's work to its parts and answering whether it is locked.
 * Awake ties the translator and rotator to the mover and collects its gears, and Update ticks the
 * parts. Drivers bracket a drag with StartInteraction and EndInteraction. Lock queries walk
 * through the gears from mover to mover, handing one GearChain along to detect loops. Loading
 * takes two steps: LoadFromJson fills the motion values and OnLoad places the piece from them.
 */
#include "movers/mover/Mover.h"

#include <algorithm>

#include "core/logging/D.h"
#include "core/services/FinalUpdateService.h"
#include "engine/json/RecordReader.h"
#include "engine/json/RecordWriter.h"
#include "movers/gears/GearDriver.h"

void Mover::Awake() {
  loadOrder = LoadOrder::Movers;
  translator.SetMover(this);
  rotator.SetMover(this);
  _gears.clear();
  _gears.reserve(5);
  std::vector<GearDriver*> found;
  if (gameObject()->scene() != nullptr) gameObject()->scene()->FindObjectsOfType(found);
  // Collected once, so a gear that is created later, or given this mover later, does not take part
  // in the lock queries.
  for (GearDriver* gear : found)
    if (gear->moverInput.get() == this) _gears.emplace_back(gear);
  _saveData = MoverSaveData(Id(), SaveData::GetObjectPath(gameObject()));
  UpdateSaveData();
}

void Mover::Start() {
  if (FinalUpdateService::IsValid()) {
    FinalUpdateService* service = FinalUpdateService::Instance();
    const auto& movers = service->registeredMovers();
    // A mover already registered by hand keeps its place rather than being told twice a frame.
    const bool listed =
        std::any_of(movers.begin(), movers.end(), [this](const Ref<Mover>& m) { return m.get() == this; });
    if (!listed) service->RegisterMover(this);
  } else {
    D::Error("Movers", "No FinalUpdateService in the scene: characters on this mover are not detected", this);
  }
  moverAudio.Initialise(this, gameObject());
  glow.Initialise(this);
  motionInfo.Reset(*transform());
  if (startLocked) motionInfo.Lock();
}

void Mover::Update() {
  const float dt = Time::deltaTime();
  // Both parts move before the momentum and origin are measured, so those reflect this frame's
  // pose.
  translator.Tick(dt);
  rotator.Tick(dt);
  motionInfo.UpdateMomentum(Time::time());
  motionInfo.UpdateOrigin(*transform(), limits);
  moverAudio.Tick();
  glow.Tick();
}

void Mover::OnDisable() { moverAudio.StopAllSounds(); }

void Mover::OnDestroy() { moverAudio.StopAllSounds(); }

void Mover::FinalUpdate() { characterDetector.CheckForCharacter(transform()); }

void Mover::StartInteraction() {
  _lastInputTime = Time::time();
  // Movement from before the grab must not count toward the momentum at release.
  motionInfo.ClearMomentum();
  translator.StartControl();
  rotator.StartControl();
}

void Mover::EndInteraction() {
  translator.EndControl();
  rotator.EndControl();
}

bool Mover::GearChain::Contains(const Mover* mover) const {
  for (int i = 0; i < depth; ++i)
    if (movers[static_cast<std::size_t>(i)] == mover) return true;
  return false;
}

bool Mover::Locked() const {
  GearChain chain;
  return LockedAlong(chain);
}

bool Mover::IsAnyGearedMoverLocked() const {
  GearChain chain;
  return AnyGearedMoverLockedAlong(chain);
}

bool Mover::LockedAlong(GearChain& chain) const {
  // Presence is what the last FinalUpdate found, so it can be a frame old.
  if (limits.lockIfCharacterPresent && characterDetector.IsCharacterOnMover()) return true;
  if (motionInfo.Locked()) return true;
  // A lock further down gets past a mover only if that mover sets lockIfGearIsLocked;
  // IsAnyGearedMoverLocked skips this test for the mover it is called on.
  return limits.lockIfGearIsLocked && AnyGearedMoverLockedAlong(chain);
}

bool Mover::AnyGearedMoverLockedAlong(GearChain& chain) const {
  if (_gears.empty()) return false;
  // Also keeps the write below inside the fixed array.
  if (chain.depth == MAX_GEAR_CHAIN) {
    if (!_reportedGearLoop) {
      _reportedGearLoop = true;
      D::Error("Movers", "Gear chain deeper than", MAX_GEAR_CHAIN, "movers; the rest counts as unlocked", this);
    }
    return false;
  }
  chain.movers[static_cast<std::size_t>(chain.depth++)] = this;
  bool locked = false;
  for (const Ref<GearDriver>& handle : _gears) {
    const GearDriver* gear = handle.get();
    const Mover* output = gear != nullptr ? gear->GetOutput() : nullptr;
    if (output == nullptr) continue;
    if (chain.Contains(output)) {
      if (!_reportedGearLoop) {
        _reportedGearLoop = true;
        D::Error("Movers", "Gears loop back to", output->gameObject()->name, "; the loop counts as unlocked", this);
      }
      continue;
    }
    // No early exit: the remaining gears are still walked after a lock is found.
    if (output->LockedAlong(chain)) locked = true;
  }
  // Taking this mover off again leaves only the current path in the chain, so two gears that reach
  // the same mover by different routes are not mistaken for a loop.
  --chain.depth;
  return locked;
}

void Mover::ForceRestAndLock() {
  motionInfo.Lock();
  translator.ForceRest();
  rotator.ForceRest();
}

Routine Mover::WaitUntilRested() {
  // A destroyed mover has nothing left to wait for. The handle lives in the routine's frame and the
  // predicate only refers to it: a capture with a destructor inside co_await is freed twice by GCC 12.
  const Ref<Mover> self(this);
  // The null test must come first, since IsMoving can't be called through an empty handle.
  co_await WaitUntil{[&self] { return self.get() == nullptr || !self->IsMoving(); }};
}

void Mover::SetLimits(float min, float max) {
  if (limits.motionType == MoverLimits::MotionType::Translate) {
    limits.minDisplacement = min;
    limits.maxDisplacement = max;
  } else {
    limits.minAngle = min;
    limits.maxAngle = max;
  }
}

void Mover::Reparent(Transform* newParent) {
  transform()->SetParent(newParent, true);
  motionInfo.UpdateOrigin(*transform(), limits);
}

// SaveToJson writes only the stored record, so this has to run before it for the text to hold the
// current pose.
void Mover::UpdateSaveData() {
  _saveData.currentAngle = motionInfo.CurrentAngle;
  _saveData.currentDisplacement = motionInfo.CurrentDisplacement;
}

// Must follow LoadFromJson, which supplies the values read here. The piece is placed before
// control ends so that the snap starts from the loaded pose.
void Mover::OnLoad() {
  translator.SetDisplacement(motionInfo.CurrentDisplacement);
  rotator.SetRotationToAngle(motionInfo.CurrentAngle);
  translator.EndControl();
  rotator.EndControl();
}

std::string Mover::SaveToJson() const { return ToJson(_saveData); }

bool Mover::LoadFromJson(const std::string& json) {
  // Read into a copy, so unreadable text leaves both the record and the motion values as they
  // were.
  MoverSaveData record = _saveData;
  if (!FromJsonOverwrite(json, record)) {
    D::Error("Movers", "Mover save record is not readable:", json, this);
    return false;
  }
  _saveData = record;
  motionInfo.CurrentAngle = record.currentAngle;
  motionInfo.CurrentDisplacement = record.currentDisplacement;
  return true;
}
