#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "world/nav/CameraNavSpace.h"
#include "world/nav/NavPairTests.h"

class NavEdge;
class NavFace;

// The link rebuild's hot data, laid out for its loops: each edge's screen position, its face's depth and
// identity and its flags in flat arrays indexed by the edge's place in depth order, and the used zones of
// the camera-space grid as ranges of those indices, from a counting sort on the zone's cell. Read only inside
// the rebuild, so the many pairs that fail the cheap tests touch no edge or face object. The packed rebuild
// keeps the depth-ordered arrays from one call to the next: an edge's refresh writes its own place, and
// they are filled again whenever the order, the slots or the grid's numbering changed.
struct NavRebuildArrays {
  enum Flag : std::uint8_t {
    OffScreen = 1,
    Downward = 2,
    FlatFace = 4,
    LadderFace = 8,
    StairsFace = 16,
    UpTowardCamera = 32,  // the face's up points toward the camera
  };

  // What the depth and distance rejects read of a test-set member, with the member's depth index and (in
  // the packed rebuild) its slot and face, so the face test runs with the other rejects and a pair that
  // passes finds the member's inputs without another lookup. The object pass reads `faces` by the index.
  struct SetMember {
    float x, y;
    float faceDepth;
    int face;  // the face's registry index; -1 in the object pass
    int index;
    int slot;  // -1 in the object pass
  };
  static_assert(sizeof(SetMember) == 24);

  // The test sets' members, sized to the room reserved; members up to size() are the sets'. Growing within
  // the room moves nothing, so the runs stay in place while sets are added after them.
  class SetStore {
   public:
    std::vector<SetMember> members;

    std::size_t size() const { return _size; }
    std::size_t capacity() const { return members.size(); }
    void reserve(std::size_t room) {
      if (room > capacity()) members.resize(room);
    }
    // Members past the old size keep whatever they held: none is read as a member before it is written.
    void resize(std::size_t size) {
      if (size > capacity()) reserve(std::max(size, 2 * capacity()));
      _size = size;
    }
    void push_back(const SetMember& m) {
      const SetMember copy = m;  // m may be one of the members, which a growth would move
      resize(_size + 1);
      members[_size - 1] = copy;
    }
    // The members [from, to), which lie before size(), added at the end.
    void Append(std::size_t from, std::size_t to) {
      const std::size_t at = _size;
      resize(_size + (to - from));
      std::copy(members.begin() + static_cast<std::ptrdiff_t>(from), members.begin() + static_cast<std::ptrdiff_t>(to),
                members.begin() + static_cast<std::ptrdiff_t>(at));
    }

   private:
    std::size_t _size = 0;
  };

  // What the rejects read of a tested edge's own place, in one record. The link pass reads it only where
  // the rejects run: an edge whose kept close members cover its set, as in most rebuilds of a level that
  // held still, reads only its slot and zone, kept apart so that their stream is a third as long.
  struct Place {
    float x, y;
    float faceDepth;
    int face;  // the face's registry index; the packed rebuild's only
  };
  static_assert(sizeof(Place) == 16);
  // What the link pass reads of every tested edge, and of the edge it asks ahead for. The edge's closer bits
  // stay by slot: here they would pad each record to 12 bytes, a longer stream than the one read they save.
  struct SlotZone {
    int slot;  // the edge's slot in NavEdgeSlots; the packed rebuild's only
    int zone;  // used-zone slot; -1 off the grid
  };
  static_assert(sizeof(SlotZone) == 8);

  // By depth index. The flags stay a byte each: the linking rules read them at the pair's other edge, at
  // random, where a byte array stays in cache and the places would not.
  std::vector<NavEdge*> edges;
  std::vector<Place> places;
  std::vector<SlotZone> slotZones;
  std::vector<const NavFace*> faces;
  std::vector<std::uint8_t> flags;
  std::vector<float> key;  // the sort key, as the slots hold it

  // By used zone, in the order of their first edge.
  std::vector<int> zoneCell;            // row * columns + column
  std::vector<int> zoneColumn, zoneRow;
  std::vector<int> zoneBegin, zoneEnd;  // its own edges within `members`, in depth order
  std::vector<std::uint16_t> nearCells;  // the 3 x 3 block's cells its edges lie near, one bit each
  // Its test set within `set`: own and mutual neighbours' edges. Both ends in one record, which the link
  // pass reads at random, zone by zone.
  struct SetRange {
    int begin, end;
    // Which making of a set this is, never 0 and never that of another set of these arrays while any edge
    // keeps the close members it found in one (see KeptClose).
    std::uint32_t stamp;
  };
  std::vector<SetRange> sets;
  std::vector<int> zoneRoom;            // where the room of its own run in `set` ends
  std::vector<std::uint8_t> zoneTouched;  // a patch changed its run: its near cells are found again
  std::vector<int> members;             // scratch of the object pass's sort
  // Each zone's own run with some room after it, in zone order, up to `runsEnd`; the runs may grow up to
  // `runsLimit`, where the merged sets begin; then kSetPadding members of no edge, so that a reject four
  // members at a time may read past a set's end.
  static constexpr int kSetPadding = 3;
  SetStore set;
  int runsEnd = 0;
  int runsLimit = 0;  // a patch that would take the runs' room past this bins again instead

  // The merged sets are kept from one patch to the next: a patch lists the cells of the zones whose run or
  // near cells it changed, or that it emptied, and only the zones within one cell of those make their sets
  // again, after the kept ones.
  std::vector<int> changedCells;
  std::vector<std::uint8_t> setStale;  // by zone: its set is made again

  // By depth index: the members of its zone's set that the link pass found passing the edge's face, depth
  // and distance rejects, as offsets from the set's begin, in set order. They hold while the set keeps its
  // stamp: any change to a member, or to the edge's own place (which its own run mirrors), makes the set
  // again, and so does a new tolerance. The pass then runs the rules on them without the rejects, and asks
  // for their inputs well before it reaches the edge.
  // The pair's facts with each of the first `known` members are kept too: they read only both edges' inputs,
  // which change only with a refresh, and a refresh makes the set of every zone it may touch again; and the
  // world and angular tolerances, whose change drops every record. With the members' depth indices beside
  // them, a record whose bits are known reads no set line. Records are kept only for up to 0xffff edges.
  static constexpr int kKeptRoom = 4;
  struct KeptClose {
    std::uint32_t stamp;   // the set's they were found in; 0 for none
    std::uint16_t resume;  // the members before it that pass are those kept: the rejects go on from there
    std::uint8_t count;
    std::uint8_t known;              // the kept members whose pair bits are in `bits`, from the first
    std::uint16_t at[kKeptRoom];     // 0 past count, so that they may be read without a branch
    std::uint16_t bits[kKeptRoom];
    std::uint16_t index[kKeptRoom];  // 0 past count, as `at`
  };
  static_assert(sizeof(KeptClose) == 32);
  std::vector<KeptClose> keptClose;
  bool keepClose = true;  // false after a binning for most edges moved
  // The tolerances they were found with: the screen one for the members, the others for their bits.
  struct KeptTolerances {
    float screenSq = -1.0f, worldSq = -1.0f, orthogonal = -1.0f, parallel = -1.0f;
    bool operator==(const KeptTolerances&) const = default;
  };
  KeptTolerances keptTolerances;
  std::uint32_t setStamps = 0;    // the last stamp given
  // A stamp for a set being made. When the count wraps, every set takes a new one and no edge keeps any
  // close members, so no old stamp can match a new set.
  std::uint32_t NewSetStamp() {
    if (++setStamps == 0) [[unlikely]] {
      for (KeptClose& kept : keptClose) kept.stamp = 0;
      for (SetRange& range : sets) range.stamp = ++setStamps;
      ++setStamps;
    }
    return setStamps;
  }

  // By grid cell: used-zone slot + 1, 0 when unused. Kept with the zones; emptied when they are binned again.
  std::vector<int> cellSlot;

  // The packed rebuild keeps the bins from one call to the next while the order, the grid and the tolerance
  // hold, and patches them for the refreshed edges; these say which grid and tolerance they were made for.
  bool binsKept = false;
  std::uint64_t binGrid = 0;
  float binTolerance = 0.0f;

  // Scratch of the sort, in the previous order.
  std::vector<std::pair<float, int>> keyed, keyedScratch;
  std::vector<float> gatheredX, gatheredY, gatheredDepth;
  std::vector<const NavFace*> gatheredFaces;
  std::vector<std::uint8_t> gatheredFlags;
  std::vector<int> gatheredCells;
  std::vector<int> cursor;

  // The packed pass: by slot, its depth index; by used face (registry index), what the rejects and rules read
  // of a face, read from the faces again at a rebuild after any face's such field changed or a face went.
  std::vector<int> placeOf;
  bool kept = false;         // the depth-ordered arrays are those of the slots in `order`, faces as `faceZ` says
  CameraNavSpace::CellLayout cellLayout;  // the grid numbering `cells` were found with
  std::vector<int> cells;  // by depth index: the cell under each edge, -1 off the grid
  std::vector<float> faceZ;
  std::vector<std::uint8_t> faceFlags;
  std::vector<const NavFace*> faceOf;
  std::uint64_t facesReadAt = 0;  // NavFaceLinkChanges::count() when faceZ, faceFlags and faceOf were read
  // The faces (registry indices) read different from the last rebuild's reading, in registry order. While
  // they are few, only their edges' places take what is read of them.
  std::vector<int> changedFaces;
  bool FewFacesChanged() const { return changedFaces.size() <= faceZ.size() / 4; }
  // After a sort that moved the order, by this rebuild's fill of the moved places: each place that took
  // another slot, with that slot's last place, so that while they are few only their entries are renumbered.
  struct MovedPlace {
    int place, last;
  };
  std::vector<MovedPlace> movedPlaces;
  bool movedListed = false;                                // movedPlaces is this rebuild's
  std::vector<int> movedEntries, movedZones, resortZones;  // scratch of the renumbering
};

// Each edge's inputs to the rebuild, kept from rebuild to rebuild by slot (the edge's place in navEdges when
// the slots were last made) and written by the edge's refresh, so the rebuild reads no edge object.
struct NavEdgeSlots {
  std::vector<NavEdge*> edges;
  std::vector<float> x, y, key;  // camera-space x and y; the face depth at the refresh (the sort key)
  std::vector<NavPairTests::PairInputs> inputs;
  std::vector<std::uint16_t> closerBits;  // NavPairTests::CloserEdgeBits of the edge
  std::vector<int> face;          // the face's registry index
  // By face (registry index): its edges' slots, faceSlots[faceSlotsBegin[f]] up to faceSlots[faceSlotsBegin[f + 1]].
  std::vector<int> faceSlotsBegin, faceSlots;
  std::vector<int> order;         // slots in navEdges order
  std::vector<NavEdge*> navEdges;  // navEdges as the last rebuild left it: anything else made it again
  std::size_t faceCount = 0;
  bool valid = false;
  // Which making of the slots this is, never the same for two (of any service): an edge stamped with it
  // holds its own slot, known without reading `edges`.
  std::uint64_t stamp = 0;
  // Slots refreshed since the last rebuild, each once, for the rebuild to carry into the kept depth-ordered
  // arrays (or not, when those are filled again anyway).
  std::vector<int> refreshed;
  std::vector<std::uint8_t> refreshMark;  // by slot: listed in `refreshed`
  std::vector<std::pair<long long, int>> byCell;  // scratch of making the slots
  std::vector<int> faceSlotsNext;                  // scratch of making the slots
  std::vector<int> orderScratch;                   // scratch of sorting `order`
};

// What the packed pass decided, by depth index, to be written onto the edges and links; the last one is kept
// so that a rebuild whose result is the same writes nothing.
struct NavPackedResult {
  static constexpr int kListRoom = 8;  // connections an edge may hold before the pass gives up on packing
  struct Link {
    int a, b;
    std::uint16_t facts;  // NavEdgeConnectionResults, one bit each
    std::uint8_t type;
    bool alive;
    int record;  // its results record's slot
    // Its entries' places in a's and b's lists, kept in step as entries before them are dropped, so that
    // the next pass finds where the last result held it without reading b's list.
    std::uint8_t placeA, placeB;
    bool operator==(const Link&) const = default;
  };
  struct Entry {
    int partner, link;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Link> links;  // in creation order, removed ones too
  std::vector<std::uint8_t> listCount;
  // kListRoom per edge, place by place: every edge's first entry by depth index, then every edge's second,
  // and so on. Most lists hold one entry at most, so nearly all entries read lie in the first edge-sized run.
  std::vector<Entry> lists;
  // Where place k of edge e's list is in `lists`.
  std::size_t EntryAt(std::size_t e, std::size_t k) const { return k * listCount.size() + e; }
  // The place in edge e's list of its entry for `partner`; -1 when there is none.
  int PlaceOfPartner(std::size_t e, int partner) const {
    const int count = listCount[e];
    for (int k = 0; k < count; ++k)
      if (lists[EntryAt(e, static_cast<std::size_t>(k))].partner == partner) return k;
    return -1;
  }
  std::vector<std::uint8_t> downward;
  std::vector<int> cells;  // copied in or taken over by the commit, as `order` is
  std::vector<int> offScreen;
  std::vector<int> order;  // the slots in depth order
  int records = 0;         // results records kept
  // Given by the commit, not part of the result, by link: its pool slot and its place in the link list (-1
  // when removed). A link whose pair was linked in the last result keeps that link's slots.
  struct Placed {
    int slot = -1;
    int listIndex = -1;
  };
  std::vector<Placed> placed;
  std::vector<int> recordSlot;  // by record, its pool slot
  // Found by the pass, not part of the result: by depth index, the kinds (KindBits) of the links in its list,
  // so the rules that ask for a kind read no link; none while the list is empty.
  std::vector<std::uint8_t> kinds;
  // With this result's cells and order given apart: the pass leaves them in the arrays it read them from.
  bool SameAs(const NavPackedResult& other, const std::vector<int>& cellsNow, const std::vector<int>& orderNow) const;
  bool SameAs(const NavPackedResult& other) const { return SameAs(other, cells, order); }
};
