/*
 * Sets the opacity of a line from a mover's angle, using a timer that restarts whenever the angle
 * enters or leaves the near range.
 */
#include "movers/props/FadeLineRenderer.h"

#include <cmath>
#include <cstdlib>

#include "engine/render/LineRenderer.h"

bool FadeLineRenderer::IsNear(float moverAngle) const {
  // A remainder by 0, or a cast of a non-finite float to int, would be undefined.
  if (angle == 0 || !std::isfinite(moverAngle)) return false;
  // Fractions are dropped first: with multiples of 90, 86.7 leaves 86, which reaches 85 and counts
  // as near.
  const int r = std::abs(static_cast<int>(moverAngle) % angle);
  return r <= NEAR_DEGREES || r >= std::abs(angle) - NEAR_DEGREES;
}

void FadeLineRenderer::Update() {
  auto* line = GetComponent<LineRenderer>();
  if (!_missing.Check(mover && line != nullptr, "mover or line renderer", this)) return;
  const bool near = IsNear(mover->motionInfo.CurrentAngle);
  _timeIntoFade += Time::deltaTime();
  // A fade of no time is over at once.
  if (_isFading)
    _alpha = fadeTime > 0.0f ? Mathf::Clamp01(_timeIntoFade / fadeTime) : 1.0f;
  else
    _alpha = fadeTime > 0.0f ? 1.0f - Mathf::Clamp01(_timeIntoFade / (fadeTime * 0.25f)) : 0.0f;
  Gradient gradient = line->colorGradient;
  // Equal alpha at both ends fades the whole line evenly and keeps its colours.
  gradient.SetKeys(gradient.colorKeys, {{_alpha, 0.0f}, {_alpha, 1.0f}});
  line->colorGradient = gradient;
  if (near != _isFading) {
    _isFading = near;
    _timeIntoFade = 0.0f;
  }
}
