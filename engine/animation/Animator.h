#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/scene/Component.h"

namespace engine {

// A state machine over named parameters, stepped once per frame in the animation pass. Transitions are
// instant: each frame, the first transition (those from "Any" first, then the current state's, each in
// authored order) whose conditions hold fires and consumes the triggers it tested; then the current
// state's time advances and its behaviours are updated.
class Animator final : public Component {
 public:
  float speed = 1.0f;
  Ref<RuntimeAnimatorController> runtimeAnimatorController;

  static int StringToHash(std::string_view name);

  // Rebinds: parameters go back to their defaults and the default state plays on the next step.
  void SetController(RuntimeAnimatorController* controller);
  void Rebind();

  bool HasParameter(int id) const;
  void SetBool(int id, bool value);
  void SetFloat(int id, float value);
  void SetInteger(int id, int value);
  void SetTrigger(int id);
  void ResetTrigger(int id);
  bool GetBool(int id) const;
  float GetFloat(int id) const;
  int GetInteger(int id) const;
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

  // Switches to the state at once (exit and enter behaviours run); a negative time keeps the current one.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  const std::string& currentStateName() const { return _currentState; }
  bool IsInTransition(int layer = 0) const {
    (void)layer;
    return false;
  }
  // One step of the machine; the animation pass calls it with the frame's delta.
  void Step(float deltaTime);

  // The latest parameter writes (up to kMaxRecordedWrites), in order, for tests and recordings.
  static constexpr std::size_t kMaxRecordedWrites = 256;
  struct Write {
    int id;
    AnimatorParameterKind kind;
    float value;
  };
  const std::vector<Write>& writes() const { return _writes; }
  void ClearWrites() { _writes.clear(); }
  // States entered, in order.
  const std::vector<std::string>& enteredStates() const { return _entered; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Parameter {
    int id;
    std::string name;
    AnimatorParameterKind kind;
    float value;
  };
  struct StateRuntime {
    const AnimatorStateData* data = nullptr;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
  };

  Parameter* Find(int id);
  const Parameter* Find(int id) const;
  void Set(int id, AnimatorParameterKind kind, float value);
  const AnimatorController* BaseController() const;
  float LengthOf(const AnimatorStateData& state) const;
  StateRuntime* RuntimeOf(const std::string& stateName);
  bool ConditionsHold(const AnimatorTransition& transition) const;
  void Enter(const std::string& stateName, float normalizedTime);
  AnimatorStateInfo InfoOf(const StateRuntime& state) const;

  const RuntimeAnimatorController* _boundTo = nullptr;
  void Bind();
  std::vector<Parameter> _parameters;
  std::vector<StateRuntime> _states;
  std::string _currentState;
  float _normalizedTime = 0.0f;
  bool _bound = false;
  std::vector<Write> _writes;
  std::vector<std::string> _entered;
  int _passId = 0;
};

}  // namespace engine

// Descriptions live in the types' namespace, where lookup finds them.
namespace engine {
BOOST_DESCRIBE_STRUCT(Animator, (), (speed, runtimeAnimatorController))
}  // namespace engine
