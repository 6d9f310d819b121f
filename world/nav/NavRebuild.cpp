// The link rebuild over packed arrays: the same sort, zones, test sets and pair order as the grid's own
// lists give, with the hot data read once from the edges into flat arrays.
#include <algorithm>
#include <array>
#include <cassert>
#include <functional>

#include "core/util/ListExtensions.h"
#include "world/nav/NavPairTests.h"
#include "world/nav/NavService.h"

using NavPairTests::FlatDistanceSquared;
using NavPairTests::NearerOrSameDepth;

void NavService::GatherAndSortEdges() {
  NavRebuildArrays& r = _arrays;
  const std::size_t count = navEdges.size();
  r.keyed.resize(count);
  r.gatheredX.resize(count);
  r.gatheredY.resize(count);
  r.gatheredDepth.resize(count);
  r.gatheredFaces.resize(count);
  r.gatheredFlags.resize(count);
  r.gatheredCells.resize(count);
  // The walk visits the edges in memory order, not in their depth order, which jumps about the heap. Any
  // order gives the same result; this one is kept from rebuild to rebuild (renumbered by each sort) and
  // made again only when the number of edges changes.
  std::vector<int>& visit = r.cursor;
  if (visit.size() != count) {
    visit.resize(count);
    for (std::size_t p = 0; p < count; ++p) visit[p] = static_cast<int>(p);
    std::sort(visit.begin(), visit.end(), [this](int a, int b) {
      return std::less<const NavEdge*>()(navEdges[static_cast<std::size_t>(a)], navEdges[static_cast<std::size_t>(b)]);
    });
  }
  // One walk over the edges: each is reset (writing only what changes, so clean edges stay clean in the
  // cache) and read for everything the later steps need, filed by its place in the last order.
  constexpr std::size_t kAhead = 8;  // edges whose first lines are asked for before they are read
  for (std::size_t q = 0; q < count; ++q) {
    if (q + kAhead < count) {
      const char* ahead = reinterpret_cast<const char*>(navEdges[static_cast<std::size_t>(visit[q + kAhead])]);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 64);
    }
    const auto p = static_cast<std::size_t>(visit[q]);
    NavEdge* edge = navEdges[p];
    if (!edge->connectedEdges.empty()) {
      edge->connectedEdges.clear();
      edge->_connectedLinks.clear();
    }
    if (edge->flatEdgeConnectedDownwards) edge->flatEdgeConnectedDownwards = false;
    const float x = edge->cameraSpacePosition.x;
    const float y = edge->cameraSpacePosition.y;
    const int cell = camNavSpace.CellContainingPosition(x, y);
    ScreenZone* zone = camNavSpace.ZoneAtCell(cell);
    if (edge->screenZone != zone) edge->screenZone = zone;
    const NavFace* face = edge->navFace;
    r.keyed[p] = {edge->faceCameraDepth, static_cast<int>(p)};
    r.gatheredX[p] = x;
    r.gatheredY[p] = y;
    r.gatheredDepth[p] = face->cameraSpacePosition.z;
    r.gatheredFaces[p] = face;
    r.gatheredFlags[p] = face->offScreen ? NavRebuildArrays::OffScreen : 0;
    r.gatheredCells[p] = cell;
  }
  // By depth; ties keep their order, and an order almost unchanged since the last rebuild costs almost nothing.
  std::vector<std::pair<float, int>>& keyed = r.keyed;
  ListExtensions::SortAlmostInOrderByKey(keyed, r.keyedScratch, [](const std::pair<float, int>& k) { return k.first; });
  r.edges.resize(count);
  r.places.resize(count);
  r.slotZones.resize(count);
  r.faces.resize(count);
  r.flags.resize(count);
  r.cells.resize(count);
  r.kept = false;  // the packed rebuild's kept arrays are overwritten here
  for (std::size_t i = 0; i < count; ++i) {
    const auto p = static_cast<std::size_t>(keyed[i].second);
    r.edges[i] = navEdges[p];
    r.places[i] = NavRebuildArrays::Place{r.gatheredX[p], r.gatheredY[p], r.gatheredDepth[p], -1};
    r.slotZones[i] = NavRebuildArrays::SlotZone{-1, -1};
    r.faces[i] = r.gatheredFaces[p];
    r.flags[i] = r.gatheredFlags[p];
    r.cells[i] = r.gatheredCells[p];
  }
  navEdges.assign(r.edges.begin(), r.edges.end());
  // The visiting order follows the edges to their new places.
  std::vector<int>& newPlace = r.members;  // free until the zones are binned
  newPlace.resize(count);
  for (std::size_t i = 0; i < count; ++i) newPlace[static_cast<std::size_t>(keyed[i].second)] = static_cast<int>(i);
  for (int& p : visit) p = newPlace[static_cast<std::size_t>(p)];
}

namespace {

// Room left after each zone's run when the zones are binned, so that an edge coming into the zone later
// finds a place without the runs being laid out again.
constexpr int kRunRoom = 2;

// The neighbour search for one edge: the cells of the 3 x 3 block (one bit each) across the borders of its
// zone that the edge lies within the tolerance of, those on the grid.
unsigned NearCellBits(const CameraNavSpace& grid, float size, float x, float y, int column, int row, float tolerance) {
  const float dx = x - grid.ColumnXMin(column);
  const float dy = y - grid.RowYMin(row);
  const int ox = dx < tolerance ? -1 : (size - dx < tolerance ? 1 : 0);
  const int oy = dy < tolerance ? -1 : (size - dy < tolerance ? 1 : 0);
  if (ox == 0 && oy == 0) return 0;
  unsigned bits = 0;
  const int offsets[3][2] = {{ox, 0}, {0, oy}, {ox, oy}};
  for (const auto& offset : offsets) {
    if (offset[0] == 0 && offset[1] == 0) continue;
    const int c = column + offset[0];
    const int w = row + offset[1];
    if (c < 0 || c >= grid.columns() || w < 0 || w >= grid.rows()) continue;
    bits |= 1u << ((offset[0] + 1) * 3 + (offset[1] + 1));
  }
  return bits;
}

// Puts an entry among the first `count` of the zone's run from `run`, which are in depth order, those after it
// moving up one.
inline void InsertInDepthOrder(NavRebuildArrays::SetStore& set, int run, int count, NavRebuildArrays::SetMember entry) {
  NavRebuildArrays::SetMember* members = set.members.data();
  int k = run + count;
  for (; k > run && members[k - 1].index > entry.index; --k) members[k] = members[k - 1];
  members[k] = entry;
}

}  // namespace

void NavService::BinEdgesIntoZones(bool withRoom) {
  NavRebuildArrays& r = _arrays;
  const std::size_t count = r.edges.size();
  const auto cells = static_cast<std::size_t>(camNavSpace.cellCount());
  if (r.cellSlot.size() != cells) {
    r.cellSlot.assign(cells, 0);
  } else {
    for (const int cell : r.zoneCell) r.cellSlot[static_cast<std::size_t>(cell)] = 0;
  }
  // Room for the most any rebuild of this many edges can need, so a steady level never grows them: a zone
  // takes at most eight neighbours, so an edge sits in at most nine sets, and one set holds an edge once;
  // `set` holds the zones' own runs with their room, what patches may add to them, and then the merged sets.
  if (r.zoneCell.capacity() < count) {
    for (std::vector<int>* list :
         {&r.zoneCell, &r.zoneColumn, &r.zoneRow, &r.zoneBegin, &r.zoneEnd, &r.zoneRoom})
      list->reserve(count);
    r.sets.reserve(count);
    r.nearCells.reserve(count);
    r.zoneTouched.reserve(count);
    r.setStale.reserve(count);
    r.changedCells.reserve(2 * count);  // each zone touched, and each dropped, once a patch
  }
  const std::size_t room = (kRunRoom + 2) * count + 64 + 9 * count + NavRebuildArrays::kSetPadding;
  if (r.set.capacity() < room) r.set.reserve(room);
  r.zoneCell.clear();
  r.zoneColumn.clear();
  r.zoneRow.clear();
  r.zoneBegin.clear();
  const int columns = camNavSpace.columns();
  // Zones are numbered in the order of their first edge, nearest first, as the grid lists its used zones.
  for (std::size_t i = 0; i < count; ++i) {
    const int cell = r.cells[i];
    int& zone = r.slotZones[i].zone;
    zone = -1;
    if (cell < 0) continue;
    int& slot = r.cellSlot[static_cast<std::size_t>(cell)];
    if (slot == 0) {
      r.zoneCell.push_back(cell);
      r.zoneColumn.push_back(cell % columns);  // once a zone, not once an edge
      r.zoneRow.push_back(cell / columns);
      r.zoneBegin.push_back(0);
      slot = static_cast<int>(r.zoneCell.size());
    }
    zone = slot - 1;
    ++r.zoneBegin[static_cast<std::size_t>(slot - 1)];  // a count for now
  }
  const std::size_t zones = r.zoneCell.size();
  r.zoneRoom.resize(zones);
  const int runRoom = withRoom ? kRunRoom : 0;
  r.keepClose = withRoom;
  int running = 0;
  for (std::size_t u = 0; u < zones; ++u) {
    const int edges = r.zoneBegin[u];
    if (edges > ScreenZone::MAX_NUM_EDGES) camNavSpace.NoteCrowdedZone(r.zoneCell[u], edges);
    r.zoneBegin[u] = running;
    running += edges + runRoom;
    r.zoneRoom[u] = running;
  }
  r.zoneEnd.assign(r.zoneBegin.begin(), r.zoneBegin.end());
  r.nearCells.assign(zones, 0);
  r.zoneTouched.assign(zones, 0);
  r.runsEnd = running;
  r.runsLimit = running + static_cast<int>(count) + 64;
  r.set.resize(static_cast<std::size_t>(r.runsLimit));

  // The counting sort's placing walk, in depth order so each zone's range is in depth order too; each edge
  // near its zone's border asks for the cells across it (the grid's neighbour search, edge by edge).
  const float size = camNavSpace.zoneSize();
  const float tolerance = flatSpaceTolerance;
  // The object pass leaves the places without slots or faces, and reads none.
  const bool slots = r.kept;
  for (std::size_t i = 0; i < count; ++i) {
    const NavRebuildArrays::SlotZone& own = r.slotZones[i];
    const int u = own.zone;
    if (u < 0) continue;
    const NavRebuildArrays::Place& place = r.places[i];
    const auto zu = static_cast<std::size_t>(u);
    const int at = r.zoneEnd[zu]++;
    r.set.members[static_cast<std::size_t>(at)] = NavRebuildArrays::SetMember{
        place.x, place.y, place.faceDepth, slots ? place.face : -1, static_cast<int>(i), slots ? own.slot : -1};
    r.nearCells[zu] = static_cast<std::uint16_t>(
        r.nearCells[zu] | NearCellBits(camNavSpace, size, place.x, place.y, r.zoneColumn[zu], r.zoneRow[zu], tolerance));
  }
  MakeTestSets();
  // Only the packed rebuild's bins are kept: its arrays are refreshed edge by edge.
  r.binsKept = slots;
  r.binGrid = camNavSpace.made();
  r.binTolerance = tolerance;
}

namespace {

// One zone's test set: its own edges and those of every neighbour that asks for it in return, merged into
// depth order after what `set` holds. A zone without such a neighbour (most of them) has its own run as its
// set. False, with nothing added, when the set would pass `set`'s room, which would move the runs.
[[gnu::always_inline]] inline bool MakeZoneSet(NavRebuildArrays& r, int columns, std::size_t u) {
  NavRebuildArrays::SetStore& set = r.set;
  const NavRebuildArrays::SetMember* members = set.members.data();
  struct Run {
    int at, end;
  };
  std::array<Run, 9> runs;
  runs[0] = {r.zoneBegin[u], r.zoneEnd[u]};
  auto merged = static_cast<std::size_t>(runs[0].end - runs[0].at);
  int k = 1;
  const int column = r.zoneColumn[u];
  const int row = r.zoneRow[u];
  for (unsigned bits = r.nearCells[u]; bits != 0; bits &= bits - 1) {
    const auto bit = static_cast<unsigned>(__builtin_ctz(bits));
    const int neighbourCell = (row + static_cast<int>(bit % 3) - 1) * columns + column + static_cast<int>(bit / 3) - 1;
    const int slot = r.cellSlot[static_cast<std::size_t>(neighbourCell)];
    // The cell across the other way is bit 8 - bit.
    if (slot == 0 || (r.nearCells[static_cast<std::size_t>(slot - 1)] & (1u << (8 - bit))) == 0) continue;
    const auto n = static_cast<std::size_t>(slot - 1);
    runs[static_cast<std::size_t>(k++)] = {r.zoneBegin[n], r.zoneEnd[n]};
    merged += static_cast<std::size_t>(r.zoneEnd[n] - r.zoneBegin[n]);
  }
  if (k == 1) {
    r.sets[u] = {r.zoneBegin[u], r.zoneEnd[u], r.NewSetStamp()};
    return true;
  }
  if (set.size() + merged + NavRebuildArrays::kSetPadding > set.capacity()) return false;
  const int begin = static_cast<int>(set.size());
  // Each zone's run is sorted and no edge is in two zones: the smallest head each step, a run dropped
  // when it empties, and the last one copied whole.
  while (k > 1) {
    std::size_t best = 0;
    for (std::size_t j = 1; j < static_cast<std::size_t>(k); ++j)
      if (members[runs[j].at].index < members[runs[best].at].index) best = j;
    set.push_back(members[runs[best].at]);
    if (++runs[best].at == runs[best].end) runs[best] = runs[static_cast<std::size_t>(--k)];
  }
  set.Append(static_cast<std::size_t>(runs[0].at), static_cast<std::size_t>(runs[0].end));
  r.sets[u] = {begin, static_cast<int>(set.size()), r.NewSetStamp()};
  return true;
}

void PadSets(NavRebuildArrays& r) {
  for (int k = 0; k < NavRebuildArrays::kSetPadding; ++k)
    r.set.push_back(NavRebuildArrays::SetMember{0.0f, 0.0f, 0.0f, -1, -1, -1});
}

}  // namespace

void NavService::MakeTestSets() {
  // Every zone's set, the merged ones in one pass from where the runs may grow to, so that patches that
  // add to the runs leave them in place. The room reserved when binning holds them all, so `set` stays in
  // place while they are added.
  NavRebuildArrays& r = _arrays;
  const std::size_t zones = r.zoneCell.size();
  const int columns = camNavSpace.columns();
  r.set.resize(static_cast<std::size_t>(r.runsLimit));
  r.sets.resize(zones);
  for (std::size_t u = 0; u < zones; ++u) {
    [[maybe_unused]] const bool made = MakeZoneSet(r, columns, u);
    assert(made);
  }
  PadSets(r);
  r.changedCells.clear();
}

void NavService::RemakeChangedTestSets() {
  // A zone's set reads its own run and near cells and those of the zones of the 3 x 3 block around it: the
  // zones within one cell of a changed one make theirs again, after the kept sets. A `set` out of room
  // makes them all.
  NavRebuildArrays& r = _arrays;
  const std::size_t zones = r.zoneCell.size();
  if (r.sets.size() != zones) {
    MakeTestSets();
    return;
  }
  const int columns = camNavSpace.columns();
  [[maybe_unused]] const int rows = camNavSpace.rows();
  r.setStale.assign(zones, 0);
  for (const int cell : r.changedCells) {
    const int column = cell % columns;
    const int row = cell / columns;
    for (int w = std::max(row - 1, 0); w <= std::min(row + 1, rows - 1); ++w)
      for (int c = std::max(column - 1, 0); c <= std::min(column + 1, columns - 1); ++c) {
        const int slot = r.cellSlot[static_cast<std::size_t>(w * columns + c)];
        if (slot != 0) r.setStale[static_cast<std::size_t>(slot - 1)] = 1;
      }
  }
  r.changedCells.clear();
  r.set.resize(r.set.size() - NavRebuildArrays::kSetPadding);
  for (std::size_t u = 0; u < zones; ++u)
    if (r.setStale[u] != 0 && !MakeZoneSet(r, columns, u)) {
      MakeTestSets();
      return;
    }
  PadSets(r);
}

void NavService::DropZone(std::size_t u) {
  // The last zone takes its number, so the zones stay numbered 0.. with none empty.
  NavRebuildArrays& r = _arrays;
  r.changedCells.push_back(r.zoneCell[u]);
  r.cellSlot[static_cast<std::size_t>(r.zoneCell[u])] = 0;
  const std::size_t last = r.zoneCell.size() - 1;
  if (r.sets.size() == r.zoneCell.size()) {
    r.sets[u] = r.sets[last];
    r.sets.pop_back();
  }
  if (u != last) {
    r.zoneCell[u] = r.zoneCell[last];
    r.zoneColumn[u] = r.zoneColumn[last];
    r.zoneRow[u] = r.zoneRow[last];
    r.zoneBegin[u] = r.zoneBegin[last];
    r.zoneEnd[u] = r.zoneEnd[last];
    r.zoneRoom[u] = r.zoneRoom[last];
    r.nearCells[u] = r.nearCells[last];
    r.zoneTouched[u] = r.zoneTouched[last];
    r.cellSlot[static_cast<std::size_t>(r.zoneCell[u])] = static_cast<int>(u) + 1;
    for (int k = r.zoneBegin[u]; k < r.zoneEnd[u]; ++k)
      r.slotZones[static_cast<std::size_t>(r.set.members[static_cast<std::size_t>(k)].index)].zone =
          static_cast<int>(u);
  }
  for (std::vector<int>* list : {&r.zoneCell, &r.zoneColumn, &r.zoneRow, &r.zoneBegin, &r.zoneEnd, &r.zoneRoom})
    list->pop_back();
  r.nearCells.pop_back();
  r.zoneTouched.pop_back();
}

bool NavService::PatchBins(bool facesChanged, bool renumbered) {
  // The refreshed edges' places and cells are in the arrays: each edge's entry is written where it stands,
  // or moved from its old zone's run to its new one's, in depth order. False, with the zones still matching
  // `cellSlot`, when the bins must be made again instead.
  NavRebuildArrays& r = _arrays;
  const NavEdgeSlots& s = _slots;
  const int columns = camNavSpace.columns();
  r.keepClose = true;
  bool touched = false;
  // An edge's entry in its zone's run, which is in depth order.
  const auto entryOf = [&r](std::size_t zone, int index) {
    const NavRebuildArrays::SetMember* members = r.set.members.data();
    return static_cast<int>(std::lower_bound(members + r.zoneBegin[zone], members + r.zoneEnd[zone], index,
                                             [](const NavRebuildArrays::SetMember& m, int i) { return m.index < i; }) -
                            members);
  };
  // Most of a run keeps its order: only an entry below the one before it moves.
  const auto resort = [&r](std::size_t u) {
    NavRebuildArrays::SetStore& set = r.set;
    const int run = r.zoneBegin[u];
    const int edges = r.zoneEnd[u] - run;
    for (int k = 1; k < edges; ++k) {
      const auto at = static_cast<std::size_t>(run + k);
      if (set.members[at - 1].index > set.members[at].index) InsertInDepthOrder(set, run, k, set.members[at]);
    }
  };
  // With few places moved, only their entries take their new depth index and depth, and only their runs are
  // put back in order; every entry is found before any is renumbered, while the runs are in the last order.
  const bool fewMoved = renumbered && r.movedListed && r.movedPlaces.size() <= r.places.size() / 4;
  if (fewMoved) {
    touched = true;
    NavRebuildArrays::SetStore& set = r.set;
    const std::size_t moved = r.movedPlaces.size();
    r.movedEntries.resize(moved);
    r.movedZones.resize(moved);
    for (std::size_t k = 0; k < moved; ++k) {
      const int u = r.slotZones[static_cast<std::size_t>(r.movedPlaces[k].last)].zone;
      r.movedZones[k] = u;
      r.movedEntries[k] = u >= 0 ? entryOf(static_cast<std::size_t>(u), r.movedPlaces[k].last) : -1;
    }
    r.resortZones.clear();
    for (std::size_t k = 0; k < moved; ++k) {
      const auto i = static_cast<std::size_t>(r.movedPlaces[k].place);
      const int u = r.movedZones[k];
      r.slotZones[i].zone = u;
      if (u < 0) continue;
      const auto entry = static_cast<std::size_t>(r.movedEntries[k]);
      set.members[entry].index = static_cast<int>(i);
      set.members[entry].faceDepth = r.places[i].faceDepth;
      if (r.zoneTouched[static_cast<std::size_t>(u)] == 0) r.resortZones.push_back(u);
      r.zoneTouched[static_cast<std::size_t>(u)] = 1;
    }
    for (const int u : r.resortZones) resort(static_cast<std::size_t>(u));
  } else if (renumbered) {
    // The order moved: every entry takes its edge's new depth index (and, filled again, its depth), and each
    // run is put back in depth order; an edge's zone and entry follow it.
    touched = true;
    for (NavRebuildArrays::SlotZone& own : r.slotZones) own.zone = -1;
    NavRebuildArrays::SetStore& set = r.set;
    for (std::size_t u = 0; u < r.zoneCell.size(); ++u) {
      const int run = r.zoneBegin[u];
      const int edges = r.zoneEnd[u] - run;
      for (int k = run; k < run + edges; ++k) {
        const auto at = static_cast<std::size_t>(k);
        const int index = r.placeOf[static_cast<std::size_t>(set.members[at].slot)];
        set.members[at].index = index;
        set.members[at].faceDepth = r.places[static_cast<std::size_t>(index)].faceDepth;
      }
      resort(u);
      for (int k = run; k < run + edges; ++k)
        r.slotZones[static_cast<std::size_t>(set.members[static_cast<std::size_t>(k)].index)].zone =
            static_cast<int>(u);
    }
  }
  const bool allRenumbered = renumbered && !fewMoved;
  for (const int refreshed : s.refreshed) {
    const auto i = static_cast<std::size_t>(r.placeOf[static_cast<std::size_t>(refreshed)]);
    const NavRebuildArrays::Place& place = r.places[i];
    NavRebuildArrays::SlotZone& own = r.slotZones[i];
    const int u = own.zone;
    const int cell = r.cells[i];
    touched = true;
    if (u >= 0 && r.zoneCell[static_cast<std::size_t>(u)] == cell) {
      const auto entry = static_cast<std::size_t>(entryOf(static_cast<std::size_t>(u), static_cast<int>(i)));
      r.set.members[entry].x = place.x;
      r.set.members[entry].y = place.y;
      r.zoneTouched[static_cast<std::size_t>(u)] = 1;
      continue;
    }
    if (u >= 0) {
      const auto zu = static_cast<std::size_t>(u);
      const int at = entryOf(zu, static_cast<int>(i));
      const int end = --r.zoneEnd[zu];
      NavRebuildArrays::SetMember* members = r.set.members.data();
      std::copy(members + at + 1, members + end + 1, members + at);
      r.zoneTouched[zu] = 1;
      if (end == r.zoneBegin[zu]) DropZone(zu);
    }
    own.zone = -1;
    if (cell < 0) continue;
    int slot = r.cellSlot[static_cast<std::size_t>(cell)];
    if (slot == 0) {
      if (r.runsEnd + kRunRoom > r.runsLimit) return false;
      r.zoneCell.push_back(cell);
      r.zoneColumn.push_back(cell % columns);
      r.zoneRow.push_back(cell / columns);
      r.zoneBegin.push_back(r.runsEnd);
      r.zoneEnd.push_back(r.runsEnd);
      r.runsEnd += kRunRoom;
      r.zoneRoom.push_back(r.runsEnd);
      r.nearCells.push_back(0);
      r.zoneTouched.push_back(0);
      r.sets.push_back({r.zoneBegin.back(), r.zoneEnd.back(), r.NewSetStamp()});  // made with the touched zones' sets
      slot = static_cast<int>(r.zoneCell.size());
      r.cellSlot[static_cast<std::size_t>(cell)] = slot;
    }
    const auto v = static_cast<std::size_t>(slot - 1);
    // A zone growing crowded is binned again, which warns as the grid does.
    const int edges = r.zoneEnd[v] - r.zoneBegin[v];
    if (edges >= ScreenZone::MAX_NUM_EDGES) return false;
    if (r.zoneEnd[v] == r.zoneRoom[v]) {
      // Out of room: the run moves to the end of the runs with room for as many again.
      const int moved = edges + edges + kRunRoom;
      if (r.runsEnd + moved > r.runsLimit) return false;
      NavRebuildArrays::SetMember* members = r.set.members.data();
      std::copy(members + r.zoneBegin[v], members + r.zoneEnd[v], members + r.runsEnd);
      r.zoneBegin[v] = r.runsEnd;
      r.zoneEnd[v] = r.runsEnd + edges;
      r.runsEnd += moved;
      r.zoneRoom[v] = r.runsEnd;
    }
    InsertInDepthOrder(
        r.set, r.zoneBegin[v], r.zoneEnd[v]++ - r.zoneBegin[v],
        NavRebuildArrays::SetMember{place.x, place.y, place.faceDepth, place.face, static_cast<int>(i), own.slot});
    own.zone = static_cast<int>(v);
    r.zoneTouched[v] = 1;
  }
  if (facesChanged && !allRenumbered) {
    touched = true;
    if (r.FewFacesChanged()) {
      // Only the changed faces' edges hold another depth.
      for (const int changed : r.changedFaces) {
        const auto f = static_cast<std::size_t>(changed);
        for (int k = s.faceSlotsBegin[f]; k < s.faceSlotsBegin[f + 1]; ++k) {
          const auto i = static_cast<std::size_t>(r.placeOf[static_cast<std::size_t>(s.faceSlots[static_cast<std::size_t>(k)])]);
          const int u = r.slotZones[i].zone;
          if (u < 0) continue;
          r.set.members[static_cast<std::size_t>(entryOf(static_cast<std::size_t>(u), static_cast<int>(i)))].faceDepth =
              r.places[i].faceDepth;
          r.zoneTouched[static_cast<std::size_t>(u)] = 1;
        }
      }
    } else {
      for (std::size_t u = 0; u < r.zoneCell.size(); ++u)
        for (int k = r.zoneBegin[u]; k < r.zoneEnd[u]; ++k) {
          const auto at = static_cast<std::size_t>(k);
          r.set.members[at].faceDepth = r.places[static_cast<std::size_t>(r.set.members[at].index)].faceDepth;
        }
    }
  }
  // Nothing moved: the test sets are those of the last rebuild.
  if (!touched) return true;
  const float size = camNavSpace.zoneSize();
  const float tolerance = flatSpaceTolerance;
  for (std::size_t u = 0; u < r.zoneCell.size(); ++u) {
    if (r.zoneTouched[u] == 0) continue;
    r.zoneTouched[u] = 0;
    r.changedCells.push_back(r.zoneCell[u]);
    unsigned bits = 0;
    for (int k = r.zoneBegin[u]; k < r.zoneEnd[u]; ++k) {
      const auto at = static_cast<std::size_t>(k);
      bits |= NearCellBits(camNavSpace, size, r.set.members[at].x, r.set.members[at].y, r.zoneColumn[u], r.zoneRow[u],
                           tolerance);
    }
    r.nearCells[u] = static_cast<std::uint16_t>(bits);
  }
  // An order renumbered whole, or many changed faces giving many their depth: all sets are made.
  if (allRenumbered || (facesChanged && !r.FewFacesChanged())) {
    MakeTestSets();
  } else {
    RemakeChangedTestSets();
  }
  return true;
}

void NavService::LinkZonedEdges() {
  NavRebuildArrays& r = _arrays;
  const std::size_t count = r.edges.size();
  const float toleranceSq = flatSpaceTolerance * flatSpaceTolerance;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t flags = r.flags[i];
    if ((flags & NavRebuildArrays::Downward) != 0) continue;
    if ((flags & NavRebuildArrays::OffScreen) != 0) {
      offScreenNavEdges.push_back(r.edges[i]);
      continue;
    }
    const int u = r.slotZones[i].zone;
    if (u < 0) continue;
    const NavRebuildArrays::Place& place = r.places[i];
    // The face, depth and screen-distance rejects on the packed set; an edge is never apart from its own
    // face, so the face test covers the edge itself.
    const NavFace* face = r.faces[i];
    const float depth = place.faceDepth;
    const float ax = place.x;
    const float ay = place.y;
    const int begin = r.sets[static_cast<std::size_t>(u)].begin;
    const int end = r.sets[static_cast<std::size_t>(u)].end;
    int looked = end - begin;
    for (int k = begin; k < end; ++k) {
      const NavRebuildArrays::SetMember& b = r.set.members[static_cast<std::size_t>(k)];
      if (!NearerOrSameDepth(depth, b.faceDepth) || FlatDistanceSquared(ax, ay, b.x, b.y) > toleranceSq ||
          r.faces[static_cast<std::size_t>(b.index)] == face)
        continue;
      if (CheckClosePair(r.edges[i], r.edges[static_cast<std::size_t>(b.index)], static_cast<int>(i), b.index)) {
        looked = k - begin + 1;  // the pairs after this one are not looked at
        break;
      }
    }
    _stats.candidatePairs += looked;
  }
}
