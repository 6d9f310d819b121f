#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// Raises an interface rectangle to the screen height of a scene object, once it starts.
class SetUIPositionFromSceneObject : public Component {
 public:
  Ref<CanvasScaler> canvasScaler;
  Ref<Transform> source;
  Ref<RectTransform> target;

  void Start() override;
};
BOOST_DESCRIBE_STRUCT(SetUIPositionFromSceneObject, (), (canvasScaler, source, target))
