#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "core/levels/SceneList.h"
#include "engine/content/Asset.h"

// A bank and the levels whose scenes need it.
struct SoundbankToScenes {
  std::string soundbankName;  // the bank's file name as the audio engine loads it
  std::vector<Ref<SceneList>> sceneLists;
};
BOOST_DESCRIBE_STRUCT(SoundbankToScenes, (), (soundbankName, sceneLists))

// Which sound banks each scene needs: a bank is needed by every scene of its scene lists.
class SoundbankMap : public Asset {
 public:
  std::vector<SoundbankToScenes> soundbankToScenes;
};
BOOST_DESCRIBE_STRUCT(SoundbankMap, (), (soundbankToScenes))
