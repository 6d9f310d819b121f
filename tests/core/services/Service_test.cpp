/*
 * Runs the service classes inside a small live scene. Each service class has its own slot, filled
 * when a component wakes and emptied when the component holding it is destroyed. The registry and
 * the interface collector hand out lists that follow later registrations and leave out destroyed
 * components. The final update tests drive whole frames and compare the order of calls, which the
 * recording classes append to one shared list.
 */
#include "core/services/Service.h"

#include "core/services/ComponentRegisterService.h"
#include "core/services/DynamicRegister.h"
#include "core/services/FinalUpdateService.h"
#include "core/services/InterfaceCollectorService.h"
#include "movers/mover/Mover.h"
#include "support/EngineTest.h"
#include "world/nav/NavService.h"

using namespace engine;

namespace {

class ExampleService : public Service<ExampleService> {};

class ServiceTest : public EngineTest {};

TEST_F(ServiceTest, MissingInstanceLogsOneExactLineAndIsValidLogsNothing) {
  LogCapture capture;
  // IsValid is asked first because it stays silent; Instance on the same empty slot then returns
  // null and accounts for the single log entry.
  EXPECT_FALSE(ExampleService::IsValid());
  EXPECT_TRUE(capture.entries().empty());
  EXPECT_EQ(ExampleService::Instance(), nullptr);
  ASSERT_EQ(capture.entries().size(), 1u);
  EXPECT_EQ(capture.entries()[0].level, LogLevel::Error);
  EXPECT_EQ(capture.entries()[0].text, "0 QUILLON_COMMON: Service is null! ExampleService");
}

TEST_F(ServiceTest, LastToWakeWinsAndDestroyingTheOtherKeepsTheLiveSlot) {
  auto* first = Make("First")->AddComponent<ExampleService>();
  auto* second = Make("Second")->AddComponent<ExampleService>();
  EXPECT_EQ(ExampleService::Instance(), second);
  // The first component lost the slot when the second woke, so its destruction must leave the slot
  // alone. Only destroying the current holder empties it.
  DestroyImmediate(first->gameObject());
  EXPECT_EQ(ExampleService::Instance(), second);
  DestroyImmediate(second->gameObject());
  EXPECT_FALSE(ExampleService::IsValid());
}

TEST_F(ServiceTest, SlotsOfDifferentServiceClassesAreSeparate) {
  Make("Nav")->AddComponent<NavService>();
  EXPECT_TRUE(NavService::IsValid());
  EXPECT_FALSE(ExampleService::IsValid());
}

// Ends up listed under two types: the base call enters it as DynamicRegister and RegisterAs enters
// it as Registered. OnDisable has to undo both, or a disabled component would stay in one of the
// lists.
class Registered : public DynamicRegister {
 public:
  void OnEnable() override {
    DynamicRegister::OnEnable();
    RegisterAs<Registered>(this);
  }
  void OnDisable() override {
    DynamicRegister::OnDisable();
    UnregisterAs<Registered>(this);
  }
};

TEST_F(ServiceTest, RegistryViewsAreLiveAndSkipDestroyedComponents) {
  auto* registry = Make("Services")->AddComponent<ComponentRegisterService>();
  // Taken while the registry is still empty; the later checks reuse this view to show that it
  // reads the registry each time and is no snapshot.
  auto view = registry->GetComponentsForType<Registered>();
  EXPECT_EQ(view.Count(), 0u);
  auto* a = Make("A")->AddComponent<Registered>();
  auto* b = Make("B")->AddComponent<Registered>();
  EXPECT_EQ(view.ToVector(), (std::vector<Registered*>{a, b}));
  EXPECT_EQ(registry->GetComponentsForType<DynamicRegister>().Count(), 2u);

  b->SetEnabled(false);
  EXPECT_EQ(view.ToVector(), std::vector<Registered*>{a});
  // Registering twice is not filtered out: a was already listed by OnEnable, so the count goes
  // from 1 to 2, and one unregister call removes just one entry, leaving 1.
  registry->RegisterComponent<Registered>(a);
  EXPECT_EQ(view.Count(), 2u);
  registry->UnregisterComponent<Registered>(a);
  EXPECT_EQ(view.Count(), 1u);

  // Destroyed without being unregistered: the view must not hand it out.
  registry->RegisterComponent<Registered>(b);
  DestroyImmediate(b->gameObject());
  EXPECT_EQ(view.ToVector(), std::vector<Registered*>{a});
}

TEST_F(ServiceTest, UnregisteringUnknownComponentsDoesNothing) {
  auto* registry = Make("Services")->AddComponent<ComponentRegisterService>();
  auto* stray = Make("Stray")->AddComponent<Mover>();
  registry->UnregisterComponent<Mover>(stray);
  EXPECT_EQ(registry->GetComponentsForType<Mover>().Count(), 0u);
}

struct ITestDriver {
  virtual ~ITestDriver() = default;
};
// Runs during static initialisation, so the interface is already known when a test creates its
// collector.
const bool kCollected = InterfaceCollectorService::CollectInterface<ITestDriver>();

class Driver : public Component, public ITestDriver {};

TEST_F(ServiceTest, CollectorListsImplementorsInSceneOrderAndKeepsEmptyLists) {
  ASSERT_TRUE(kCollected);
  auto* d1 = Make("D1")->AddComponent<Driver>();
  Make("Plain")->AddComponent<Mover>();
  // Added after the first driver, which it therefore finds in the scene by itself. The plain mover
  // does not implement the interface and stays out.
  auto* collector = Make("Services")->AddComponent<InterfaceCollectorService>();
  auto list = collector->GetListOfBehavioursForInterface<ITestDriver>();
  EXPECT_EQ(list->Live(), std::vector<ITestDriver*>{d1});

  auto* late = Make("Late")->AddComponent<Driver>();
  collector->RegisterInterface<ITestDriver>(late);
  // Unlike the component registry, a repeated registration here adds no second entry.
  collector->RegisterInterface<ITestDriver>(late);
  EXPECT_EQ(collector->GetListOfBehavioursForInterface<ITestDriver>()->Live(),
            (std::vector<ITestDriver*>{d1, late}));

  DestroyImmediate(d1->gameObject());
  // This list was fetched before the late driver was registered, yet it shows that driver and
  // drops the destroyed one.
  EXPECT_EQ(list->Live(), std::vector<ITestDriver*>{late});

  struct INotCollected {
    virtual ~INotCollected() = default;
  };
  // An interface that was never collected gives an empty list, not null, so the result can be used
  // without a check.
  EXPECT_EQ(collector->GetListOfBehavioursForInterface<INotCollected>()->size(), 0u);
}

// Outlives the single test, so each test that reads it clears it first.
std::vector<std::string> g_order;

class RecordingNav : public NavService {
 public:
  void FinalUpdate() override { g_order.push_back("nav"); }
};

class RecordingMover : public Mover {
 public:
  std::string label;
  void FinalUpdate() override { g_order.push_back(label); }
};

TEST_F(ServiceTest, FinalUpdateRunsNavigationThenMoversInRegistrationOrder) {
  g_order.clear();
  Make("Nav")->AddComponent<RecordingNav>();
  auto* service = Make("Final")->AddComponent<FinalUpdateService>();
  auto* m2 = Make("M2")->AddComponent<RecordingMover>();
  auto* m1 = Make("M1")->AddComponent<RecordingMover>();
  m1->label = "m1";
  m2->label = "m2";
  // Registered in the opposite order to their creation, so the expected result can only come from
  // registration order.
  service->RegisterMover(m1);
  service->RegisterMover(m2);
  Frame();
  EXPECT_EQ(g_order, (std::vector<std::string>{"nav", "m1", "m2"}));

  g_order.clear();
  // Disabling the service stops the navigation call as well as the movers.
  service->DisableFinalUpdateService();
  Frame();
  EXPECT_TRUE(g_order.empty());
  service->EnableFinalUpdateService();
  // The mover is destroyed without being unregistered; the next frame must skip it and still reach
  // m2.
  DestroyImmediate(m1->gameObject());
  Frame();
  EXPECT_EQ(g_order, (std::vector<std::string>{"nav", "m2"}));
}

TEST_F(ServiceTest, FinalUpdateRunsAfterLateUpdate) {
  g_order.clear();
  struct LateProbe : Component {
    void LateUpdate() override { g_order.push_back("late"); }
  };
  Make("Nav")->AddComponent<RecordingNav>();
  Make("Final")->AddComponent<FinalUpdateService>();
  // Added last and still expected first: the update phase decides the order, not the order of
  // creation.
  Make("Probe")->AddComponent<LateProbe>();
  Frame();
  EXPECT_EQ(g_order, (std::vector<std::string>{"late", "nav"}));
}

TEST_F(ServiceTest, FinalUpdateWithoutNavigationSaysSoOnceAndStillTellsTheMovers) {
  g_order.clear();
  // Navigation has plugged its relink in, then its scene object goes.
  DestroyImmediate(Make("Nav")->AddComponent<RecordingNav>()->gameObject());
  auto* service = Make("Final")->AddComponent<FinalUpdateService>();
  auto* mover = Make("M")->AddComponent<RecordingMover>();
  mover->label = "m";
  service->RegisterMover(mover);
  LogCapture capture;
  // Two frames are needed to tell an error reported once from one repeated per frame, while the
  // mover is called in both.
  Frame();
  Frame();
  EXPECT_EQ(capture.Count(LogLevel::Error, "FinalUpdateService found no NavService"), 1u);
  EXPECT_EQ(g_order, (std::vector<std::string>{"m", "m"}));
}

}  // namespace
