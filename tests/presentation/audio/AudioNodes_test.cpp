/*
 * Runs the sequencer's audio nodes directly and compares what they send to the audio engine, both
 * in normal play and in a fast-forward replay. The fixture starts a node, requires it to finish
 * within that call, and then takes the posts added to the engine's log since the last look. Nodes
 * without a target of their own post on the scene's sound object, so each test starts with one in
 * place. The reverb node posts no event; its effect is read from the send calls instead.
 */
#include "presentation/audio/AudioNodes.h"

#include "presentation/audio/SoundTestSupport.h"

namespace sound_test {
namespace {

using namespace GameLogic;

class AudioNodesTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    sceneAudio = Make("SceneAudio")->AddComponent<SceneAudio>();
  }
  template <class T>
  T* AddNode() {
    return Make("Node")->AddComponent<T>();
  }
  // Runs a node the way the sequencer starts it; true when it finished within the call.
  static bool Run(TaskNode* node) {
    node->BeginExecute();
    return node->status == Node::Status::Finish;
  }
  // The replay lasts as long as the scoped object does, so the node has to run inside this
  // function, and normal play is back on return.
  static bool Run(TaskNode* node, bool fastForward) {
    if (!fastForward) return Run(node);
    ScopedFastForward replay;
    return Run(node);
  }
  // The events posted since the last call, each with the object it was posted on.
  std::vector<std::pair<std::string, const Object*>> TakePosts() {
    std::vector<std::pair<std::string, const Object*>> posts;
    const auto& calls = AudioEngine::calls();
    // The cursor also moves past calls of other kinds, so each call in the log is looked at once.
    // It relies on the log only growing during a test.
    for (; _seen < calls.size(); ++_seen)
      if (calls[_seen].kind == AudioCall::Kind::PostEvent) posts.emplace_back(calls[_seen].name, calls[_seen].emitter.get());
    return posts;
  }

  SceneAudio* sceneAudio = nullptr;

 private:
  std::size_t _seen = 0;
};

using Posts = std::vector<std::pair<std::string, const Object*>>;

TEST_F(AudioNodesTest, EventNodesPostTheirEventInPlayAndInAReplayOnlyWhenAsked) {
  struct Case {
    const char* name;
    bool fastForward;
    bool sendInFastForward;
    const char* fastForwardEventName;
    const char* posted;  // "" for nothing
  };
  GameObject* target = Make("Bell");
  // In a replay the node is silent unless sendInFastForward is set. When it is, the replay event
  // is used, or the ordinary one if the replay name is empty. In normal play neither field
  // matters, as the first case shows with a replay name set and bell posted.
  for (const Case c : {Case{"play", false, false, "bell_soft", "bell"},
                       Case{"replay, not sent", true, false, "bell_soft", ""},
                       Case{"replay, own event", true, true, "", "bell"},
                       Case{"replay, its replay event", true, true, "bell_soft", "bell_soft"}}) {
    auto* plain = AddNode<AudioEventNode>();
    plain->eventName = "bell";
    plain->sendInFastForward = c.sendInFastForward;
    plain->fastForwardEventName = c.fastForwardEventName;
    // Throws away what was posted earlier, so the comparison below sees this node's posts alone.
    TakePosts();
    EXPECT_TRUE(Run(plain, c.fastForward)) << c.name;
    // The test on the first character turns the empty string into an empty list of expected posts.
    const Posts expected = *c.posted ? Posts{{c.posted, sceneAudio->gameObject()}} : Posts{};
    EXPECT_EQ(TakePosts(), expected) << c.name;

    auto* onObject = AddNode<AudioEventOnObjectNode>();
    onObject->eventName = "bell";
    onObject->targetObject = target;
    onObject->sendInFastForward = c.sendInFastForward;
    onObject->fastForwardEventName = c.fastForwardEventName;
    EXPECT_TRUE(Run(onObject, c.fastForward)) << c.name;
    const Posts expectedOnObject = *c.posted ? Posts{{c.posted, target}} : Posts{};
    EXPECT_EQ(TakePosts(), expectedOnObject) << c.name;
  }
}

TEST_F(AudioNodesTest, AnEventNodeDefaultsToItsKindsNameAndPostsNothingForAnEmptyName) {
  auto* plain = AddNode<AudioEventNode>();
  auto* onObject = AddNode<AudioEventOnObjectNode>();
  EXPECT_EQ(plain->eventName, "AudioEventNode");
  // The default name is the node's own type name, so a node left unedited still posts something
  // that can be recognised in the log.
  EXPECT_EQ(onObject->eventName, "AudioEventOnObjectNode");
  Run(onObject);  // no target: the scene's sound object
  EXPECT_EQ(TakePosts(), (Posts{{"AudioEventOnObjectNode", sceneAudio->gameObject()}}));
  plain->eventName.clear();
  EXPECT_TRUE(Run(plain));
  EXPECT_TRUE(TakePosts().empty());
}

TEST_F(AudioNodesTest, ALinkNodePostsItsLinksEventAndInAReplayItsReplayEvent) {
  auto* bells = static_cast<AudioEventLink*>(Assets::LoadAny("Audio/Links/Bells"));
  auto* rain = static_cast<AudioEventLink*>(Assets::LoadAny("Audio/Links/Rain"));
  auto* wind = static_cast<AudioEventLink*>(Assets::LoadAny("Audio/Links/Wind"));
  ASSERT_TRUE(bells && rain && wind);
  struct Case {
    AudioEventLink* link;
    bool fastForward;
    const char* posted;
  };
  // The three links cover the replay choices: Bells has a separate replay event, Rain repeats its
  // ordinary one, and Wind stays silent. A node without a link posts nothing, yet must still
  // finish, or the sequence would wait on it.
  for (const Case c : {Case{bells, false, "bells_ring"}, Case{bells, true, "bells_ring_quietly"},
                       Case{rain, true, "rain_starts"}, Case{wind, true, ""}, Case{nullptr, false, ""},
                       Case{nullptr, true, ""}}) {
    auto* node = AddNode<AudioEventLinkNode>();
    node->eventLink = c.link;
    TakePosts();
    EXPECT_TRUE(Run(node, c.fastForward));
    const Posts expected = *c.posted ? Posts{{c.posted, sceneAudio->gameObject()}} : Posts{};
    EXPECT_EQ(TakePosts(), expected) << (c.link ? c.link->name : "no link") << " " << c.fastForward;
  }
}

TEST_F(AudioNodesTest, TheReverbNodeMovesEveryRegisteredObjectToTheNewBusInPlayAndInAReplay) {
  GameObject* slider = Make("Slider");
  GameObject* heroine = Make("Heroine");
  AudioEventManager::RegisterObject(slider);
  // Posting registers the emitter as well, so the heroine is on the list without a direct call.
  AudioEventManager::PostEvent("fs_walk_start", heroine);
  for (const bool fastForward : {false, true}) {
    auto* reverb = AddNode<SetGlobalReverb>();
    reverb->busName = fastForward ? "reverb_cave" : "reverb_hall";
    // Marks the end of the log, so that the loop below sees only the calls made by this node.
    const std::size_t before = AudioEngine::calls().size();
    EXPECT_TRUE(Run(reverb, fastForward));
    std::vector<const Object*> moved;
    for (std::size_t i = before; i < AudioEngine::calls().size(); ++i) {
      const AudioCall& call = AudioEngine::calls()[i];
      // Any other kind of call fails here, which shows that the node does nothing but move sends.
      // The size check that follows guards the access to the first send.
      ASSERT_EQ(call.kind, AudioCall::Kind::SetAuxSends);
      ASSERT_EQ(call.sends.size(), 1u);
      EXPECT_EQ(call.sends[0].busId, AudioEngine::IdOf(reverb->busName));
      moved.push_back(call.emitter.get());
    }
    // The order is that of registration, with the scene's sound object first because it was made
    // in SetUp.
    EXPECT_EQ(moved, (std::vector<const Object*>{sceneAudio->gameObject(), slider, heroine})) << fastForward;
  }
  // Objects that register later take the new bus too.
  AudioEventManager::RegisterObject(Make("Door"));
  // The last bus was set during a replay, so a replay changes the bus for later objects too.
  EXPECT_EQ(AudioEngine::calls().back().sends[0].busId, AudioEngine::IdOf("reverb_cave"));
}

TEST_F(AudioNodesTest, TheScriptEditorLabelsNameTheEventTheLinkOrTheBus) {
  const std::string speaker = "\uF028";
  const std::string gap = "\u00A0";
  auto* plain = AddNode<AudioEventNode>();
  plain->eventName = "bell";
  EXPECT_EQ(plain->info(), speaker + gap + "Event:" + gap + "bell");
  auto* onObject = AddNode<AudioEventOnObjectNode>();
  onObject->eventName = "bell";
  EXPECT_EQ(onObject->info(), speaker + gap + "Event (w/ GO):" + gap + "bell");
  auto* link = AddNode<AudioEventLinkNode>();
  // Without a link the label falls back to a fixed text with ordinary spaces. With one, it shows
  // the asset's name, Bells, and not its event name, bells_ring.
  EXPECT_EQ(link->info(), speaker + " Audio Event Link");
  link->eventLink = static_cast<AudioEventLink*>(Assets::LoadAny("Audio/Links/Bells"));
  EXPECT_EQ(link->info(), speaker + gap + "Link:" + gap + "Bells");
  auto* reverb = AddNode<SetGlobalReverb>();
  reverb->busName = "reverb_cave";
  EXPECT_EQ(reverb->info(), "Set Reverb: reverb_cave");
  EXPECT_EQ(reverb->icon(), speaker);
}

}  // namespace
}  // namespace sound_test
