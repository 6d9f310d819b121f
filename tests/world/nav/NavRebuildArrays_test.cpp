#include "world/nav/NavRebuildArrays.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Link = NavPackedResult::Link;

// A result of `count` edges and links, each link given its own values in every field.
NavPackedResult MakeResult(int count) {
  NavPackedResult result;
  result.records = count;
  for (int i = 0; i < count; ++i) {
    result.links.push_back({i, count - 1 - i, static_cast<std::uint16_t>(3 * i + 1), static_cast<std::uint8_t>(i % 5),
                            i % 3 != 0, i + 7, static_cast<std::uint8_t>(i % 8), static_cast<std::uint8_t>((i + 3) % 8)});
    result.listCount.push_back(0);
    result.downward.push_back(static_cast<std::uint8_t>(i % 2));
    result.cells.push_back(i / 4);
    result.order.push_back(i);
  }
  result.lists.resize(static_cast<std::size_t>(count) * NavPackedResult::kListRoom);
  return result;
}

// Two results differing in one field of one link are not the same, wherever the link stands among the
// links: first, last of a block of them, first of the next, last of all.
TEST(NavPackedResult, ResultsDifferingInAnyFieldOfOneLinkAreNotTheSame) {
  constexpr int kCount = 150;
  const struct {
    const char* name;
    std::function<void(Link&)> change;
  } fields[] = {
      {"end a", [](Link& l) { ++l.a; }},
      {"end b", [](Link& l) { l.b += 1 << 20; }},
      {"facts", [](Link& l) { l.facts ^= 0x200; }},
      {"type", [](Link& l) { l.type ^= 1; }},
      {"alive", [](Link& l) { l.alive = !l.alive; }},
      {"record", [](Link& l) { l.record ^= 1 << 30; }},
      {"place in a's list", [](Link& l) { l.placeA ^= 4; }},
      {"place in b's list", [](Link& l) { l.placeB ^= 1; }},
  };
  const NavPackedResult base = MakeResult(kCount);
  ASSERT_TRUE(base.SameAs(MakeResult(kCount)));
  for (const auto& field : fields)
    for (const int at : {0, 63, 64, kCount - 1}) {
      NavPackedResult other = MakeResult(kCount);
      field.change(other.links[static_cast<std::size_t>(at)]);
      EXPECT_FALSE(base.SameAs(other)) << field.name << " of link " << at;
      EXPECT_FALSE(other.SameAs(base)) << field.name << " of link " << at;
    }
}

// Only the fields are compared: whatever the bytes after the last field hold, equal links are the same.
TEST(NavPackedResult, LinksEqualFieldByFieldAreTheSameWhateverTheirPadding) {
  static_assert(sizeof(Link) > offsetof(Link, placeB) + 1);
  NavPackedResult filled = MakeResult(70);
  for (Link& link : filled.links) {
    const Link fields = link;
    std::memset(static_cast<void*>(&link), 0xa5, sizeof link);
    link.a = fields.a;
    link.b = fields.b;
    link.facts = fields.facts;
    link.type = fields.type;
    link.alive = fields.alive;
    link.record = fields.record;
    link.placeA = fields.placeA;
    link.placeB = fields.placeB;
  }
  EXPECT_TRUE(filled.SameAs(MakeResult(70)));
  EXPECT_TRUE(MakeResult(70).SameAs(filled));
}

}  // namespace

// A set's stamp stands for its members while edges keep close members found in it: when the count wraps,
// no kept stamp may match a set made after, and the sets already made stay apart from each other and from
// the next one.
TEST(NavRebuildArrays, SetStampsThatWrapMatchNoCloseMembersKeptBefore) {
  NavRebuildArrays r;
  r.sets = {{0, 4, 0}, {4, 9, 0}, {9, 12, 0}};
  for (NavRebuildArrays::SetRange& range : r.sets) range.stamp = r.NewSetStamp();
  r.keptClose.resize(3);
  for (std::size_t i = 0; i < 3; ++i) r.keptClose[i].stamp = r.sets[i].stamp;
  r.setStamps = 0xffffffffu - 1;
  const std::uint32_t last = r.NewSetStamp();
  EXPECT_EQ(last, 0xffffffffu);
  r.sets[0].stamp = last;  // made again, and its edges' close members found in it
  r.keptClose[0].stamp = last;
  const std::uint32_t next = r.NewSetStamp();
  std::vector<std::uint32_t> stamps{next};
  for (const NavRebuildArrays::SetRange& range : r.sets) stamps.push_back(range.stamp);
  for (std::size_t i = 0; i < stamps.size(); ++i) {
    EXPECT_NE(stamps[i], 0u);
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(stamps[i], stamps[j]);
  }
  for (const NavRebuildArrays::KeptClose& kept : r.keptClose) EXPECT_EQ(kept.stamp, 0u);
}
