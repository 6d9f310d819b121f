#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "engine/content/Asset.h"

// One audio event of a level and the scene in which the level posts it, so that a resumed level can post it
// again.
class AudioEventLink : public Asset {
 public:
  std::string scene;  // path of the scene in which the change happens
  std::string eventName;
  bool sendInFastForward = false;
  std::string fastForwardEventName;  // empty: eventName
};
BOOST_DESCRIBE_STRUCT(AudioEventLink, (), (scene, eventName, sendInFastForward, fastForwardEventName))

// A level's audio event links in the order the level plays them.
class AudioEventLinkMap : public Asset {
 public:
  std::vector<Ref<AudioEventLink>> eventLinks;

  // The links before the first one of that scene, in order; every link when none names it.
  std::vector<AudioEventLink*> GetEventLinksUpToScene(const std::string& scenePath) const;
};
BOOST_DESCRIBE_STRUCT(AudioEventLinkMap, (), (eventLinks))
