#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/render/Camera.h"

class AIWalkerCharacter;

// Wraps a walking character around the screen edges: leaving on one side puts it on the face nearest the
// same point one screen across on the other side.
class CharacterWorldWrapping : public Component {
 public:
  Ref<AIWalkerCharacter> character;

  // Set by a wrap; cleared once the character is back inside the view, so it is not wrapped straight back.
  bool RecentlyTeleported = false;

  void Start() override;
  void Update() override;

 private:
  enum class Outside { Inside = 0, Horizontally = 1, Vertically = 2 };

  Ref<Camera> _camera;
};

BOOST_DESCRIBE_STRUCT(CharacterWorldWrapping, (), (character))
