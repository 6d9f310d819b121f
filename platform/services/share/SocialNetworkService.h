#pragma once

#include "core/Prelude.h"

// The picture-sharing service on the kept global object; sharing itself comes with the share panel.
class SocialNetworkService : public Component {};
