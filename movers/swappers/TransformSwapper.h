#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "core/Prelude.h"

class Mover;

// A prop that shows one of its children and swaps to another at random each time its mover's displacement
// rises past 0.99; hidden children stand apart, far away.
class TransformSwapper : public Component {
 public:
  static constexpr float ACTIVE_DISPLACEMENT = 0.99f;

  Ref<Mover> mover;
  std::vector<Ref<Transform>> transforms;
  Vector3 onPosition = Vector3::zero;
  Vector3 offPosition = Vector3(20, 0, 20);
  int arrangeTransformsButton = 0;  // an editor button; it does nothing

  void Start() override;
  void Update() override;

  bool IsMoverActive() const;
  void SetCurrentTransform(int index);
  void ArrangeTransforms() {}

  int lastIndex() const { return _lastIndex; }

 private:
  bool _swapped = false;
  int _lastIndex = 0;
  bool _reportedTooFew = false;
};

BOOST_DESCRIBE_STRUCT(TransformSwapper, (), (mover, transforms, onPosition, offPosition, arrangeTransformsButton))
