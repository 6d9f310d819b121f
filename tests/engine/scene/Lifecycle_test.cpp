/*
 * Checks when and in what order a component's entry points run, and how destruction, handles and
 * scene changes behave. Recorder components append their calls to one global list, which the tests
 * clear before the part that matters and then compare whole, so an extra call fails as surely as a
 * missing one. Frame lengths matter: 0.02 s includes a fixed step, while the 0.001 s frames are
 * expected to have none.
 */
#include <string>
#include <vector>

#include "support/EngineTest.h"

using namespace engine;

namespace {

// Shared by the tests of a process, so SetUp empties it before each one.
std::vector<std::string> g_calls;

// Records every entry point as "<tag>.<entry>".
class Recorder : public Component {
 public:
  // Outside a wake batch, Awake and OnEnable run inside AddComponent, before a caller can assign a
  // tag, and are recorded under this default.
  std::string tag = "r";
  void Awake() override { g_calls.push_back(tag + ".Awake"); }
  void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
  void Start() override { g_calls.push_back(tag + ".Start"); }
  void FixedUpdate() override { g_calls.push_back(tag + ".FixedUpdate"); }
  void Update() override { g_calls.push_back(tag + ".Update"); }
  void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};
// Execution order is set per type, so sorting needs types of its own beside Recorder.
class Early : public Recorder {};
class Late : public Recorder {};

// Clears the list after adding, so the calls made by AddComponent itself are dropped and a test
// sees what follows.
Recorder* Add(GameObject* go, const std::string& tag) {
  auto* r = go->AddComponent<Recorder>();
  g_calls.clear();
  r->tag = tag;
  return r;
}

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
};

TEST_F(LifecycleTest, AddComponentWakesAndEnablesInsideTheCall) {
  GameObject* go = Make("A");
  go->AddComponent<Recorder>();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
  GameObject* go = Make("A");
  go->SetActive(false);
  go->AddComponent<Recorder>();
  EXPECT_TRUE(g_calls.empty());
  go->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, OneFrameRunsEntryPointsInOrder) {
  GameObject* go = Make("A");
  Add(go, "r");
  // Start comes before the first FixedUpdate as well as before Update.
  Frame(0.02f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsAfterAllWakesOfABatch) {
  runtime().BeginWakeBatch();
  GameObject* a = Make("A");
  a->AddComponent<Recorder>()->tag = "a";
  GameObject* b = Make("B");
  b->AddComponent<Recorder>()->tag = "b";
  // Inside a batch nothing wakes yet, which is why the tags set above already show in the Awake
  // entries below.
  EXPECT_TRUE(g_calls.empty());
  runtime().EndWakeBatch();
  Frame(0.001f);
  // Each component is woken and enabled before the next is woken, but both Starts wait for the
  // frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                                               "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                               "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderSortsUpdatesStablyWithinEqualValues) {
  Runtime::SetExecutionOrder<Early>(-10);
  Runtime::SetExecutionOrder<Late>(10);
  GameObject* go = Make("A");
  // The components are added out of order on purpose: -10 must bring Early forward, 10 must push
  // Late back, and the two Recorders at the default must keep their order of adding.
  go->AddComponent<Late>()->tag = "late";
  go->AddComponent<Recorder>()->tag = "r1";
  go->AddComponent<Early>()->tag = "early";
  go->AddComponent<Recorder>()->tag = "r2";
  Frame(0.001f);
  // The first frame also holds the Starts; dropping it leaves one plain frame to compare.
  g_calls.clear();
  Frame(0.001f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"early.Update", "r1.Update", "r2.Update", "late.Update",
                                               "early.LateUpdate", "r1.LateUpdate", "r2.LateUpdate",
                                               "late.LateUpdate"}));
  // The order is kept per type outside the scene, so it is put back for later tests.
  Runtime::SetExecutionOrder<Early>(0);
  Runtime::SetExecutionOrder<Late>(0);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartsWhenEnabled) {
  GameObject* go = Make("A");
  Recorder* r = Add(go, "r");
  // Disabled before its first frame, the component has not started, so its Start is still due when
  // it is enabled again.
  r->SetEnabled(false);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable"}));
  g_calls.clear();
  Frame(0.001f);
  EXPECT_TRUE(g_calls.empty());
  r->SetEnabled(true);
  Frame(0.001f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject* go = Make("A");
  Recorder* r = Add(go, "r");
  Ref<Recorder> handle(r);
  Frame(0.001f);
  g_calls.clear();
  Destroy(go);
  // Until the frame runs, the object counts as living: the handle still resolves, and the coming
  // frame gives it Update and LateUpdate before OnDisable and OnDestroy.
  EXPECT_TRUE(handle.get() != nullptr);
  EXPECT_TRUE(g_calls.empty());
  Frame(0.001f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
  EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(LifecycleTest, HandlesReadAsNoneOnceTheirTargetIsDestroyed) {
  GameObject* parent = Make("Parent");
  GameObject* child = Make("Child", parent);
  Ref<GameObject> parentRef(parent);
  Ref<GameObject> childRef(child);
  Ref<Transform> childTransform(child->transform());
  Ref<Recorder> component(child->AddComponent<Recorder>());
  // Unlike Destroy this takes effect within the call, and it reaches the child, its transform and
  // its component as well as the parent.
  DestroyImmediate(parent);
  EXPECT_EQ(parentRef.get(), nullptr);
  EXPECT_EQ(childRef.get(), nullptr);
  EXPECT_EQ(childTransform.get(), nullptr);
  EXPECT_EQ(component.get(), nullptr);
  EXPECT_TRUE(scene->GetRootGameObjects().empty());
  Frame();  // memory goes at the end of the frame; nothing may touch it
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject* go = Make("A");
  Recorder* r = Add(go, "r");
  Destroy(r);
  Frame(0.001f);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(go->IsAlive());
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildren) {
  GameObject* parent = Make("Parent");
  GameObject* child = Make("Child", parent);
  Add(child, "c");
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own switch stays on; it is off just through its parent. Switching the parent back
  // therefore brings OnEnable alone, with no second Awake.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
  g_calls.clear();
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(LifecycleTest, KeptObjectsSurviveASceneSwitch) {
  GameObject* kept = Make("Kept");
  GameObject* dropped = Make("Dropped");
  Ref<GameObject> keptRef(kept), droppedRef(dropped);
  DontDestroyOnLoad(kept);
  Scene* next = nullptr;
  // The callback makes the new scene and activates it. It writes `next` by reference, so that
  // variable has to live until the frame below has carried out the switch.
  runtime().RequestSceneSwitch([&] {
    next = runtime().CreateScene("Next");
    runtime().SetActiveScene(next);
  });
  Frame();
  EXPECT_TRUE(keptRef.get() != nullptr);
  EXPECT_EQ(droppedRef.get(), nullptr);
  EXPECT_EQ(runtime().activeScene(), next);
  EXPECT_EQ(kept->scene(), runtime().keptScene());
}

// What a component sees of its scene from OnDestroy while the whole scene is unloaded.
class Onlooker : public Component {
 public:
  // Not owned, and used without a null check, so it must be set before the component is destroyed.
  std::vector<std::string>* seen = nullptr;
  Transform* adopt = nullptr;
  // Writes its line first and adopts afterwards, so an adopted object still shows up in this
  // component's own list.
  void OnDestroy() override {
    std::string line = gameObject()->name + ":";
    for (Onlooker* other : FindObjectsOfType<Onlooker>(true)) line += " " + other->gameObject()->name;
    if (GameObject::Find("B") != nullptr) line += " (B found)";
    seen->push_back(line);
    if (adopt != nullptr) adopt->SetParent(transform());
  }
};

TEST_F(LifecycleTest, AnUnloadDestroysRootsInOrderAndFindsSeeOnlyTheLivingOnes) {
  std::vector<std::string> seen;
  std::vector<GameObject*> roots;
  for (const char* name : {"A", "B", "C"}) {
    roots.push_back(Make(name));
    roots.back()->AddComponent<Onlooker>()->seen = &seen;
  }
  // A takes C under it as it goes: C, under a destroyed parent, is no longer found, yet is destroyed too.
  roots[0]->GetComponent<Onlooker>()->adopt = roots[2]->transform();
  runtime().UnloadScene(scene);
  // A still finds all three, as an object counts as living during its own OnDestroy. By B's turn A
  // is gone and C hangs under it, so just B is left. C then does not even find itself.
  EXPECT_EQ(seen, (std::vector<std::string>{"A: A B C (B found)", "B: B (B found)", "C:"}));
  EXPECT_TRUE(scene->GetRootGameObjects().empty());
  // The pointers can still be read here because the objects' memory outlasts the unload until the
  // end of the frame, so this comes before Frame.
  for (GameObject* root : roots) EXPECT_FALSE(root->IsAlive());
  Frame();
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveComponents) {
  struct Focus : Component {
    std::vector<bool> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f); }
  };
  Focus* f = Make("A")->AddComponent<Focus>();
  Focus* hidden = Make("B")->AddComponent<Focus>();
  hidden->gameObject()->SetActive(false);
  // The event is delivered inside this call, with no frame needed, and passes over the component
  // on the inactive object.
  runtime().SendApplicationFocus(false);
  EXPECT_EQ(f->seen, std::vector<bool>{false});
  EXPECT_TRUE(hidden->seen.empty());
}

}  // namespace
