/*
 * Base fixture that forwards short calls to one TestWorld and exposes its parts as references, so
 * that test bodies need no "world." prefix. Parts without a forwarder here, such as the camera
 * rig, the pathfinder and the sequencer, are added through world itself, and the calls that use
 * them need them to exist already. TearDown clears the world while the derived fixture's members
 * still live, so an override of it must call this one.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/TestWorld.h"

// A test that owns one TestWorld and reads its parts unqualified, as the fixtures of each folder do; each
// such fixture says in its SetUp which parts its world starts with. The process state is reset around every
// test by the test program itself (support/ProcessState.h).
class WorldTest : public ::testing::Test {
 protected:
  using PathStep = TestWorld::PathStep;

  // Objects go before the fixture's own members (a data root they save into).
  void TearDown() override { world.Clear(); }

  static engine::Runtime& runtime() { return engine::Runtime::Current(); }
  void Frame(float dt = 1.0f / 60.0f) { world.Frame(dt); }
  void Frames(int n, float dt = 1.0f / 60.0f) { world.Frames(n, dt); }
  GameObject* Make(const std::string& name, GameObject* parent = nullptr) { return world.Make(name, parent); }

  void UseIsometricCamera() { world.UseIsometricCamera(); }
  // Needs the camera rig, since it reads the world's camera without a null check.
  Vector2 Screen(const Vector3& at) const { return world.Screen(at); }
  NavService* AddNav(bool continuous = false) { return world.AddNav(continuous); }
  // The face is registered only if a NavService exists at the time of the call, so AddNav comes
  // before it.
  NavFace* Flat(const Vector3& position, const Quaternion& rotation = Quaternion::identity) {
    return world.Flat(position, rotation);
  }
  NavEdgeLink* LinkOf(const NavEdge* a, const NavEdge* b) const { return world.LinkOf(a, b); }
  // Block ids count up in tens in list order: three positions get 10, 20 and 30.
  GeoChunk* Chunk(GameObject* parent, const std::vector<Vector3>& blocks, const std::string& name = "Chunk") {
    return world.Chunk(parent, blocks, name);
  }

  // With an animator, the walker also becomes the one that animator and Writes refer to, in place
  // of any earlier one.
  SubtractedCharacterLocomotion* AddWalker(const std::string& name, const Vector3& at, bool withAnimator = false) {
    return world.AddWalker(name, at, withAnimator);
  }
  StubCharacter* Character(const std::string& name = "Character") { return world.Character(name); }
  static std::vector<PathStep> Steps(std::initializer_list<std::pair<NavEdge*, NavEdge*>> crossings) {
    return TestWorld::Steps(crossings);
  }
  std::vector<PathStep> PathOf(NavFace* from, NavFace* to, int permissions = 15) {
    return world.PathOf(from, to, permissions);
  }
  int Writes(int id, engine::AnimatorParameterKind kind) const { return world.Writes(id, kind); }

  // configure runs inside the wake batch, after the mover is added and before the batch ends, so
  // it can set fields and add parts first.
  Mover* MakeMover(const std::string& name, const Vector3& at = Vector3::zero,
                   const std::function<void(Mover&)>& configure = nullptr, GameObject* parent = nullptr) {
    return world.MakeMover(name, at, configure, parent);
  }
  // Each pair holds indices, input then output: {0, 1} puts a gear on M1 that takes M0 as its
  // input.
  std::vector<Mover*> GearedMovers(int count, const std::vector<std::pair<int, int>>& gears) {
    return world.GearedMovers(count, gears);
  }
  template <class Driver>
  Driver* Handle(Mover* mover, const Vector3& at = Vector3::zero) {
    return world.Handle<Driver>(mover, at);
  }
  void StartInput() { world.StartInput(); }
  // Asks about finger 0, the id that the scripted touches use; StartInput has to come first.
  ITouchDriver* Owner() { return world.Owner(); }
  // Each call also steps a frame. Began at (100, 200) and then Moved at (110, 200) steps two
  // frames, the second with a delta of (10, 0).
  void Touch(TouchPhase phase, const Vector2& at, float dt = 1.0f / 60.0f) { world.touches.Touch(phase, at, dt); }
  void Hold(int frames) { world.touches.Hold(frames); }
  void Lift() { world.touches.Lift(); }
  void Idle(int frames) { world.touches.Idle(frames); }

  template <class T>
  T* AddNode(const std::string& label) {
    return world.AddNode<T>(label);
  }
  // A node without an output socket gets one on the first call; later calls return that same front
  // socket.
  static GameLogic::Socket* OutputOf(GameLogic::Node* node) { return TestWorld::OutputOf(node); }
  static GameLogic::Socket* InputOf(GameLogic::Node* node) { return TestWorld::InputOf(node); }
  static void Connect(GameLogic::Node* from, GameLogic::Node* to) { TestWorld::Connect(from, to); }
  // Sockets build their lists when they start; the sequencer initialises its bookmarks.
  void StartGraph() { Frame(); }

  // Declared ahead of the references below, which bind to its members in declaration order. They
  // refer to the pointers themselves, so they follow each part as it is added and read null after
  // Clear.
  TestWorld world;
  Scene*& scene = world.scene;
  CameraController*& rig = world.rig;
  Transform*& target = world.target;
  Camera*& camera = world.camera;
  NavService*& nav = world.nav;
  std::vector<std::unique_ptr<NavFace>>& faces = world.faces;
  AStarPathfinder*& pathfinder = world.pathfinder;
  Animator*& animator = world.animator;
  SettingsService*& settings = world.settings;
  InputService*& input = world.input;
};
