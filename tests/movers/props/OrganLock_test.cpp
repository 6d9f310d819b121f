#include "movers/props/OrganLock.h"
#include "logic/sensors/Sensor.h"
#include "movers/easing/EaseDriver.h"
#include "movers/support/MoverFixture.h"

namespace {

// A sensor the test switches by hand.
class SwitchSensor : public GameLogic::Sensor {
 public:
  bool met = false;
  bool AreConditionsMet() override { return met; }
};

// A lock of two keys (the first with two sensors, the second with one) and a lock mover on the lock's object.
struct OrganKit {
  OrganLock* lock = nullptr;
  Mover* lockMover = nullptr;
  std::vector<Mover*> bars;
  std::vector<SwitchSensor*> sensors;

  void Build(TestWorld& world) {
    lockMover = world.MakeMover("Lock", {0, 0, 0}, [](Mover& m) {
      m.limits.minDisplacement = 0.0f;
      m.limits.maxDisplacement = 0.0f;
    });
    auto* lockDriver = lockMover->gameObject()->AddComponent<EaseDriver>();
    lock = lockMover->gameObject()->AddComponent<OrganLock>();
    lock->lockDriver = lockDriver;
    for (int k = 0; k < 2; ++k) {
      Mover* bar = world.MakeMover("Bar" + std::to_string(k), {static_cast<float>(k) + 2, 0, 0}, [](Mover& m) {
        m.limits.minDisplacement = 0.0f;
        m.limits.maxDisplacement = 1.0f;
        m.limits.translateAxis = Vector3::up;
      });
      OrganLock::OrganKey key;
      key.keyMover = bar;
      key.keyDriver = bar->gameObject()->AddComponent<EaseDriver>();
      for (int s = 0; s < (k == 0 ? 2 : 1); ++s) {
        sensors.push_back(world.Make("Sensor")->AddComponent<SwitchSensor>());
        key.organSensors.emplace_back(sensors.back());
      }
      lock->organKeys.push_back(key);
      bars.push_back(bar);
    }
  }
};

class OrganLockTest : public MoverFixture {
 protected:
  void SetUp() override {
    MoverFixture::SetUp();
    organ.Build(world);
    Frame();
  }
  float Bar(int k) const { return organ.bars[static_cast<std::size_t>(k)]->motionInfo.CurrentDisplacement; }
  float Lock() const { return organ.lockMover->motionInfo.CurrentDisplacement; }

  OrganKit organ;
};

TEST_F(OrganLockTest, WithNoKeyInPlaceTheLockStaysShutAtZeroLimits) {
  Frames(120);
  EXPECT_EQ(organ.lockMover->limits.minDisplacement, 0.0f);
  EXPECT_EQ(organ.lockMover->limits.maxDisplacement, 0.0f);
  EXPECT_EQ(Lock(), 0.0f);
  EXPECT_EQ(Bar(0), 0.0f);
}

TEST_F(OrganLockTest, EachBarRisesByItsShareOfMetSensorsAtOneRangePerRaiseTime) {
  organ.sensors[0]->met = true;  // one of the first key's two
  Frames(30);                    // half the raise time for half the range
  EXPECT_NEAR(Bar(0), 0.5f, 0.02f);
  Frames(30);
  EXPECT_NEAR(Bar(0), 0.5f, 0.02f);  // half a key is not in place
  EXPECT_EQ(organ.lockMover->limits.maxDisplacement, 0.0f);

  organ.sensors[1]->met = true;
  Frames(40);
  EXPECT_NEAR(Bar(0), 1.0f, 1e-3f);
  // The first key in place opens the lock by one unit, eased over the lock's move time.
  EXPECT_EQ(organ.lockMover->limits.maxDisplacement, 1.0f);
  Frames(70);
  EXPECT_NEAR(Lock(), 1.0f, 1e-3f);
  EXPECT_EQ(Bar(1), 0.0f);
}

TEST_F(OrganLockTest, KeysCountInOrderAndALaterKeyAloneOpensNothing) {
  organ.sensors[2]->met = true;  // the second key only
  Frames(90);
  EXPECT_NEAR(Bar(1), 1.0f, 1e-3f);
  EXPECT_EQ(organ.lockMover->limits.maxDisplacement, 0.0f);
  organ.sensors[0]->met = organ.sensors[1]->met = true;
  Frames(200);
  EXPECT_EQ(organ.lockMover->limits.maxDisplacement, 2.0f);
  EXPECT_NEAR(Lock(), 2.0f, 1e-3f);
}

TEST_F(OrganLockTest, ABarAlreadyAtItsShareStartsNoNewMoveAndAPassedKeyStaysUp) {
  organ.sensors[0]->met = organ.sensors[1]->met = true;
  Frames(200);
  ASSERT_NEAR(Lock(), 1.0f, 1e-3f);
  EaseDriver* bar = organ.lock->organKeys[0].keyDriver.get();
  const int moves = bar->movementId();
  // The lock has passed the first key: its bar counts every sensor as met, whatever they say now.
  organ.sensors[0]->met = organ.sensors[1]->met = false;
  Frames(60);
  EXPECT_EQ(bar->movementId(), moves);
  EXPECT_NEAR(Bar(0), 1.0f, 1e-3f);
}

TEST_F(OrganLockTest, TheLockEasesOpenOnlyWhenTheCountGrows) {
  organ.sensors[0]->met = organ.sensors[1]->met = true;
  Frames(200);
  EaseDriver* lockDriver = organ.lock->lockDriver.get();
  const int moves = lockDriver->movementId();
  // The bar forced back down: the limits shrink, and no ease starts.
  organ.bars[0]->translator.SetDisplacement(0.0f);
  Frame();
  EXPECT_EQ(organ.lockMover->limits.maxDisplacement, 0.0f);
  EXPECT_EQ(lockDriver->movementId(), moves);
}

TEST_F(OrganLockTest, AKeyWithoutSensorsOrABarWithoutTravelGivesNoNaN) {
  engine::LogCapture log;
  organ.lock->organKeys[0].organSensors.clear();
  organ.bars[1]->limits.maxDisplacement = 0.0f;  // no travel: the move takes no time
  organ.sensors[2]->met = true;
  Frames(5);
  EXPECT_EQ(Bar(0), 0.0f);
  EXPECT_FALSE(std::isnan(Bar(1)));
  EXPECT_EQ(Bar(1), 0.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "sensors on every key"), 1u) << log.Dump();
}

}  // namespace
