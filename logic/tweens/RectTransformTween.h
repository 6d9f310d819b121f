#pragma once

#include "engine/ui/RectTransform.h"
#include "logic/tweens/MoverTweens.h"

namespace GameLogic {

// Resizes the target's interface rectangle over the parameters' duration along their curve, ticked by the
// sequencer. Width keeps the current height and Height the current width.
class RectTransformTween : public BaseMoverTween {
 public:
  enum class Type { Size = 0, Width = 1, Height = 2 };

  Type type = Type::Size;
  Vector2 toSize;

  void OnExecute() override;
  void Tick() override;
  void FastForwardExecute() override;

 protected:
  std::optional<Routine> ChooseRoutine(TweenService&) override { return std::nullopt; }

 private:
  // False, with the node in Error, without a target rectangle.
  bool Initialise();
  void SetSize();

  Vector2 _toSize;
  Vector2 _fromSize;
  float _progress = 0.0f;
  Ref<RectTransform> _targetRectTransform;
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_ENUM(RectTransformTween::Type, Size, Width, Height)
BOOST_DESCRIBE_STRUCT(RectTransformTween, (), (type, toSize))
}  // namespace GameLogic
