#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"

class BaseCharacterLocomotion;
class NavFaceHolder;

// Scales a character uniformly by the holder's x scale while it stands on the holder's face; off the face it
// keeps the scale it last had.
class NavFaceCharacterScaler : public Component {
 public:
  Ref<BaseCharacterLocomotion> character;
  Ref<NavFaceHolder> navFaceHolder;

  void Start() override;
  void Update() override;
};

BOOST_DESCRIBE_STRUCT(NavFaceCharacterScaler, (), (character, navFaceHolder))
