/*
 * Checks the links between edges and the two containers that serve them. A link table maps an
 * unordered pair of ids to a link pointer and must tell apart pairs whose keys collide, while a
 * pool lends links out of a fixed number of slots. The link's own permission test, equality and
 * text are checked without either container.
 */
#include <climits>

#include "world/nav/NavLinkTable.h"
#include "core/util/ObjectPool.h"
#include "world/support/NavFixture.h"

namespace {

class NavEdgeLinkTest : public NavFixture {};

TEST_F(NavEdgeLinkTest, KeyIsSymmetricAndWrapsIn32Bits) {
  EXPECT_EQ(NavEdgeLink::CalculateHashCode(3, 7), NavEdgeLink::CalculateHashCode(7, 3));
  // The smaller id is added as it is and the larger is multiplied by 15401, which makes the order
  // of the arguments irrelevant. The sums are unsigned because a large id would overflow an int.
  EXPECT_EQ(NavEdgeLink::CalculateHashCode(3, 7), static_cast<int>(3u + 7u * 15401u - 1906029373u));
  const int big = INT_MAX - 5;
  EXPECT_EQ(NavEdgeLink::CalculateHashCode(1, big),
            static_cast<int>(1u + static_cast<unsigned>(big) * 15401u - 1906029373u));
}

TEST_F(NavEdgeLinkTest, PairsSharingAKeyNeverFindEachOthersLink) {
  // (0, 20000) and (15401, 19999) have the same key.
  ASSERT_EQ(NavEdgeLink::CalculateHashCode(0, 20000), NavEdgeLink::CalculateHashCode(15401, 19999));
  // Both keys start from 308020000: 20000 * 15401 equals 15401 + 19999 * 15401. The table
  // therefore has to compare the ids too, and removing one pair must not cut off the search for
  // the other.
  NavLinkTable table;
  table.Init(16);
  NavEdgeLink first;
  NavEdgeLink second;
  ASSERT_TRUE(table.Store(0, 20000, &first));
  ASSERT_TRUE(table.Store(19999, 15401, &second));
  EXPECT_EQ(table.Find(20000, 0), &first);
  EXPECT_EQ(table.Find(15401, 19999), &second);
  table.Unmap(0, 20000);
  EXPECT_EQ(table.Find(0, 20000), nullptr);
  EXPECT_EQ(table.Find(15401, 19999), &second);
  table.Clear();
  EXPECT_EQ(table.Find(15401, 19999), nullptr);
  EXPECT_EQ(table.count(), 0);
}

TEST_F(NavEdgeLinkTest, TableRefusesPairsBeyondItsSizeAndReplacesAPairsLink) {
  NavLinkTable table;
  // Room for two distinct pairs: (1, 2) and (3, 4) fill it, since storing (2, 1) takes no further
  // place.
  table.Init(2);
  NavEdgeLink links[3];
  EXPECT_TRUE(table.Store(1, 2, &links[0]));
  EXPECT_TRUE(table.Store(2, 1, &links[1]));  // same pair: replaced, not added
  EXPECT_EQ(table.Find(1, 2), &links[1]);
  EXPECT_TRUE(table.Store(3, 4, &links[2]));
  EXPECT_FALSE(table.Store(5, 6, &links[2]));
  EXPECT_EQ(table.Find(5, 6), nullptr);
}

TEST_F(NavEdgeLinkTest, PermissionsEqualityAndText) {
  NavFace face(Vector3::zero, Quaternion::identity, true, false);
  NavEdge* e3 = face.edges[0];
  NavEdge* e7 = face.edges[1];
  NavEdgeLink link;
  struct Case {
    int type, mask;
    bool valid;
  };
  // Sharing a bit is not enough: 6 (110) has the 4 in common with 5 (101) but is refused.
  for (const Case& c : {Case{1, 1, true}, Case{6, 5, false}, Case{6, 6, true}, Case{15, 31, true}, Case{8, 7, false}}) {
    link.navLinkType = c.type;
    EXPECT_EQ(link.IsPermissionValid(c.mask), c.valid) << c.type << " under " << c.mask;
  }
  link.SetEdges(e3, e7);
  NavEdgeLink reversed;
  reversed.SetEdges(e7, e3);
  EXPECT_TRUE(link.Equals(reversed));
  EXPECT_TRUE(link.IsEqual(e7, e3));
  EXPECT_EQ(link.GetHashCode(), reversed.GetHashCode());
  EXPECT_EQ(link.ToString(), "NavEdgeLink: a.id = " + std::to_string(e3->id) + " ; b.id = " + std::to_string(e7->id));
  link.Reset();
  EXPECT_EQ(link.a, nullptr);
  EXPECT_EQ(link.navLinkType, 0);
}

TEST_F(NavEdgeLinkTest, PoolHandsOutEachSlotOnceAndSearchesOnFromTheLast) {
  ObjectPool<NavEdgeLink> pool;
  pool.InitPool(3);
  NavEdgeLink* a = pool.GetObjectFromPool();
  EXPECT_EQ(a->position, 0);
  NavEdgeLink* b = pool.GetObjectFromPool();
  NavEdgeLink* c = pool.GetObjectFromPool();
  EXPECT_EQ(pool.GetObjectFromPool(), nullptr);
  pool.ReturnObjectToPool(a);
  EXPECT_EQ(pool.GetObjectFromPool(), a);  // from slot 2 on, wrapping to 0
  pool.ReturnObjectToPool(b);
  EXPECT_EQ(pool.GetObjectFromPool(), b);
  // The last slot handed out was 1, so getting slot 0 next shows that the reset also restarts the
  // search.
  pool.ResetPool();
  EXPECT_EQ(pool.poolUsage(), 0);
  EXPECT_EQ(pool.GetObjectFromPool(), a);
  (void)c;
}

}  // namespace
