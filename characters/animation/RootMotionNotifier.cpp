/*
 * Passes animator state events on to code outside the animator. Start and end callbacks sit in
 * static tables, one per delegate type, keyed by animator and shared by all notifier instances.
 * Entering or leaving a state runs the matching callbacks, while each update hands the normalised
 * time to a locomotion looked up from the animator's parents.
 */
#include "characters/animation/RootMotionNotifier.h"

#include <algorithm>

#include "engine/animation/Animator.h"

template <class Del>
std::vector<RootMotionNotifier::Entry<Del>>& RootMotionNotifier::Table() {
  static std::vector<Entry<Del>> table;
  return table;
}

// The result points into the table's vector, so it must not be kept across another registration,
// removal or lookup, which can move or erase entries.
template <class Del>
RootMotionNotifier::Entry<Del>* RootMotionNotifier::Find(const Animator* animator) {
  auto& table = Table<Del>();
  // Animators destroyed without unregistering leave dead entries; drop them so a new animator never
  // inherits their callbacks.
  std::erase_if(table, [](const Entry<Del>& entry) { return entry.animator.get() == nullptr; });
  for (Entry<Del>& entry : table)
    if (entry.animator.get() == animator) return &entry;
  return nullptr;
}

template <class Del>
void RootMotionNotifier::Register(Animator* animator, Del del) {
  // An empty std::function throws when called, so it is refused here and Call need not test for
  // it.
  if (animator == nullptr || !del) return;
  if (Entry<Del>* entry = Find<Del>(animator)) {
    entry->callbacks.push_back(std::move(del));
    return;
  }
  Table<Del>().push_back(Entry<Del>{animator, {std::move(del)}});
}

template <class Del>
void RootMotionNotifier::UnRegister(Animator* animator) {
  auto& table = Table<Del>();
  std::erase_if(table, [animator](const Entry<Del>& entry) {
    return entry.animator.get() == nullptr || entry.animator.get() == animator;
  });
}

// With callbacks A and B, if A unregisters the animator, the next lookup finds no entry and B is
// not called; if A registers C instead, C still runs in this same round. The copy also keeps a
// callback alive while it runs, even if its entry is erased.
template <class Del, class... Args>
void RootMotionNotifier::Call(const Animator* animator, Args... args) {
  // A callback may register or unregister; each is copied out and the entry found again before the next.
  for (std::size_t i = 0;; ++i) {
    Entry<Del>* entry = Find<Del>(animator);
    if (entry == nullptr || i >= entry->callbacks.size()) return;
    Del callback = entry->callbacks[i];
    callback(args...);
  }
}

void RootMotionNotifier::RegisterStartDelegate(Animator* animator, StartDelegate del) {
  Register<StartDelegate>(animator, std::move(del));
}
void RootMotionNotifier::RegisterEndDelegate(Animator* animator, EndDelegate del) {
  Register<EndDelegate>(animator, std::move(del));
}
void RootMotionNotifier::UnRegisterStartDelegate(Animator* animator) { UnRegister<StartDelegate>(animator); }
void RootMotionNotifier::UnRegisterEndDelegate(Animator* animator) { UnRegister<EndDelegate>(animator); }

void RootMotionNotifier::OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
  (void)layerIndex;
  // The flag is separate from the pointer so that a failed search is remembered too and not
  // repeated on each entry.
  if (!_searchedLoco) {
    _searchedLoco = true;
    _locoProgress = animator.GetComponentInParent<IRootMotionStateProgress>();
    // The plain interface pointer cannot tell when its object is destroyed, so the same object is
    // also held as a component reference, which is tested before each use.
    _loco = dynamic_cast<Component*>(_locoProgress);
  }
  Call<StartDelegate>(&animator, state.length);
}

void RootMotionNotifier::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
  (void)animator, (void)layerIndex;
  if (_locoProgress != nullptr && _loco.get() != nullptr)
    _locoProgress->SetRootMotionStateProgress(state.normalizedTime);
}

void RootMotionNotifier::OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
  (void)state, (void)layerIndex;
  Call<EndDelegate>(&animator);
}
