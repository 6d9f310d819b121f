/*
 * Turns a clip's list of curves into poses. Rebuild parses the property names once and gathers the
 * curves of one object and property into groups that refer to them by index, so sampling does no
 * property parsing. WrapTime maps a play time into the clip's range, and SampleAt evaluates each
 * group there, filling components without a curve from the target's current value. The groups are
 * only as fresh as the last Rebuild, which loading, SetCurve and ClearCurves each run.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Gives 0 to 3 for a one-letter component name, or -1 for anything else, which callers use to tell
// a channel suffix from part of a name.
int ComponentIndex(std::string_view axis, bool color) {
  static constexpr std::string_view kXyzw[] = {"x", "y", "z", "w"};
  static constexpr std::string_view kRgba[] = {"r", "g", "b", "a"};
  for (int i = 0; i < 4; ++i)
    if (axis == (color ? kRgba[i] : kXyzw[i])) return i;
  return -1;
}

}  // namespace

void AnimationClip::OnLoaded() { Rebuild(); }

void AnimationClip::SetCurve(const std::string& path, const std::string& property, const AnimationCurve& curve) {
  auto same = [&](const AnimationClipCurve& c) { return c.path == path && c.property == property; };
  auto it = std::find_if(curves.begin(), curves.end(), same);
  // An empty curve for a pair that has none is accepted and changes nothing.
  if (curve.keys.empty()) {
    if (it != curves.end()) curves.erase(it);
  } else if (it != curves.end()) {
    it->curve = curve;
  } else {
    curves.push_back(AnimationClipCurve{path, property, curve});
  }
  Rebuild();
}

void AnimationClip::ClearCurves() {
  curves.clear();
  Rebuild();
}

float AnimationClip::LastKeyTime() const {
  float last = 0.0f;
  for (const AnimationClipCurve& c : curves)
    if (!c.curve.keys.empty()) last = std::max(last, c.curve.keys.back().time);
  return last;
}

void AnimationClip::Rebuild() {
  // A length equal to the one taken from the keys counts as not authored and follows them. If the
  // keys end at 1.0, length becomes 1.0, and a new key at 2.0 moves it to 2.0; a length set to 1.5
  // in between differs from 1.0 and stays.
  if (length < 0.0f || length == _derivedLength) {
    length = LastKeyTime();
    _derivedLength = length;
  }
  _groups.clear();
  for (int i = 0; i < static_cast<int>(curves.size()); ++i) {
    const std::string& property = curves[static_cast<std::size_t>(i)].property;
    const std::string_view p(property);
    Target target;
    std::string_view rest;
    int propertyId = 0;
    int component = 0;
    if (p.rfind("material.", 0) == 0) {
      rest = p.substr(9);
      const std::size_t dot = rest.rfind('.');
      // "material._Color.r" splits into "_Color" and component 0, while "material._Glow" has no
      // channel suffix and is one float under its whole name.
      const bool channel = dot != std::string_view::npos && ComponentIndex(rest.substr(dot + 1), true) >= 0;
      target = channel ? Target::MaterialColor : Target::MaterialFloat;
      propertyId = Shader::PropertyToID(channel ? rest.substr(0, dot) : rest);
      component = channel ? ComponentIndex(rest.substr(dot + 1), true) : 0;
    } else {
      const std::size_t dot = p.rfind('.');
      const std::string_view head = p.substr(0, dot);
      if (head == "localPosition")
        target = Target::LocalPosition;
      else if (head == "localScale")
        target = Target::LocalScale;
      else if (head == "localEulerAngles")
        target = Target::LocalEuler;
      else if (head == "localRotation")
        target = Target::LocalRotation;
      else {
        Log::Error("Clip " + name + ": unknown property \"" + property + "\"; its curve is skipped", this);
        continue;
      }
      component = dot == std::string_view::npos ? -1 : ComponentIndex(p.substr(dot + 1), false);
      // A fourth component exists only for the rotation quaternion, so "localPosition.w" is
      // rejected along with a missing or unknown axis.
      if (component < 0 || (component == 3 && target != Target::LocalRotation)) {
        Log::Error("Clip " + name + ": unknown property \"" + property + "\"; its curve is skipped", this);
        continue;
      }
    }
    const std::string& path = curves[static_cast<std::size_t>(i)].path;
    // Curves for x, y and z of one property share a group, so they are written to the target
    // together in one set.
    auto group = std::find_if(_groups.begin(), _groups.end(), [&](const Group& g) {
      return g.path == path && g.target == target && g.propertyId == propertyId;
    });
    if (group == _groups.end()) {
      _groups.push_back(Group{path, target, propertyId, {-1, -1, -1, -1}});
      group = _groups.end() - 1;
    }
    // Where two curves name the same component, the later one in the list wins.
    group->curve[component] = i;
  }
}

float AnimationClip::WrapTime(float time, WrapMode mode) const {
  // Also keeps a zero length out of fmod, which would give NaN, and turns an infinite or NaN time
  // into 0.
  if (!(length > 0.0f) || !std::isfinite(time)) return 0.0f;
  switch (mode) {
    case WrapMode::Loop: {
      const float t = std::fmod(time, length);
      // fmod keeps the sign of the time: with length 2, a time of -0.5 gives -0.5 and is moved up
      // to 1.5.
      return t < 0.0f ? t + length : t;
    }
    case WrapMode::PingPong: {
      // One period is there and back. With length 2 it is 4, so time 3 reads at 1 on the way back,
      // and time 5 also reads at 1, on the next way out.
      const float period = 2.0f * length;
      float t = std::fmod(time, period);
      if (t < 0.0f) t += period;
      return t > length ? period - t : t;
    }
    case WrapMode::Default:
    case WrapMode::Once:
    case WrapMode::ClampForever:
      break;
  }
  return std::clamp(time, 0.0f, length);
}

void AnimationClip::SampleAt(GameObject* root, float clipTime) const {
  if (root == nullptr) return;
  // Reused, so sampling every frame allocates nothing once the overrides exist.
  static MaterialPropertyBlock block;
  for (const Group& group : _groups) {
    Transform* target = group.path.empty() ? root->transform() : root->transform()->Find(group.path);
    if (target == nullptr) continue;
    auto value = [&](int component, float current) {
      // A component without a curve passes its current value through, so animating only y leaves x
      // and z as they are.
      const int index = group.curve[component];
      return index < 0 ? current : curves[static_cast<std::size_t>(index)].curve.Evaluate(clipTime);
    };
    switch (group.target) {
      case Target::LocalPosition:
      case Target::LocalScale:
      case Target::LocalEuler: {
        const Vector3 now = group.target == Target::LocalPosition ? target->localPosition()
                            : group.target == Target::LocalScale  ? target->localScale()
                                                                  : target->localEulerAngles();
        const Vector3 v(value(0, now.x), value(1, now.y), value(2, now.z));
        if (group.target == Target::LocalPosition)
          target->SetLocalPosition(v);
        else if (group.target == Target::LocalScale)
          target->SetLocalScale(v);
        else
          target->SetLocalEulerAngles(v);
        break;
      }
      case Target::LocalRotation: {
        const Quaternion now = target->localRotation();
        Quaternion q(value(0, now.x), value(1, now.y), value(2, now.z), value(3, now.w));
        // The four curves are evaluated separately, so between keys the result is generally not of
        // unit length and has to be normalized to be a rotation.
        target->SetLocalRotation(q.normalized());
        break;
      }
      case Target::MaterialFloat:
      case Target::MaterialColor: {
        Renderer* renderer = target->gameObject()->GetComponent<Renderer>();
        if (renderer == nullptr) break;
        // Starts from the renderer's present overrides, so those set for other properties go back
        // with the changed one.
        renderer->GetPropertyBlock(block);
        if (group.target == Target::MaterialFloat) {
          // A float group is made with its curve at component 0, so the fallback value is not
          // reached.
          block.SetFloat(group.propertyId, value(0, 0.0f));
        } else {
          const Material* shared = renderer->sharedMaterial();
          // Channels without a curve come from the renderer's own override first, then the shared
          // material, then white.
          Color c = block.HasColor(group.propertyId) ? block.GetColor(group.propertyId)
                    : shared != nullptr              ? shared->GetColor(group.propertyId)
                                                     : Color::white;
          for (int i = 0; i < 4; ++i) c[i] = value(i, c[i]);
          block.SetColor(group.propertyId, c);
        }
        renderer->SetPropertyBlock(block);
        break;
      }
    }
  }
}

}  // namespace engine
