/*
 * Checks that a proxy character passes what it is told to a target character, and stays harmless
 * without one. The target is a recorder that appends the name of an operation to a list, so
 * comparing lists shows what arrived, how often and in what order. The animation operations return
 * routines, which the tests step by hand to compare the moment the proxy's routine ends with the
 * moment the target's does. The target is looked up again at later calls, while its locomotion is
 * taken once at start.
 */
#include "characters/proxy/CharacterProxy.h"

#include <string>
#include <vector>

#include "characters/support/CharacterFixture.h"

namespace {

// Records every operation it receives; its animation routines run until released.
class RecordingCharacter : public AICharacter {
 public:
  std::vector<std::string> calls;
  bool released = false;
  bool doors = true;

  bool CanUseDoors() override { return doors; }
  void NavigateTo(NavFace*) override { calls.push_back("NavigateTo"); }
  void NavigateToPreviousDestination() override { calls.push_back("NavigateToPreviousDestination"); }
  void TeleportToTransform(Transform*) override { calls.push_back("TeleportToTransform"); }
  void TeleportToNav(NavFace*, Transform*) override { calls.push_back("TeleportToNav"); }
  void TeleportToNavEdge(NavFace*, NavEdge*, Transform*) override { calls.push_back("TeleportToNavEdge"); }
  void StartScrubAnimation(const CharacterClip&) override { calls.push_back("StartScrubAnimation"); }
  void EndScrubAnimation() override { calls.push_back("EndScrubAnimation"); }
  // Not a coroutine itself, so the call is recorded as soon as it is made; just the waiting in
  // Hold() is put off until the routine is stepped.
  Routine PlayAnimation(CharacterClip clip, bool) override {
    calls.push_back("PlayAnimation " + clip.name);
    return Hold();
  }
  Routine PlayAnimationAndTeleport(CharacterClip clip, Transform*, bool) override {
    calls.push_back("PlayAnimationAndTeleport " + clip.name);
    return Hold();
  }
  void Stop() override { calls.push_back("Stop"); }
  void EnableRenderer() override { calls.push_back("EnableRenderer"); }
  void DisableRenderer() override { calls.push_back("DisableRenderer"); }
  void EnableHat(bool) override { calls.push_back("EnableHat"); }

 private:
  Routine Hold() {
    // The reference is tested before released is read, so a character destroyed while the routine
    // is suspended ends the loop instead of being read.
    Ref<RecordingCharacter> self = this;
    while (self.get() != nullptr && !self->released) co_await NextFrame{};
  }
};

class ProxyTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    AddNav();
    face = Flat({0, 0, 0});
    target = Make("Target")->AddComponent<RecordingCharacter>();
    targetLoco = target->gameObject()->AddComponent<SubtractedCharacterLocomotion>();
    proxy = Make("Proxy")->AddComponent<CharacterProxy>();
  }
  // Every operation of the proxy once, in slot order.
  void CallEverything() {
    // CanUseDoors and the two animation routines are not called here, because the tests check what
    // those return. The order must match the list expected in the test with a target.
    proxy->NavigateTo(face);
    proxy->NavigateToPreviousDestination();
    proxy->TeleportToTransform(proxy->transform());
    proxy->TeleportToNav(face, nullptr);
    proxy->TeleportToNavEdge(face, face->edges[0], nullptr);
    proxy->StartScrubAnimation(CharacterClip{"Scrub", 1});
    proxy->EndScrubAnimation();
    proxy->Stop();
    proxy->EnableRenderer();
    proxy->DisableRenderer();
    proxy->EnableHat(true);
  }

  NavFace* face = nullptr;
  RecordingCharacter* target = nullptr;
  SubtractedCharacterLocomotion* targetLoco = nullptr;
  CharacterProxy* proxy = nullptr;
};

TEST_F(ProxyTest, WithATargetEveryOperationIsHandedOnAndItsLocomotionAdopted) {
  // The target has to be set before the first frame, since that is when the proxy takes over its
  // locomotion.
  proxy->targetCharacter = target;
  Frame();
  EXPECT_EQ(proxy->baseCharLocomotion.get(), targetLoco);
  EXPECT_EQ(proxy->rootBehaviour(), nullptr);
  CallEverything();
  EXPECT_EQ(target->calls,
            (std::vector<std::string>{"NavigateTo", "NavigateToPreviousDestination", "TeleportToTransform",
                                      "TeleportToNav", "TeleportToNavEdge", "StartScrubAnimation",
                                      "EndScrubAnimation", "Stop", "EnableRenderer", "DisableRenderer",
                                      "EnableHat"}));
  EXPECT_TRUE(proxy->CanUseDoors());
  // No frame runs between the change and the next question, so the answer must come from the
  // target itself and not from a stored copy.
  target->doors = false;
  EXPECT_FALSE(proxy->CanUseDoors());
}

TEST_F(ProxyTest, WithoutATargetItIgnoresCommandsRefusesDoorsAndItsRoutinesEndAtOnce) {
  Frame();
  CallEverything();
  EXPECT_FALSE(proxy->CanUseDoors());
  // The recorder exists in the scene but was not assigned; an empty list shows that the proxy does
  // not go looking for a target.
  EXPECT_TRUE(target->calls.empty());
  Routine play = proxy->PlayAnimation(CharacterClip{"Wave", 1}, true);
  // False from the first step means the routine finished without waiting a frame, so a caller that
  // waits on it is not held up.
  EXPECT_FALSE(play.MoveNext());
  Routine teleport = proxy->PlayAnimationAndTeleport(CharacterClip{"Wave", 1}, nullptr, true);
  EXPECT_FALSE(teleport.MoveNext());
}

TEST_F(ProxyTest, ItsAnimationRoutinesEndExactlyWhenTheTargetsDo) {
  proxy->targetCharacter = target;
  Frame();
  for (bool teleport : {false, true}) {
    // The second round needs the flag cleared again, or its routine would end at the first step.
    target->released = false;
    Routine play = teleport ? proxy->PlayAnimationAndTeleport(CharacterClip{"Wave", 1}, nullptr, true)
                            : proxy->PlayAnimation(CharacterClip{"Wave", 1}, true);
    // The first step reaches the target's wait and the second finds it still waiting.
    EXPECT_TRUE(play.MoveNext());
    EXPECT_TRUE(play.MoveNext());
    target->released = true;
    // The step that follows the release must already be the last. A proxy that added a frame of
    // its own after the target's routine would return true here.
    EXPECT_FALSE(play.MoveNext());
  }
  EXPECT_EQ(target->calls, (std::vector<std::string>{"PlayAnimation Wave", "PlayAnimationAndTeleport Wave"}));
}

TEST_F(ProxyTest, ChangingOrLosingTheTargetRedirectsLaterCalls) {
  proxy->targetCharacter = target;
  Frame();
  auto* second = Make("Second")->AddComponent<RecordingCharacter>();
  proxy->targetCharacter = second;
  proxy->Stop();
  EXPECT_EQ(second->calls, std::vector<std::string>{"Stop"});
  EXPECT_TRUE(target->calls.empty());
  EXPECT_EQ(proxy->baseCharLocomotion.get(), targetLoco);  // taken once, at start
  // Destroyed at once and not at the end of a frame, so the next calls meet a target that is
  // already gone. Its doors flag was true, so the refusal below comes from the proxy.
  DestroyImmediate(second->gameObject());
  proxy->Stop();
  EXPECT_FALSE(proxy->CanUseDoors());
}

}  // namespace
