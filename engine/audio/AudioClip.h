#pragma once

#include <boost/describe.hpp>

#include "engine/content/Asset.h"

namespace engine {

// A sound of the engine's own audio (not a bank event), named after its asset. The stand-in plays nothing,
// so the clip carries its length. Data form: {"type": "AudioClip", "length": 1.2}.
class AudioClip : public Asset {
 public:
  float length = 1.0f;  // seconds
};
BOOST_DESCRIBE_STRUCT(AudioClip, (), (length))

}  // namespace engine
