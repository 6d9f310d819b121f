#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"

class Mover;
struct LevelSelectWheelController;

// One face of the level-select wheel. Faces are slots of one long belt; the prism carries one turn's worth
// of them and the rest wait in a hidden container.
class LevelSelectWheelFace : public Component {
 public:
  int faceIndex = 0;  // position on the belt counted from the first level's face; set by each arrangement
  Ref<Mover> wheelMover;
  bool isVisible = false;  // attached to the prism

  // Starts before the wheel controller, so the first arrangement re-parents to the recorded parent.
  void Start() override;
  void Init(LevelSelectWheelController& controller) { (void)controller; }

  // The prism the face stood on when it started; until then, its parent now.
  Transform* initialParent() const;

 private:
  Ref<Transform> _initialParent;
  bool _recordedParent = false;
};
BOOST_DESCRIBE_STRUCT(LevelSelectWheelFace, (), (faceIndex, wheelMover, isVisible))
