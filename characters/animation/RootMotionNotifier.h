#pragma once

#include <boost/describe/class.hpp>
#include <functional>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "engine/animation/StateMachineBehaviour.h"

// Implemented by a locomotion whose steps follow the normalised time of the state being played.
class IRootMotionStateProgress {
 public:
  virtual ~IRootMotionStateProgress() = default;
  virtual void SetRootMotionStateProgress(float normalizedTime) = 0;
};

// On every state that plays a step: tells the animator's registered listeners when the state starts (with
// its length in seconds) and ends, and hands its normalised time to a root-motion locomotion.
class RootMotionNotifier : public StateMachineBehaviour {
 public:
  using StartDelegate = std::function<void(float)>;
  using EndDelegate = std::function<void()>;

  std::string debugName;

  // A second callback for the same animator is called after the first; unregistering drops the animator's
  // whole entry.
  static void RegisterStartDelegate(Animator* animator, StartDelegate del);
  static void RegisterEndDelegate(Animator* animator, EndDelegate del);
  static void UnRegisterStartDelegate(Animator* animator);
  static void UnRegisterEndDelegate(Animator* animator);

  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;
  void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;
  void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;

 private:
  template <class Del>
  struct Entry {
    Ref<Animator> animator;
    std::vector<Del> callbacks;
  };
  template <class Del>
  static std::vector<Entry<Del>>& Table();
  template <class Del>
  static Entry<Del>* Find(const Animator* animator);
  template <class Del>
  static void Register(Animator* animator, Del del);
  template <class Del>
  static void UnRegister(Animator* animator);
  template <class Del, class... Args>
  static void Call(const Animator* animator, Args... args);

  Ref<Component> _loco;  // the root-motion locomotion, found on first entry
  IRootMotionStateProgress* _locoProgress = nullptr;
  bool _searchedLoco = false;
};

BOOST_DESCRIBE_STRUCT(RootMotionNotifier, (), (debugName))
