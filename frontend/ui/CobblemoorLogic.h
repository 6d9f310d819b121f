#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"

// Hides the front end's social and merchandise buttons, which this edition does not offer.
class CobblemoorLogic : public Component {
 public:
  Ref<GameObject> socialButtons;
  Ref<GameObject> merchButton;

  void Start() override {
    if (socialButtons != nullptr) socialButtons->SetActive(false);
    if (merchButton != nullptr) merchButton->SetActive(false);
  }
};
BOOST_DESCRIBE_STRUCT(CobblemoorLogic, (), (socialButtons, merchButton))
