#include "world/nav/NavCloseMembers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using NavCloseMembers::SetMember;

// A test set as the rebuild lays it out: members, then the padding the fast form may read.
std::vector<SetMember> Padded(std::vector<SetMember> members) {
  members.resize(members.size() + NavRebuildArrays::kSetPadding, SetMember{0.0f, 0.0f, 0.0f, -1, -1, -1});
  return members;
}

struct Probe {
  float depth, x, y, toleranceSq;
  int face;
};

// Every range [from, to) of at most a block, fast against plain: the same places, in the same order.
void ExpectSameAsPlain(const std::vector<SetMember>& padded, const Probe& p, const std::string& label) {
  const int size = static_cast<int>(padded.size()) - NavRebuildArrays::kSetPadding;
  for (int from = 0; from <= size; ++from)
    for (int to = from; to <= std::min(size, from + NavCloseMembers::kBlock); ++to) {
      int fast[NavCloseMembers::kRoom];
      int plain[NavCloseMembers::kRoom];
      const int found = NavCloseMembers::Find(padded.data(), from, to, p.depth, p.x, p.y, p.toleranceSq, p.face, fast);
      const int expected = NavCloseMembers::Plain(padded.data(), from, to, p.depth, p.x, p.y, p.toleranceSq, p.face, plain);
      ASSERT_EQ(found, expected) << label << " [" << from << ", " << to << ")";
      for (int c = 0; c < found; ++c) ASSERT_EQ(fast[c], plain[c]) << label << " [" << from << ", " << to << ") #" << c;
    }
}

TEST(NavCloseMembers, PassTheMembersThePlainRejectsPassAtTheirEdges) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Probe probe{1.0f, 0.5f, -0.25f, 0.25f, 7};
  // Each member sits on one edge of one reject: exactly at the tolerance, just past it, at the same depth
  // within or just outside the margin, of its own face, NaN or infinite in a field, signed zeros.
  const struct {
    const char* name;
    SetMember member;
  } cases[] = {
      {"exactly at the tolerance", {1.0f, -0.25f, 2.0f, 1, 0, 0}},
      {"just past the tolerance", {std::nextafter(1.0f, 2.0f), -0.25f, 2.0f, 1, 0, 0}},
      {"same place, nearer", {0.5f, -0.25f, 0.5f, 1, 0, 0}},
      {"farther by less than the margin", {0.5f, -0.25f, 0.9995f, 1, 0, 0}},
      {"nearer by less than the margin", {0.5f, -0.25f, 1.0005f, 1, 0, 0}},
      {"nearer by the margin", {0.5f, -0.25f, 0.998f, 1, 0, 0}},
      {"same depth", {0.5f, -0.25f, 1.0f, 1, 0, 0}},
      {"own face", {0.5f, -0.25f, 2.0f, 7, 0, 0}},
      {"own face, elsewhere", {9.0f, 9.0f, 2.0f, 7, 0, 0}},
      {"no face", {0.5f, -0.25f, 2.0f, -1, 0, 0}},
      {"NaN depth", {0.5f, -0.25f, nan, 1, 0, 0}},
      {"NaN position", {nan, -0.25f, 2.0f, 1, 0, 0}},
      {"infinite position", {inf, -0.25f, 2.0f, 1, 0, 0}},
      {"infinite depth", {0.5f, -0.25f, inf, 1, 0, 0}},
      {"negative zero offset", {0.5f, -0.0f, 2.0f, 1, 0, 0}},
  };
  std::vector<SetMember> all;
  for (const auto& c : cases) {
    ExpectSameAsPlain(Padded({c.member}), probe, c.name);
    all.push_back(c.member);
  }
  ExpectSameAsPlain(Padded(all), probe, "all of them in one set");
  // The probe itself NaN: nothing passes either way.
  ExpectSameAsPlain(Padded(all), Probe{nan, 0.5f, -0.25f, 0.25f, 7}, "NaN probe depth");
  ExpectSameAsPlain(Padded(all), Probe{1.0f, nan, -0.25f, 0.25f, 7}, "NaN probe position");
}

TEST(NavCloseMembers, PassTheMembersThePlainRejectsPassOnGeneratedSets) {
  std::mt19937 random(29);
  std::uniform_real_distribution<float> place(-1.0f, 1.0f);
  std::uniform_int_distribution<int> length(0, 45), face(0, 5), pick(0, 9);
  for (int round = 0; round < 60; ++round) {
    const Probe probe{place(random), place(random) * 0.5f, place(random) * 0.5f, 0.05f + 0.3f * std::fabs(place(random)),
                      face(random)};
    std::vector<SetMember> members(static_cast<std::size_t>(length(random)));
    for (std::size_t k = 0; k < members.size(); ++k) {
      // Depths often those of the probe or within the margin of it, as edges of one face or of faces that touch.
      const int kind = pick(random);
      const float depth = kind < 3 ? probe.depth : (kind < 5 ? probe.depth + place(random) * 0.002f : place(random));
      members[k] = {place(random), place(random), depth, face(random), static_cast<int>(k), static_cast<int>(k)};
    }
    ExpectSameAsPlain(Padded(members), probe, "round " + std::to_string(round));
  }
}

// Members read back as they were put, moved and appended, also when a member of the store itself is added at
// its room, so that the store grows while the member is read from it.
TEST(NavCloseMembers, StoredSetsHoldEachMemberWholeThroughPutsAndAppends) {
  const auto member = [](int i) {
    const auto f = static_cast<float>(i);
    return SetMember{0.5f * f, -1.0f * f, 2.0f + f, i + 10, i, i + 20};
  };
  NavRebuildArrays::SetStore stored;
  stored.reserve(4);
  for (int k = 0; k < 4; ++k) stored.push_back(member(k));
  stored.push_back(stored.members[1]);
  stored.push_back(member(5));
  stored.members[1] = stored.members[3];
  stored.Append(3, 6);
  const int expected[] = {0, 3, 2, 3, 1, 5, 3, 1, 5};
  ASSERT_EQ(stored.size(), std::size(expected));
  for (std::size_t k = 0; k < stored.size(); ++k) {
    const SetMember& m = stored.members[k];
    const SetMember want = member(expected[k]);
    EXPECT_EQ(std::tie(m.x, m.y, m.faceDepth, m.face, m.index, m.slot),
              std::tie(want.x, want.y, want.faceDepth, want.face, want.index, want.slot))
        << k;
  }
}

}  // namespace
