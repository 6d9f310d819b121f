/*
 * Samples colour and alpha from two independent key lists. Evaluate clamps the time, runs Sample
 * once per list and joins the results. Sample scans the whole list on each call, which is why the
 * keys need no order.
 */
#include "engine/math/Gradient.h"

namespace engine {

namespace {

// The value at t between the keys around it: the last key at or before t and the first at or after it.
template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value none, Read read) {
  if (keys.empty()) return none;
  const Key* before = nullptr;
  const Key* after = nullptr;
  for (const Key& key : keys) {
    // Among keys sharing a time, >= keeps the last one listed here, while the strict < below keeps
    // the first.
    if (key.time <= t && (before == nullptr || key.time >= before->time)) before = &key;
    if (key.time >= t && (after == nullptr || key.time < after->time)) after = &key;
  }
  if (before == nullptr) return read(*after);
  if (after == nullptr) return read(*before);
  if (mode == GradientMode::Fixed || after->time == before->time)
    return read(mode == GradientMode::Fixed ? *after : *before);
  // Keys at 0.2 and 0.6 sampled at 0.3 give f = 0.25. The times differ here, so the division is
  // defined.
  const float f = (t - before->time) / (after->time - before->time);
  return read(*before) + (read(*after) - read(*before)) * f;
}

}  // namespace

Gradient::Gradient(const Color& a, const Color& b)
    : colorKeys{{a, 0.0f}, {b, 1.0f}}, alphaKeys{{a.a, 0.0f}, {b.a, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  colorKeys = std::move(colors);
  alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float time) const {
  const float t = Mathf::Clamp01(time);
  Color out = Sample(colorKeys, t, mode, Color::white,
                     [](const GradientColorKey& k) { return Color(k.color.r, k.color.g, k.color.b, 0.0f); });
  // Replaces the placeholder alpha from the colour pass.
  out.a = Sample(alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return out;
}

}  // namespace engine
