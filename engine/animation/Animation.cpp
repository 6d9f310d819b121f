/*
 * Plays clips as named states held by the component. States are made on demand from the clip
 * fields, Play enables one and stops the rest, and a frame pass registered while the component is
 * enabled calls Step. Step moves each enabled state's time on, settles whether it has ended, and
 * has the clip pose the object. The wrap mode that decides this is looked up anew at each use, so
 * changing it on a state, clip or component takes effect at the next step.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace engine {

float AnimationState::length() const {
  const AnimationClip* c = _clip.get();
  return c != nullptr ? c->length : 0.0f;
}

float AnimationState::normalizedTime() const {
  const float l = length();
  return l > 0.0f ? time / l : 0.0f;
}

void AnimationState::SetNormalizedTime(float value) { time = value * length(); }

WrapMode AnimationState::EffectiveWrapMode() const {
  if (wrapMode != WrapMode::Default) return wrapMode;
  if (const AnimationClip* c = _clip.get(); c != nullptr && c->wrapMode != WrapMode::Default) return c->wrapMode;
  if (_owner != nullptr && _owner->wrapMode != WrapMode::Default) return _owner->wrapMode;
  return WrapMode::Once;
}

// Runs before lookups that may need a state not made yet. States are matched by name, so of two
// listed clips with one name the first gets the state, and a removed state comes back while its
// clip is still listed.
void Animation::EnsureStates() {
  auto ensure = [this](AnimationClip* c) {
    if (c != nullptr && Find(c->name) == nullptr) AddClip(c, c->name);
  };
  ensure(clip.get());
  for (const Ref<AnimationClip>& c : clips) ensure(c.get());
}

AnimationState* Animation::Find(std::string_view stateName) const {
  for (const auto& state : _states)
    if (state->_name == stateName) return state.get();
  return nullptr;
}

AnimationState* Animation::GetState(std::string_view stateName) {
  EnsureStates();
  return Find(stateName);
}

void Animation::AddClip(AnimationClip* added, std::string_view stateName) {
  if (added == nullptr) return;
  const std::string name(stateName.empty() ? std::string_view(added->name) : stateName);
  if (AnimationState* existing = Find(name)) {
    // Only the clip is swapped; time, speed, weight and enabled stay, so a playing state carries
    // on with the new clip.
    existing->_clip = added;
    return;
  }
  // Each state has its own allocation, so pointers handed out by GetState survive growth of the
  // vector, until RemoveClip drops that state.
  auto state = std::make_unique<AnimationState>();
  state->_name = name;
  state->_clip = added;
  state->_owner = this;
  _states.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view stateName) {
  std::erase_if(_states, [&](const auto& state) { return state->_name == stateName; });
}

int Animation::GetClipCount() const {
  // States are made lazily, so without this the count would miss clips nobody has asked for yet.
  const_cast<Animation*>(this)->EnsureStates();
  return static_cast<int>(_states.size());
}

bool Animation::Play(PlayMode mode) {
  const AnimationClip* c = clip.get();
  if (c == nullptr) return false;
  return Play(c->name, mode);
}

bool Animation::Play(std::string_view stateName, PlayMode mode) {
  AnimationState* state = GetState(stateName);
  if (state == nullptr) {
    Log::Error("Animation on " + GetName() + ": no state named \"" + std::string(stateName) + "\"", gameObject());
    return false;
  }
  // One layer: both modes stop the others.
  (void)mode;
  // The others are rewound but the chosen state keeps its time, so playing a state that is already
  // running does not restart it.
  for (const auto& other : _states)
    if (other.get() != state && other->enabled) {
      other->enabled = false;
      other->time = 0.0f;
    }
  state->enabled = true;
  return true;
}

void Animation::Stop() {
  for (const auto& state : _states) {
    state->enabled = false;
    state->time = 0.0f;
  }
}

void Animation::Stop(std::string_view stateName) {
  if (AnimationState* state = Find(stateName)) {
    state->enabled = false;
    state->time = 0.0f;
  }
}

void Animation::Rewind() {
  for (const auto& state : _states) state->time = 0.0f;
}

bool Animation::isPlaying() const {
  return std::any_of(_states.begin(), _states.end(), [](const auto& state) { return state->enabled; });
}

bool Animation::IsPlaying(std::string_view stateName) const {
  const AnimationState* state = Find(stateName);
  return state != nullptr && state->enabled;
}

void Animation::Apply(const AnimationState& state) {
  const AnimationClip* c = state._clip.get();
  // Weight is a switch, not a blend factor: any value above 0 applies the full pose. The negated
  // test also turns away NaN.
  if (c == nullptr || !(state.weight > 0.0f)) return;
  c->SampleAt(gameObject(), c->WrapTime(state.time, state.EffectiveWrapMode()));
}

void Animation::Sample() {
  for (const auto& state : _states)
    if (state->enabled) Apply(*state);
}

void Animation::Step(float deltaTime) {
  for (const auto& entry : _states) {
    AnimationState& state = *entry;
    if (!state.enabled) continue;
    state.time += deltaTime * state.speed;
    const WrapMode mode = state.EffectiveWrapMode();
    if (mode == WrapMode::Once || mode == WrapMode::Default) {
      const float length = state.length();
      // With length 1.5, a state at 1.49 stepped by 0.02 reaches 1.51 and ends. Backwards play
      // ends at 0, so it needs a start time above 0, such as SetNormalizedTime(1), or the first
      // step finishes it.
      const bool forwardEnd = state.speed >= 0.0f && state.time >= length;
      const bool backwardEnd = state.speed < 0.0f && state.time <= 0.0f;
      if (forwardEnd || backwardEnd) {
        // The end pose stays; the state stops and rewinds.
        state.time = forwardEnd ? length : 0.0f;
        // Applied while time still holds the end; after the rewind below it would pose the start
        // instead.
        Apply(state);
        state.enabled = false;
        state.time = 0.0f;
        continue;
      }
    }
    // Loop, PingPong and ClampForever states stay enabled until something stops them, so isPlaying
    // remains true even when ClampForever is holding its last pose.
    Apply(state);
  }
}

void Animation::OnEnable() {
  // The pass captures this, so OnDisable has to remove it. States keep their time and enabled flag
  // across a disable and resume from there.
  _passId = Runtime::Current().AddFramePass(FramePass::Animation, 0, [this] { Step(Time::deltaTime()); });
  if (playAutomatically && clip.get() != nullptr) Play();
}

void Animation::OnDisable() {
  Runtime::Current().RemoveFramePass(_passId);
  _passId = 0;
}

}  // namespace engine
