/*
 * Looks up a camera's drawing settings on its own object: Of only reads, handing out one shared
 * default set when there are none, while For adds the component so callers can change it.
 */
#include "engine/render/CameraRenderSettings.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {

const CameraRenderSettings& CameraRenderSettings::Of(const Camera& camera) {
  static const CameraRenderSettings defaults;
  const CameraRenderSettings* own = camera.gameObject()->GetComponent<CameraRenderSettings>();
  return own ? *own : defaults;
}

CameraRenderSettings* CameraRenderSettings::For(Camera& camera) {
  if (auto* own = camera.gameObject()->GetComponent<CameraRenderSettings>()) return own;
  return camera.gameObject()->AddComponent<CameraRenderSettings>();
}

}  // namespace engine
