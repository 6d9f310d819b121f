/*
 * Drives nodes that act on particle systems, on the navigation indicator's colour and on a
 * character's animator, mostly by calling BeginExecute directly and reading the status and the
 * engine objects afterwards. Several cases run the same node both normally and under a
 * ScopedFastForward, because a replay must leave the scene in its end state instead of starting
 * short effects. Error cases capture the log and check the message along with the status.
 */
#include <memory>

#include "characters/ai/AICharacter.h"
#include "engine/animation/Animator.h"
#include "engine/content/Assets.h"
#include "engine/render/ParticleSystem.h"
#include "logic/GraphBuilder.h"
#include "logic/nodes/characters/KillCharacterAnimation.h"
#include "logic/nodes/general/ChangeNavPingColor.h"
#include "logic/nodes/general/PlayParticle.h"
#include "support/ScopedFastForward.h"
#include "world/input/NavIndicator.h"

namespace logic_test {
namespace {

using Status = Node::Status;

class ParticleNodesTest : public GraphTest {
 protected:
  // Stopped until played; bursts of four that live half a second.
  ParticleSystem* System(const std::string& name, GameObject* parent = nullptr, bool looping = true) {
    GameObject* object = Make(name, parent);
    // The object is off while the system is added and configured, so it is switched on only after
    // playOnAwake is false and nothing starts by itself.
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    system->looping = looping;
    // With no steady emission the burst is the only source of particles, which makes the count
    // exactly 4 after one frame.
    system->rateOverTime = 0.0f;
    system->startLifetime = {0.5f, 0.5f};
    system->bursts = {{0.0f, 4}};
    object->SetActive(true);
    return system;
  }
  PlayParticle* Node(ParticleSystem* system) {
    auto* node = AddNode<PlayParticle>("particle");
    node->particle = system;
    return node;
  }
};

TEST_F(ParticleNodesTest, PlayStartsTheSystemAndItsChildrenAndFinishes) {
  ParticleSystem* parent = System("Sparks");
  // The child sits on a child object and is not handed to the node, so its playing shows that Play
  // reaches down the hierarchy.
  ParticleSystem* child = System("Embers", parent->gameObject(), false);
  PlayParticle* node = Node(parent);
  StartGraph();
  node->BeginExecute();
  EXPECT_EQ(node->status, Status::Finish);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  EXPECT_EQ(node->info(), "Play Particle\nSparks");
}

TEST_F(ParticleNodesTest, StopClearsAtOnceAndStopEmittingLetsTheParticlesDieOut) {
  ParticleSystem* system = System("Sparks");
  ParticleSystem* child = System("Embers", system->gameObject());
  system->Play();
  // The burst needs a frame to come out; without it there would be no particles to keep or to
  // clear.
  Frame();
  PlayParticle* fade = Node(system);
  fade->stopEmitting = true;
  StartGraph();
  fade->BeginExecute();
  EXPECT_EQ(fade->status, Status::Finish);
  EXPECT_FALSE(child->isEmitting());
  // The four particles outlive the node's call: only the emission has ended.
  EXPECT_EQ(system->particleCount(), 4);
  // 40 frames are about 0.67 s at 60 a second, longer than the 0.5 s lifetime, so the last
  // particle is gone.
  Frames(40);
  EXPECT_FALSE(system->IsAlive());
  EXPECT_EQ(fade->info(), "Stop Particle\nSparks");

  system->Play();
  Frame();
  PlayParticle* halt = Node(system);
  halt->stop = true;
  // Here no frame runs between the call and the counts, so the particles must vanish within
  // BeginExecute.
  halt->BeginExecute();
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_EQ(child->particleCount(), 0);
  EXPECT_FALSE(system->isPlaying());

  // A replay clears at once where a fade would have been.
  system->Play();
  Frame();
  {
    // The inner scope ends the fast-forward before the checks. The node is the same one that let 4
    // particles live on above, so a count of 0 comes from the replay alone.
    ScopedFastForward fastForward;
    fade->BeginExecute();
  }
  EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleNodesTest, FastForwardStartsOnlyLoopingEffectsDownTheSubEmitters) {
  ParticleSystem* burst = System("Burst", nullptr, false);
  ParticleSystem* glow = System("Glow");
  ParticleSystem* flash = System("Flash", nullptr, false);
  ParticleSystem* mist = System("Mist");
  // From burst the walk reaches glow directly and mist through flash. Burst and flash do not loop
  // and stay stopped, but flash must still be followed or mist would not start.
  burst->subEmitters = {glow, flash};
  flash->subEmitters = {mist, burst};  // a cycle is followed only so far
  PlayParticle* node = Node(burst);
  StartGraph();
  {
    ScopedFastForward fastForward;
    node->BeginExecute();
  }
  EXPECT_EQ(node->status, Status::Finish);
  EXPECT_FALSE(burst->isPlaying());
  EXPECT_TRUE(glow->isPlaying());
  EXPECT_FALSE(flash->isPlaying());
  EXPECT_TRUE(mist->isPlaying());
}

TEST_F(ParticleNodesTest, WithoutASystemTheNodeEndsInErrorAndTheScriptGoesOn) {
  LogCapture log;
  auto* start = AddNode<Bookmark>("Start");
  PlayParticle* node = Node(nullptr);
  // The order is start, node, after: the trace entry "after" shows that Status::Error does not
  // hold up the nodes behind it.
  Connect(start, node);
  Connect(node, AddNode<Instant>("after"));
  StartGraph();
  service->PlayFromBookmark(start);
  EXPECT_EQ(node->status, Status::Error);
  EXPECT_EQ(g_trace, std::vector<std::string>{"after"});
  EXPECT_EQ(log.Count(LogLevel::Error, "PlayParticle has no particle system"), 1u);
}

TEST_F(ParticleNodesTest, ThePingColourGoesToTheIndicatorsScreenSpaceParticles) {
  auto* indicator = Make("Indicator")->AddComponent<NavIndicator>();
  ParticleSystem* pan = System("Pan", indicator->gameObject());
  indicator->panSpaceParticles = pan;
  auto* custom = AddNode<ChangeNavPingColor>("custom");
  custom->preset = ChangeNavPingColor::Preset::Custom;
  custom->customColor = Color(0.2f, 0.4f, 0.6f, 1.0f);
  // The preset keeps its default here, and the check below expects that to bring the start colour
  // back to white.
  auto* reset = AddNode<ChangeNavPingColor>("reset");
  StartGraph();
  custom->BeginExecute();
  EXPECT_TRUE(pan->startColor == Color(0.2f, 0.4f, 0.6f, 1.0f));
  reset->BeginExecute();
  EXPECT_TRUE(pan->startColor == Color::white);
  EXPECT_EQ(reset->status, Status::Finish);

  LogCapture log;
  // With the indicator present but its particles unset, the node logs one error and still
  // finishes, unlike PlayParticle, which ends in Status::Error.
  indicator->panSpaceParticles = nullptr;
  custom->BeginExecute();
  EXPECT_EQ(custom->status, Status::Finish);
  EXPECT_EQ(log.Count(LogLevel::Error, "ChangeNavPingColor"), 1u);
}

TEST_F(ParticleNodesTest, KillCharacterAnimationEndsTheCurrentStateButNotInAReplay) {
  auto controller = std::make_unique<AnimatorController>();
  controller->states = {AnimatorStateData{"Wave", "Wave", 2.0f, true, 1.0f, {}}};
  // The move gives the controller to Assets, so from here on it is reached only through the
  // pointer that Add returns.
  auto* asset = static_cast<AnimatorController*>(Assets::Add("Anim/Waving", std::move(controller)));
  GameObject* body = Make("Child");
  auto* character = body->AddComponent<AICharacter>();
  auto* animator = Make("Rig", body)->AddComponent<Animator>();
  animator->SetController(asset);
  auto* node = AddNode<KillCharacterAnimation>("kill");
  node->targetCharacter = character;
  StartGraph();
  // A few frames let the state begin, so that a jump to its end can be told from ordinary
  // progress.
  Frames(6);
  {
    ScopedFastForward fastForward;
    node->BeginExecute();
  }
  EXPECT_EQ(node->status, Status::Finish);
  // Still below 0.1, so the replayed node finished without touching the state. The same call
  // outside the scope then moves normalizedTime to 1, the end of the state.
  EXPECT_LT(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f);
  node->BeginExecute();
  EXPECT_EQ(node->status, Status::Finish);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);

  LogCapture log;
  auto* none = AddNode<KillCharacterAnimation>("none");
  // No target character is set, which is an error, and the label has to do without a character as
  // well.
  none->BeginExecute();
  EXPECT_EQ(none->status, Status::Error);
  EXPECT_EQ(none->info(), "Stop Character Animation");
}

}  // namespace
}  // namespace logic_test
