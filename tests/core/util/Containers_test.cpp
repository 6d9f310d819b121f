/*
 * Exercises the object pool, the list helpers, the date conversion and the search for components
 * in a scene. The pool tests follow slots through being handed out, returned, chosen by index and
 * reset, watching the usage, the head and the change count. The sort test runs a plain insertion
 * sort beside the adaptive one and demands the same order from both. The tests share no state, as
 * each builds its own pools and lists.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/util/DateTimeUtil.h"
#include "core/util/ListExtensions.h"
#include "core/util/ObjectPool.h"
#include "core/util/ObjectUtil.h"
#include "support/EngineTest.h"

namespace {

// The payload is a field the pool knows nothing of, so it shows whether a record's own contents
// survive pool operations.
struct Record : PooledObject {
  int payload = 0;
};

class ContainersTest : public EngineTest {};

TEST_F(ContainersTest, PoolHandsOutEverySlotThenNoneAndSearchesOnFromTheHead) {
  ObjectPool<Record> pool;
  pool.InitPool(3);
  // A slot that has not been handed out has position -1; handing it out sets the position to its
  // index.
  EXPECT_EQ(pool.At(0).position, -1);
  Record* a = pool.GetObjectFromPool();
  Record* b = pool.GetObjectFromPool();
  Record* c = pool.GetObjectFromPool();
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->position, 0);
  EXPECT_EQ(b->position, 1);
  EXPECT_EQ(c->position, 2);
  EXPECT_EQ(pool.GetObjectFromPool(), nullptr);

  pool.ReturnObjectToPool(a);
  Record* again = pool.GetObjectFromPool();  // searches on from slot 2, wrapping to 0
  EXPECT_EQ(again, a);
  // The head is the slot handed out last. With the head at 0, the search after b comes back starts
  // at slot 1 and finds it.
  EXPECT_EQ(pool.poolHead(), 0);
  pool.ReturnObjectToPool(b);
  EXPECT_EQ(pool.GetObjectFromPool(), b);
}

TEST_F(ContainersTest, PoolIgnoresDoubleAndForeignReturns) {
  ObjectPool<Record> pool;
  pool.InitPool(2);
  Record* a = pool.GetObjectFromPool();
  Record stranger;
  // Position 1 is a valid index in this pool, so a range check on the position alone would let the
  // stranger in.
  stranger.position = 1;
  LogCapture capture;
  pool.ReturnObjectToPool(a);
  pool.ReturnObjectToPool(a);
  pool.ReturnObjectToPool(&stranger);
  // The first return of a is accepted in silence; the second one and the stranger each log an
  // error.
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
  EXPECT_EQ(pool.poolUsage(), 0);
  // Still hands out exactly two.
  EXPECT_NE(pool.GetObjectFromPool(), nullptr);
  // Had the double return counted twice, the pool would lose track of how many slots are free. Two
  // records and then none shows that it did not.
  EXPECT_NE(pool.GetObjectFromPool(), nullptr);
  EXPECT_EQ(pool.GetObjectFromPool(), nullptr);
}

TEST_F(ContainersTest, ResetFreesEverySlotButKeepsRecords) {
  ObjectPool<Record> pool;
  pool.InitPool(2);
  pool.GetObjectFromPool()->payload = 7;
  pool.ResetPool();
  EXPECT_EQ(pool.poolUsage(), 0);
  // Resetting changes only which slots are in use. Whoever takes slot 0 next finds the old 7 in it
  // and must set the fields it relies on.
  EXPECT_EQ(pool.At(0).payload, 7);
  ObjectPool<Record> empty;
  empty.InitPool(0);
  EXPECT_EQ(empty.GetObjectFromPool(), nullptr);
}

TEST_F(ContainersTest, PoolHandsOutAChosenSlotOnlyWhileItIsFree) {
  ObjectPool<Record> pool;
  pool.InitPool(3);
  Record* middle = pool.TakeSlot(1);
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle, &pool.At(1));
  EXPECT_EQ(middle->position, 1);
  EXPECT_EQ(pool.poolUsage(), 1);
  // Taking a chosen slot leaves the head where it was, so the later scan still begins at slot 0.
  EXPECT_EQ(pool.poolHead(), 0);
  // Slot 1 is already taken, and -1 and 3 lie just outside the range 0 to 2. A refusal answers
  // null and leaves the usage as it was.
  for (const int refused : {1, -1, 3}) EXPECT_EQ(pool.TakeSlot(refused), nullptr) << refused;
  EXPECT_EQ(pool.poolUsage(), 1);
  // The scan from the head passes over the taken slot, and the pool is full after the other two.
  EXPECT_EQ(pool.GetObjectFromPool(), &pool.At(0));
  EXPECT_EQ(pool.GetObjectFromPool(), &pool.At(2));
  EXPECT_EQ(pool.GetObjectFromPool(), nullptr);
  pool.ReturnObjectToPool(middle);
  EXPECT_EQ(pool.TakeSlot(1), middle);
  EXPECT_EQ(pool.poolUsage(), 3);
  ObjectPool<Record> empty;
  empty.InitPool(0);
  EXPECT_EQ(empty.TakeSlot(0), nullptr);
}

TEST_F(ContainersTest, PoolChangesMoveOnEveryHandOutAndFreeingButNotOnARefusal) {
  // A caller that keeps records in their slots trusts them while the count holds still.
  ObjectPool<Record> pool;
  pool.InitPool(2);
  Record* taken = nullptr;
  // The flag moves tells whether the pool's change count must differ after the step.
  struct Step {
    const char* what;
    std::function<void()> apply;
    bool moves;
  };
  // The steps share one pool, so their order matters. The first takes slot 0 and the second slot
  // 1, which makes the pool full for the refusals that follow. Returning slot 0 then frees it, and
  // returning it again must change nothing.
  const Step steps[] = {
      {"hand out from the head", [&] { taken = pool.GetObjectFromPool(); }, true},
      {"take the free slot", [&] { pool.TakeSlot(1); }, true},
      {"take a taken slot", [&] { pool.TakeSlot(1); }, false},
      {"take out of range", [&] { pool.TakeSlot(5); }, false},
      {"hand out from a full pool", [&] { pool.GetObjectFromPool(); }, false},
      {"read a record", [&] { pool.At(0).payload = 3; }, false},
      {"return one", [&] { pool.ReturnObjectToPool(taken); }, true},
      {"return it again", [&] { LogCapture quiet; pool.ReturnObjectToPool(taken); }, false},
      {"reset", [&] { pool.ResetPool(); }, true},
      {"make again", [&] { pool.InitPool(2); }, true},
  };
  for (const Step& step : steps) {
    const std::uint64_t before = pool.changes();
    step.apply();
    // Only a difference is asked for, not its size, so a step may raise the count by more than
    // one.
    EXPECT_EQ(pool.changes() != before, step.moves) << step.what;
  }
}

TEST_F(ContainersTest, ListHelpers) {
  std::vector<int> list{1, 2, 2, 3};
  // The list already holds a 2, so its size stays 4.
  ListExtensions::AddUnique(list, 2);
  EXPECT_EQ(list.size(), 4u);
  ListExtensions::AddUnique(list, 4);
  // Only one of the two 2s goes: 1, 2, 2, 3, 4 becomes 1, 2, 3, 4.
  ListExtensions::RemoveNonAlloc(list, 2);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4}));
  // Lengths 0 to 3 cover the empty list, a single item, an even count and an odd count with a
  // middle item that stays in place.
  for (std::size_t n = 0; n <= 3; ++n) {
    std::vector<int> items;
    for (std::size_t i = 0; i < n; ++i) items.push_back(static_cast<int>(i));
    std::vector<int> expected(items.rbegin(), items.rend());
    ListExtensions::Reverse_NoHeapAlloc(items);
    EXPECT_EQ(items, expected) << n;
  }
  std::vector<int> growing{1};
  int calls = 0;
  // The callback appends to the list being walked, which may move its storage. The added items
  // must be visited too: 1 adds 2, 2 adds 3, and 3 adds nothing, which makes three calls.
  ListExtensions::Iterate(growing, [&](int value) {
    ++calls;
    if (value < 3) growing.push_back(value + 1);
  });
  EXPECT_EQ(calls, 3);
}

// Whatever order a list comes in, the sort that turns to merging gives the insertion sort's order: equal
// keys in the order they came, NaN keys where the insertion sort leaves them.
TEST_F(ContainersTest, SortAlmostInOrderGivesTheInsertionSortsOrderWhateverOrderItComesIn) {
  using Item = std::pair<float, int>;  // key, place it came in
  // A fixed seed gives the same shuffled keys on each run, so a failure can be repeated.
  std::mt19937 random(11);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The flag merges tells whether the sort is expected to leave insertion for merging, which shows
  // in the scratch list being filled.
  struct Case {
    const char* what;
    std::function<std::vector<float>()> keys;
    bool merges;
  };
  auto counting = [](int n, auto key) {
    std::vector<float> keys;
    for (int i = 0; i < n; ++i) keys.push_back(key(i));
    return keys;
  };
  // Merging should start only when insertion gets costly. One smallest key at the end of 500 costs
  // 499 moves, but a reversed list of 500 costs 500 * 499 / 2 = 124750. Signed zeros compare
  // equal, so nothing moves at all. The NaN list is reversed too, but there the check passed to
  // the sort refuses merging.
  const Case cases[] = {
      {"empty", [] { return std::vector<float>{}; }, false},
      {"one", [] { return std::vector<float>{3.0f}; }, false},
      {"in order", [&] { return counting(500, [](int i) { return static_cast<float>(i / 3); }); }, false},
      {"almost in order",
       [&] {
         std::vector<float> keys = counting(500, [](int i) { return static_cast<float>(i); });
         // Swaps 14 separate neighbouring pairs, each of which insertion puts right with one move.
         for (int i = 0; i + 1 < 500; i += 37) std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(i) + 1]);
         return keys;
       },
       false},
      {"the smallest last", [&] { return counting(500, [](int i) { return i == 499 ? -1.0f : static_cast<float>(i); }); }, false},
      {"reversed", [&] { return counting(500, [](int i) { return static_cast<float>(500 - i); }); }, true},
      {"shuffled, with many ties", [&] { return counting(2000, [&](int) { return static_cast<float>(random() % 20); }); }, true},
      {"shuffled, signed zeros tie", [&] { return counting(700, [&](int) { return random() % 2 == 0 ? 0.0f : -0.0f; }); }, false},
      {"shuffled, ending in a short run",
       [&] { return counting(1537, [&](int) { return static_cast<float>(random() % 1000) * 0.5f; }); }, true},
      {"reversed, with NaN keys",
       [&] { return counting(400, [&](int i) { return i % 50 == 7 ? nan : static_cast<float>(400 - i); }); }, false},
  };
  // Compares keys only, so the place in the second field can reveal whether equal keys kept their
  // order.
  const auto less = [](const Item& a, const Item& b) { return a.first < b.first; };
  for (const Case& c : cases) {
    std::vector<Item> items;
    for (const float key : c.keys()) items.emplace_back(key, static_cast<int>(items.size()));
    std::vector<Item> expected = items;
    const bool expectedMoved = ListExtensions::InsertionSort_NoHeapAlloc(expected, less);
    std::vector<Item> scratch;
    int asked = 0;
    // The last argument is asked before merging may begin. NaN compares false with every key, so
    // the keys then have no consistent order and merging could give another result than insertion;
    // the check answers false for such a list.
    const bool moved = ListExtensions::SortAlmostInOrder(items, scratch, less, [&] {
      ++asked;
      return std::none_of(items.begin(), items.end(), [](const Item& item) { return std::isnan(item.first); });
    });
    ASSERT_EQ(items.size(), expected.size()) << c.what;
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Compared by place: a NaN key never equals itself.
      ASSERT_EQ(items[i].second, expected[i].second) << c.what << " at " << i;
    }
    EXPECT_EQ(moved, expectedMoved) << c.what;
    EXPECT_EQ(!scratch.empty(), c.merges) << c.what;
    // The check reads the whole list, so it may be made at most once per sort.
    EXPECT_LE(asked, 1) << c.what;
  }
}

TEST_F(ContainersTest, DatesConvertBothWaysFromTheEpoch) {
  const DateTime epoch = DateTimeUtil::ConvertFromTimestampToDateTime(0.0);
  EXPECT_EQ(epoch.time_since_epoch().count(), 0);
  EXPECT_DOUBLE_EQ(DateTimeUtil::ConvertFromDateTimeToTimestamp(epoch), 0.0);
  // A quarter of a second has an exact binary form, so the round trip shows whether the fraction
  // is kept, without rounding noise.
  const DateTime later = DateTimeUtil::ConvertFromTimestampToDateTime(1700000000.25);
  EXPECT_DOUBLE_EQ(DateTimeUtil::ConvertFromDateTimeToTimestamp(later), 1700000000.25);
  const auto days = std::chrono::floor<std::chrono::days>(later);
  EXPECT_EQ(std::chrono::year_month_day(days), std::chrono::year(2023) / 11 / 14);
}

struct Marker : Component {};

TEST_F(ContainersTest, FindIncludingInactiveWalksTheActiveSceneOnly) {
  GameObject* root = Make("Root");
  GameObject* hidden = Make("Hidden", root);
  hidden->SetActive(false);
  Marker* m1 = root->AddComponent<Marker>();
  Marker* m2 = hidden->AddComponent<Marker>();
  // One marker is disabled and the other sits on an inactive object, and the search must find
  // both, parent first.
  m1->SetEnabled(false);
  GameObject* kept = Make("Kept");
  kept->AddComponent<Marker>();
  // This takes the object out of the active scene, so its marker must be missing from the result
  // although it is active and enabled.
  DontDestroyOnLoad(kept);
  EXPECT_EQ(ObjectUtil::FindObjectsOfTypeIncludingInactive<Marker>(), (std::vector<Marker*>{m1, m2}));
}

}  // namespace
