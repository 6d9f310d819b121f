#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "core/levels/SceneList.h"
#include "engine/render/Camera.h"

// The miniature of one level that its wheel button shows. With a camera it is drawn into that camera's
// texture, which the button puts on its icon; without one the miniature stands on the button itself.
class LevelSelectDiaroma : public Component {
 public:
  Ref<SceneList> level;  // the button may redirect it
  Ref<Camera> diaromaCamera;
  Ref<Transform> disableIfLevelIncomplete;  // hidden while the level is not complete; may be none

  // Never shows the object again: the front end is rebuilt when the progress changes.
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(LevelSelectDiaroma, (), (level, diaromaCamera, disableIfLevelIncomplete))
