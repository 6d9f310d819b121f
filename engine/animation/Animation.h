#pragma once

#include <boost/describe.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Animation;

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };
BOOST_DESCRIBE_ENUM(PlayMode, StopSameLayer, StopAll)

// One clip of an Animation, named after the clip unless added under another name. Its time runs on past
// the clip's end for looping modes (sampling wraps); a Once state stops at its end, keeping the end pose.
class AnimationState {
 public:
  const std::string& name() const { return _name; }
  AnimationClip* clip() const { return _clip.get(); }
  float length() const;
  float time = 0.0f;                      // seconds
  float speed = 1.0f;                     // negative plays backwards
  float weight = 1.0f;                    // a state of weight 0 is not applied
  bool enabled = false;                   // playing
  WrapMode wrapMode = WrapMode::Default;  // Default: the clip's mode, else the component's, else Once

  // time / length; 0 for a clip of length 0.
  float normalizedTime() const;
  void SetNormalizedTime(float value);
  WrapMode EffectiveWrapMode() const;

 private:
  friend class Animation;
  std::string _name;
  Ref<AnimationClip> _clip;
  const Animation* _owner = nullptr;
};

// The legacy clip player: named states over clips, advanced and applied in the frame's animation pass.
// States are applied in the order they were added; a later one wins where two animate the same value.
class Animation final : public Component {
 public:
  Ref<AnimationClip> clip;  // the default clip, which Play() plays
  std::vector<Ref<AnimationClip>> clips;
  bool playAutomatically = true;  // plays the default clip when enabled
  WrapMode wrapMode = WrapMode::Default;

  // The default clip; false without one.
  bool Play(PlayMode mode = PlayMode::StopSameLayer);
  // From the state's current time; false (logged) when there is no such state.
  bool Play(std::string_view stateName, PlayMode mode = PlayMode::StopSameLayer);
  // Every state stops and goes back to time 0; poses stay as last applied.
  void Stop();
  void Stop(std::string_view stateName);
  // Rewinds every state to time 0.
  void Rewind();
  // Applies every playing state at its current time now.
  void Sample();
  bool isPlaying() const;
  bool IsPlaying(std::string_view stateName) const;

  // The state of that name (made for a clip in clip or clips when first asked), or none.
  AnimationState* GetState(std::string_view stateName);
  AnimationState* operator[](std::string_view stateName) { return GetState(stateName); }
  // Adds a state for the clip under that name (the clip's name when empty); replaces one of the same name.
  void AddClip(AnimationClip* added, std::string_view stateName = {});
  void RemoveClip(std::string_view stateName);
  int GetClipCount() const;

  // Advances the playing states by deltaTime and applies them; the animation pass calls it.
  void Step(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void EnsureStates();
  AnimationState* Find(std::string_view stateName) const;
  void Apply(const AnimationState& state);

  std::vector<std::unique_ptr<AnimationState>> _states;
  int _passId = 0;
};
BOOST_DESCRIBE_STRUCT(Animation, (), (clip, clips, playAutomatically, wrapMode))

}  // namespace engine
