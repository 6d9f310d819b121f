/*
 * Checks the static layer that game code uses to talk to the audio engine, by reading back the
 * calls the engine recorded. Posting an event registers its emitter if it is new, applies the
 * current send bus to it, and then passes the event on unless its name is empty. The list of
 * registered objects and the current bus are shared static state, so the order of bus changes,
 * registrations and stops decides what each object gets.
 */
#include "engine/audio/AudioEngine.h"
#include "presentation/audio/AudioEventManager.h"
#include "presentation/audio/SceneAudio.h"
#include "support/EngineTest.h"

namespace {

using AudioEventManagerTest = EngineTest;

TEST_F(AudioEventManagerTest, PostingRegistersOnceAndEmptyNamesPlayNothing) {
  GameObject* emitter = Make("Emitter");
  AudioEventManager::SetSendBus("reverb_small");
  AudioEventManager::PostEvent("", emitter);
  AudioEventManager::PostEvent("step", emitter);
  AudioEventManager::PostEvent("step", emitter);
  EXPECT_EQ(AudioEventManager::registeredObjects(), std::vector<GameObject*>{emitter});
  EXPECT_EQ(AudioEngine::PostedEvents(), (std::vector<std::string>{"step", "step"}));
  const auto sends = AudioEngine::CallsOf(AudioCall::Kind::SetAuxSends);
  // The post with the empty name counts too: it registers the emitter and applies the bus although
  // no event follows.
  ASSERT_EQ(sends.size(), 3u);  // the send is applied on every post
  EXPECT_EQ(sends[0].sends[0].busId, AudioEngine::IdOf("reverb_small"));
  EXPECT_TRUE(AudioEventManager::recentEvents().count("step"));
  AudioEventManager::PostRTPC("", 1, emitter);
  AudioEventManager::SetSwitch("fs_surface_type", "", emitter);
  AudioEventManager::PostRTPCGlobal("music", 0.5f);
  EXPECT_EQ(AudioEngine::CallsOf(AudioCall::Kind::SetParameter).size(), 0u);
  EXPECT_EQ(AudioEngine::CallsOf(AudioCall::Kind::SetSwitch).size(), 0u);
  EXPECT_EQ(AudioEngine::CallsOf(AudioCall::Kind::SetGlobalParameter).size(), 1u);
  AudioEventManager::StopAudio();
  EXPECT_TRUE(AudioEventManager::registeredObjects().empty());
}

TEST_F(AudioEventManagerTest, ANewBusReachesEarlierObjectsOnlyWhenSwitchedAndAStoppedSceneRegistersAfresh) {
  GameObject* early = Make("Early");
  AudioEventManager::SetSendBus("reverb_a");
  AudioEventManager::RegisterObject(early);
  AudioEventManager::SetSendBus("reverb_b");
  GameObject* late = Make("Late");
  AudioEventManager::PostEvent("step", late);
  AudioEventManager::PostEvent("step", early);  // a post applies the current send again
  const auto sends = AudioEngine::CallsOf(AudioCall::Kind::SetAuxSends);
  // Changing the bus made no call by itself. The three sends are the registration of early on
  // reverb_a, then one for each post on reverb_b.
  ASSERT_EQ(sends.size(), 3u);
  EXPECT_EQ(sends[0].sends[0].busId, AudioEngine::IdOf("reverb_a"));
  EXPECT_EQ(sends[1].emitter.get(), late);
  EXPECT_EQ(sends[1].sends[0].busId, AudioEngine::IdOf("reverb_b"));
  EXPECT_EQ(sends[2].emitter.get(), early);
  EXPECT_EQ(sends[2].sends[0].busId, AudioEngine::IdOf("reverb_b"));

  AudioEventManager::StopAudio();
  // The full stop emptied the list, and even a post without a name puts its emitter back.
  AudioEventManager::PostEvent("", early);
  EXPECT_EQ(AudioEventManager::registeredObjects(), std::vector<GameObject*>{early});
  AudioEventManager::StopAudio(late);
  EXPECT_EQ(AudioEngine::calls().back().kind, AudioCall::Kind::StopAll);
  // The one entry is early; late was not registered again after the full stop.
  EXPECT_EQ(AudioEventManager::registeredObjects().size(), 1u);  // stopping an object's sounds keeps the list
}

TEST_F(AudioEventManagerTest, PostingWithoutATargetOrSceneAudioReportsTheMissingService) {
  LogCapture capture;
  // With no emitter given, the post falls back to the scene's sound object, and this test makes
  // none.
  AudioEventManager::PostEvent("ping");
  EXPECT_EQ(capture.Count(LogLevel::Error, "Service is null!"), 1u);
  EXPECT_TRUE(AudioEngine::PostedEvents().empty());
}

}  // namespace
