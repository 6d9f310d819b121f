#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

// Points in the frame where engine and game passes run besides the component entry points.
enum class FramePass {
  FixedStep,        // in every fixed step, after FixedUpdate and before fixed-step routines (2D physics)
  Animation,        // after routines, before LateUpdate
  AfterLateUpdate,  // the game's "after all per-frame updates" passes, by order
  Render,           // before end-of-frame routines
};

// The process: loaded scenes, the frame loop, routines, deferred destroys. One per run; tests reset it.
//
// One frame: pending Starts; fixed steps (FixedUpdate, FixedStep passes, then fixed-step routines); Update;
// frame routines; Animation passes; LateUpdate; AfterLateUpdate passes; Render passes; end-of-frame routines;
// deferred destroys; a requested scene switch.
class Runtime {
 public:
  static Runtime& Current();
  // Grows with every new runtime, so holders of per-runtime registrations can tell a reset happened.
  std::uint64_t generation() const { return _generation; }
  // Destroys every object (OnDisable and OnDestroy run), forgets every scene and routine and resets the clock.
  static void Reset();

  // --- scenes
  Scene* CreateScene(std::string name, std::string path = "", int buildIndex = -1);
  Scene* activeScene() const { return _activeScene; }
  void SetActiveScene(Scene* scene);
  // Holds the objects kept across scene loads.
  Scene* keptScene();
  std::vector<Scene*> loadedScenes() const;
  void DontDestroyOnLoad(GameObject* object);
  // At the end of this frame: every scene but the kept one is destroyed, then build runs (it creates and
  // activates the next scene). Only the last request of a frame counts.
  void RequestSceneSwitch(std::function<void()> build);
  bool IsSceneSwitchPending() const { return static_cast<bool>(_pendingSwitch); }
  // Destroys a scene and its objects now.
  void UnloadScene(Scene* scene);

  // --- lifetime
  void Destroy(Object* object);           // at the end of the frame
  void DestroyImmediate(Object* object);  // now (memory is kept until the end of the frame)

  // While a batch is open, components added to active objects wake when it closes, in execution order, so
  // loaders can build a whole scene before any of it runs.
  void BeginWakeBatch() { ++_wakeDeferral; }
  void EndWakeBatch();

  // --- frame
  void Step(float deltaTime);
  void StepFrames(int count, float deltaTime) {
    for (int i = 0; i < count; ++i) Step(deltaTime);
  }
  int AddFramePass(FramePass pass, int order, std::function<void()> run);
  void RemoveFramePass(int id);

  // Update order per exact component type (default 0; equal values run in creation order).
  template <class T>
  static void SetExecutionOrder(int order) {
    SetExecutionOrder(typeid(T), order);
  }
  static void SetExecutionOrder(const std::type_info& type, int order);
  static int GetExecutionOrder(const std::type_info& type);

  // --- application events
  void SendApplicationFocus(bool hasFocus);
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  bool isQuitting() const { return _quitting; }

  // --- routines
  RoutineHandle StartRoutine(Routine routine, Component* owner);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component* owner);
  bool IsRoutineRunning(RoutineHandle handle) const;
  std::size_t runningRoutineCount() const;

  // --- finds across loaded scenes (kept objects last)
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (Scene* scene : loadedScenes()) {
      scene->FindObjectsOfType(found, includeInactive);
      if (!found.empty()) return found.front();
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (Scene* scene : loadedScenes()) scene->FindObjectsOfType(found, includeInactive);
    return found;
  }

  ~Runtime();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  Runtime();

  struct RoutineEntry {
    std::unique_ptr<Routine> routine;
    Component* owner = nullptr;
    std::uint64_t id = 0;
    bool finished = false;
  };
  struct Pass {
    int id;
    FramePass pass;
    int order;
    std::function<void()> run;
  };
  enum class RoutinePhase { Frame, Fixed, EndOfFrame };

  // Component life, driven by GameObject and Component.
  void Register(Component* component);
  void Wake(Component* component);
  void Enable(Component* component);
  void Disable(Component* component);
  void OnHierarchyActivated(GameObject* object);
  void OnHierarchyDeactivated(GameObject* object);
  void MoveToScene(GameObject* object, Scene* scene);

  void RunStarts();
  template <class Fn>
  void ForEachLive(Fn&& call);
  void RunRoutines(RoutinePhase phase);
  void RunPasses(FramePass pass);
  void FlushDestroys();
  void KillGameObject(GameObject* object);
  void KillRoots(Scene* scene);
  void KillComponent(Component* component);
  void CollectGarbage();

  std::vector<std::unique_ptr<Scene>> _scenes;
  Scene* _activeScene = nullptr;
  Scene* _keptScene = nullptr;
  std::function<void()> _pendingSwitch;

  std::vector<Component*> _behaviours;  // by (execution order, creation)
  std::vector<Component*> _iteration;   // reused snapshot of _behaviours for one pass
  std::vector<Component*> _startSnapshot;  // reused by RunStarts
  std::vector<Component*> _pendingWake;
  std::vector<Object*> _destroyQueue;
  std::vector<std::unique_ptr<GameObject>> _deadObjects;
  std::vector<std::unique_ptr<Component>> _deadComponents;
  bool _behavioursDirty = false;
  int _wakeDeferral = 0;
  std::uint64_t _nextSequence = 1;

  std::vector<RoutineEntry> _routines;
  std::uint64_t _nextRoutineId = 1;

  std::vector<Pass> _passes;
  std::vector<int> _passIds;  // reused by RunPasses
  int _nextPassId = 1;

  float _fixedAccumulator = 0.0f;
  bool _quitting = false;
  std::uint64_t _generation;
};

// Free forms read like the calls in component code.
inline void Destroy(Object* object) { Runtime::Current().Destroy(object); }
inline void DestroyImmediate(Object* object) { Runtime::Current().DestroyImmediate(object); }
inline void DontDestroyOnLoad(GameObject* object) { Runtime::Current().DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Runtime::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Runtime::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
