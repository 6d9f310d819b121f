#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/ui/Selectable.h"

// The platform's back key presses a screen's button, unless the interface's input is blocked.
class BackButtonHandler : public Component {
 public:
  Ref<UIButton> buttonToInvoke;

  void Update() override;
};
BOOST_DESCRIBE_STRUCT(BackButtonHandler, (), (buttonToInvoke))
