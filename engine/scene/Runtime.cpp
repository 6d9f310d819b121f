/*
 * Owns the scenes and drives the life of their objects, frame by frame, through Step. Components
 * are registered in execution order, woken, started and then called from snapshots of that list,
 * so callbacks may add or destroy components freely. Destruction has two stages: killing runs the
 * callbacks and marks things dead, and CollectGarbage later frees the memory, so raw pointers held
 * during a frame can still be checked. Routines and frame passes are run at fixed points between
 * the component callbacks.
 */
#include "engine/scene/Runtime.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

std::unique_ptr<Runtime>& Instance() {
  static std::unique_ptr<Runtime> instance;
  return instance;
}

// Kept outside the Runtime instance, so registered orders survive Reset.
std::unordered_map<std::type_index, int>& ExecutionOrders() {
  static std::unordered_map<std::type_index, int> orders;
  return orders;
}

// Parents come before their children in the result.
void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
  out.push_back(root);
  for (Transform* child : root->transform()->children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

Runtime& Runtime::Current() {
  auto& instance = Instance();
  if (!instance) instance.reset(new Runtime());
  return *instance;
}

Runtime::Runtime() {
  static std::uint64_t generations = 0;
  // Each Runtime made in this process gets a different generation number.
  _generation = ++generations;
  _iteration.reserve(256);
  _routines.reserve(64);
}

Runtime::~Runtime() = default;

void Runtime::Reset() {
  auto& instance = Instance();
  if (instance) {
    Runtime& runtime = *instance;
    runtime._pendingSwitch = nullptr;
    // Routines are marked finished before the scenes are killed, so none of them resumes during
    // teardown.
    for (auto& entry : runtime._routines) entry.finished = true;
    for (auto& scene : runtime._scenes) runtime.KillRoots(scene.get());
    runtime.FlushDestroys();
    runtime.CollectGarbage();
    // The instance stays reachable until here because the destroy callbacks may call Current(),
    // which would otherwise create a new Runtime.
    instance.reset();
  }
  Time::_s = Time::State{};
  Input::Reset();
  PointerOverUI::Reset();
  Screen::Reset();
}

// --- scenes

Scene* Runtime::CreateScene(std::string name, std::string path, int buildIndex) {
  _scenes.push_back(std::make_unique<Scene>(std::move(name), std::move(path), buildIndex));
  Scene* scene = _scenes.back().get();
  // The first scene created while none is active becomes the active one.
  if (_activeScene == nullptr) _activeScene = scene;
  return scene;
}

void Runtime::SetActiveScene(Scene* scene) {
  if (scene != nullptr && scene != _keptScene) _activeScene = scene;
}

Scene* Runtime::keptScene() {
  if (_keptScene == nullptr) {
    // Built without CreateScene so that it cannot become the active scene.
    _scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", "", -1));
    _keptScene = _scenes.back().get();
  }
  return _keptScene;
}

std::vector<Scene*> Runtime::loadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& scene : _scenes)
    if (scene->_loaded && scene.get() != _keptScene) out.push_back(scene.get());
  // The kept scene is listed last, so searches by name try the ordinary scenes first.
  if (_keptScene != nullptr) out.push_back(_keptScene);
  return out;
}

// Transfers ownership of a whole subtree. A scene's object list is flat, so each descendant is
// moved by itself; the root lists are left to the caller.
void Runtime::MoveToScene(GameObject* object, Scene* scene) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  // Remembered up front, because the first object moved is the root itself and its _scene changes
  // then.
  Scene* from = object->_scene;
  for (GameObject* moving : subtree) {
    auto it = std::find_if(from->_objects.begin(), from->_objects.end(),
                           [moving](const auto& owned) { return owned.get() == moving; });
    if (it == from->_objects.end()) continue;
    scene->_objects.push_back(std::move(*it));
    from->_objects.erase(it);
    moving->_scene = scene;
  }
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr || !object->IsAlive()) return;
  Transform* root = object->transform()->root();
  if (root != object->transform())
    Log::Warning("DontDestroyOnLoad keeps the whole hierarchy of " + root->gameObject()->name, object);
  GameObject* top = root->gameObject();
  Scene* kept = keptScene();
  if (top->_scene == kept) return;
  // The old root list has to be edited before MoveToScene, which changes top->_scene.
  std::erase(top->_scene->_roots, top);
  MoveToScene(top, kept);
  kept->_roots.push_back(top);
}

// The switch waits for the end of Step; a second request before then replaces the first.
void Runtime::RequestSceneSwitch(std::function<void()> build) { _pendingSwitch = std::move(build); }

void Runtime::UnloadScene(Scene* scene) {
  if (scene == nullptr || !scene->_loaded) return;
  KillRoots(scene);
  scene->_loaded = false;
  if (_activeScene == scene) {
    // The active role passes to the first other loaded scene, never to the kept one, and stays
    // empty if there is none.
    _activeScene = nullptr;
    for (const auto& other : _scenes)
      if (other->_loaded && other.get() != _keptScene) {
        _activeScene = other.get();
        break;
      }
  }
}

// --- component life

void Runtime::SetExecutionOrder(const std::type_info& type, int order) { ExecutionOrders()[type] = order; }

int Runtime::GetExecutionOrder(const std::type_info& type) {
  auto& orders = ExecutionOrders();
  auto it = orders.find(type);
  return it == orders.end() ? 0 : it->second;
}

void Runtime::Register(Component* component) {
  component->_sequence = _nextSequence++;
  // Transforms get a sequence number but stay out of the behaviour list, so they receive no frame
  // callbacks.
  if (dynamic_cast<Transform*>(component) != nullptr) return;
  component->_executionOrder = GetExecutionOrder(typeid(*component));
  const int order = component->_executionOrder;
  // upper_bound places a component after those of equal order, preserving registration order.
  // Adding order 0 to -10, 0, 0, 5 inserts it just before the 5.
  auto at = std::upper_bound(_behaviours.begin(), _behaviours.end(), order,
                             [](int value, const Component* c) { return value < c->_executionOrder; });
  _behaviours.insert(at, component);
}

// Runs Awake once and then tries to enable. While a wake batch is open the component is merely
// listed, to be woken by EndWakeBatch.
void Runtime::Wake(Component* component) {
  if (_wakeDeferral > 0) {
    // A flag, not a search of the list: a scene of n components would cost n * n.
    if (!component->_wakePending) {
      component->_wakePending = true;
      _pendingWake.push_back(component);
    }
    return;
  }
  if (component->_dead) return;
  if (!component->_awoken) {
    // Set before the call so that an Awake which leads back here does not run twice.
    component->_awoken = true;
    component->Awake();
  }
  Enable(component);
}

// OnEnable is delivered only when the component is awake, enabled and in an active hierarchy, and
// has not had it since the last OnDisable. Callers can therefore call this repeatedly.
void Runtime::Enable(Component* component) {
  if (component->_dead || !component->_awoken || !component->_enabled || component->_enableDelivered) return;
  if (!component->_gameObject->activeInHierarchy()) return;
  component->_enableDelivered = true;
  component->OnEnable();
}

void Runtime::Disable(Component* component) {
  if (!component->_enableDelivered) return;
  // Cleared first, so an OnDisable that disables the component again does not recurse.
  component->_enableDelivered = false;
  component->OnDisable();
}

void Runtime::EndWakeBatch() {
  // Batches nest. Closing an inner one takes the depth from 2 to 1 and returns; the outermost
  // reaches 0 and wakes the list.
  if (_wakeDeferral == 0 || --_wakeDeferral > 0) return;
  std::vector<Component*> pending;
  // Taking the list away first lets Awake callbacks open a batch of their own.
  pending.swap(_pendingWake);
  // Sorting lets lower execution orders wake first across the whole batch; ties keep the order in
  // which they were listed.
  std::stable_sort(pending.begin(), pending.end(),
                   [](const Component* a, const Component* b) { return a->_executionOrder < b->_executionOrder; });
  for (Component* component : pending) component->_wakePending = false;
  for (Component* component : pending) {
    // An earlier Awake may have destroyed or deactivated this one. A skipped component can still
    // wake when its hierarchy is activated.
    if (component->_dead || !component->_gameObject->activeInHierarchy()) continue;
    Wake(component);
  }
}

void Runtime::OnHierarchyActivated(GameObject* object) {
  if (!object->activeInHierarchy()) return;
  // Indexed because a callback may add components and reallocate the vector. Meeting a component
  // already woken is harmless, as Wake and Enable check their flags.
  for (std::size_t i = 0; i < object->_components.size(); ++i) {
    Wake(object->_components[i].get());
    if (!object->activeInHierarchy()) return;  // a callback turned the object off again
  }
  // Copied because callbacks may reparent or remove children during the walk.
  std::vector<Transform*> children = object->transform()->children();
  for (Transform* child : children)
    if (child->IsAlive() && child->gameObject()->activeSelf()) OnHierarchyActivated(child->gameObject());
}

// Children whose own flag is off were inactive already, so they and their subtrees get no second
// OnDisable.
void Runtime::OnHierarchyDeactivated(GameObject* object) {
  for (std::size_t i = 0; i < object->_components.size(); ++i) {
    Component* component = object->_components[i].get();
    StopRoutinesOf(component);
    Disable(component);
  }
  std::vector<Transform*> children = object->transform()->children();
  for (Transform* child : children)
    if (child->IsAlive() && child->gameObject()->activeSelf()) OnHierarchyDeactivated(child->gameObject());
}

// --- destroy

void Runtime::Destroy(Object* object) {
  if (object == nullptr || !object->IsAlive() || object->_destroyRequested) return;
  if (dynamic_cast<Transform*>(object) != nullptr) {
    Log::Error("A Transform cannot be destroyed; destroy its GameObject instead", object);
    return;
  }
  // Keeps an object from being queued twice. It goes on working normally until the queue is
  // flushed.
  object->_destroyRequested = true;
  _destroyQueue.push_back(object);
}

// Runs the destroy callbacks inside the call, but the memory remains until CollectGarbage.
void Runtime::DestroyImmediate(Object* object) {
  if (object == nullptr || !object->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object))
    KillGameObject(go);
  else if (dynamic_cast<Transform*>(object) != nullptr)
    Log::Error("A Transform cannot be destroyed; destroy its GameObject instead", object);
  else if (auto* component = dynamic_cast<Component*>(object))
    KillComponent(component);
}

void Runtime::KillGameObject(GameObject* object) {
  if (object->_dead) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  // Marked before any callback runs, so a Destroy on part of this subtree from OnDisable or
  // OnDestroy is ignored.
  for (GameObject* at : subtree) at->_destroyRequested = true;
  // The whole subtree is disabled before the first OnDestroy, so the callbacks can still reach
  // their neighbours.
  for (GameObject* at : subtree)
    for (std::size_t i = 0; i < at->_components.size(); ++i) {
      StopRoutinesOf(at->_components[i].get());
      Disable(at->_components[i].get());
    }
  for (GameObject* at : subtree)
    for (std::size_t i = 0; i < at->_components.size(); ++i) {
      Component* component = at->_components[i].get();
      // A component that never had Awake gets no OnDestroy either.
      if (component->_awoken && !component->_dead) component->OnDestroy();
    }
  // A root of a scene whose roots are all being killed leaves the list with the others, in one pass.
  if (object->transform()->parent() != nullptr || !object->_scene->_killingRoots)
    object->transform()->DetachFromParent();
  for (GameObject* at : subtree) {
    for (auto& component : at->_components) {
      component->_dead = true;
      component->MarkDead();
    }
    at->_dead = true;
    at->MarkDead();
  }
  _behavioursDirty = true;
}

void Runtime::KillRoots(Scene* scene) {
  // One erase per root would make unloading quadratic in the roots. Until the pass at the end the killed
  // roots stay listed, dead, and finds skip them.
  const bool wasKilling = scene->_killingRoots;
  scene->_killingRoots = true;
  // A copy, since the callbacks may change the scene's root list.
  const std::vector<GameObject*> roots = scene->_roots;
  for (GameObject* root : roots) KillGameObject(root);
  // Restored rather than cleared, so that a nested call for the same scene leaves the outer one's
  // setting in place.
  scene->_killingRoots = wasKilling;
  std::erase_if(scene->_roots, [](const GameObject* root) { return root->_dead; });
}

void Runtime::KillComponent(Component* component) {
  if (component->_dead) return;
  StopRoutinesOf(component);
  Disable(component);
  if (component->_awoken) component->OnDestroy();
  component->_dead = true;
  component->MarkDead();
  _behavioursDirty = true;
}

void Runtime::FlushDestroys() {
  // OnDestroy may ask for more destroys; they happen in this same flush.
  for (std::size_t i = 0; i < _destroyQueue.size(); ++i) {
    Object* object = _destroyQueue[i];
    // It may have died already, for example along with a parent earlier in the queue.
    if (!object->IsAlive()) continue;
    if (auto* go = dynamic_cast<GameObject*>(object))
      KillGameObject(go);
    else if (auto* component = dynamic_cast<Component*>(object))
      KillComponent(component);
  }
  _destroyQueue.clear();
}

// Frees what the kill methods marked. Finished routines are removed on each call; the sweep over
// scenes runs only after a kill has set _behavioursDirty.
void Runtime::CollectGarbage() {
  std::erase_if(_routines, [](const RoutineEntry& entry) { return entry.finished; });
  if (!_behavioursDirty) return;
  // The raw pointer lists are purged before the components they point to are freed.
  std::erase_if(_behaviours, [](const Component* c) { return c->_dead; });
  std::erase_if(_pendingWake, [](const Component* c) { return c->_dead; });
  for (auto& scene : _scenes) {
    for (auto& object : scene->_objects) {
      if (object->_dead) {
        // Dead objects and components are moved aside first, so their destructors run once the
        // lists have been compacted.
        _deadObjects.push_back(std::move(object));
        continue;
      }
      auto& components = object->_components;
      for (auto& component : components)
        if (component->_dead) _deadComponents.push_back(std::move(component));
      // Moving a component out left a null slot behind.
      std::erase(components, nullptr);
    }
    std::erase(scene->_objects, nullptr);
  }
  _deadComponents.clear();
  _deadObjects.clear();
  std::erase_if(_scenes, [this](const std::unique_ptr<Scene>& scene) {
    return !scene->_loaded && scene.get() != _keptScene && scene.get() != _activeScene;
  });
  _behavioursDirty = false;
}

// --- frame

template <class Fn>
void Runtime::ForEachLive(Fn&& call) {
  // A snapshot: components added during the pass wait for the next one; destroyed ones are skipped.
  std::vector<Component*> local;
  // A pass started from inside another finds _iteration in use and takes its own vector instead.
  std::vector<Component*>& snapshot = _iteration.empty() ? _iteration : local;
  snapshot.assign(_behaviours.begin(), _behaviours.end());
  // Checked at each component's turn, so a change made by an earlier callback counts at once. One
  // that has not had Start is passed over.
  for (Component* component : snapshot)
    if (!component->_dead && component->_started && component->isActiveAndEnabled()) call(component);
  snapshot.clear();
}

void Runtime::RunStarts() {
  // A snapshot, kept between frames so a steady frame allocates nothing.
  std::vector<Component*>& snapshot = _startSnapshot;
  snapshot.assign(_behaviours.begin(), _behaviours.end());
  for (Component* component : snapshot) {
    if (component->_dead || component->_started || !component->_awoken || !component->isActiveAndEnabled()) continue;
    // Start runs once per component, even if it is later disabled and enabled again.
    component->_started = true;
    component->Start();
  }
  snapshot.clear();
}

// Advances the world by one frame: clocks, input, starts, fixed steps, updates, passes, routines
// and finally destruction. The order is a contract, since LateUpdate sees the results of Update
// and animation, and rendering sees those of LateUpdate.
void Runtime::Step(float deltaTime) {
  Time::State& t = Time::_s;
  t.frameCount += 1;
  t.unscaledDeltaTime = deltaTime;
  t.unscaledTime += deltaTime;
  t.realtimeSinceStartup += deltaTime;
  // A long frame is capped before scaling. With a maximum of 0.1 and a scale of 0.5, a 0.5 second
  // frame advances scaled time by 0.05, while the unscaled clocks take the full 0.5.
  t.deltaTime = std::min(deltaTime, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  Input::BeginFrame();
  RunStarts();

  _fixedAccumulator += t.deltaTime;
  // The remainder carries over: with a step of 0.02, an accumulated 0.05 runs two steps and leaves
  // 0.01. A step of zero or less would never drain the accumulator, hence the first test.
  while (t.fixedDeltaTime > 0.0f && _fixedAccumulator >= t.fixedDeltaTime) {
    _fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    ForEachLive([](Component* c) { c->FixedUpdate(); });
    RunPasses(FramePass::FixedStep);
    RunRoutines(RoutinePhase::Fixed);
    t.inFixedStep = false;
  }

  ForEachLive([](Component* c) { c->Update(); });
  RunRoutines(RoutinePhase::Frame);
  RunPasses(FramePass::Animation);
  ForEachLive([](Component* c) { c->LateUpdate(); });
  RunPasses(FramePass::AfterLateUpdate);
  RunPasses(FramePass::Render);
  RunRoutines(RoutinePhase::EndOfFrame);

  // Queued destroys wait until after rendering, so an object destroyed during Update is still
  // present for the rest of the frame.
  FlushDestroys();
  if (_pendingSwitch) {
    // Taken out before it runs, so that build may itself request a switch for the next frame.
    auto build = std::move(_pendingSwitch);
    _pendingSwitch = nullptr;
    for (const auto& scene : _scenes)
      if (scene.get() != _keptScene) UnloadScene(scene.get());
    FlushDestroys();
    // The old scenes are freed before the new one is built. None is active by then, so the first
    // scene build creates becomes active.
    CollectGarbage();
    t.levelLoadTime = t.time;
    build();
  }
  CollectGarbage();
}

int Runtime::AddFramePass(FramePass pass, int order, std::function<void()> run) {
  const int id = _nextPassId++;
  Pass entry{id, pass, order, std::move(run)};
  // Sorted by pass and then by order; equal entries run in the order they were added.
  auto at = std::upper_bound(_passes.begin(), _passes.end(), entry, [](const Pass& a, const Pass& b) {
    return a.pass != b.pass ? a.pass < b.pass : a.order < b.order;
  });
  _passes.insert(at, std::move(entry));
  return id;
}

void Runtime::RemoveFramePass(int id) {
  std::erase_if(_passes, [id](const Pass& p) { return p.id == id; });
}

void Runtime::RunPasses(FramePass pass) {
  // Passes may add or remove passes while they run; look each one up again by id. The id list is kept
  // between frames so a steady frame allocates nothing.
  std::vector<int>& ids = _passIds;
  ids.clear();
  for (const Pass& p : _passes)
    if (p.pass == pass) ids.push_back(p.id);
  for (int id : ids) {
    auto it = std::find_if(_passes.begin(), _passes.end(), [id](const Pass& p) { return p.id == id; });
    if (it == _passes.end()) continue;
    // Runs a copy, because a pass that removes itself would otherwise destroy the function being
    // executed.
    auto run = it->run;
    run();
  }
}

// --- application events

void Runtime::SendApplicationFocus(bool hasFocus) {
  std::vector<Component*> snapshot(_behaviours.begin(), _behaviours.end());
  for (Component* c : snapshot)
    if (!c->_dead && c->_awoken && c->_gameObject->activeInHierarchy()) c->OnApplicationFocus(hasFocus);
}

void Runtime::SendApplicationPause(bool paused) {
  std::vector<Component*> snapshot(_behaviours.begin(), _behaviours.end());
  for (Component* c : snapshot)
    if (!c->_dead && c->_awoken && c->_gameObject->activeInHierarchy()) c->OnApplicationPause(paused);
}

void Runtime::SendApplicationQuit() {
  // Set before the callbacks so that they already see the quitting state.
  _quitting = true;
  std::vector<Component*> snapshot(_behaviours.begin(), _behaviours.end());
  for (Component* c : snapshot)
    if (!c->_dead && c->_awoken && c->_gameObject->activeInHierarchy()) c->OnApplicationQuit();
}

// --- routines

RoutineHandle Runtime::StartRoutine(Routine routine, Component* owner) {
  if (owner != nullptr && (owner->_dead || !owner->_gameObject->activeInHierarchy())) {
    Log::Error("Routine cannot start: " + owner->GetName() + " is inactive", owner);
    return {};
  }
  // Held on the heap so that its address stays the same when _routines grows while it runs.
  auto running = std::make_unique<Routine>(std::move(routine));
  // A routine that ends in its first step is never listed, and the caller gets an empty handle.
  if (!running->MoveNext()) return {};
  // The first step may have deactivated or destroyed the owner, in which case the routine is
  // dropped.
  if (owner != nullptr && (owner->_dead || !owner->_gameObject->activeInHierarchy())) return {};
  const std::uint64_t id = _nextRoutineId++;
  _routines.push_back(RoutineEntry{std::move(running), owner, id, false});
  return RoutineHandle{id};
}

// Merely marks the entry, so a routine can stop itself without destroying the frame it is running
// in.
void Runtime::StopRoutine(RoutineHandle handle) {
  for (auto& entry : _routines)
    if (entry.id == handle.id) entry.finished = true;
}

void Runtime::StopRoutinesOf(const Component* owner) {
  for (auto& entry : _routines)
    if (entry.owner == owner) entry.finished = true;
}

bool Runtime::IsRoutineRunning(RoutineHandle handle) const {
  return std::any_of(_routines.begin(), _routines.end(),
                     [&](const RoutineEntry& e) { return e.id == handle.id && !e.finished; });
}

std::size_t Runtime::runningRoutineCount() const {
  return static_cast<std::size_t>(
      std::count_if(_routines.begin(), _routines.end(), [](const RoutineEntry& e) { return !e.finished; }));
}

void Runtime::RunRoutines(RoutinePhase phase) {
  const int frame = Time::frameCount();
  const std::size_t count = _routines.size();  // routines started during this pass wait for the next
  // Entries are reached by index because a resumed routine may start others and reallocate the
  // vector.
  for (std::size_t i = 0; i < count; ++i) {
    if (_routines[i].finished) continue;
    Component* owner = _routines[i].owner;
    if (owner != nullptr && (owner->_dead || !owner->_gameObject->activeInHierarchy())) {
      _routines[i].finished = true;
      continue;
    }
    Routine* routine = _routines[i].routine.get();
    // For a nested wait this is the innermost routine's, so the inner wait decides when the chain
    // moves on.
    const RoutineWait& wait = routine->CurrentWait();
    bool ready = false;
    switch (wait.kind) {
      case WaitKind::EndOfFrame:
        // No frame test here, so a wait begun during Update ends in the same frame.
        ready = phase == RoutinePhase::EndOfFrame;
        break;
      case WaitKind::FixedStep:
        ready = phase == RoutinePhase::Fixed;
        break;
      case WaitKind::None:
      case WaitKind::Nested:
      case WaitKind::NextFrame:
        // The frame test holds back a routine that began waiting in this frame's Update:
        // sinceFrame 5 resumes in frame 6 at the earliest.
        ready = phase == RoutinePhase::Frame && frame > wait.sinceFrame;
        break;
      case WaitKind::Seconds:
        ready = phase == RoutinePhase::Frame && frame > wait.sinceFrame && Time::time() >= wait.resumeAt;
        break;
      case WaitKind::RealtimeSeconds:
        ready =
            phase == RoutinePhase::Frame && frame > wait.sinceFrame && Time::realtimeSinceStartup() >= wait.resumeAt;
        break;
      case WaitKind::Until:
        // The predicate comes last, so it is called only in the frame phase of a later frame.
        ready = phase == RoutinePhase::Frame && frame > wait.sinceFrame && wait.predicate();
        break;
      case WaitKind::While:
        ready = phase == RoutinePhase::Frame && frame > wait.sinceFrame && !wait.predicate();
        break;
    }
    if (!ready) continue;
    if (!routine->MoveNext()) _routines[i].finished = true;
  }
  std::erase_if(_routines, [](const RoutineEntry& entry) { return entry.finished; });
}

}  // namespace engine
