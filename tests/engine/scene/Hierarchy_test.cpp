/*
 * Checks how transforms combine through parents, how reparenting treats a pose, when the change
 * flag is raised, and in which order objects and components are found. The trees are built with
 * Make, whose second argument is the parent, and are inspected mostly without running a frame, so
 * the effects must show as soon as the calls return.
 */
#include "support/EngineTest.h"
#include "support/Near.h"

using namespace engine;

namespace {

using engine::test::ExpectNear;

// B derives from A, so a search for A may return a B, while an exact search for A must pass it
// over.
class A : public Component {};
class B : public A {};

class HierarchyTest : public EngineTest {};

TEST_F(HierarchyTest, WorldPoseComposesThroughParents) {
  GameObject* parent = Make("P");
  parent->transform()->SetPosition({1, 0, 0});
  parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  parent->transform()->SetLocalScale({2, 2, 2});
  GameObject* child = Make("C", parent);
  // Scale comes first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), turns to (2,
  // 0, 0) and moves by (1, 0, 0) to (3, 0, 0).
  child->transform()->SetLocalPosition({0, 0, 1});
  // +z of a parent turned 90 degrees about y points along world +x.
  ExpectNear(child->transform()->position(), {3, 0, 0});
  ExpectNear(child->transform()->forward(), {1, 0, 0});
  ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
  ExpectNear(parent->transform()->InverseTransformPoint({3, 0, 0}), {0, 0, 1});
  // A direction is turned but not scaled or moved; a vector, below, is turned and scaled, hence
  // length 2.
  ExpectNear(parent->transform()->TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(parent->transform()->TransformVector({0, 0, 1}), {2, 0, 0});
}

TEST_F(HierarchyTest, SetParentKeepsWorldPoseWhenAsked) {
  GameObject* parent = Make("P");
  parent->transform()->SetPosition({5, 0, 0});
  GameObject* child = Make("C");
  child->transform()->SetPosition({1, 2, 3});
  child->transform()->SetParent(parent->transform(), true);
  ExpectNear(child->transform()->position(), {1, 2, 3});
  // Keeping the world pose rewrites the local one: (1, 2, 3) less the parent's (5, 0, 0). With
  // false the local position stays, so (1, 0, 0) ends up at x = 6.
  ExpectNear(child->transform()->localPosition(), {-4, 2, 3});
  GameObject* other = Make("O");
  other->transform()->SetLocalPosition({1, 0, 0});
  other->transform()->SetParent(parent->transform(), false);
  ExpectNear(other->transform()->position(), {6, 0, 0});
}

TEST_F(HierarchyTest, ParentingUnderADescendantIsRefused) {
  GameObject* parent = Make("P");
  GameObject* child = Make("C", parent);
  LogCapture capture;
  // Accepting this would make each of the two an ancestor of the other, and a walk up the parents
  // would not end.
  parent->transform()->SetParent(child->transform());
  EXPECT_EQ(parent->transform()->parent(), nullptr);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(HierarchyTest, HasChangedIsSetByChangesToSelfOrAncestorsAndClearedOnlyByCode) {
  GameObject* parent = Make("P");
  GameObject* child = Make("C", parent);
  parent->transform()->hasChanged = false;
  child->transform()->hasChanged = false;
  // A frame in which nothing moves must leave the flags down.
  Frame();
  EXPECT_FALSE(child->transform()->hasChanged);
  parent->transform()->SetLocalPosition({0, 1, 0});
  EXPECT_TRUE(parent->transform()->hasChanged);
  // The child's local position is untouched; its flag rises because its world pose moved with the
  // parent.
  EXPECT_TRUE(child->transform()->hasChanged);
}

TEST_F(HierarchyTest, FindsByTypeSelfChildrenParentsAndScene) {
  GameObject* root = Make("Root");
  GameObject* mid = Make("Mid", root);
  GameObject* leaf = Make("Leaf", mid);
  B* b = leaf->AddComponent<B>();
  A* a = mid->AddComponent<A>();
  // The B on Leaf was added first, yet Mid's component is found first: position in the tree
  // decides, not age.
  EXPECT_EQ(root->GetComponentInChildren<A>(), a);
  EXPECT_EQ(root->GetComponentInChildren<B>(), b);
  // The search upwards begins at the object itself, so Leaf's own B is returned before Mid's A.
  EXPECT_EQ(leaf->GetComponentInParent<A>(), b);
  EXPECT_EQ(leaf->GetComponentExact<A>(), nullptr);
  EXPECT_EQ(mid->GetComponentExact<A>(), a);
  EXPECT_EQ(FindObjectsOfType<A>(), (std::vector<A*>{a, b}));

  // Leaf is inactive too, through its parent, so both components vanish from searches that do not
  // ask for inactive ones.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<A>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<A>(true), a);
  EXPECT_TRUE(FindObjectsOfType<A>().empty());
  EXPECT_EQ(FindObjectsOfType<A>(true).size(), 2u);
  EXPECT_EQ(FindObjectOfType<B>(true), b);
}

TEST_F(HierarchyTest, SceneFindsFollowRootOrderThenDepthFirst) {
  GameObject* r1 = Make("R1");
  GameObject* r2 = Make("R2");
  GameObject* c11 = Make("C11", r1);
  GameObject* c111 = Make("C111", c11);
  GameObject* c12 = Make("C12", r1);
  std::vector<std::string> names;
  // The comma expression adds the components in the order R2, C12, C111, R1 and then yields the
  // search result. That is the exact reverse of the expected order, so a search by creation order
  // would fail.
  for (A* a : (r2->AddComponent<A>(), c12->AddComponent<A>(), c111->AddComponent<A>(), r1->AddComponent<A>(),
               FindObjectsOfType<A>()))
    names.push_back(a->gameObject()->name);
  EXPECT_EQ(names, (std::vector<std::string>{"R1", "C111", "C12", "R2"}));
  EXPECT_EQ(r1->transform()->Find("C11/C111"), c111->transform());
  EXPECT_EQ(GameObject::Find("C12"), c12);
}

TEST_F(HierarchyTest, SiblingOrderCanBeChanged) {
  GameObject* p = Make("P");
  GameObject* a = Make("A", p);
  GameObject* b = Make("B", p);
  // Moving b to the front pushes a from index 0 to 1.
  b->transform()->SetSiblingIndex(0);
  EXPECT_EQ(p->transform()->GetChild(0), b->transform());
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
}

}  // namespace
