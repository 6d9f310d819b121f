// The link rebuild over inputs kept by edge slot: every pair test and linking rule runs on flat arrays, and
// the edges and links are written only when the result differs from the last rebuild's.
#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numeric>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/util/ListExtensions.h"
#include "world/nav/NavCloseMembers.h"
#include "world/nav/NavPairTests.h"
#include "world/nav/NavService.h"

using NavPairTests::FlatDistanceSquared;
using NavPairTests::NearerOrSameDepth;

namespace {

constexpr float kSameHeight = 0.001f;

enum Fact : std::uint16_t {
  CloseInCameraSpace = NavPairTests::kCloseInCameraSpace,
  CloseInWorldSpace = NavPairTests::kCloseInWorldSpace,
  UpsOpposed = NavPairTests::kUpsOpposed,
  ForwardsOpposed = NavPairTests::kForwardsOpposed,
  ForwardsOrthogonal = NavPairTests::kForwardsOrthogonal,
  MidsOpposed = NavPairTests::kMidsOpposed,
  MidsIdentical = NavPairTests::kMidsIdentical,
  CloserEdgeIsOpen = NavPairTests::kCloserEdgeIsOpen,
  CloserEdgeFwdCameraFacing = NavPairTests::kCloserEdgeFwdCameraFacing,
  CloserEdgeUpCameraFacing = NavPairTests::kCloserEdgeUpCameraFacing,
};

void UnpackFacts(std::uint16_t bits, NavEdgeConnectionResults& r) {
  r.closeInCameraSpace = (bits & CloseInCameraSpace) != 0;
  r.closeInWorldSpace = (bits & CloseInWorldSpace) != 0;
  r.upsOpposed = (bits & UpsOpposed) != 0;
  r.forwardsOpposed = (bits & ForwardsOpposed) != 0;
  r.forwardsOrthogonal = (bits & ForwardsOrthogonal) != 0;
  r.midsOpposed = (bits & MidsOpposed) != 0;
  r.midsIdentical = (bits & MidsIdentical) != 0;
  r.closerEdgeIsOpen = (bits & CloserEdgeIsOpen) != 0;
  r.closerEdgeFwdCameraFacing = (bits & CloserEdgeFwdCameraFacing) != 0;
  r.closerEdgeUpCameraFacing = (bits & CloserEdgeUpCameraFacing) != 0;
}

constexpr unsigned kFactBits = 1023;
constexpr unsigned kValidPair = 1024;
constexpr unsigned kSameHeightPair = 2048;

// Whether a pair of these facts is a valid connection, for every combination, asked of the rule itself once.
const std::array<bool, kFactBits + 1>& ValidByFacts() {
  static const std::array<bool, kFactBits + 1> table = [] {
    std::array<bool, kFactBits + 1> valid{};
    for (unsigned facts = 0; facts <= kFactBits; ++facts) {
      NavEdgeConnectionResults results;
      UnpackFacts(static_cast<std::uint16_t>(facts), results);
      valid[facts] = results.IsConnectionValid();
    }
    return valid;
  }();
  return table;
}

// A pair's facts, one bit each, with whether it is a valid connection and whether the edges are level; in
// this file so the link pass takes it inline. `closer` is CloserEdgeBits(a).
inline std::uint16_t PairBitsOf(unsigned closer, const NavPairTests::PairInputs& a, const NavPairTests::PairInputs& b,
                                float worldToleranceSq, float orthogonal, float parallel,
                                const std::array<bool, kFactBits + 1>& valid) {
  // Without branches: either way is about as likely, pair by pair.
  unsigned bits = NavPairTests::CloseFactBits(closer, a, b, worldToleranceSq, orthogonal, parallel);
  bits |= static_cast<unsigned>(valid[bits]) * kValidPair;
  bits |= static_cast<unsigned>(std::fabs(a.worldY - b.worldY) < kSameHeight) * kSameHeightPair;
  return static_cast<std::uint16_t>(bits);
}

constexpr bool Facing(std::uint16_t f) { return (f & ForwardsOpposed) != 0; }
constexpr bool Convex(std::uint16_t f) { return (f & ForwardsOrthogonal) != 0 && (f & MidsIdentical) != 0; }
constexpr bool Concave(std::uint16_t f) { return (f & ForwardsOrthogonal) != 0 && (f & MidsOpposed) != 0; }

// A link's kinds as NavPackedResult::kinds holds them, one bit each.
enum KindBit : std::uint8_t { FacingKind = 1, ConvexKind = 2, ConcaveKind = 4 };
constexpr std::uint8_t KindBits(std::uint16_t f) {
  return static_cast<std::uint8_t>((Facing(f) ? FacingKind : 0) | (Convex(f) ? ConvexKind : 0) |
                                   (Concave(f) ? ConcaveKind : 0));
}

// The kinds a new link of these facts drops from both ends' lists: a concave link drops facing ones, a
// facing link convex ones.
constexpr std::uint8_t KindsToDrop(std::uint16_t f) {
  return static_cast<std::uint8_t>((Concave(f) ? FacingKind : 0) | (Facing(f) ? ConvexKind : 0));
}

// A link's kinds (KindBits), in kTurns whether it changes orientation, and from kDropShift the kinds it drops
// (KindsToDrop), by the four facts they are read from, so a new link finds them in one load.
constexpr std::uint8_t kKindMask = 7;
constexpr std::uint8_t kTurns = 8;
constexpr unsigned kDropShift = 4;
constexpr unsigned kKindFacts = ForwardsOpposed | ForwardsOrthogonal | MidsOpposed | MidsIdentical;
static_assert(kKindFacts == 0x78);
constexpr std::array<std::uint8_t, 16> kKindsAndTurn = [] {
  std::array<std::uint8_t, 16> t{};
  for (unsigned i = 0; i < 16; ++i) {
    const auto facts = static_cast<std::uint16_t>(i << 3);
    const bool turns = (facts & ForwardsOrthogonal) != 0 && (facts & (MidsOpposed | MidsIdentical)) != 0;
    t[i] = static_cast<std::uint8_t>(KindBits(facts) | (turns ? kTurns : 0) | (KindsToDrop(facts) << kDropShift));
  }
  return t;
}();
std::uint8_t KindsAndTurn(std::uint16_t f) { return kKindsAndTurn[(f & kKindFacts) >> 3]; }

// A new link's type by whether it turns (bit 0) and whether either face is a ladder (bit 1) or stairs (bit 2),
// the two face flags shifted down to those bits.
static_assert(NavRebuildArrays::LadderFace >> 2 == 2 && NavRebuildArrays::StairsFace >> 2 == 4);
constexpr std::array<std::uint8_t, 8> kLinkTypes = [] {
  using T = NavEdgeLink::NavLinkType;
  std::array<std::uint8_t, 8> t{};
  for (unsigned i = 0; i < 8; ++i) {
    unsigned type = (i & 1) != 0 ? static_cast<unsigned>(T::OrientationChange) : 0;
    if ((i & 4) != 0) type |= static_cast<unsigned>(T::Stairs);
    if ((i & 2) != 0) type |= static_cast<unsigned>(T::Ladder);
    t[i] = static_cast<std::uint8_t>(type == 0 ? static_cast<unsigned>(T::Flat) : type);
  }
  return t;
}();

// The kinds an edge's list holds, from the kinds kept beside it: none for an empty list, since the pass
// clears them all first.
unsigned HeldKinds(const NavPackedResult& out, std::size_t e) {
  assert(out.listCount[e] != 0 || out.kinds[e] == 0);
  return out.kinds[e];
}

// Whether an edge's list holds a link of a kind (KindBit).
bool ListHolds(const NavPackedResult& out, std::size_t e, std::uint8_t kind) { return (HeldKinds(out, e) & kind) != 0; }

// The kinds an edge's list holds, read from its links.
std::uint8_t KindsInList(const NavPackedResult& out, std::size_t e) {
  std::uint8_t kinds = 0;
  for (std::size_t k = 0; k < out.listCount[e]; ++k)
    kinds |= KindBits(out.links[static_cast<std::size_t>(out.lists[out.EntryAt(e, k)].link)].facts);
  return kinds;
}

std::uint8_t FaceFlags(const NavFace& face) {
  unsigned flags = 0;
  if (face.offScreen) flags |= NavRebuildArrays::OffScreen;
  if (face.navFaceType == NavFace::NavFaceType::Flat) flags |= NavRebuildArrays::FlatFace;
  if (face.navFaceType == NavFace::NavFaceType::Ladder) flags |= NavRebuildArrays::LadderFace;
  if (face.navFaceType == NavFace::NavFaceType::Stairs) flags |= NavRebuildArrays::StairsFace;
  if (face.screenUp.z < 0.0f) flags |= NavRebuildArrays::UpTowardCamera;
  return static_cast<std::uint8_t>(flags);
}

// A depth-ordered place takes what it holds of its slot, the face's part aside, and then of its face (as the
// faces were last read); every fill of the places writes them through these. Through plain pointers, taken
// once the arrays are sized: a fill's byte and pointer stores could alias any vector's own, which would
// otherwise be loaded again at every place.
struct SlotFill {
  SlotFill(const NavEdgeSlots& s, NavRebuildArrays& r)
      : slotX(s.x.data()), slotY(s.y.data()), slotKey(s.key.data()), slotEdges(s.edges.data()),
        edges(r.edges.data()), places(r.places.data()), slotZones(r.slotZones.data()), key(r.key.data()),
        cells(r.cells.data()), placeOf(r.placeOf.data()) {}
  void operator()(const CameraNavSpace& grid, std::size_t i, std::size_t slot) const {
    const float x = slotX[slot];
    const float y = slotY[slot];
    NavRebuildArrays::Place& place = places[i];
    edges[i] = slotEdges[slot];
    place.x = x;
    place.y = y;
    slotZones[i].slot = static_cast<int>(slot);
    key[i] = slotKey[slot];
    cells[i] = grid.CellContainingPosition(x, y);
    placeOf[slot] = static_cast<int>(i);
  }
  const float* slotX;
  const float* slotY;
  const float* slotKey;
  NavEdge* const* slotEdges;
  NavEdge** edges;
  NavRebuildArrays::Place* places;
  NavRebuildArrays::SlotZone* slotZones;
  float* key;
  int* cells;
  int* placeOf;
};

struct FaceFill {
  explicit FaceFill(NavRebuildArrays& r)
      : faceZ(r.faceZ.data()), faceOf(r.faceOf.data()), faceFlags(r.faceFlags.data()), places(r.places.data()),
        faces(r.faces.data()), flags(r.flags.data()) {}
  void operator()(std::size_t i, std::size_t face) const {
    NavRebuildArrays::Place& place = places[i];
    place.face = static_cast<int>(face);
    place.faceDepth = faceZ[face];
    faces[i] = faceOf[face];
    flags[i] = faceFlags[face];
  }
  const float* faceZ;
  const NavFace* const* faceOf;
  const std::uint8_t* faceFlags;
  NavRebuildArrays::Place* places;
  const NavFace** faces;
  std::uint8_t* flags;
};

// After a sort that moved the order, the places that now hold another slot take all of it; a place whose
// slot held is as the last fill left it, its refreshed inputs and changed face taken after this.
void FillMovedPlaces(const NavEdgeSlots& s, NavRebuildArrays& r, const CameraNavSpace& grid) {
  const std::size_t count = s.order.size();
  r.movedPlaces.clear();
  r.movedListed = true;
  const SlotFill placeSlot(s, r);
  const FaceFill placeFace(r);
  for (std::size_t i = 0; i < count; ++i) {
    const int at = s.order[i];
    if (at == r.slotZones[i].slot) continue;
    const auto slot = static_cast<std::size_t>(at);
    r.movedPlaces.push_back({static_cast<int>(i), r.placeOf[slot]});
    placeSlot(grid, i, slot);
    placeFace(i, static_cast<std::size_t>(s.face[slot]));
  }
}

// Whether some key is less than the one before it (a NaN is less than nothing, as in the sort's compare). Most
// rebuilds find none, so every key is compared, four at a time.
bool HasDescent(const float* key, std::size_t count) {
  std::size_t i = 1;
  bool descent = false;
#if defined(__SSE2__)
  __m128 any = _mm_setzero_ps();
  for (; i + 4 <= count; i += 4) any = _mm_or_ps(any, _mm_cmplt_ps(_mm_loadu_ps(key + i), _mm_loadu_ps(key + i - 1)));
  descent = _mm_movemask_ps(any) != 0;
#endif
  for (; i < count; ++i) descent |= key[i] < key[i - 1];
  return descent;
}

// The first place from `from` on whose mark is 0, or the marks' size; most are 1, so they are skipped eight
// at a time.
std::size_t NextUnkept(const std::vector<std::uint8_t>& kept, std::size_t from) {
  constexpr std::uint64_t kAllKept = 0x0101010101010101ull;
  const std::size_t size = kept.size();
  while (from + 8 <= size) {
    std::uint64_t word;
    std::memcpy(&word, &kept[from], sizeof word);
    if (word != kAllKept) break;
    from += 8;
  }
  while (from < size && kept[from] != 0) ++from;
  return from;
}

// The first place from `from` on that holds no slot (a negative one), or the size; most hold one, so they are
// skipped four at a time.
std::size_t NextUnplaced(const std::vector<int>& slots, std::size_t from) {
  const std::size_t size = slots.size();
  const int* at = slots.data();
  while (from + 4 <= size && (at[from] | at[from + 1] | at[from + 2] | at[from + 3]) >= 0) from += 4;
  while (from < size && at[from] >= 0) ++from;
  return from;
}

// Whether a link whose ends were at `a` and `b` in the last result is `last` in every field but the ends and
// the record's number, read as two loads each; the padding after placeB is not read.
static_assert(std::endian::native == std::endian::little);
static_assert(offsetof(NavPackedResult::Link, facts) == 8 && offsetof(NavPackedResult::Link, type) == 10 &&
              offsetof(NavPackedResult::Link, alive) == 11 && offsetof(NavPackedResult::Link, record) == 12 &&
              offsetof(NavPackedResult::Link, placeA) == 16 && offsetof(NavPackedResult::Link, placeB) == 17);
inline bool SameLinkBut(const NavPackedResult::Link& made, int a, int b, const NavPackedResult::Link& last) {
  std::uint32_t x1, y1;
  std::uint16_t x2, y2;
  std::memcpy(&x1, reinterpret_cast<const unsigned char*>(&made) + 8, 4);
  std::memcpy(&y1, reinterpret_cast<const unsigned char*>(&last) + 8, 4);
  std::memcpy(&x2, reinterpret_cast<const unsigned char*>(&made) + 16, 2);
  std::memcpy(&y2, reinterpret_cast<const unsigned char*>(&last) + 16, 2);
  return ((static_cast<unsigned>(a ^ last.a) | static_cast<unsigned>(b ^ last.b)) | (x1 ^ y1) |
          static_cast<unsigned>(x2 ^ y2)) == 0;
}

#if defined(__SSE2__)
// Links are compared four at a time, 80 bytes, as bytes, by a mask of those each compare skips.
constexpr std::size_t kLinkGroup = 4;
constexpr std::size_t kLinkGroupBytes = kLinkGroup * sizeof(NavPackedResult::Link);
using LinkGroupMask = std::array<unsigned char, kLinkGroupBytes>;
static_assert(sizeof(NavPackedResult::Link) == 20 && kLinkGroupBytes % 16 == 0);
// 0xff on the padding after each placeB and, where asked, on each record's bytes.
constexpr LinkGroupMask SkippedInLinkGroup(bool records) {
  LinkGroupMask skipped{};
  for (std::size_t at = 0; at < kLinkGroupBytes; at += sizeof(NavPackedResult::Link)) {
    if (records)
      for (std::size_t b = 0; b < sizeof(int); ++b) skipped[at + offsetof(NavPackedResult::Link, record) + b] = 0xff;
    for (std::size_t b = offsetof(NavPackedResult::Link, placeB) + 1; b < sizeof(NavPackedResult::Link); ++b)
      skipped[at + b] = 0xff;
  }
  return skipped;
}
alignas(16) constexpr LinkGroupMask kPaddingSkipped = SkippedInLinkGroup(false);
alignas(16) constexpr LinkGroupMask kRecordsAndPaddingSkipped = SkippedInLinkGroup(true);

// Whether four links at x are those at y in every byte the mask does not skip.
inline bool SameLinkGroup(const unsigned char* x, const unsigned char* y, const LinkGroupMask& skipped) {
  __m128i all = _mm_set1_epi8(-1);
  for (std::size_t q = 0; q < kLinkGroupBytes; q += 16) {
    const __m128i equal = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x + q)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + q)));
    all = _mm_and_si128(all, _mm_or_si128(equal, _mm_load_si128(reinterpret_cast<const __m128i*>(skipped.data() + q))));
  }
  return _mm_movemask_epi8(all) == 0xffff;
}
#endif

// Whether two lists of links of one length are equal link for link, as the links' own compare says: every
// field's bytes (integers and a bool, so the same answer), and not the padding after placeB.
bool SameLinks(const std::vector<NavPackedResult::Link>& x, const std::vector<NavPackedResult::Link>& y) {
  const std::size_t count = x.size();
  std::size_t n = 0;
#if defined(__SSE2__)
  const auto* a = reinterpret_cast<const unsigned char*>(x.data());
  const auto* b = reinterpret_cast<const unsigned char*>(y.data());
  for (; n + kLinkGroup <= count; n += kLinkGroup)
    if (!SameLinkGroup(a + n * sizeof(NavPackedResult::Link), b + n * sizeof(NavPackedResult::Link), kPaddingSkipped))
      return false;
#endif
  for (; n < count; ++n)
    if (!(x[n] == y[n])) return false;
  return true;
}

#ifndef NDEBUG
// Whether an edge's kept close members are those the rejects find up to where they stopped.
bool KeptAreClose(const NavRebuildArrays::SetMember* set, int begin, const NavRebuildArrays::KeptClose& kept,
                  float depth, float ax, float ay, float toleranceSq, int face) {
  int close[NavCloseMembers::kRoom];
  int n = 0;
  const int to = begin + kept.resume;
  for (int from = begin; from < to; from += NavCloseMembers::kBlock) {
    const int found = NavCloseMembers::Find(set, from, std::min(to, from + NavCloseMembers::kBlock), depth, ax, ay,
                                            toleranceSq, face, close);
    for (int c = 0; c < found; ++c, ++n)
      if (n >= kept.count || close[c] != begin + kept.at[n]) return false;
  }
  return n == kept.count;
}
#endif

}  // namespace

bool NavPackedResult::SameAs(const NavPackedResult& other, const std::vector<int>& cellsNow,
                             const std::vector<int>& orderNow) const {
  // The flat arrays first: a changed result most often differs in a mark or cell, found by a block compare
  // long before the links' compare reaches its first difference.
  if (records != other.records || links.size() != other.links.size() || orderNow != other.order ||
      listCount != other.listCount || downward != other.downward || cellsNow != other.cells ||
      offScreen != other.offScreen || !SameLinks(links, other.links))
    return false;
  // The lists follow from the links: each entry is a live link's, at the place the link holds for that end,
  // so with the links the same the lists are too, and are not read.
#ifndef NDEBUG
  for (std::size_t i = 0; i < listCount.size(); ++i)
    for (std::size_t k = 0; k < listCount[i]; ++k) assert(lists[EntryAt(i, k)] == other.lists[EntryAt(i, k)]);
#endif
  return true;
}

void NavService::NoteEdgeRefreshed(const NavEdge& edge) {
  NavEdgeSlots& s = _slots;
  const auto slot = static_cast<std::size_t>(edge._navSlot);
  // The stamp is on the edge, which the refresh has just written: no read of `edges` at a random slot.
  if (!s.valid || edge._navSlotsStamp != s.stamp || edge._navSlot < 0 || slot >= s.edges.size()) return;
  s.x[slot] = edge.cameraSpacePosition.x;
  s.y[slot] = edge.cameraSpacePosition.y;
  s.key[slot] = edge.faceCameraDepth;
  NavPairTests::ReadInputs(edge, s.inputs[slot]);
  s.closerBits[slot] = static_cast<std::uint16_t>(NavPairTests::CloserEdgeBits(edge));
  // Its place in the kept depth-ordered arrays is written by the rebuild, which skips it when the order
  // moved and every place is filled again.
  if (s.refreshMark[slot] == 0) {
    s.refreshMark[slot] = 1;
    s.refreshed.push_back(static_cast<int>(slot));
  }
}

void NavService::TakeRefreshedKeys() {
  NavEdgeSlots& s = _slots;
  NavRebuildArrays& r = _arrays;
  if (!r.kept) return;
  // A changed key shows as a descent the sort finds.
  for (const int at : s.refreshed) {
    const auto slot = static_cast<std::size_t>(at);
    r.key[static_cast<std::size_t>(r.placeOf[slot])] = s.key[slot];
  }
}

void NavService::TakeRefreshedPlaces() {
  NavEdgeSlots& s = _slots;
  NavRebuildArrays& r = _arrays;
  for (const int at : s.refreshed) {
    const auto slot = static_cast<std::size_t>(at);
    const auto i = static_cast<std::size_t>(r.placeOf[slot]);
    NavRebuildArrays::Place& place = r.places[i];
    place.x = s.x[slot];
    place.y = s.y[slot];
    r.cells[i] = camNavSpace.CellContainingPosition(s.x[slot], s.y[slot]);
  }
}

void NavService::ForgetRefreshed() {
  NavEdgeSlots& s = _slots;
  for (const int slot : s.refreshed) s.refreshMark[static_cast<std::size_t>(slot)] = 0;
  s.refreshed.clear();
}

void NavService::MakeSlots() {
  NavEdgeSlots& s = _slots;
  const std::size_t count = navEdges.size();
  // Slots go in screen order (by the cell under the edge), so the edges a pair test reads together, which are
  // near each other on screen, sit near each other in the arrays; the order of the edges is kept apart.
  // Stamps are numbered across every service, so an edge's stamp is never that of another service's slots.
  static std::uint64_t lastStamp = 0;
  s.stamp = ++lastStamp;
  std::vector<std::pair<long long, int>>& byCell = s.byCell;
  byCell.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const NavEdge* edge = navEdges[i];
    byCell[i] = {camNavSpace.CellContainingPosition(edge->cameraSpacePosition.x, edge->cameraSpacePosition.y),
                 static_cast<int>(i)};
  }
  std::sort(byCell.begin(), byCell.end());
  s.edges.resize(count);
  s.x.resize(count);
  s.y.resize(count);
  s.key.resize(count);
  s.inputs.resize(count);
  s.closerBits.resize(count);
  s.face.resize(count);
  s.order.resize(count);
  s.valid = true;
  for (std::size_t slot = 0; slot < count; ++slot) {
    const auto i = static_cast<std::size_t>(byCell[slot].second);
    NavEdge* edge = navEdges[i];
    s.edges[slot] = edge;
    edge->_navSlot = static_cast<int>(slot);
    edge->_navSlotsStamp = s.stamp;
    s.order[i] = static_cast<int>(slot);
    s.x[slot] = edge->cameraSpacePosition.x;
    s.y[slot] = edge->cameraSpacePosition.y;
    s.key[slot] = edge->faceCameraDepth;
    NavPairTests::ReadInputs(*edge, s.inputs[slot]);
    s.closerBits[slot] = static_cast<std::uint16_t>(NavPairTests::CloserEdgeBits(*edge));
    const NavFace* face = edge->navFace;
    const int at = face != nullptr ? face->_registryIndex : -1;
    // An edge whose face is not listed (or listed elsewhere) is left to the object pass.
    if (at < 0 || static_cast<std::size_t>(at) >= navFaces.size() || navFaces[static_cast<std::size_t>(at)] != face)
      s.valid = false;
    s.face[slot] = at;
  }
  if (s.valid) {
    // Each face's edges, by a counting sort of the slots on their face.
    s.faceSlotsBegin.assign(navFaces.size() + 1, 0);
    for (const int face : s.face) ++s.faceSlotsBegin[static_cast<std::size_t>(face) + 1];
    for (std::size_t f = 1; f < s.faceSlotsBegin.size(); ++f) s.faceSlotsBegin[f] += s.faceSlotsBegin[f - 1];
    s.faceSlots.resize(count);
    std::vector<int>& next = s.faceSlotsNext;
    next.assign(s.faceSlotsBegin.begin(), s.faceSlotsBegin.end() - 1);
    for (std::size_t slot = 0; slot < count; ++slot)
      s.faceSlots[static_cast<std::size_t>(next[static_cast<std::size_t>(s.face[slot])]++)] = static_cast<int>(slot);
  }
  s.navEdges.assign(navEdges.begin(), navEdges.end());
  s.faceCount = navFaces.size();
  s.refreshMark.assign(count, 0);
  s.refreshed.clear();
  s.refreshed.reserve(count);
  _arrays.kept = false;
  _outputTrusted = false;
}

bool NavService::ReadFaces() {
  NavRebuildArrays& r = _arrays;
  const std::size_t count = navFaces.size();
  const bool all = r.faceZ.size() != count;
  if (r.changedFaces.capacity() < count) r.changedFaces.reserve(count);
  r.changedFaces.clear();
  // No field read below has changed on any face since the last reading, nor has any face gone: with the same
  // faces listed, each reads as it did. The faces lie apart in memory, while the list is one run.
  const std::uint64_t changes = NavFaceLinkChanges::count();
  if (!all && changes == r.facesReadAt &&
      (count == 0 || std::memcmp(navFaces.data(), r.faceOf.data(), count * sizeof(NavFace*)) == 0))
    return false;
  r.facesReadAt = changes;
  r.faceZ.resize(count);
  r.faceFlags.resize(count);
  r.faceOf.resize(count);
  constexpr std::size_t kAhead = 24;
  for (std::size_t f = 0; f < count; ++f) {
    if (f + kAhead < count) {
      // What is read of a face lies together near its start, in one or two cache lines.
      const NavFace* ahead = navFaces[f + kAhead];
      __builtin_prefetch(&ahead->cameraSpacePosition);
      __builtin_prefetch(&ahead->navFaceType);
    }
    const NavFace* face = navFaces[f];
    const float z = face->cameraSpacePosition.z;
    const std::uint8_t flags = FaceFlags(*face);
    // Bit for bit, so that a NaN depth or a signed zero written in its place counts as a change too.
    if (all || std::memcmp(&z, &r.faceZ[f], sizeof z) != 0 || flags != r.faceFlags[f] || face != r.faceOf[f])
      r.changedFaces.push_back(static_cast<int>(f));
    r.faceZ[f] = z;
    r.faceFlags[f] = flags;
    r.faceOf[f] = face;
  }
  return !r.changedFaces.empty();
}

bool NavService::SortSlots() {
  // The edges' own sort by depth; ties keep the order of the last rebuild. True when the order changed.
  NavRebuildArrays& r = _arrays;
  if (r.kept) {
    // The insertion sort moves an edge only past a neighbour of greater key: with none in the kept keys,
    // which are the slots' in depth order, it would leave the order as it is.
    if (!HasDescent(r.key.data(), r.key.size())) return false;
  }
  const float* key = _slots.key.data();
  return ListExtensions::SortAlmostInOrderByKey(_slots.order, _slots.orderScratch, [key](int slot) { return key[slot]; });
}

bool NavService::PackedRebuild() {
  NavEdgeSlots& s = _slots;
  const std::size_t count = navEdges.size();
  // Trusted while navEdges is what the last rebuild left, edge for edge, and no face came or went.
  if (!s.valid || s.navEdges.size() != count || s.faceCount != navFaces.size() ||
      (count > 0 && std::memcmp(s.navEdges.data(), navEdges.data(), count * sizeof(NavEdge*)) != 0))
    MakeSlots();
  if (!s.valid) return false;
  NavRebuildArrays& r = _arrays;
  r.movedListed = false;
  const bool facesChanged = ReadFaces();
  TakeRefreshedKeys();
  const bool moved = SortSlots();
  if (moved) {
    for (std::size_t i = 0; i < count; ++i) navEdges[i] = s.edges[static_cast<std::size_t>(s.order[i])];
    s.navEdges.assign(navEdges.begin(), navEdges.end());
  }
  const CameraNavSpace::CellLayout layout = camNavSpace.cellLayout();
  // The bins are patched for the refreshed edges while they are few and everything else the bins were made
  // from held: the edges, the grid and its numbering, the tolerance. A moved order renumbers them.
  const bool patchBins = r.kept && r.binsKept && layout == r.cellLayout && r.binGrid == camNavSpace.made() &&
                         r.binTolerance == flatSpaceTolerance && r.places.size() == count &&
                         s.refreshed.size() <= count / 4;
  // With most edges refreshed, the order (when it moved) is filled again whole: most places change.
  if (!r.kept || (moved && s.refreshed.size() > count / 4)) {
    FillDepthOrder();
  } else {
    if (moved) FillMovedPlaces(s, r, camNavSpace);
    TakeRefreshedPlaces();
    if (facesChanged) {
      if (r.FewFacesChanged()) {
        FillChangedFaces();
      } else {
        FillFaceData();
      }
    }
    if (!(layout == r.cellLayout))
      for (std::size_t i = 0; i < count; ++i)
        r.cells[i] = camNavSpace.CellContainingPosition(r.places[i].x, r.places[i].y);
  }
  const bool patched = patchBins && PatchBins(facesChanged, moved);
  // When most edges moved, the next rebuild will most likely bin them all again too: no room is kept then.
  const bool fewRefreshed = s.refreshed.size() <= count / 4;
  ForgetRefreshed();
  r.cellLayout = layout;
  r.kept = true;
  if (!patched) BinEdgesIntoZones(fewRefreshed);
  if (!PackedLinkPass()) return false;
  CommitPacked();
  return true;
}

void NavService::FillDepthOrder() {
  NavEdgeSlots& s = _slots;
  NavRebuildArrays& r = _arrays;
  const std::size_t count = s.order.size();
  r.edges.resize(count);
  r.places.resize(count);
  r.slotZones.resize(count);
  r.key.resize(count);
  r.placeOf.resize(count);
  r.cells.resize(count);
  const SlotFill placeSlot(s, r);
  const int* order = s.order.data();
  for (std::size_t i = 0; i < count; ++i) placeSlot(camNavSpace, i, static_cast<std::size_t>(order[i]));
  FillFaceData();
}

void NavService::FillFaceData() {
  const NavEdgeSlots& s = _slots;
  NavRebuildArrays& r = _arrays;
  const std::size_t count = r.places.size();
  r.faces.resize(count);
  r.flags.resize(count);
  const FaceFill placeFace(r);
  const int* face = s.face.data();
  const NavRebuildArrays::SlotZone* slotZones = r.slotZones.data();
  for (std::size_t i = 0; i < count; ++i)
    placeFace(i, static_cast<std::size_t>(face[static_cast<std::size_t>(slotZones[i].slot)]));
}

void NavService::FillChangedFaces() {
  // The other edges' places hold what their faces held: ReadFaces found them the same.
  const NavEdgeSlots& s = _slots;
  NavRebuildArrays& r = _arrays;
  for (const int changed : r.changedFaces) {
    const auto f = static_cast<std::size_t>(changed);
    for (int k = s.faceSlotsBegin[f]; k < s.faceSlotsBegin[f + 1]; ++k) {
      const auto i = static_cast<std::size_t>(r.placeOf[static_cast<std::size_t>(s.faceSlots[static_cast<std::size_t>(k)])]);
      r.places[i].faceDepth = r.faceZ[f];
      r.faces[i] = r.faceOf[f];
      r.flags[i] = r.faceFlags[f];
    }
  }
}

bool NavService::PackedLinkPass() {
  NavRebuildArrays& r = _arrays;
  NavPackedResult& out = _packed;
  const std::size_t count = r.edges.size();
  out.links.clear();
  out.listCount.assign(count, 0);
  out.kinds.assign(count, 0);
  out.lists.resize(count * NavPackedResult::kListRoom);
  out.downward.assign(count, 0);
  out.offScreen.clear();
  out.records = 0;
  _packedFailed = false;
  const float toleranceSq = flatSpaceTolerance * flatSpaceTolerance;
  const float worldToleranceSq = worldSpaceTolerance * worldSpaceTolerance;
  const float orthogonal = _angularToleranceOrthogonal;
  const float parallel = _angularToleranceParallel;
  const std::array<bool, kFactBits + 1>& valid = ValidByFacts();
  constexpr std::size_t kAhead = 6;  // edges whose inputs are asked for before they are tested
  // Read through plain pointers: the rules' calls may write memory, which would otherwise make each vector
  // be loaded again after every call. None of these vectors changes size inside the pass.
  const std::uint8_t* downward = out.downward.data();
  const std::uint8_t* flags = r.flags.data();
  const NavRebuildArrays::SlotZone* slotZones = r.slotZones.data();
  const NavRebuildArrays::SetRange* sets = r.sets.data();
  const NavRebuildArrays::SetMember* set = r.set.members.data();
  const NavPairTests::PairInputs* inputs = _slots.inputs.data();
  const std::uint16_t* closerBits = _slots.closerBits.data();
  const NavPackedResult::Entry* lists = out.lists.data();
  long pairs = 0;
  constexpr int kAskAhead = 3;  // close members whose inputs are asked for ahead of their test
  const bool noBlockers = _navBlocker.empty();
  const int recordRoom = _navConnectionResultsPool.poolSize();
  // Kept close members and their bits hold for the tolerances they were found with; a new one (or a new edge
  // count, which makes every set again anyway) drops them all.
  const NavRebuildArrays::KeptTolerances tolerances{toleranceSq, worldToleranceSq, orthogonal, parallel};
  if (r.keptClose.size() != count || !(tolerances == r.keptTolerances)) {
    r.keptClose.assign(count, NavRebuildArrays::KeptClose{});
    r.keptTolerances = tolerances;
  }
  NavRebuildArrays::KeptClose* keptClose = r.keptClose.data();
  // After most edges moved, the next rebuild will most likely find every set made again too: the close
  // members are neither kept nor looked for.
  const auto linkEdges = [&](auto keepTag) -> bool {
    constexpr bool kKeep = decltype(keepTag)::value;
    for (std::size_t i = 0; i < count; ++i) {
      if (downward[i] != 0) continue;
      if ((flags[i] & NavRebuildArrays::OffScreen) != 0) {
        out.offScreen.push_back(static_cast<int>(i));
        continue;
      }
      const NavRebuildArrays::SlotZone& own = slotZones[i];
      const int u = own.zone;
      if (u < 0) continue;
      const NavRebuildArrays::SetRange range = sets[static_cast<std::size_t>(u)];
      const int begin = range.begin;
      const int end = range.end;
      int looked = end - begin;
      // With the member's inputs, its connection list, which the linking rules read at random.
      const auto ask = [&](int k) {
        const NavRebuildArrays::SetMember& b = set[k];
        __builtin_prefetch(&inputs[static_cast<std::size_t>(b.slot)]);
        __builtin_prefetch(&lists[static_cast<std::size_t>(b.index)]);  // its first entry
      };
      // An edge a link has already marked is skipped at its turn: nothing of it is asked for. (Where none are
      // kept, the moved pass, the check cost more than the reads it saves.)
      if (i + kAhead < count && (!kKeep || downward[i + kAhead] == 0)) {
        const NavRebuildArrays::SlotZone& next = slotZones[i + kAhead];
        if (next.zone >= 0) {
          const NavRebuildArrays::SetRange& nextSet = sets[static_cast<std::size_t>(next.zone)];
          const NavRebuildArrays::KeptClose& kept = keptClose[i + kAhead];
          if (kKeep && kept.stamp == nextSet.stamp) {
            // The members it kept are known long before it is tested. Offsets past the count are 0, the
            // set's first member: asking for it costs less than a branch on the count, taken at random.
            // With their bits known, only their lists are read. Fewer known than kept means the last pass
            // ended at a known member, as this one most likely does again: then no inputs are read, and
            // no list past the known members.
            const bool endsAtKnown = kept.known != 0 && kept.known < kept.count;
            if (!endsAtKnown) __builtin_prefetch(&inputs[static_cast<std::size_t>(next.slot)]);
            __builtin_prefetch(&lists[kept.index[0]]);
            if (kept.known != 1) __builtin_prefetch(&lists[kept.index[1]]);
            if (kept.known == 0) [[unlikely]] {
              // Most edges here keep no member at all: their set holds none close to them, and nothing of it is
              // read at their turn.
              if (kept.count > 0) ask(nextSet.begin + kept.at[0]);
              if (kept.count > 1) ask(nextSet.begin + kept.at[1]);
            }
          } else {
            __builtin_prefetch(&inputs[static_cast<std::size_t>(next.slot)]);
            // The first step's members span three or four lines.
            const char* first = reinterpret_cast<const char*>(set + nextSet.begin);
            __builtin_prefetch(first);
            __builtin_prefetch(first + 64);
            __builtin_prefetch(first + 128);
          }
        }
      }
      // Where close members are kept, the edge's own inputs are read at each pair whose bits are not kept, so
      // that nothing of them is kept across the creates of the pairs before. Where none are, every pair is
      // tested: they are read once.
      const auto ownSlot = static_cast<std::size_t>(own.slot);
      [[maybe_unused]] const NavPairTests::PairInputs& inputsA = inputs[ownSlot];
      [[maybe_unused]] const unsigned closer = kKeep ? 0u : closerBits[ownSlot];
      const auto bitsOf = [&](int k) __attribute__((always_inline)) {
        const NavPairTests::PairInputs& inputsB = inputs[static_cast<std::size_t>(set[k].slot)];
        if constexpr (kKeep) {
          const auto slot = static_cast<std::size_t>(own.slot);
          return PairBitsOf(closerBits[slot], inputs[slot], inputsB, worldToleranceSq, orthogonal, parallel, valid);
        } else {
          return PairBitsOf(closer, inputsA, inputsB, worldToleranceSq, orthogonal, parallel, valid);
        }
      };
      // An invalid pair with no blocker and records to spare decides nothing: the decide is skipped, and the
      // partner's index not read.
      const auto decidesNothing = [&](std::uint16_t bits) __attribute__((always_inline)) {
        return (bits & kValidPair) == 0 && noBlockers && out.records < recordRoom;
      };
      NavRebuildArrays::KeptClose& kept = keptClose[i];
      bool ended = false;
      int from = begin;
      assert(range.stamp != 0);
      const bool reuse = kKeep && kept.stamp == range.stamp;
      if (reuse) {
        assert(KeptAreClose(set, begin, kept, r.places[i].faceDepth, r.places[i].x, r.places[i].y, toleranceSq,
                            r.places[i].face));
        const int n = kept.count;
        for (int c = 2; c < n; ++c) {
          if (c < kept.known) {
            __builtin_prefetch(&lists[kept.index[c]]);
          } else if (kept.known == 0) {
            ask(begin + kept.at[c]);
          }
        }
        for (int c = 0; c < n; ++c) {
          const int k = begin + kept.at[c];
          assert(kept.index[c] == set[k].index);
          std::uint16_t bits;
          if (c < kept.known) {
            bits = kept.bits[c];
            assert(bits == bitsOf(k));
          } else {
            bits = bitsOf(k);
            kept.bits[c] = bits;
            kept.known = static_cast<std::uint8_t>(c + 1);
          }
          if (!decidesNothing(bits) && PackedDecide(static_cast<int>(i), kept.index[c], bits)) {
            if (_packedFailed) return false;
            looked = k - begin + 1;  // the pairs after this one are not looked at
            ended = true;
            break;
          }
        }
        from = begin + kept.resume;
      }
      if (!ended && from < end) {
        // The face, depth and screen-distance rejects on the packed set; an edge is never apart from its own
        // face, so the face test covers the edge itself. Read only here, so that no float of the rejects is
        // kept across the kept members' creates, and no place is read of an edge whose kept members cover its
        // set. Through the vector, so that no base of the places is kept across the loop either.
        const NavRebuildArrays::Place& place = r.places[i];
        const int face = place.face;
        const float depth = place.faceDepth;
        const float ax = place.x;
        const float ay = place.y;
        // Most pairs fail the rejects, at random (most of those that pass the depth and distance rejects are
        // of the edge's own face): they are run without a branch over a block of the set at a time, keeping
        // the places of the pairs that pass, and the inputs of the first few are asked for before the first is
        // tested. The rejects change nothing, so running them past the pair that ends the set is not seen.
        // The first few that pass are kept for the next pass, with where the rejects stopped.
        constexpr int kBlock = NavCloseMembers::kBlock;
        constexpr int kFirstStep = 8;
        int close[NavCloseMembers::kRoom];
        bool keeping = kKeep && end - begin <= 0xffff;  // offsets past that are not kept
        NavRebuildArrays::KeptClose fresh =
            reuse ? kept : NavRebuildArrays::KeptClose{keeping ? range.stamp : 0u, 0, 0, 0, {}, {}, {}};
        int tested = reuse ? kept.count : 0;  // the place among the members that pass of the next one tested
        // Most edges are done at their first valid pair, so the first step is short: what follows it is seldom
        // looked at.
        for (int step = from == begin ? kFirstStep : kBlock; from < end && !ended; from += step, step = kBlock) {
          const int to = std::min(end, from + step);
          const int found = NavCloseMembers::Find(set, from, to, depth, ax, ay, toleranceSq, face, close);
          if (keeping) {
            int c = 0;
            for (; c < found && fresh.count < NavRebuildArrays::kKeptRoom; ++c, ++fresh.count) {
              fresh.at[fresh.count] = static_cast<std::uint16_t>(close[c] - begin);
              fresh.index[fresh.count] = static_cast<std::uint16_t>(set[close[c]].index);
            }
            keeping = c == found;
            fresh.resume = static_cast<std::uint16_t>((keeping ? to : close[c]) - begin);
          }
          for (int c = 0; c < std::min(found, kAskAhead); ++c) ask(close[c]);
          for (int c = 0; c < found; ++c, ++tested) {
            if (c + kAskAhead < found) ask(close[c + kAskAhead]);
            const int k = close[c];
            const std::uint16_t bits = bitsOf(k);
            // The kept members are tested in their order, so the bits known run from the first.
            if (kKeep && tested < fresh.count) {
              fresh.bits[tested] = bits;
              fresh.known = static_cast<std::uint8_t>(tested + 1);
            }
            if (!decidesNothing(bits) && PackedDecide(static_cast<int>(i), set[k].index, bits)) {
              if (_packedFailed) return false;
              looked = k - begin + 1;
              ended = true;
              break;
            }
          }
        }
        if constexpr (kKeep) kept = fresh;
      }
      pairs += looked;
    }
    return true;
  };
  if (!(r.keepClose && count <= 0xffff ? linkEdges(std::true_type{}) : linkEdges(std::false_type{}))) return false;
  _stats.candidatePairs += static_cast<int>(pairs);
  // The off-screen edges against each other, in the order they were met.
  const std::vector<int>& off = out.offScreen;
  for (std::size_t t = 0; t < off.size(); ++t) {
    const auto a = static_cast<std::size_t>(off[t]);
    const NavFace* face = r.faces[a];
    const NavRebuildArrays::Place& pa = r.places[a];
    for (const int b : off) {
      const auto at = static_cast<std::size_t>(b);
      ++_stats.candidatePairs;
      const NavRebuildArrays::Place& pb = r.places[at];
      if (r.faces[at] == face || !NearerOrSameDepth(pa.faceDepth, pb.faceDepth) ||
          FlatDistanceSquared(pa.x, pa.y, pb.x, pb.y) > toleranceSq)
        continue;
      if (PackedPair(static_cast<int>(a), b)) break;
    }
    if (_packedFailed) return false;
  }
  return true;
}

std::uint16_t NavService::PairBits(std::size_t slotA, std::size_t slotB) const {
  const NavEdgeSlots& s = _slots;
  return PairBitsOf(s.closerBits[slotA], s.inputs[slotA], s.inputs[slotB], worldSpaceTolerance * worldSpaceTolerance,
                    _angularToleranceOrthogonal, _angularToleranceParallel, ValidByFacts());
}

bool NavService::PackedPair(int indexA, int indexB) {
  const NavRebuildArrays& r = _arrays;
  return PackedDecide(indexA, indexB,
                      PairBits(static_cast<std::size_t>(r.slotZones[static_cast<std::size_t>(indexA)].slot),
                               static_cast<std::size_t>(r.slotZones[static_cast<std::size_t>(indexB)].slot)));
}

// Taken inline into the link pass, whose pair loop would otherwise keep its values on the stack around
// each call.
[[gnu::always_inline]] inline bool NavService::PackedDecide(int indexA, int indexB, std::uint16_t bits) {
  NavRebuildArrays& r = _arrays;
  NavPackedResult& out = _packed;
  const auto ia = static_cast<std::size_t>(indexA);
  const auto ib = static_cast<std::size_t>(indexB);
  for (const Ref<NavBlocker>& handle : _navBlocker) {
    NavBlocker* blocker = handle.get();
    if (blocker != nullptr && HasBlockerKind(blocker->type, NavBlockerType::Normal) &&
        blocker->IsBlockingConnection(*r.faces[ia], *r.faces[ib]))
      return false;
  }
  if (out.records >= _navConnectionResultsPool.poolSize()) {
    _packedFailed = true;  // the records would run dry: the object pass reports it
    return true;
  }
  if ((bits & kValidPair) == 0) return false;
  const int record = out.records++;
  const auto facts = static_cast<std::uint16_t>(bits & kFactBits);
  const bool facing = Facing(facts);
  const bool concave = Concave(facts);
  if (!PackedLinked(indexA, indexB)) {
    if (Convex(facts) && (PackedHas(indexA, LinkKind::Facing) || PackedHas(indexB, LinkKind::Facing) ||
                          PackedHas(indexA, LinkKind::Convex) || PackedHas(indexB, LinkKind::Convex)))
      return true;
    if (facing && (PackedHas(indexA, LinkKind::Concave) || PackedHas(indexB, LinkKind::Concave))) return true;
    if (!PackedCreate(indexA, indexB, facts, record)) return true;
  }
  if (facing || concave) {
    out.downward[ia] = 1;
    out.downward[ib] |= static_cast<std::uint8_t>((bits & kSameHeightPair) != 0);  // no branch: either is as likely
    // A flat edge meeting a ladder whose up points toward the camera keeps testing.
    const bool backwardsLadder = (r.flags[ia] & NavRebuildArrays::FlatFace) != 0 &&
                                 (r.flags[ib] & NavRebuildArrays::LadderFace) != 0 &&
                                 (r.flags[ib] & NavRebuildArrays::UpTowardCamera) != 0;
    if (!backwardsLadder) return true;
    out.downward[ia] = 0;
  }
  return false;
}

// Its own loop rather than PlaceOfPartner: the pass inlines it, and through that it ran more instructions.
bool NavService::PackedLinked(int indexA, int indexB) const {
  const NavPackedResult& out = _packed;
  const auto a = static_cast<std::size_t>(indexA);
  for (std::size_t k = 0; k < out.listCount[a]; ++k)
    if (out.lists[out.EntryAt(a, k)].partner == indexB) return true;
  return false;
}

bool NavService::PackedHas(int index, LinkKind kind) const {
  const NavPackedResult& out = _packed;
  const auto e = static_cast<std::size_t>(index);
  assert(out.kinds[e] == KindsInList(out, e));  // kept in step by every create and drop, none while empty
  switch (kind) {
    case LinkKind::Facing: return ListHolds(out, e, FacingKind);
    case LinkKind::Convex: return ListHolds(out, e, ConvexKind);
    case LinkKind::Concave: return ListHolds(out, e, ConcaveKind);
    case LinkKind::Any: return out.listCount[e] != 0;
  }
  return false;
}

void NavService::PackedRemove(int index, LinkKind kind) {
  NavPackedResult& out = _packed;
  const auto e = static_cast<std::size_t>(index);
  // Its one caller asks first whether the list holds a link of the kind (ListHolds).
  assert(out.kinds[e] == KindsInList(out, e));
  // As RemoveLinks walks: the index advances after a removal too.
  for (int k = 0; k < out.listCount[e]; ++k) {
    const int id = out.lists[out.EntryAt(e, static_cast<std::size_t>(k))].link;
    NavPackedResult::Link& link = out.links[static_cast<std::size_t>(id)];
    const bool matches = kind == LinkKind::Any || (kind == LinkKind::Facing && Facing(link.facts)) ||
                         (kind == LinkKind::Convex && Convex(link.facts));
    if (!matches) continue;
    PackedDropFirst(link.a, link.b);
    PackedDropFirst(link.b, link.a);
    link.alive = false;
  }
}

void NavService::PackedDropFirst(int from, int partner) {
  NavPackedResult& out = _packed;
  const auto e = static_cast<std::size_t>(from);
  const int k = out.PlaceOfPartner(e, partner);
  if (k < 0) return;
  // The entries after it move up one, and what the list holds is found again.
  const std::size_t n = out.listCount[e];
  for (auto j = static_cast<std::size_t>(k); j + 1 < n; ++j) {
    const NavPackedResult::Entry entry = out.lists[out.EntryAt(e, j + 1)];
    out.lists[out.EntryAt(e, j)] = entry;
    NavPackedResult::Link& moved = out.links[static_cast<std::size_t>(entry.link)];
    (moved.a == from ? moved.placeA : moved.placeB) = static_cast<std::uint8_t>(j);
  }
  --out.listCount[e];
  out.kinds[e] = KindsInList(out, e);
  MarkEdgeWritten(from);
}

inline bool NavService::PackedCreate(int indexA, int indexB, std::uint16_t facts, int record) {
  const NavPackedResult& out = _packed;
  const auto ia = static_cast<std::size_t>(indexA);
  const auto ib = static_cast<std::size_t>(indexB);
  if (out.links.size() >= static_cast<std::size_t>(_navEdgeLinkPool.poolSize())) {
    _packedFailed = true;  // the links would run dry: the object pass reports it
    return false;
  }
  // Most links drop nothing and find room: the rare drop and the links' growth go to a call of their own, so
  // the common append saves no registers for them.
  if (out.links.size() == out.links.capacity()) [[unlikely]]
    return PackedCreateRare(indexA, indexB, facts, record);
  const unsigned kindsAndTurn = KindsAndTurn(facts);
  if ((HeldKinds(out, ia) | HeldKinds(out, ib)) & (kindsAndTurn >> kDropShift)) [[unlikely]]
    return PackedCreateRare(indexA, indexB, facts, record);
  return AppendPackedLink(indexA, indexB, facts, record);
}

bool NavService::PackedCreateRare(int indexA, int indexB, std::uint16_t facts, int record) {
  NavPackedResult& out = _packed;
  const auto ia = static_cast<std::size_t>(indexA);
  const auto ib = static_cast<std::size_t>(indexB);
  if (Concave(facts)) {
    if (ListHolds(out, ia, FacingKind)) PackedRemove(indexA, LinkKind::Facing);
    if (ListHolds(out, ib, FacingKind)) PackedRemove(indexB, LinkKind::Facing);
  }
  if (Facing(facts)) {
    if (ListHolds(out, ia, ConvexKind)) PackedRemove(indexA, LinkKind::Convex);
    if (ListHolds(out, ib, ConvexKind)) PackedRemove(indexB, LinkKind::Convex);
  }
  return AppendPackedLink(indexA, indexB, facts, record);
}

inline bool NavService::AppendPackedLink(int indexA, int indexB, std::uint16_t facts, int record) {
  NavPackedResult& out = _packed;
  const NavRebuildArrays& r = _arrays;
  const auto ia = static_cast<std::size_t>(indexA);
  const auto ib = static_cast<std::size_t>(indexB);
  const int id = static_cast<int>(out.links.size());
  std::uint8_t* counts = out.listCount.data();
  const std::uint8_t placeA = counts[ia];
  const std::uint8_t placeB = counts[ib];
  if ((placeA | placeB) >= NavPackedResult::kListRoom) {
    _packedFailed = true;  // more connections than the packed lists hold
    return false;
  }
  const unsigned kindsAndTurn = KindsAndTurn(facts);
  const unsigned faces = r.flags[ia] | r.flags[ib];
  const std::uint8_t type = kLinkTypes[((kindsAndTurn & kTurns) != 0 ? 1u : 0u) |
                                       ((faces >> 2) & ((NavRebuildArrays::LadderFace | NavRebuildArrays::StairsFace) >> 2))];
  // Appended before the byte stores below, which could alias the vector's own pointers, so the room found
  // by the caller is still known here.
  out.links.push_back({indexA, indexB, facts, type, true, record, placeA, placeB});
  // Through plain pointers: the stores below would otherwise make each vector be loaded again.
  NavPackedResult::Entry* lists = out.lists.data();
  std::uint8_t* listKinds = out.kinds.data();
  const unsigned kinds = kindsAndTurn & kKindMask;
  const unsigned kindsA = HeldKinds(out, ia) | kinds;
  const unsigned kindsB = HeldKinds(out, ib) | kinds;
  lists[out.EntryAt(ia, placeA)] = {indexB, id};
  lists[out.EntryAt(ib, placeB)] = {indexA, id};
  counts[ia] = static_cast<std::uint8_t>(placeA + 1);
  counts[ib] = static_cast<std::uint8_t>(placeB + 1);
  listKinds[ia] = static_cast<std::uint8_t>(kindsA);
  listKinds[ib] = static_cast<std::uint8_t>(kindsB);
  return true;
}

void NavService::FindCarryOrder() {
  // Once a pass: the last result is read at each edge's last depth index, which is its own while the order
  // held. A pass that gave up leaves the output untrusted until the next commit moves the epoch on.
  const NavPackedResult& last = _lastPacked;
  const NavRebuildArrays& r = _arrays;
  const std::vector<int>& order = _packed.order;
  const std::size_t count = order.size();
  _carryEpoch = _writeEpoch;
  _carryInPlace = order.empty() || std::memcmp(order.data(), last.order.data(), count * sizeof(int)) == 0;
  if (_carryInPlace) return;
  // By depth index now, so a link's carry check reads one entry per end. The fill listed every place that
  // took another slot, with that slot's place in the arrays it was filled from, which are the last result's
  // order while it is trusted: while those are few, the entries are kept as each place's own but at the
  // places listed, and only those are written, and put back at the next move.
  const bool whole = !r.movedListed || r.movedPlaces.size() > count / 4;
  if (whole) {
    const std::vector<int>& placeOf = r.placeOf;
    _lastPlace.resize(count);
    for (std::size_t j = 0; j < count; ++j)
      _lastPlace[static_cast<std::size_t>(placeOf[static_cast<std::size_t>(last.order[j])])] = static_cast<int>(j);
  } else {
    if (_lastPlace.size() != count || _lastPlaceWhole) {
      _lastPlace.resize(count);
      std::iota(_lastPlace.begin(), _lastPlace.end(), 0);
      _lastPlaceMoved.reserve(count / 4 + 1);
    } else {
      for (const int place : _lastPlaceMoved) _lastPlace[static_cast<std::size_t>(place)] = place;
    }
    _lastPlaceMoved.clear();
    for (const NavRebuildArrays::MovedPlace& moved : r.movedPlaces) {
      _lastPlace[static_cast<std::size_t>(moved.place)] = moved.last;
      _lastPlaceMoved.push_back(moved.place);
    }
  }
  _lastPlaceWhole = whole;
#ifndef NDEBUG
  for (std::size_t j = 0; j < count; ++j)
    assert(_lastPlace[static_cast<std::size_t>(r.placeOf[static_cast<std::size_t>(last.order[j])])] == static_cast<int>(j));
#endif
}

NavService::Carry NavService::CarriedLink(const NavPackedResult::Link& made, int ja, int jb) {
  const NavPackedResult& last = _lastPacked;
  // A's list is read near where the walk is; B's place comes with the link, whose neighbours were made
  // about as recently, so B's list, anywhere in the last result, is not read.
  const auto a = static_cast<std::size_t>(ja);
  const NavPackedResult::Entry* lists = last.lists.data();
  const int count = last.listCount[a];
  // Most links sit where they sat: that entry is looked at first, then the list.
  const int k = made.placeA < count && lists[last.EntryAt(a, made.placeA)].partner == jb ? made.placeA
                                                                                         : last.PlaceOfPartner(a, jb);
  if (k >= 0) {
    const int was = lists[last.EntryAt(a, static_cast<std::size_t>(k))].link;
    const NavPackedResult::Link& link = last.links[static_cast<std::size_t>(was)];
    const int lastPlaceB = link.a == ja ? link.placeB : link.placeA;
    // Dev builds read B's list anyway, to hold the kept place to it.
    assert(lists[last.EntryAt(static_cast<std::size_t>(jb), static_cast<std::size_t>(lastPlaceB))].partner == ja);
    if (k != made.placeA) MarkEdgeWritten(made.a);
    if (lastPlaceB != made.placeB) MarkEdgeWritten(made.b);
    return {was, link.facts == made.facts && link.type == made.type && link.a == ja};
  }
  MarkEdgeWritten(made.a);
  MarkEdgeWritten(made.b);
  return {};
}

void NavService::WritePackedLink(std::size_t k) {
  const NavRebuildArrays& r = _arrays;
  const NavPackedResult& out = _packed;
  const NavPackedResult::Link& made = out.links[k];
  const NavPackedResult::Placed& placed = out.placed[k];
  NavEdgeLink* link = &_navEdgeLinkPool.At(placed.slot);
  NavEdgeConnectionResults& results = _navConnectionResultsPool.At(out.recordSlot[static_cast<std::size_t>(made.record)]);
  UnpackFacts(made.facts, results);
  link->a = r.edges[static_cast<std::size_t>(made.a)];
  link->b = r.edges[static_cast<std::size_t>(made.b)];
  link->connectionResults = &results;
  link->navLinkType = made.type;
  link->_listIndex = placed.listIndex;
}

namespace {

// How many links from the first are the last ones at the same places in every field but the record's
// number (SameLinkBut with the ends as they are), four links, 80 bytes, at a time: the records and the
// padding after each placeB are not compared.
static_assert(sizeof(NavPackedResult::Link) == 20 && offsetof(NavPackedResult::Link, record) == 12 &&
              offsetof(NavPackedResult::Link, placeB) == 17);
std::size_t MatchingLinks(const NavPackedResult::Link* made, const NavPackedResult::Link* last, std::size_t count) {
  std::size_t n = 0;
#if defined(__SSE2__)
  const auto* m = reinterpret_cast<const unsigned char*>(made);
  const auto* l = reinterpret_cast<const unsigned char*>(last);
  for (; n + kLinkGroup <= count; n += kLinkGroup, m += kLinkGroupBytes, l += kLinkGroupBytes)
    if (!SameLinkGroup(m, l, kRecordsAndPaddingSkipped)) break;
#endif
  while (n < count && SameLinkBut(made[n], made[n].a, made[n].b, last[n])) ++n;
  return n;
}

// Each of `count` links takes the record slot of the last link it carries, which is marked carried on. Each
// link holds a record made just before it, so records rise along the links: `count` of them spanning
// count - 1 are consecutive, and go as one block.
void CarryRecords(const NavPackedResult::Link* made, const NavPackedResult::Link* last, std::size_t count,
                  int* recordSlot, const int* lastRecordSlot, std::uint8_t* recordKept) {
  if (count == 0) return;
  const int from = made[0].record;
  const int lastFrom = last[0].record;
  const int span = static_cast<int>(count) - 1;
  if (made[count - 1].record - from == span && last[count - 1].record - lastFrom == span) {
    for (std::size_t i = 0; i < count; ++i)
      assert(made[i].record == from + static_cast<int>(i) && last[i].record == lastFrom + static_cast<int>(i));
    std::copy_n(lastRecordSlot + lastFrom, count, recordSlot + from);
    std::memset(recordKept + lastFrom, 1, count);
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const auto lastRecord = static_cast<std::size_t>(last[i].record);
    recordSlot[static_cast<std::size_t>(made[i].record)] = lastRecordSlot[lastRecord];
    recordKept[lastRecord] = 1;
  }
}

}  // namespace

template <bool kMoved>
std::size_t NavService::CarryWhole(const CarryRun& run) {
  const NavPackedResult::Link* made = run.made;
  const NavPackedResult::Link* last = run.last;
  const NavPackedResult::Placed* lastPlaced = run.lastPlaced;
  NavPackedResult::Placed* placed = run.placed;
  NavEdgeLink** listed = run.listed;
  NavEdgeLink* linkSlots = run.linkSlots;
  const int* lastPlace = run.lastPlace;
  const std::size_t room = run.room;
  // While the order held, the links that match are found first, in groups; else each is looked at on the way.
  const std::size_t matching = kMoved ? room : MatchingLinks(made, last, room);
  const auto matches = [made, last, lastPlace](std::size_t i) {
    return !kMoved || SameLinkBut(made[i], lastPlace[made[i].a], lastPlace[made[i].b], last[i]);
  };
  // A last link at a place in the list is alive, and so is a made one that matches it. Most runs are the
  // last links at their own places in the list: navLinks holds each of them there already and the last
  // placement is theirs, copied whole.
  std::size_t n = 0;
  int listIndex = run.listIndex;
  while (n < matching && lastPlaced[n].listIndex == listIndex && matches(n)) {
    ++n;
    ++listIndex;
  }
  for (std::size_t i = 0; i < n; ++i) assert(made[i].alive && listed[i] == &linkSlots[lastPlaced[i].slot]);
  std::copy_n(lastPlaced, n, placed);
  CarryRecords(made, last, n, run.recordSlot, run.lastRecordSlot, run.recordKept);
  // The others are at another place in the list, which shifts with the links before that came or went.
  const std::size_t shifted = n;
  for (; n < matching && lastPlaced[n].listIndex >= 0 && matches(n); ++n, ++listIndex) {
    assert(made[n].alive);
    const int slot = lastPlaced[n].slot;
    placed[n].slot = slot;
    placed[n].listIndex = listIndex;
    if (lastPlaced[n].listIndex != listIndex) linkSlots[slot]._listIndex = listIndex;
    listed[n] = &linkSlots[slot];
  }
  CarryRecords(made + shifted, last + shifted, n - shifted, run.recordSlot, run.lastRecordSlot, run.recordKept);
  return n;
}

void NavService::PlacePackedLinks(bool keep) {
  NavPackedResult& out = _packed;
  const NavPackedResult& last = _lastPacked;
  const std::size_t links = out.links.size();
  out.recordSlot.assign(static_cast<std::size_t>(out.records), -1);
  if (!keep) {
    out.placed.assign(links, NavPackedResult::Placed{});
    // As many records and links as the object pass would take; removed links and records of pairs that
    // were not linked hold slots too.
    for (std::size_t k = 0; k < out.recordSlot.size(); ++k) {
      out.recordSlot[k] = static_cast<int>(k);
      _navConnectionResultsPool.TakeSlot(static_cast<int>(k));
    }
    for (std::size_t k = 0; k < links; ++k) {
      out.placed[k].slot = static_cast<int>(k);
      _navEdgeLinkPool.TakeSlot(static_cast<int>(k));
    }
    int listed = 0;
    for (std::size_t k = 0; k < links; ++k) {
      const bool alive = out.links[k].alive;
      out.placed[k].listIndex = alive ? listed++ : -1;
      WritePackedLink(k);
      if (alive) navLinks.push_back(&_navEdgeLinkPool.At(out.placed[k].slot));
    }
    return;
  }
  // One walk finds each live link's carried link and writes it, so a link carried whole costs one look at
  // the last result; it marks there the last result's link and record it carries on. The others wait for a
  // slot, their place in navLinks held.
  _unplacedLinks.clear();
  out.placed.resize(links);
  // By the last result's link and record: carried on by a link of this one.
  std::vector<std::uint8_t>& linkKept = _linkSlotKept;
  std::vector<std::uint8_t>& recordKept = _recordSlotKept;
  linkKept.assign(last.links.size(), 0);
  recordKept.assign(static_cast<std::size_t>(last.records), 0);
  // Every live link takes its place by index, over whatever the list held; it is cut to the live ones after
  // the walk.
  navLinks.resize(links);
  // The walk reads and writes through plain pointers: its byte stores would otherwise make every vector be
  // loaded again for each link.
  const NavPackedResult::Link* madeLinks = out.links.data();
  NavPackedResult::Placed* placedOut = out.placed.data();
  int* recordSlot = out.recordSlot.data();
  const NavPackedResult::Link* lastLinks = last.links.data();
  const NavPackedResult::Placed* lastPlaced = last.placed.data();
  const int* lastRecordSlot = last.recordSlot.data();
  const std::size_t lastCount = last.links.size();
  const int* lastPlace = _carryInPlace ? nullptr : _lastPlace.data();
  std::uint8_t* linkKeptAt = linkKept.data();
  std::uint8_t* recordKeptAt = recordKept.data();
  NavEdgeLink** listedLinks = navLinks.data();
  NavEdgeLink* linkSlots = _navEdgeLinkPool.Slots();
  std::size_t carried = 0;
  int listed = 0;
  std::size_t guess = 0;  // the last link after the one carried before
  for (std::size_t k = 0; k < links; ++k) {
    // Most links carry the guessed last link whole: they go as a run, and the walk below takes the link that
    // ends it.
    {
      const CarryRun run{madeLinks + k,        lastLinks + guess, lastPlaced + guess, placedOut + k,
                         listedLinks + listed, recordSlot,        lastRecordSlot,     recordKeptAt,
                         linkSlots,            lastPlace,         listed,             std::min(links - k, lastCount - guess)};
      const std::size_t n = lastPlace == nullptr ? CarryWhole<false>(run) : CarryWhole<true>(run);
      if (n > 0) std::memset(linkKeptAt + guess, 1, n);  // the marks of a last result with no link have no storage
      k += n;
      guess += n;
      listed += static_cast<int>(n);
      carried += n;
      if (k == links) break;
    }
    const NavPackedResult::Link& made = madeLinks[k];
    // Kept in registers and stored field by field: a record built on the stack and copied whole is loaded
    // back across its separate stores, which stalls every link.
    NavPackedResult::Placed& placed = placedOut[k];
    if (made.alive) {
      const int listIndex = listed++;
      const int ja = lastPlace != nullptr ? lastPlace[made.a] : made.a;
      const int jb = lastPlace != nullptr ? lastPlace[made.b] : made.b;
      Carry carry;
      // Links are made in about the same order every pass, so the last link after the one carried before is
      // looked at first: that reads the last links in order, not A's list. A live link of the pair is the
      // one; else A's list is searched.
      if (guess < lastCount && lastLinks[guess].alive && lastLinks[guess].a == ja && lastLinks[guess].b == jb) {
        const NavPackedResult::Link& link = lastLinks[guess];
        assert(last.lists[last.EntryAt(static_cast<std::size_t>(ja), link.placeA)].partner == jb);
        assert(last.lists[last.EntryAt(static_cast<std::size_t>(jb), link.placeB)].partner == ja);
        if (link.placeA != made.placeA) [[unlikely]]
          MarkEdgeWritten(made.a);
        if (link.placeB != made.placeB) [[unlikely]]
          MarkEdgeWritten(made.b);
        carry = {static_cast<int>(guess), link.facts == made.facts && link.type == made.type};
      } else {
        carry = CarriedLink(made, ja, jb);
      }
      placed.listIndex = listIndex;
      if (carry.link >= 0) {
        const auto j = static_cast<std::size_t>(carry.link);
        guess = j + 1;
        const auto lastRecord = static_cast<std::size_t>(lastLinks[j].record);
        const int slot = lastPlaced[j].slot;
        placed.slot = slot;
        recordSlot[static_cast<std::size_t>(made.record)] = lastRecordSlot[lastRecord];
        linkKeptAt[j] = 1;
        recordKeptAt[lastRecord] = 1;
        ++carried;
        if (carry.held) {
          // Links made before it came or went, or moved in the pass: only its place moved.
          if (lastPlaced[j].listIndex != listIndex) linkSlots[slot]._listIndex = listIndex;
        } else {
          WritePackedLink(k);
        }
        listedLinks[listIndex] = &linkSlots[slot];
        continue;
      }
      placed.slot = -1;
      listedLinks[listIndex] = nullptr;  // not the last list's link there: written once it has a slot
    } else {
      placed = NavPackedResult::Placed{};
    }
    _unplacedLinks.push_back(static_cast<int>(k));
  }
  navLinks.resize(static_cast<std::size_t>(listed));
  // Each carried link stands for another of the last result's, with its own record: when every link and
  // record, of both results, is one of those, every slot is placed and none is left over.
  if (carried == links && carried == last.links.size() && carried == static_cast<std::size_t>(out.records) &&
      carried == static_cast<std::size_t>(last.records))
    return;
  // The last result's slots that nothing carried, in its order; the edges of a live link among them lose it.
  _freeLinkSlots.clear();
  for (std::size_t j = NextUnkept(linkKept, 0); j < linkKept.size(); j = NextUnkept(linkKept, j + 1)) {
    _freeLinkSlots.push_back(last.placed[j].slot);
    const NavPackedResult::Link& was = last.links[j];
    if (was.alive) {
      MarkEdgeWritten(PlaceNow(was.a));
      MarkEdgeWritten(PlaceNow(was.b));
    }
  }
  _freeRecordSlots.clear();
  for (std::size_t j = NextUnkept(recordKept, 0); j < recordKept.size(); j = NextUnkept(recordKept, j + 1))
    _freeRecordSlots.push_back(last.recordSlot[j]);
  // The rest take those, then fresh ones; what is left of them goes back. There are never more links or
  // records than slots: the pass gave up before that.
  const auto take = [](std::size_t& next, const std::vector<int>& spare, auto& pool) {
    if (next < spare.size()) return spare[next++];
    auto* fresh = pool.GetObjectFromPool();
    assert(fresh != nullptr);
    return fresh->position;
  };
  std::size_t next = 0;
  for (const int k : _unplacedLinks) out.placed[static_cast<std::size_t>(k)].slot = take(next, _freeLinkSlots, _navEdgeLinkPool);
  for (; next < _freeLinkSlots.size(); ++next) _navEdgeLinkPool.ReturnObjectToPool(&_navEdgeLinkPool.At(_freeLinkSlots[next]));
  next = 0;
  for (std::size_t j = NextUnplaced(out.recordSlot, 0); j < out.recordSlot.size(); j = NextUnplaced(out.recordSlot, j + 1))
    out.recordSlot[j] = take(next, _freeRecordSlots, _navConnectionResultsPool);
  for (; next < _freeRecordSlots.size(); ++next)
    _navConnectionResultsPool.ReturnObjectToPool(&_navConnectionResultsPool.At(_freeRecordSlots[next]));
  for (const int k : _unplacedLinks) {
    const auto i = static_cast<std::size_t>(k);
    WritePackedLink(i);
    if (out.links[i].alive)
      navLinks[static_cast<std::size_t>(out.placed[i].listIndex)] = &_navEdgeLinkPool.At(out.placed[i].slot);
  }
}

void NavService::EndCommit() {
  // Called with the committed result in _lastPacked.
  _linkPoolMark = _navEdgeLinkPool.changes();
  _recordPoolMark = _navConnectionResultsPool.changes();
  _writtenEdges.clear();
  _writeStamp.resize(_lastPacked.order.size(), 0);
  if (++_writeEpoch == 0) {
    std::fill(_writeStamp.begin(), _writeStamp.end(), 0u);
    _writeEpoch = 1;
    _carryEpoch = 0;
  }
}

void NavService::TakeOldLinks() {
  LinksChanged();
  // At most a pool's worth, reserved once so no later commit allocates.
  if (_oldEnds.capacity() < static_cast<std::size_t>(_navEdgeLinkPool.poolSize()))
    _oldEnds.reserve(static_cast<std::size_t>(_navEdgeLinkPool.poolSize()));
  _oldEnds.clear();
  for (const NavEdgeLink* link : navLinks)
    if (link != nullptr) _oldEnds.push_back({link->a, link->b});
  DropLinkRecords();
  _linkTableStale = false;
}

void NavService::ClearUnwrittenOldEnds() {
  const NavEdgeSlots& s = _slots;
  // The commit wrote every edge of the slots; the stamp and slot, in the edge's last line, tell one of them
  // without its lists being read.
  const auto written = [&s](const NavEdge* edge) {
    const auto slot = static_cast<std::size_t>(edge->_navSlot);
    return edge->_navSlotsStamp == s.stamp && edge->_navSlot >= 0 && slot < s.edges.size() && s.edges[slot] == edge;
  };
  const std::size_t count = _oldEnds.size();
  constexpr std::size_t kAhead = 16;  // links whose ends' stamps are asked for before they are read
  for (std::size_t j = 0; j < count; ++j) {
    if (j + kAhead < count) {
      __builtin_prefetch(&_oldEnds[j + kAhead].a->_navSlotsStamp);
      __builtin_prefetch(&_oldEnds[j + kAhead].b->_navSlotsStamp);
    }
    for (NavEdge* end : {_oldEnds[j].a, _oldEnds[j].b})
      if (!written(end)) {
        end->connectedEdges.clear();
        end->_connectedLinks.clear();
      }
  }
  _oldEnds.clear();
}

void NavService::CommitPacked() {
  NavRebuildArrays& r = _arrays;
  NavPackedResult& out = _packed;
  const bool trusted = _outputTrusted;
  // The pass left the cells and order where it read them. A result that is the same takes over the last
  // one's, which hold the same, and its slots: the result swapped out at the end is the next pass's scratch,
  // and the next commit writes its slots whole before any is read. Else they are copied in before anything
  // reads them.
  const bool same = trusted && out.SameAs(_lastPacked, r.cells, _slots.order);
  if (same) {
    out.cells.swap(_lastPacked.cells);
    out.order.swap(_lastPacked.order);
    out.placed.swap(_lastPacked.placed);
    out.recordSlot.swap(_lastPacked.recordSlot);
  } else {
    out.cells.assign(r.cells.begin(), r.cells.end());
    out.order.assign(_slots.order.begin(), _slots.order.end());
  }
  // Before the revision moves on, which untrusts the output; a result that is the same carries nothing.
  const bool carry = !same && PrepareCarry();
  const std::size_t count = out.order.size();
  // The path graph and other readers key on the revision: it moves on at every rebuild.
  LinksChanged();
  if (!same) {
    // With the edges, links and pools as the last commit left them, over the same edges, only what changed
    // is written: the edges whose own result changed, the links whose pair, ends, facts, kind or place in
    // the list changed. Otherwise every edge and link is, and the old links' edges that are no longer
    // registered are cleared.
    const bool partial = carry && _linkPoolMark == _navEdgeLinkPool.changes() &&
                         _recordPoolMark == _navConnectionResultsPool.changes();
    if (partial) {
      // navLinks is not emptied: the walk writes each live link's place and cuts it to them.
      _removedLinks = 0;
      _navLinkQueryMap.Clear();
    } else {
      TakeOldLinks();
      // Every link and edge is written, each reading the edges of its partners at random in the depth order:
      // that array is streamed in first, a line at a time.
      const char* edges = reinterpret_cast<const char*>(r.edges.data());
      for (std::size_t at = 0; at < count * sizeof(NavEdge*); at += 64) __builtin_prefetch(edges + at);
    }
    PlacePackedLinks(partial);
    if (partial) {
      // The marks and cells against the last ones, at each edge's last place. A few edges change a mark or
      // cell in a frame, and a moved order moves only a few: runs of edges whose slots held their places are
      // compared whole, and only a run that differs edge by edge.
      const NavPackedResult& last = _lastPacked;
      const int* lastPlace = _carryInPlace ? nullptr : _lastPlace.data();
      const int* order = out.order.data();
      const int* lastOrder = last.order.data();
      const std::uint8_t* downward = out.downward.data();
      const std::uint8_t* lastDownward = last.downward.data();
      const int* cells = out.cells.data();
      const int* lastCells = last.cells.data();
      constexpr std::size_t kRun = 64;
      for (std::size_t from = 0; from < count; from += kRun) {
        const std::size_t to = std::min(count, from + kRun);
        const bool held = lastPlace == nullptr || std::memcmp(&order[from], &lastOrder[from], (to - from) * sizeof(int)) == 0;
        if (held && std::memcmp(&downward[from], &lastDownward[from], to - from) == 0 &&
            std::memcmp(&cells[from], &lastCells[from], (to - from) * sizeof(int)) == 0)
          continue;
        for (std::size_t i = from; i < to; ++i) {
          assert(!held || lastPlace == nullptr || lastPlace[i] == static_cast<int>(i));
          const std::size_t j = held ? i : static_cast<std::size_t>(lastPlace[i]);
          if (downward[i] != lastDownward[j] || cells[i] != lastCells[j]) MarkEdgeWritten(static_cast<int>(i));
        }
      }
    } else {
      _writtenEdges.clear();
      for (std::size_t i = 0; i < count; ++i) _writtenEdges.push_back(static_cast<int>(i));
    }
    // A mark left by a pass that gave up may name an edge beyond the current ones.
    std::erase_if(_writtenEdges, [count](int i) { return static_cast<std::size_t>(i) >= count; });
    // One visit per edge: its lists, mark and zone together, while its lines are in cache. A full commit
    // writes every edge, which is far more than the cache holds.
    const std::size_t writes = _writtenEdges.size();
    constexpr std::size_t kAhead = 16, kStorageAhead = 8;  // edges whose lines, then lists' storage, are asked for
    for (std::size_t w = 0; w < writes; ++w) {
      if (w + kAhead < writes) {
        const NavEdge* ahead = r.edges[static_cast<std::size_t>(_writtenEdges[w + kAhead])];
        __builtin_prefetch(&ahead->connectedEdges, 1);
        __builtin_prefetch(&ahead->_connectedLinks, 1);
      }
      if (w + kStorageAhead < writes) {
        const auto at = static_cast<std::size_t>(_writtenEdges[w + kStorageAhead]);
        if (out.listCount[at] != 0) {
          const NavEdge* ahead = r.edges[at];
          __builtin_prefetch(ahead->connectedEdges.data(), 1);
          __builtin_prefetch(ahead->_connectedLinks.data(), 1);
          // Its partners sit anywhere in the depth order, mostly beyond the walk.
          for (std::size_t k = 0; k < out.listCount[at]; ++k)
            __builtin_prefetch(&r.edges[static_cast<std::size_t>(out.lists[out.EntryAt(at, k)].partner)]);
        }
      }
      const auto i = static_cast<std::size_t>(_writtenEdges[w]);
      NavEdge* edge = r.edges[i];
      if (!edge->connectedEdges.empty() || !edge->_connectedLinks.empty()) {
        edge->connectedEdges.clear();
        edge->_connectedLinks.clear();
      }
      edge->flatEdgeConnectedDownwards = out.downward[i] != 0;
      edge->screenZone = camNavSpace.ZoneAtCell(out.cells[i]);
      for (std::size_t k = 0; k < out.listCount[i]; ++k) {
        const NavPackedResult::Entry& entry = out.lists[out.EntryAt(i, k)];
        edge->connectedEdges.push_back(r.edges[static_cast<std::size_t>(entry.partner)]);
        edge->_connectedLinks.push_back(&_navEdgeLinkPool.At(out.placed[static_cast<std::size_t>(entry.link)].slot));
      }
    }
    if (!partial) ClearUnwrittenOldEnds();
  }
  _linkTableStale = true;
  offScreenNavEdges.clear();
  for (const int i : out.offScreen) offScreenNavEdges.push_back(r.edges[static_cast<std::size_t>(i)]);
  std::swap(_packed, _lastPacked);
  _outputTrusted = true;
  EndCommit();
}
