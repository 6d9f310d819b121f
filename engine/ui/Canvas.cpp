/*
 * Keeps the list of enabled canvases and works out how many pixels one canvas unit covers.
 * Enabling adds a canvas to a static list and disabling takes it out. Sizes flow one way:
 * pixelRect picks the camera's or the screen's pixels, scaleFactor hands that size to the
 * CanvasScaler on the same object, and rect divides the pixels by the answer.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
std::vector<Ref<Canvas>>& Registry() {
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}
}  // namespace

// Hands out the live list, so enabling or disabling a canvas while walking it changes it
// underfoot.
const std::vector<Ref<Canvas>>& Canvas::enabledCanvases() {
  std::erase_if(Registry(), [](const Ref<Canvas>& c) { return c.get() == nullptr; });
  return Registry();
}

void Canvas::OnEnable() {
  auto& canvases = Registry();
  if (std::find(canvases.begin(), canvases.end(), this) == canvases.end()) canvases.push_back(this);
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

float Canvas::scaleFactor() const {
  const auto* scaler = GetComponent<CanvasScaler>();
  if (scaler == nullptr || !scaler->enabled()) return 1.0f;
  const Rect pixels = pixelRect();
  const float factor = scaler->ScaleFor(pixels.size());
  // A zero, negative, infinite or NaN factor becomes 1, because rect divides by it.
  return factor > 0.0f && std::isfinite(factor) ? factor : 1.0f;
}

Rect Canvas::pixelRect() const {
  if (renderMode == RenderMode::ScreenSpaceCamera)
    if (const Camera* camera = worldCamera.get())
      return Rect(0.0f, 0.0f, static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
  return Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Rect Canvas::rect() const {
  const Rect pixels = pixelRect();
  const float factor = scaleFactor();
  return Rect(0.0f, 0.0f, pixels.width / factor, pixels.height / factor);
}

bool Canvas::isRootCanvas() const {
  for (const Transform* at = transform()->parent(); at != nullptr; at = at->parent())
    if (at->GetComponent<Canvas>() != nullptr) return false;
  return true;
}

float CanvasScaler::ScaleFor(const Vector2& screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  const float byWidth = screen.x / referenceResolution.x, byHeight = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
      // Between the two in powers of two, so that halfway between a screen twice as wide and one half as
      // tall lands on the reference scale.
      const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      // With a reference of 800 by 600, a 1600 by 300 screen gives ratios 2 and 0.5; at match 0.5
      // their logarithms 1 and -1 cancel and the factor is 1.
      const float log = std::log2(byWidth) * (1.0f - match) + std::log2(byHeight) * match;
      return std::exp2(log);
    }
    // For ratios 2 and 1.5 this takes 1.5, so neither side of the canvas is shorter than the
    // reference.
    case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
  }
  return 1.0f;
}

}  // namespace engine
