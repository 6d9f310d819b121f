/*
 * Runs magnet-bearing blocks and a child-swapping prop frame by frame and checks what each leaves
 * behind. A block's controller picks which of its magnets is driven, the held magnet decides the
 * look state, and that state decides the material, the particles and the posted sounds. Tests
 * place attach points within or out of reach, call Frame() so that the components react, then read
 * positions, colours and recorded audio calls. A change often needs one frame for the magnet and
 * another for what follows from it, so the frame counts are part of each expectation.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/render/MeshRenderer.h"
#include "movers/magnets/MagnetFixture.h"
#include "movers/mover/Mover.h"
#include "movers/swappers/SwapperController.h"
#include "movers/swappers/SwapperMaterialChanger.h"
#include "movers/swappers/TransformSwapper.h"
#include "presentation/audio/AudioEventManager.h"
#include "presentation/effects/MaterialBlendService.h"
#include "support/ScopedFastForward.h"

namespace {

using engine::test::ExpectNear;

using State = SwapperMaterialChanger::SwapperState;

// A block with a controller and a magnet on each side along x: "Top" at +x facing +x, "Bottom" at -x.
struct Block {
  // These pointers are borrowed: the world owns the objects. The bottom magnet is held as a plain
  // Magnet even when a test asks for a FuseMagnet, so fuse tests look that type up through the
  // hierarchy.
  GameObject* object = nullptr;
  SwapperController* controller = nullptr;
  Magnet* top = nullptr;
  Magnet* bottom = nullptr;
};

// What the swapper fixtures share: the magnet scene and the blocks made in it.
struct SwapperKit {
  void Build(TestWorld& on) { magnets.Build(on); }

  // The template argument changes only the bottom magnet's type; the top one stays a plain Magnet,
  // so a block can fuse on one side and still bring an ordinary magnet along on the other.
  template <class BottomMagnet = Magnet>
  Block MakeBlock(const std::string& name, const Vector3& at) {
    Block block;
    block.object = magnets.world->Make(name);
    block.object->transform()->SetPosition(at);
    // The controller is added before the magnets exist, which is why the first test runs a frame
    // before it reads the controller's list of magnets.
    block.controller = block.object->AddComponent<SwapperController>();
    // A turn of 90 degrees about y points forward along +x. A point meant for this magnet is
    // therefore turned by -90, so that the two face each other.
    block.top = magnets.MagnetOn(name + "Top", at, {0.5f, 0, 0}, Quaternion::Euler(0, 90, 0), block.object);
    block.bottom =
        magnets.MagnetOn<BottomMagnet>(name + "Bottom", at, {-0.5f, 0, 0}, Quaternion::Euler(0, -90, 0), block.object);
    return block;
  }
  // Gives the names of the events posted on one object, in the order they were posted, leaving out
  // other emitters. The list covers the run so far, so later checks in a test see the earlier
  // events too.
  static std::vector<std::string> EventsOn(const GameObject* object) {
    std::vector<std::string> out;
    for (const AudioCall& call : AudioEngine::CallsOf(AudioCall::Kind::PostEvent))
      if (call.emitter.get() == object) out.push_back(call.name);
    return out;
  }

  MagnetKit magnets;
};

class SwapperTest : public WorldTest {
 protected:
  void SetUp() override { kit.Build(world); }

  template <class BottomMagnet = Magnet>
  Block MakeBlock(const std::string& name, const Vector3& at) {
    return kit.MakeBlock<BottomMagnet>(name, at);
  }
  template <class M = Magnet>
  M* MagnetOn(const std::string& name, const Vector3& pieceAt, const Vector3& magnetOffset = Vector3::zero,
              const Quaternion& magnetRotation = Quaternion::identity, GameObject* piece = nullptr) {
    return kit.magnets.MagnetOn<M>(name, pieceAt, magnetOffset, magnetRotation, piece);
  }
  template <class P = MagnetAttachPoint>
  P* Point(const std::string& name, const Vector3& at, const Quaternion& rotation = Quaternion::identity,
           GameObject* parent = nullptr) {
    return kit.magnets.Point<P>(name, at, rotation, parent);
  }

  SwapperKit kit;
};

// Follows the block through one hand-over. The block moves so that the held magnet sits on its
// point: the top magnet is at 0.5 and the point at 0.6, so the block goes to 0.1, and a point at
// 0.8 carries it to 0.3.
TEST_F(SwapperTest, OnlyTheHoldingMagnetIsDrivenAndFreeOnesSearchWhileNoneHolds) {
  Block block = MakeBlock("Block", {0, 0, 0});
  MagnetAttachPoint* right = Point("Right", {0.6f, 0, 0}, Quaternion::Euler(0, -90, 0));
  MagnetAttachPoint* left = Point("Left", {-3, 0, 0}, Quaternion::Euler(0, 90, 0));
  Frame();
  EXPECT_EQ((std::vector<Ref<Magnet>>{block.top, block.bottom}), block.controller->magnets);  // hierarchy order
  EXPECT_EQ(block.top->CurrentAttachPoint(), right);
  ExpectNear(block.object->transform()->position(), {0.1f, 0, 0});

  // The left point comes within reach of the bottom magnet, but the top one holds: nothing changes.
  left->transform()->SetPosition({-0.5f, 0, 0});
  // With the block at 0.1 the bottom magnet is at -0.4, only 0.1 from the left point, so distance
  // is not what keeps it from catching.
  Frame();
  EXPECT_FALSE(block.bottom->HasActiveAttachPoint());
  right->transform()->SetPosition({0.8f, 0, 0});
  Frame();
  ExpectNear(block.object->transform()->position(), {0.3f, 0, 0});  // carried by the right point

  // The right point loses power: that frame only the holder lets go; the next, the free magnets search.
  right->TurnOff();
  // The block is still at 0.3, which puts the bottom magnet at -0.2, again 0.1 from the point and
  // ready to be caught once it may search.
  left->transform()->SetPosition({-0.3f, 0, 0});
  Frame();
  EXPECT_FALSE(block.top->HasActiveAttachPoint());
  EXPECT_FALSE(block.bottom->HasActiveAttachPoint());
  Frame();
  EXPECT_EQ(block.bottom->CurrentAttachPoint(), left);
  ExpectNear(block.bottom->transform()->position(), {-0.3f, 0, 0});
}

// After a fuse the guest loses its controller and its fuse magnet, its object becomes a child of
// the host, and its remaining magnet joins the host's list as the third entry.
TEST_F(SwapperTest, AFuseMagnetMergesItsBlockIntoTheOneWhosePointItCatches) {
  Block receiving = MakeBlock("Host", {0, 0, 0});
  MagnetAttachPoint* hostPoint = Point("HostPoint", {0, 0, 2}, Quaternion::identity, receiving.object);
  // The host's own magnets must not hold the host's own point, since the point is there for the
  // guest to catch.
  receiving.top->ignorePoint = hostPoint;
  receiving.bottom->ignorePoint = hostPoint;
  Block guest = MakeBlock<FuseMagnet>("Guest", {-6, 0, 0});
  Frame();
  // The guest's fuse magnet (its bottom, facing -x) meets the host's point, which faces +z.
  guest.object->transform()->SetPosition({0.5f, 0, 2.2f});
  // The guest's bottom magnet is now at (0, 0, 2.2), 0.2 from the host's point. The checks wait
  // until this frame is over because the removed components go only at its end, and guest.bottom
  // is not touched afterwards.
  Frame();  // the fuse, and the destroys at the end of the frame
  EXPECT_EQ(guest.object->GetComponent<SwapperController>(), nullptr);
  EXPECT_EQ(guest.object->transform()->parent(), receiving.object->transform());
  ASSERT_EQ(receiving.controller->magnets.size(), 3u);
  EXPECT_EQ(receiving.controller->magnets[2].get(), guest.top);
  EXPECT_EQ(guest.top->transform()->parent(), receiving.object->transform());
  EXPECT_EQ(guest.object->GetComponentsInChildren<FuseMagnet>().size(), 0u);
}

// A fuse needs two different controllers, one on each side. The first half gives both sides the
// same one, the second half gives neither side any, and in both the fuse magnet must survive.
TEST_F(SwapperTest, AFuseMagnetWithoutTwoSwappersDoesNotFuse) {
  // Caught on a point of its own block (not ignored), and caught by a block with no controller.
  Block own = MakeBlock<FuseMagnet>("Own", {0, 0, 0});
  Point("OwnPoint", {-0.6f, 0, 0}, Quaternion::Euler(0, 90, 0), own.object);
  Frame();
  // The second frame leaves time for a fuse and its destroys to show, had one been started by the
  // catch.
  Frame();
  EXPECT_NE(own.object->GetComponent<SwapperController>(), nullptr);
  EXPECT_EQ(own.object->GetComponentsInChildren<FuseMagnet>().size(), 1u);

  GameObject* piece = Make("Piece");
  piece->transform()->SetPosition({0, 0, 5});
  auto* fuse = MagnetOn<FuseMagnet>("Fuse", {0, 0, 5}, {0, 0, 0.5f}, Quaternion::identity, piece);
  Point("Far", {0, 0, 5.6f}, Quaternion::Euler(0, 180, 0));
  Frame();
  // No controller drives this magnet, so the test makes it search by hand. The check that it holds
  // a point comes first, or its survival would prove nothing.
  fuse->Magnetise();
  EXPECT_TRUE(fuse->HasActiveAttachPoint());
  Frame();
  EXPECT_EQ(piece->GetComponentsInChildren<FuseMagnet>().size(), 1u);
}

// Adds a material changer, a renderer and a particle system to one block, with a different plain
// colour for each state, so the shown colour tells which state's material was applied.
class SwapperLookTest : public WorldTest {
 protected:
  void SetUp() override {
    kit.Build(world);
    blends = Make("Blends")->AddComponent<MaterialBlendService>();
    block = MakeBlock("Block", {0, 0, 0});
    look = block.object->AddComponent<MeshRenderer>();
    // Grey matches none of the four state colours, so a match later on cannot be the starting
    // look.
    look->SetSharedMaterial(Colored("Plain", Color(0.5f, 0.5f, 0.5f, 1)));
    changer = block.object->AddComponent<SwapperMaterialChanger>();
    changer->targetRenderer = look;
    changer->materialActiveTop = Colored("Top", Color(1, 0, 0, 1));
    changer->materialActiveBottom = Colored("Bottom", Color(0, 1, 0, 1));
    changer->materialIdle = Colored("Idle", Color(0, 0, 1, 1));
    changer->materialDead = Colored("Dead", Color(0, 0, 0, 1));
    changer->magnetTop = block.top;
    changer->magnetBottom = block.bottom;
    GameObject* glow = Make("Glow", block.object);
    // The object is switched off while the particle system is added, so that playOnAwake is
    // already false when the component wakes. Otherwise the effect could start by itself and
    // isPlaying() would say nothing about the changer.
    glow->SetActive(false);
    particles = glow->AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    glow->SetActive(true);
    changer->activeParticle = particles;
  }
  void TearDown() override {
    // The world goes first because its renderer and changer still point at these materials, which
    // the fixture owns.
    WorldTest::TearDown();
    materials.clear();
  }
  Block MakeBlock(const std::string& name, const Vector3& at) { return kit.MakeBlock(name, at); }
  template <class M = Magnet>
  M* MagnetOn(const std::string& name, const Vector3& pieceAt, const Vector3& magnetOffset = Vector3::zero,
              const Quaternion& magnetRotation = Quaternion::identity, GameObject* piece = nullptr) {
    return kit.magnets.MagnetOn<M>(name, pieceAt, magnetOffset, magnetRotation, piece);
  }
  template <class P = MagnetAttachPoint>
  P* Point(const std::string& name, const Vector3& at, const Quaternion& rotation = Quaternion::identity,
           GameObject* parent = nullptr) {
    return kit.magnets.Point<P>(name, at, rotation, parent);
  }
  static std::vector<std::string> EventsOn(const GameObject* object) { return SwapperKit::EventsOn(object); }
  // Each material has its own heap allocation, so the pointers given out earlier stay valid when
  // the vector grows. The fixture keeps ownership until TearDown().
  Material* Colored(const std::string& name, const Color& color) {
    materials.push_back(std::make_unique<Material>());
    materials.back()->name = name;
    materials.back()->SetColor(color);
    return materials.back().get();
  }
  Color Shown() { return look->material()->color(); }
  static void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_TRUE(engine::test::Near(actual, expected, 1e-3f));
  }

  MaterialBlendService* blends = nullptr;
  Block block;
  MeshRenderer* look = nullptr;
  SwapperMaterialChanger* changer = nullptr;
  ParticleSystem* particles = nullptr;
  std::vector<std::unique_ptr<Material>> materials;
  SwapperKit kit;
};

// Walks one block through active top, idle, active bottom and dead, checking state, colour,
// particles and sounds at each stop. The event list keeps growing, so each later check includes
// the sounds of the earlier stops.
TEST_F(SwapperLookTest, EachStateBlendsItsMaterialLightsTheBlockAndIsHeardAfterTheFirstFrames) {
  // A point already holds the top magnet on the first frame: the block lights, silently.
  MagnetAttachPoint* right = Point("Right", {0.5f, 0, 0}, Quaternion::Euler(0, -90, 0));
  MagnetAttachPoint* left = Point("Left", {-4, 0, 0}, Quaternion::Euler(0, 90, 0));
  Frame();
  Frame();
  EXPECT_EQ(changer->previousState(), State::ActiveTop);
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_TRUE(EventsOn(block.object).empty());
  Frames(30);  // half a second to the active look
  ExpectColor(Shown(), Color(1, 0, 0, 1));

  // Let go: idle over a second, the particles stop, the inactive sound is posted.
  right->TurnOff();
  Frames(2);
  EXPECT_EQ(changer->previousState(), State::Idle);
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_EQ(EventsOn(block.object), (std::vector<std::string>{SwapperMaterialChanger::EVENT_INACTIVE}));
  // The second of the two frames above already took the first step, so 1 + 29 makes 30 of the 60
  // steps in a second.
  Frames(29);  // thirty steps of the blend since it started
  ExpectColor(Shown(), Color(0.5f, 0, 0.5f, 1));  // half-way from red to blue
  // Thirty more steps would finish the blend; one extra frame keeps the check clear of the last
  // step.
  Frames(31);
  ExpectColor(Shown(), Color(0, 0, 1, 1));

  // Caught by the bottom magnet: active again, with its own material.
  left->transform()->SetPosition({-0.6f, 0, 0});
  // The bottom magnet is back at -0.5 or close by, since the block was last held with its top at
  // 0.5, so a point at -0.6 is within its reach.
  Frames(2);
  EXPECT_EQ(changer->previousState(), State::ActiveBottom);
  EXPECT_TRUE(particles->isPlaying());
  Frames(30);
  ExpectColor(Shown(), Color(0, 1, 0, 1));
  EXPECT_EQ(EventsOn(block.object), (std::vector<std::string>{SwapperMaterialChanger::EVENT_INACTIVE,
                                                              SwapperMaterialChanger::EVENT_ACTIVE}));

  // Dead while holding: the holding magnet still wins. Let go: dead at once, with no sound.
  changer->SetInactive(true);
  Frame();
  EXPECT_EQ(changer->previousState(), State::ActiveBottom);
  left->TurnOff();
  Frames(2);
  EXPECT_EQ(changer->previousState(), State::Dead);
  ExpectColor(Shown(), Color(0, 0, 0, 1));
  EXPECT_EQ(EventsOn(block.object).size(), 2u);
}

// Switching off belongs to leaving an active state. Moving between idle and dead changes the
// material but must leave the particles alone.
TEST_F(SwapperLookTest, IdleAndDeadSwapWithoutSwitchingTheBlockOffAgain) {
  auto* clip = block.object->AddComponent<Animation>();
  changer->activeAnimation = clip;
  Frame();
  EXPECT_EQ(changer->previousState(), State::Idle);  // from the start: no switch-off
  EXPECT_FALSE(particles->isPlaying());
  particles->Play();  // stands for a running effect: only a switch-off would stop it
  changer->SetInactive(true);
  Frame();
  EXPECT_EQ(changer->previousState(), State::Dead);
  EXPECT_TRUE(particles->isPlaying());
  ExpectColor(Shown(), Color(0, 0, 0, 1));  // dead in no time
  changer->SetInactive(false);
  Frame();
  EXPECT_EQ(changer->previousState(), State::Idle);
  EXPECT_TRUE(particles->isPlaying());
  // The idle state at the start is silent, so the single event comes from the return from dead to
  // idle.
  EXPECT_EQ(EventsOn(block.object), (std::vector<std::string>{SwapperMaterialChanger::EVENT_INACTIVE}));
}

// The fuse magnet takes the place of the changer's top magnet and really holds a point, yet it
// does not count as a reason to light the block.
TEST_F(SwapperLookTest, AFuseMagnetNeverLightsTheBlock) {
  GameObject* other = Make("Other");
  auto* fuse = MagnetOn<FuseMagnet>("Fuse", {}, {0, 0, 0}, Quaternion::identity, other);
  Point("Near", {0, 0, 0.1f}, Quaternion::Euler(0, 180, 0));
  changer->magnetTop = fuse;
  Frame();
  fuse->Magnetise();
  // Asserted before the check below, which would also give false for a magnet that holds nothing.
  ASSERT_TRUE(fuse->HasActiveAttachPoint());
  EXPECT_FALSE(SwapperMaterialChanger::CheckIfMagnetShouldBeOn(fuse));
  Frame();
  EXPECT_EQ(changer->previousState(), State::Idle);
}

// Colours are read right after SetInactive() with no frame between, so the switch cannot have come
// from a blend step.
TEST_F(SwapperLookTest, InFastForwardTheLookSwitchesAtOnceAndNothingIsHeard) {
  // Lets the silent opening frames pass first, so that the silence checked at the end is owed to
  // fast-forward.
  Frames(3);
  ScopedFastForward replay;
  changer->SetInactive(true);
  ExpectColor(Shown(), Color(0, 0, 0, 1));
  changer->SetInactive(false);
  ExpectColor(Shown(), Color(0, 0, 1, 1));
  Point("Right", {0.5f, 0, 0}, Quaternion::Euler(0, -90, 0));
  Frames(2);
  EXPECT_EQ(changer->previousState(), State::ActiveTop);
  EXPECT_TRUE(EventsOn(block.object).empty());
}

class TransformSwapperTest : public WorldTest {
 protected:
  void SetUp() override { kit.Build(world); }
  // Builds a prop whose swapper and mover share one object, with the given number of children
  // listed in order. The mover is also kept in the fixture, so Push() works only after this call.
  TransformSwapper* Swapper(int children) {
    GameObject* prop = Make("Prop");
    auto* swapper = prop->AddComponent<TransformSwapper>();
    mover = prop->AddComponent<Mover>();
    swapper->mover = mover;
    for (int i = 0; i < children; ++i) swapper->transforms.emplace_back(Make("Child" + std::to_string(i), prop)->transform());
    return swapper;
  }
  // Writes the displacement straight into the mover and runs one frame for the swapper to see it;
  // no touch or drag is involved.
  void Push(float displacement) {
    mover->motionInfo.CurrentDisplacement = displacement;
    Frame();
  }
  Mover* mover = nullptr;
  MagnetKit kit;
};

// One child sits at the shown position and the others are parked away from it at 20 * (index + 1)
// on x and z: index 1 at 40, index 2 at 60. A push counts when the displacement reaches 1, and the
// next one counts only after it has dropped below 1.
TEST_F(TransformSwapperTest, EachPushPastTheMarkShowsADifferentChild) {
  TransformSwapper* swapper = Swapper(3);
  Frame();
  EXPECT_EQ(swapper->lastIndex(), 0);
  EXPECT_TRUE(swapper->transforms[0]->localPosition() == Vector3::zero);
  EXPECT_TRUE(swapper->transforms[1]->localPosition() == Vector3(40, 0, 40));
  EXPECT_TRUE(swapper->transforms[2]->localPosition() == Vector3(60, 0, 60));
  // A fixed seed makes the picks repeatable. A free pick among three would repeat the shown child
  // about one time in three, so forty pushes would hardly miss it.
  Random::InitState(7);
  int shown = swapper->lastIndex();
  for (int push = 0; push < 40; ++push) {
    Push(1.0f);
    EXPECT_NE(swapper->lastIndex(), shown) << push;
    shown = swapper->lastIndex();
    Push(1.0f);  // still past the mark: no second swap
    EXPECT_EQ(swapper->lastIndex(), shown);
    // Just under the mark is enough to arm the next swap; the mover need not return to zero.
    Push(0.99f);
  }
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(swapper->transforms[static_cast<std::size_t>(i)]->localPosition() ==
                (i == shown ? Vector3::zero : Vector3(20, 0, 20) * static_cast<float>(i + 1)));
}

TEST_F(TransformSwapperTest, WithFewerThanTwoChildrenItPlacesTheOneAndNeverSwaps) {
  TransformSwapper* swapper = Swapper(1);
  swapper->onPosition = Vector3(1, 2, 3);
  // Capturing starts before the first frame so that the complaint is counted whenever it is
  // raised. It must appear once in all, not once per push.
  LogCapture log;
  Frame();
  EXPECT_TRUE(swapper->transforms[0]->localPosition() == Vector3(1, 2, 3));
  for (int push = 0; push < 3; ++push) {
    Push(1.0f);
    Push(0.0f);
  }
  EXPECT_EQ(swapper->lastIndex(), 0);
  EXPECT_EQ(log.Count(LogLevel::Error, "two transforms"), 1u) << log.Dump();
}

}  // namespace
