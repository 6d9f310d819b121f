/*
 * Runs a state machine whose transitions test named parameters. Parameters and per-animator
 * behaviour objects are built by Bind, which runs lazily: lookups, Play, Step and the state query
 * bind first if a rebind was asked for or the controller reference changed. Parameters are
 * addressed by the hash of their name, and each value is stored as a float whatever its kind. Once
 * enabled, a frame pass calls Step, which enters the default state if none is current, fires at
 * most one transition, then advances time and updates behaviours. Enter is the one place that
 * changes state and calls the exit and enter hooks.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace engine {

// Case matters. Bytes are read as unsigned so that characters above 127 do not sign-extend into
// the hash, and results above 2147483647 come out as negative ids.
int Animator::StringToHash(std::string_view name) {
  // 32-bit FNV-1a: stable across runs and platforms.
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

void Animator::SetController(RuntimeAnimatorController* controller) {
  runtimeAnimatorController = controller;
  // Forces a rebind even when the same controller is set again, which the pointer comparison alone
  // would not notice.
  _bound = false;
}

// Only marks the binding stale: currentStateName keeps giving the old state until the next call
// that binds.
void Animator::Rebind() { _bound = false; }

// An override holds a plain AnimatorController, so one step is enough to reach the base. Null when
// there is no controller or the override has no base.
const AnimatorController* Animator::BaseController() const {
  const RuntimeAnimatorController* controller = runtimeAnimatorController.get();
  if (auto* base = dynamic_cast<const AnimatorController*>(controller)) return base;
  if (auto* over = dynamic_cast<const AnimatorOverrideController*>(controller))
    return over->runtimeAnimatorController.get();
  return nullptr;
}

// Discards the old behaviours without calling OnStateExit. Clearing the current state is what
// makes the next Step enter the default one.
void Animator::Bind() {
  _bound = true;
  // Kept to compare identity, so assigning the public controller field directly is noticed too.
  // With no controller both sides are null, and the empty binding is not rebuilt on every call.
  _boundTo = runtimeAnimatorController.get();
  _parameters.clear();
  _states.clear();
  _currentState.clear();
  _normalizedTime = 0.0f;
  const AnimatorController* base = BaseController();
  if (base == nullptr) return;
  for (const AnimatorParameter& p : base->parameters) {
    // Triggers match none of the cases below and so start unset, at 0.
    float value = 0.0f;
    if (p.kind == AnimatorParameterKind::Float) value = p.defaultFloat;
    if (p.kind == AnimatorParameterKind::Int) value = static_cast<float>(p.defaultInt);
    if (p.kind == AnimatorParameterKind::Bool) value = p.defaultBool ? 1.0f : 0.0f;
    _parameters.push_back(Parameter{StringToHash(p.name), p.name, p.kind, value});
  }
  const TypeRegistry& registry = TypeRegistry::Get();
  for (const AnimatorStateData& data : base->states) {
    StateRuntime state;
    // Points into the controller's own list, so that list must not be changed while this binding
    // is in use.
    state.data = &data;
    for (const std::string& typeName : data.behaviours) {
      const TypeInfo* info = registry.Find(typeName);
      std::unique_ptr<Asset> made = info && info->createAsset ? info->createAsset() : nullptr;
      auto* behaviour = dynamic_cast<StateMachineBehaviour*>(made.get());
      // Null for an unregistered name, a type without a factory, or an asset of another type,
      // which `made` then destroys. The state still runs with its other behaviours.
      if (behaviour == nullptr) {
        Log::Error("Animator on " + GetName() + ": state \"" + data.name + "\" names unknown behaviour \"" +
                       typeName + "\"",
                   gameObject());
        continue;
      }
      // Ownership passes to the state only after the cast has succeeded.
      made.release();
      state.behaviours.emplace_back(behaviour);
    }
    _states.push_back(std::move(state));
  }
}

// The returned pointer lasts until the next Bind, which rebuilds the list. If two parameters share
// an id, the first wins.
Animator::Parameter* Animator::Find(int id) {
  if (!_bound || _boundTo != runtimeAnimatorController.get()) Bind();
  for (Parameter& p : _parameters)
    if (p.id == id) return &p;
  return nullptr;
}

// Casts const away because a lookup may have to bind first, so even the getters can reset a stale
// animator.
const Animator::Parameter* Animator::Find(int id) const { return const_cast<Animator*>(this)->Find(id); }

void Animator::Set(int id, AnimatorParameterKind kind, float value) {
  // Looked up before the value is stored, since a pending Bind would overwrite it with the
  // default.
  Parameter* p = Find(id);
  // Bounded, so a long run does not grow the record without end.
  if (_writes.size() >= kMaxRecordedWrites) _writes.erase(_writes.begin(), _writes.begin() + kMaxRecordedWrites / 2);
  // Recorded even when the parameter does not exist. At 256 entries the oldest 128 go first,
  // leaving 129 after this one.
  _writes.push_back(Write{id, kind, value});
  if (p == nullptr) {
    Log::Warning("Animator on " + GetName() + ": parameter " + std::to_string(id) + " does not exist", gameObject());
    return;
  }
  p->value = value;
}

bool Animator::HasParameter(int id) const { return Find(id) != nullptr; }
void Animator::SetBool(int id, bool value) { Set(id, AnimatorParameterKind::Bool, value ? 1.0f : 0.0f); }
void Animator::SetFloat(int id, float value) { Set(id, AnimatorParameterKind::Float, value); }
// Stored as a float, which holds whole numbers exactly up to 16777216.
void Animator::SetInteger(int id, int value) { Set(id, AnimatorParameterKind::Int, static_cast<float>(value)); }
void Animator::SetTrigger(int id) { Set(id, AnimatorParameterKind::Trigger, 1.0f); }
void Animator::ResetTrigger(int id) { Set(id, AnimatorParameterKind::Trigger, 0.0f); }
bool Animator::GetBool(int id) const {
  const Parameter* p = Find(id);
  return p != nullptr && p->value != 0.0f;
}
float Animator::GetFloat(int id) const {
  const Parameter* p = Find(id);
  return p ? p->value : 0.0f;
}
int Animator::GetInteger(int id) const {
  const Parameter* p = Find(id);
  return p ? static_cast<int>(p->value) : 0;
}

// An override's length replaces the state's own and so changes its pace: a 2 second state
// overridden with 1 second reaches normalised time 1 twice as fast.
float Animator::LengthOf(const AnimatorStateData& state) const {
  if (auto* over = dynamic_cast<const AnimatorOverrideController*>(runtimeAnimatorController.get()))
    if (const ClipOverride* entry = over->Find(state.clip)) return entry->length;
  return state.length;
}

Animator::StateRuntime* Animator::RuntimeOf(const std::string& stateName) {
  for (StateRuntime& state : _states)
    if (state.data->name == stateName) return &state;
  return nullptr;
}

// The time is the animator's, not the state's, so the result is right only for the current state.
AnimatorStateInfo Animator::InfoOf(const StateRuntime& state) const {
  AnimatorStateInfo info;
  info.shortNameHash = StringToHash(state.data->name);
  info.fullPathHash = StringToHash("Base Layer." + state.data->name);
  info.length = LengthOf(*state.data);
  info.normalizedTime = _normalizedTime;
  info.speed = state.data->speed;
  info.loop = state.data->loop;
  return info;
}

void Animator::Enter(const std::string& stateName, float normalizedTime) {
  StateRuntime* next = RuntimeOf(stateName);
  // An unknown name leaves the current state running, with no hooks called.
  if (next == nullptr) {
    Log::Error("Animator on " + GetName() + ": no state named \"" + stateName + "\"", gameObject());
    return;
  }
  if (StateRuntime* current = RuntimeOf(_currentState)) {
    // Built before the time is overwritten below, so the exit hooks see how far the old state had
    // got.
    const AnimatorStateInfo info = InfoOf(*current);
    for (auto& behaviour : current->behaviours) behaviour->OnStateExit(*this, info, 0);
  }
  _currentState = stateName;
  _normalizedTime = normalizedTime;
  _entered.push_back(stateName);
  const AnimatorStateInfo info = InfoOf(*next);
  for (auto& behaviour : next->behaviours) behaviour->OnStateEnter(*this, info, 0);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  (void)layer;
  if (!_bound || _boundTo != runtimeAnimatorController.get()) Bind();
  const std::string name(stateName);
  // Playing the running state with a time of 0 or more only moves its time; no exit or enter hooks
  // run.
  if (name == _currentState && normalizedTime >= 0.0f) {
    _normalizedTime = normalizedTime;
    return;
  }
  Enter(name, normalizedTime < 0.0f ? _normalizedTime : normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  (void)layer;
  auto* self = const_cast<Animator*>(this);
  if (!_bound || _boundTo != runtimeAnimatorController.get()) self->Bind();
  if (const StateRuntime* state = self->RuntimeOf(_currentState)) return InfoOf(*state);
  // Before the first state is entered, or just after a rebind, the caller gets default info with
  // zero hashes.
  return AnimatorStateInfo{};
}

// An empty list holds, which lets a transition depend on its exit time alone.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& c : transition.conditions) {
    const Parameter* p = Find(StringToHash(c.parameter));
    // A condition on a missing parameter fails in every mode, IfNot and NotEqual included.
    if (p == nullptr) return false;
    switch (c.mode) {
      case AnimatorConditionMode::If: if (p->value == 0.0f) return false; break;
      case AnimatorConditionMode::IfNot: if (p->value != 0.0f) return false; break;
      case AnimatorConditionMode::Greater: if (!(p->value > c.threshold)) return false; break;
      case AnimatorConditionMode::Less: if (!(p->value < c.threshold)) return false; break;
      case AnimatorConditionMode::Equals: if (p->value != c.threshold) return false; break;
      case AnimatorConditionMode::NotEqual: if (p->value == c.threshold) return false; break;
    }
  }
  return true;
}

void Animator::Step(float deltaTime) {
  if (!_bound || _boundTo != runtimeAnimatorController.get()) Bind();
  const AnimatorController* base = BaseController();
  if (base == nullptr) return;
  if (_currentState.empty()) {
    const std::string first = !base->defaultState.empty() ? base->defaultState
                              : base->states.empty()     ? std::string()
                                                         : base->states.front().name;
    if (first.empty()) return;
    Enter(first, 0.0f);
  }
  // Called first for the "Any" transitions, then for those of the current state. Returns true once
  // one has fired.
  auto tryTransitions = [&](bool fromAny) {
    for (const AnimatorTransition& t : base->transitions) {
      if ((t.from == "Any") != fromAny || (!fromAny && t.from != _currentState)) continue;
      if (fromAny && t.to == _currentState && !t.canTransitionToSelf) continue;
      // With neither a condition nor an exit time it would fire on every check, so it is ignored.
      if (t.conditions.empty() && !t.hasExitTime) continue;
      // Tests the time reached by the previous step, as this step's time is added later.
      if (t.hasExitTime && _normalizedTime < t.exitTime) continue;
      if (!ConditionsHold(t)) continue;
      // Triggers are consumed only once every condition has held, and before Enter, so one set by
      // an exit or enter hook survives for the next step.
      for (const AnimatorCondition& c : t.conditions)
        if (Parameter* p = Find(StringToHash(c.parameter)); p && p->kind == AnimatorParameterKind::Trigger)
          p->value = 0.0f;
      Enter(t.to, 0.0f);
      return true;
    }
    return false;
  };
  if (!tryTransitions(true)) tryTransitions(false);

  // Looked up after the transitions, so a state just entered receives this frame's time as well.
  StateRuntime* state = RuntimeOf(_currentState);
  if (state == nullptr) return;
  const float length = LengthOf(*state->data);
  // Adds a fraction of the clip: 0.5 seconds at state speed 2 over a 4 second clip adds 0.25. The
  // value is not wrapped, so a looping state passes 1 and keeps counting plays. A state without
  // length counts as finished at once.
  if (length > 0.0f) _normalizedTime += deltaTime * speed * state->data->speed / length;
  else _normalizedTime = 1.0f;
  const AnimatorStateInfo info = InfoOf(*state);
  for (auto& behaviour : state->behaviours) behaviour->OnStateUpdate(*this, info, 0);
}

void Animator::OnEnable() {
  // The pass holds a bare `this`, so OnDisable must remove it before the animator goes away.
  _passId = Runtime::Current().AddFramePass(FramePass::Animation, 0, [this] { Step(Time::deltaTime()); });
}

void Animator::OnDisable() {
  Runtime::Current().RemoveFramePass(_passId);
  _passId = 0;
}

}  // namespace engine
