#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// Drawing settings of the camera on the same object; a camera without one draws with these defaults.
class CameraRenderSettings final : public Component {
 public:
  Color backgroundColor = Color::black;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  int cullingMask = -1;  // bit per object layer; -1 draws every layer
  // When set, the camera draws into this texture every frame instead of (or besides) the screen.
  Ref<RenderTexture> targetTexture;

  // The settings of that camera, or the defaults when it has none.
  static const CameraRenderSettings& Of(const Camera& camera);
  // The camera's settings, added when missing.
  static CameraRenderSettings* For(Camera& camera);

  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1) != 0; }
};

}  // namespace engine
