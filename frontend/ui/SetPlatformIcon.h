#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

// The platform's icon on the image of its object; this edition runs on Android.
class SetPlatformIcon : public Component {
 public:
  Ref<Sprite> iOS_Icon;
  Ref<Sprite> android_Icon;

  void Start() override {
    if (auto* image = GetComponent<UIImage>()) image->sprite = android_Icon;
  }
};
BOOST_DESCRIBE_STRUCT(SetPlatformIcon, (), (iOS_Icon, android_Icon))
