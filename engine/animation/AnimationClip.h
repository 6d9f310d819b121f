#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

class GameObject;

// What a clip does past its end (and before its start when played backwards). Default means "the
// component's mode, else Once".
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
BOOST_DESCRIBE_ENUM(WrapMode, Default, Once, Loop, PingPong, ClampForever)

// One animated value: a property of the object at path ("" is the object the clip is sampled on, "a/b"
// a descendant by child names) over time.
//   "localPosition.x|y|z", "localScale.x|y|z", "localEulerAngles.x|y|z" (degrees), "localRotation.x|y|z|w"
//   "material.<name>" (a float) and "material.<name>.r|g|b|a" (a colour channel), set on the target's
//   renderer as per-renderer overrides, so the shared material stays shared
struct AnimationClipCurve {
  std::string path;
  std::string property;
  AnimationCurve curve;
};
BOOST_DESCRIBE_STRUCT(AnimationClipCurve, (), (path, property, curve))

// A clip for the legacy animation component and for sampling by hand. Data form ("<path>.asset.json"):
//   {"type": "AnimationClip", "length": 1.5, "wrapMode": "Once",
//    "curves": [{"path": "Leaf", "property": "localEulerAngles.y", "curve": [[0, 0], [1.5, -100]]}]}
// Without an authored length the clip lasts until its last key.
class AnimationClip : public Asset {
 public:
  float length = -1.0f;  // seconds; negative: until the last key (resolved when loaded or curves change)
  WrapMode wrapMode = WrapMode::Default;
  std::vector<AnimationClipCurve> curves;

  void OnLoaded() override;
  // Replaces the curve of that path and property, or adds it; an empty curve removes it.
  void SetCurve(const std::string& path, const std::string& property, const AnimationCurve& curve);
  void ClearCurves();
  bool empty() const { return curves.empty(); }

  // The time the curves are read at for a play time: wrapped or clamped by mode (Default and Once clamp);
  // always 0 for a clip of length 0.
  float WrapTime(float time, WrapMode mode) const;
  // Poses the object (and the descendants the curves name) as the clip stands at that time, wrapped by the
  // clip's own mode. Targets that are missing are skipped.
  void SampleAnimation(GameObject* root, float time) const { SampleAt(root, WrapTime(time, wrapMode)); }
  // Poses at a clip time already wrapped into 0..length.
  void SampleAt(GameObject* root, float clipTime) const;

 private:
  enum class Target { LocalPosition, LocalScale, LocalEuler, LocalRotation, MaterialFloat, MaterialColor };
  // Curves of one path and target, by component (-1: not animated, the current value stays).
  struct Group {
    std::string path;
    Target target;
    int propertyId = 0;
    int curve[4] = {-1, -1, -1, -1};
  };
  void Rebuild();
  float LastKeyTime() const;

  std::vector<Group> _groups;
  float _derivedLength = -1.0f;  // the length Rebuild took from the keys, while nobody set another
};
BOOST_DESCRIBE_STRUCT(AnimationClip, (), (length, wrapMode, curves))

}  // namespace engine
