/*
 * Builds a small scene per test and checks where a teleported prop ends up, which parent it hangs
 * from and what isAtA says. Add makes a home, two targets A and B and a prop whose teleporter
 * holds a local pose for each target. The tests then run one Frame, call a move and compare the
 * transform. A local pose is relative to its target, so the expected world positions combine both.
 */
#include "world/teleport/ObjectTeleporter.h"
#include "support/Near.h"

#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/EngineTest.h"

namespace {

using engine::test::ExpectNear;

class ObjectTeleporterTest : public EngineTest {
 protected:
  // The fields are filled in after AddComponent, so nothing the component reads inside that call
  // sees them. Each call creates fresh objects and repoints home, a and b at the newest ones.
  ObjectTeleporter* Add(ObjectTeleporter::Position start) {
    home = Make("Home")->transform();
    a = Make("A")->transform();
    a->SetPosition({10, 0, 0});
    b = Make("B")->transform();
    b->SetPositionAndRotation({0, 5, 0}, Quaternion::Euler(0, 90, 0));
    GameObject* body = Make("Prop", home->gameObject());
    body->transform()->SetLocalPosition({1, 2, 3});
    auto* teleporter = body->AddComponent<ObjectTeleporter>();
    teleporter->parentA = a;
    teleporter->localPositionA = {1, 0, 0};
    teleporter->localRotationA = Quaternion::Euler(0, 0, 90);
    teleporter->parentB = b;
    teleporter->localPositionB = {0, 0, 2};
    teleporter->localRotationB = Quaternion::identity;
    teleporter->startPosition = start;
    return teleporter;
  }

  Transform *home = nullptr, *a = nullptr, *b = nullptr;
};

TEST_F(ObjectTeleporterTest, TheStartPositionChoosesWhereItBegins) {
  using P = ObjectTeleporter::Position;
  struct Case {
    P start;
    const char* parent;
    Vector3 localPosition;
    bool isAtA;
  };
  const Case cases[] = {
      {P::None, "Home", {1, 2, 3}, true}, {P::A, "A", {1, 0, 0}, true}, {P::B, "B", {0, 0, 2}, false}};
  // The cases share one scene, so earlier props and targets stay in it. The parent is therefore
  // compared by name, and a failed ASSERT ends the remaining cases too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent);
    ObjectTeleporter* teleporter = Add(c.start);
    Frame();
    ASSERT_NE(teleporter->transform()->parent(), nullptr);
    EXPECT_EQ(teleporter->transform()->parent()->gameObject()->name, c.parent);
    ExpectNear(teleporter->transform()->localPosition(), c.localPosition);
    EXPECT_EQ(teleporter->isAtA, c.isAtA);
  }
}

TEST_F(ObjectTeleporterTest, MovesAndSwapsTakeTheAuthoredLocalPoses) {
  ObjectTeleporter* teleporter = Add(ObjectTeleporter::Position::None);
  Frame();
  teleporter->MoveToB();
  EXPECT_EQ(teleporter->transform()->parent(), b);
  ExpectNear(teleporter->transform()->position(), b->TransformPoint({0, 0, 2}));
  EXPECT_FALSE(teleporter->isAtA);
  teleporter->SwapPositions();
  EXPECT_EQ(teleporter->transform()->parent(), a);
  // A stands unrotated at x 10 and the local offset is 1, giving 11; the quarter turn about z
  // takes up to left.
  ExpectNear(teleporter->transform()->position(), {11, 0, 0});
  ExpectNear(teleporter->transform()->rotation() * Vector3::up, Vector3::left);
  EXPECT_TRUE(teleporter->isAtA);
  teleporter->SwapPositions();
  EXPECT_EQ(teleporter->transform()->parent(), b);
}

TEST_F(ObjectTeleporterTest, ScriptsCallTheMovesByName) {
  // SendMessage finds the moves by string, so the names must be registered before it is used.
  RegisterWorldTypes();
  ObjectTeleporter* teleporter = Add(ObjectTeleporter::Position::None);
  Frame();
  ASSERT_TRUE(SendMessage(teleporter->gameObject(), "MoveToB"));
  EXPECT_FALSE(teleporter->isAtA);
  ASSERT_TRUE(SendMessage(teleporter->gameObject(), "MoveToA"));
  EXPECT_EQ(teleporter->transform()->parent(), a);
}

TEST_F(ObjectTeleporterTest, AMissingParentPutsItAtTheSceneRoot) {
  ObjectTeleporter* teleporter = Add(ObjectTeleporter::Position::None);
  teleporter->parentB = nullptr;
  Frame();
  teleporter->MoveToB();
  EXPECT_EQ(teleporter->transform()->parent(), nullptr);
  // With no parent the local pose is the world pose, so the offset for B appears unchanged.
  ExpectNear(teleporter->transform()->position(), {0, 0, 2});
}

}  // namespace
