#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
  Color color = Color::white;  // alpha ignored
  float time = 0.0f;           // 0..1
  friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};
BOOST_DESCRIBE_STRUCT(GradientColorKey, (), (color, time))

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;  // 0..1
  friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};
BOOST_DESCRIBE_STRUCT(GradientAlphaKey, (), (alpha, time))

enum class GradientMode { Blend = 0, Fixed = 1 };
BOOST_DESCRIBE_ENUM(GradientMode, Blend, Fixed)

// Colour and alpha keyed separately over 0..1. Keys need not be in time order. Before the first key and
// after the last the nearest key holds; no colour keys read as white, no alpha keys as opaque.
struct Gradient {
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
  GradientMode mode = GradientMode::Blend;  // Fixed: the first key at or after the time, unblended

  Gradient() = default;
  // Two keys each, from a to b.
  Gradient(const Color& a, const Color& b);

  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  Color Evaluate(float time) const;

  friend bool operator==(const Gradient&, const Gradient&) = default;
};
BOOST_DESCRIBE_STRUCT(Gradient, (), (colorKeys, alphaKeys, mode))

}  // namespace engine
