#pragma once

#include "core/Prelude.h"

// Bound to the special chapter's buttons: each click posts its event.
class OrrinetButtonAnalytics : public Component {
 public:
  void SendClickOnPetitionLink();
  void SendOpenContentEvent();
};
