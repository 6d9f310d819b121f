/*
 * Script nodes that turn a step of a level's script into calls on AudioEventManager. Each has a
 * normal path and a replay path, and both call Finish even when nothing is posted, so a silent
 * node does not hold up its script.
 */
#include "presentation/audio/AudioNodes.h"

#include "presentation/audio/AudioEventManager.h"

namespace GameLogic {

namespace {

// The script editor's speaker glyph and the no-break space its labels use.
constexpr const char* kSpeaker = "\uF028";
// Keeps the glyph, the word and the value on one line in a label.
constexpr const char* kNoBreak = "\u00A0";

std::string Label(const char* word, const std::string& value) {
  return std::string(kSpeaker) + kNoBreak + word + kNoBreak + value;
}

// Returns a reference to one of its arguments, so both must outlive its use. An empty first name
// with "door_open" as the second gives "door_open".
const std::string& FastForwardName(const std::string& fastForwardEventName, const std::string& eventName) {
  return fastForwardEventName.empty() ? eventName : fastForwardEventName;
}

}  // namespace

void AudioEventNode::OnExecute() {
  AudioEventManager::PostEvent(eventName);
  Finish();
}

void AudioEventNode::FastForwardExecute() {
  if (sendInFastForward) AudioEventManager::PostEvent(FastForwardName(fastForwardEventName, eventName));
  Finish();
}

std::string AudioEventNode::info() const { return Label("Event:", eventName); }

void AudioEventOnObjectNode::OnExecute() {
  // A null target is passed on as it is; PostEvent then falls back to the scene's sound object.
  AudioEventManager::PostEvent(eventName, targetObject.get());
  Finish();
}

void AudioEventOnObjectNode::FastForwardExecute() {
  if (sendInFastForward)
    AudioEventManager::PostEvent(FastForwardName(fastForwardEventName, eventName), targetObject.get());
  Finish();
}

std::string AudioEventOnObjectNode::info() const { return Label("Event (w/ GO):", eventName); }

void AudioEventLinkNode::OnExecute() {
  if (const AudioEventLink* link = eventLink.get()) AudioEventManager::PostEvent(link->eventName);
  Finish();
}

void AudioEventLinkNode::FastForwardExecute() {
  FastForwardEventLink(eventLink.get());
  Finish();
}

// Static and tolerant of null, so a link can be replayed without a node.
void AudioEventLinkNode::FastForwardEventLink(const AudioEventLink* link) {
  if (link == nullptr || !link->sendInFastForward) return;
  AudioEventManager::PostEvent(FastForwardName(link->fastForwardEventName, link->eventName));
}

std::string AudioEventLinkNode::info() const {
  const AudioEventLink* link = eventLink.get();
  return link != nullptr ? Label("Link:", link->name) : std::string(kSpeaker) + " Audio Event Link";
}

void SetGlobalReverb::OnExecute() {
  // The bus is stored first because the next call hands out the stored send; in reverse order the
  // objects would get the previous bus again.
  AudioEventManager::SetSendBus(busName);
  AudioEventManager::SwitchSendBusOnSceneObjects();
  Finish();
}

std::string SetGlobalReverb::info() const { return "Set Reverb: " + busName; }

std::string SetGlobalReverb::icon() const { return kSpeaker; }

}  // namespace GameLogic
