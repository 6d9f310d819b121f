#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "core/ContentTypes.h"
#include "core/services/FinalUpdateService.h"
#include "engine/content/ContentRoot.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/EngineTypes.h"
#include "logic/nodes/Sequencer.h"
#include "logic/nodes/Socket.h"
#include "logic/SequencerService.h"
#include "movers/drivers/DragTouchDriver.h"
#include "movers/drivers/RotateTouchDriver.h"
#include "movers/drivers/SettingsService.h"
#include "movers/gears/GearDriver.h"
#include "movers/input/InputService.h"
#include "movers/mover/Mover.h"
#include "presentation/camera/CameraController.h"
#include "support/ScriptedTouches.h"
#include "support/TestScene.h"
#include "world/blocks/GeoChunk.h"
#include "world/nav/NavService.h"
#include "world/path/AStarPathfinder.h"

// Edge indices of a flat face.
enum FlatEdge { kLeft = 0, kRight = 1, kFront = 2, kBack = 3 };

// A character whose standing face and step the test sets by hand.
class StubCharacter : public BaseCharacterLocomotion {
 public:
  bool retracts = true;
  bool shouldRetractHandles() const override { return retracts; }
  void StandOn(NavFace* face) {
    _currentStep.SetStep(face, nullptr, face, nullptr, 0.0f, 0.5f);
    _moving = false;
  }
  // Walking from one face onto another, at a given progress.
  void StepOnto(NavFace* from, NavFace* to, float progress) {
    _currentStep.SetStep(from, nullptr, to, nullptr, progress, 0.5f);
    _moving = true;
  }
};

// A test's level on one fresh scene, built from the parts the test asks for: a camera rig, navigation and
// faces, chunks of blocks, a pathfinder and walkers, movers with gears and handles under the real touch
// input, a sequencer with nodes. A fixture owns one and adds its parts in the order a level needs them:
// navigation collects the characters when it initialises, so characters come before the first face, and a
// mover's wake batch finds the gears made with it.
class TestWorld : public TestScene {
 public:
  using PathStep = AStarPathfinder::PathStep;
  enum BlockFace { kTop = 0 };

  ~TestWorld() { faces.clear(); }

  // Faces the test owns go first, then every object; the parts are built again on a renewed world.
  void Clear() {
    faces.clear();
    TestScene::Clear();
    rig = nullptr;
    target = nullptr;
    camera = nullptr;
    nav = nullptr;
    pathfinder = nullptr;
    animator = nullptr;
    settings = nullptr;
    input = nullptr;
    touches = ScriptedTouches();
    sequencerService = nullptr;
    sequencerObject = nullptr;
    sequencer = nullptr;
  }
  void Renew() {
    Clear();
    TestScene::Renew();
  }

  // --- camera rig: a movement target and the main camera under it, and the final-update pass. The rig's
  // pose decides camera space; by default it looks along world +z.
  CameraController* AddCameraRig() {
    rig = Make("CameraRig")->AddComponent<CameraController>();
    target = Make("MovementTarget", rig->gameObject())->transform();
    rig->cameraMovementTarget = target;
    GameObject* cameraObject = Make("Camera", target->gameObject());
    cameraObject->tag = "MainCamera";
    camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 10.0f;
    Make("Final")->AddComponent<FinalUpdateService>();
    return rig;
  }
  // Looking down along (1, -1, 1): world points that differ by that vector meet on screen.
  void UseIsometricCamera() { target->SetRotation(Quaternion::Euler(35.26439f, 45.0f, 0.0f)); }
  Vector2 Screen(const Vector3& world) const {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }

  // --- navigation and faces.
  NavService* AddNav(bool continuous = false) {
    nav = Make("Nav")->AddComponent<NavService>();
    nav->continuousConfiguration = continuous;
    return nav;
  }
  // A flat face owned by the test, registered with the service.
  NavFace* Flat(const Vector3& position, const Quaternion& rotation = Quaternion::identity) {
    faces.push_back(std::make_unique<NavFace>(position, rotation, true, false));
    if (NavService* service = NavService::Instance()) service->RegisterNavFace(faces.back().get());
    return faces.back().get();
  }
  NavEdgeLink* LinkOf(const NavEdge* a, const NavEdge* b) const { return nav->GetLink(a, b); }

  // --- blocks: one walkable top face per block position, under the parent.
  GeoChunk* Chunk(GameObject* parent, const std::vector<Vector3>& blocks, const std::string& name = "Chunk") {
    GameObject* object = Make(name, parent);
    object->SetActive(false);
    auto* chunk = object->AddComponent<GeoChunk>();
    int id = 10;
    for (const Vector3& at : blocks) {
      GeoBlock block = GeoBlock::Make(id, at);
      block.faces[kTop].hasNav = true;
      chunk->blocks.push_back(block);
      id += 10;
    }
    object->SetActive(true);
    return chunk;
  }

  // --- characters. Walkers with an animator run the fixture controller "Anim/Walker" of
  // tests/fixtures/characters: its "Walk" state lasts 0.5 s and carries the step notifier.
  AStarPathfinder* AddPathfinder() {
    engine::RegisterEngineTypes();
    RegisterCharacterTypes();
    engine::ContentRoot::Set(std::string(BRISEL_FIXTURES_DIR) + "/characters");
    pathfinder = Make("Pathfinder")->AddComponent<AStarPathfinder>();
    return pathfinder;
  }
  SubtractedCharacterLocomotion* AddWalker(const std::string& name, const Vector3& at, bool withAnimator = false) {
    GameObject* body = Make(name);
    body->transform()->SetPosition(at);
    auto* walker = body->AddComponent<SubtractedCharacterLocomotion>();
    if (withAnimator) {
      animator = body->AddComponent<Animator>();
      animator->runtimeAnimatorController = Assets::Load<RuntimeAnimatorController>("Anim/Walker");
      walker->characterAnimator = animator;
    }
    return walker;
  }
  StubCharacter* Character(const std::string& name = "Character") { return Make(name)->AddComponent<StubCharacter>(); }
  // The steps across hand-made or built links from one face to the next, in order.
  static std::vector<PathStep> Steps(std::initializer_list<std::pair<NavEdge*, NavEdge*>> crossings) {
    std::vector<PathStep> steps;
    for (const auto& [origin, destination] : crossings) steps.push_back(PathStep{origin, destination});
    return steps;
  }
  std::vector<PathStep> PathOf(NavFace* from, NavFace* to, int permissions = 15) {
    pathfinder->PathFromTo(from, to, permissions, 7);
    return pathfinder->lastPath();
  }
  // How often the last walker made with an animator wrote that parameter.
  int Writes(int id, engine::AnimatorParameterKind kind) const {
    int count = 0;
    for (const auto& write : animator->writes())
      if (write.id == id && write.kind == kind) ++count;
    return count;
  }

  // --- movers. Built inside one wake batch, as a scene file is, so the mover finds gears made in the same call.
  Mover* MakeMover(const std::string& name, const Vector3& at = Vector3::zero,
                   const std::function<void(Mover&)>& configure = nullptr, GameObject* parent = nullptr) {
    runtime().BeginWakeBatch();
    GameObject* object = Make(name, parent);
    object->transform()->SetLocalPosition(at);
    auto* mover = object->AddComponent<Mover>();
    if (configure) configure(*mover);
    runtime().EndWakeBatch();
    return mover;
  }
  // Gears from each input to its output, then the movers' wakes, so every input collects its gears.
  std::vector<Mover*> GearedMovers(int count, const std::vector<std::pair<int, int>>& gears) {
    runtime().BeginWakeBatch();
    std::vector<Mover*> movers;
    for (int i = 0; i < count; ++i) movers.push_back(Make("M" + std::to_string(i))->AddComponent<Mover>());
    for (const auto& [input, output] : gears) {
      auto* gear = movers[static_cast<std::size_t>(output)]->gameObject()->AddComponent<GearDriver>();
      gear->moverInput = movers[static_cast<std::size_t>(input)];
    }
    runtime().EndWakeBatch();
    return movers;
  }

  // --- handles under the touch input: the drivers' settings first, the handles, then StartInput().
  SettingsService* AddHandleSettings() {
    settings = Make("Settings")->AddComponent<SettingsService>();
    settings->dragInputConfig = settings->gameObject()->AddComponent<DragInputConfig>();
    settings->rotateInputConfig = settings->gameObject()->AddComponent<RotateInputConfig>();
    return settings;
  }
  // A unit box handle on a child of the mover, at a local offset.
  template <class Driver>
  Driver* Handle(Mover* mover, const Vector3& at = Vector3::zero) {
    GameObject* handle = Make(mover->gameObject()->name + "Handle", mover->gameObject());
    handle->transform()->SetLocalPosition(at);
    handle->AddComponent<BoxCollider>();
    return handle->AddComponent<Driver>();
  }
  // The collector gathers the handles that exist when it wakes, then the input service starts.
  InputService* StartInput() {
    Make("Collector")->AddComponent<InterfaceCollectorService>();
    input = Make("Input")->AddComponent<InputService>();
    Frame();
    return input;
  }
  ITouchDriver* Owner() { return input->touchInput.GetTouchForFingerId(0)->GetDriver(); }

  // --- a sequencer and its service; nodes on objects under it, joined by noodles.
  GameLogic::Sequencer* AddSequencer() {
    sequencerService = Make("Services")->AddComponent<GameLogic::SequencerService>();
    sequencerObject = Make("Graph");
    sequencer = sequencerObject->AddComponent<GameLogic::Sequencer>();
    return sequencer;
  }
  template <class T>
  T* AddNode(const std::string& label) {
    T* node = Make(label, sequencerObject)->template AddComponent<T>();
    node->name = label;
    node->sequencer = sequencer;
    sequencer->nodes.emplace_back(node);
    return node;
  }
  static GameLogic::Socket* OutputOf(GameLogic::Node* node) { return SocketOf(node, GameLogic::Socket::SocketType::Output); }
  static GameLogic::Socket* InputOf(GameLogic::Node* node) { return SocketOf(node, GameLogic::Socket::SocketType::Input); }
  static void Connect(GameLogic::Node* from, GameLogic::Node* to) {
    GameLogic::Socket* out = OutputOf(from);
    GameLogic::Socket* in = InputOf(to);
    auto* noodle = from->gameObject()->AddComponent<GameLogic::Noodle>();
    noodle->outputSocket = out;
    noodle->inputSocket = in;
    out->noodles.emplace_back(noodle);
    in->noodles.emplace_back(noodle);
  }

  CameraController* rig = nullptr;
  Transform* target = nullptr;
  Camera* camera = nullptr;
  NavService* nav = nullptr;
  std::vector<std::unique_ptr<NavFace>> faces;
  AStarPathfinder* pathfinder = nullptr;
  Animator* animator = nullptr;  // of the last walker made with one
  SettingsService* settings = nullptr;
  InputService* input = nullptr;
  ScriptedTouches touches;
  GameLogic::SequencerService* sequencerService = nullptr;
  GameObject* sequencerObject = nullptr;
  GameLogic::Sequencer* sequencer = nullptr;

 private:
  static GameLogic::Socket* SocketOf(GameLogic::Node* node, GameLogic::Socket::SocketType type) {
    auto& sockets = type == GameLogic::Socket::SocketType::Output ? node->outputs : node->inputs;
    if (sockets.empty()) {
      auto* socket = node->gameObject()->AddComponent<GameLogic::Socket>();
      socket->socketType = type;
      socket->parent = node;
      sockets.emplace_back(socket);
    }
    return sockets.front().get();
  }
};
