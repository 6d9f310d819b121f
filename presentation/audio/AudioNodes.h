#pragma once

#include <string>

#include "logic/nodes/TaskNode.h"
#include "presentation/audio/AudioEventLinkMap.h"

namespace GameLogic {

// Posts an event on the scene's sound object. In a replay it posts only when asked to, then its
// fast-forward event (or its own event when that is empty). Finishes within the call either way.
class AudioEventNode : public TaskNode {
 public:
  std::string eventName = "AudioEventNode";  // authored scenes replace the kind's name
  bool sendInFastForward = false;
  std::string fastForwardEventName;

  void OnExecute() override;
  void FastForwardExecute() override;
  std::string info() const override;
};

// As AudioEventNode, on a chosen object (the scene's sound object when none is set).
class AudioEventOnObjectNode : public TaskNode {
 public:
  std::string eventName = "AudioEventOnObjectNode";
  Ref<GameObject> targetObject;
  bool sendInFastForward = false;
  std::string fastForwardEventName;

  void OnExecute() override;
  void FastForwardExecute() override;
  std::string info() const override;
};

// Posts the event of one of the level's audio event links; a replay posts the link's fast-forward event.
class AudioEventLinkNode : public TaskNode {
 public:
  Ref<AudioEventLink> eventLink;  // may be none: the node posts nothing

  void OnExecute() override;
  void FastForwardExecute() override;
  std::string info() const override;

  // When the link is set and sent in fast-forward: its fast-forward event, or its own when that is empty.
  static void FastForwardEventLink(const AudioEventLink* link);
};

// Moves every sound object of the scene to a new reverb bus, in a replay too.
class SetGlobalReverb : public TaskNode {
 public:
  std::string busName;

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override;
  std::string icon() const override;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(AudioEventNode, (), (eventName, sendInFastForward, fastForwardEventName))
BOOST_DESCRIBE_STRUCT(AudioEventOnObjectNode, (), (eventName, targetObject, sendInFastForward, fastForwardEventName))
BOOST_DESCRIBE_STRUCT(AudioEventLinkNode, (), (eventLink))
BOOST_DESCRIBE_STRUCT(SetGlobalReverb, (), (busName))
}  // namespace GameLogic
