#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/services/Service.h"
#include "engine/render/Camera.h"
#include "world/nav/CameraNavSpace.h"
#include "world/nav/NavBlocker.h"
#include "world/nav/NavEdge.h"
#include "world/nav/NavEdgeComparer.h"
#include "world/nav/NavEdgeConnectionResults.h"
#include "world/nav/NavEdgeLink.h"
#include "world/nav/NavFace.h"
#include "world/nav/NavLinkTable.h"
#include "world/nav/NavRebuildArrays.h"
#include "core/util/ObjectPool.h"

class BaseCharacterLocomotion;
class Door;
class Doortem;

// What the last rebuild did, for tools and benchmarks.
struct NavRebuildStats {
  int edges = 0;
  int usedZones = 0;
  int candidatePairs = 0;  // (A, B) pairs looked at by the link passes
  int links = 0;
  bool poolRanDry = false;
};

// The level's navigation service: every registered walkable face and its edges, their camera-space refresh
// after the per-frame updates, and the table of links between edges, rebuilt from scratch in camera space so
// that faces which only meet on screen link as if they touched.
//
// Camera space is the local frame of the camera rig's movement target: x and y on screen, z along the view
// (smaller is nearer).
class NavService : public Service<NavService> {
 public:
  std::vector<NavFace*> navFaces;          // registration order
  std::vector<NavEdge*> navEdges;          // live edges of the registered faces, in depth order after a rebuild
  std::vector<NavEdge*> offScreenNavEdges;  // edges of off-screen faces met in the last rebuild
  std::vector<NavEdgeLink*> navLinks;      // links of the last rebuild, in creation order
  Ref<Camera> mainCamera;                  // the rig's first camera
  bool continuousConfiguration = false;    // rebuild the links every frame
  int navEdgeLinkPoolSize = 5000;
  int navConnectionResultsPoolSize = 5000;
  float flatSpaceTolerance = 0.09f;   // camera-space x/y distance under which two edges are tested further
  float worldSpaceTolerance = 0.12f;  // distance under which two edges touch in the world
  float angleTolerance = 25.0f;       // degrees within which directions count as opposed, identical or perpendicular
  CameraNavSpace camNavSpace;

  static inline float _angularToleranceParallel = 0.0f;
  static inline float _angularToleranceOrthogonal = 0.0f;

  NavService();

  // Finds and initialises the service on first use (whoever asks first); none, without a log, in a scene
  // without one.
  static NavService* Instance();
  // The slot as it is: no search, no log, no initialisation.
  static NavService* Peek() { return Slot(); }

  Transform* cameraSpace() const { return _cameraSpace.get(); }
  const std::vector<Ref<NavBlocker>>& navBlocker() const { return _navBlocker; }
  bool isInitialised() const { return _initialised; }
  // No camera rig: the service keeps its registry but builds nothing.
  bool isInert() const { return _inert; }
  int edgeCount() const { return _edgeCount; }
  const NavRebuildStats& lastRebuild() const { return _stats; }
  // Changes whenever a link is made or removed or the registered faces or their edges change, and is never
  // the same for two services: what is built from the link graph is current while it holds.
  std::uint64_t linkRevision() const { return _linkRevision; }

  void RegisterNavFace(NavFace* face);
  void UnRegisterNavFace(NavFace* face);
  // A face is going away: unregister it and drop every link, zone entry and connection naming its edges.
  void ForgetFace(NavFace* face);
  void RecreateScreenZones();
  static void CalculateAngularTolerancesFromAngle(float angle, float& orthogonal, float& parallel);
  void DirtyAllNavFaces();
  void UpdateFaceCameraPositionAndEdgeVectors();
  // A world point in camera space.
  Vector3 ToCameraSpace(const Vector3& world) const;

  // The late pass, after all per-frame updates.
  void RefreshDirtyFaces();
  // Called by the final-update service after the late pass.
  virtual void FinalUpdate();
  void Reconfigure();
  void CullNonContinuousEdges();
  // The rebuild's steps, in order.
  void ClearLinks();
  void InsertionSortNavEdges();
  void ResetEdgesAndAssignZones();
  void UpdateAllEdges();

  // An edge's refresh wrote its rebuild inputs: its slot follows.
  void NoteEdgeRefreshed(const NavEdge& edge);
  // Something outside the rebuild moved an edge's zone, mark or connections: the next rebuild writes every
  // edge again instead of only what changed.
  void NoteEdgeOutputsEdited() { _outputTrusted = false; }
  // An edge's inputs were written other than through its refresh: the next rebuild reads every edge again.
  void NoteEdgeInputsEdited() { _slots.valid = false; }

  void EnableContinuousConfiguration() { continuousConfiguration = true; }
  void DisableContinuousConfiguration() { continuousConfiguration = false; }
  void UpdateSortedEdges(const std::vector<NavEdge*>& edges);
  void DoNothing(int) {}

  NavEdgeLink* GetLink(const NavEdge* edgeA, const NavEdge* edgeB) const;
  bool LinkExists(const NavEdge* edgeA, const NavEdge* edgeB) const { return GetLink(edgeA, edgeB) != nullptr; }

  // --- connection tests and linking rules
  static void GetConnectionResults(NavEdgeConnectionResults& results, const NavEdge& edgeA, const NavEdge& edgeB,
                                   float flatSpaceTolerance, float worldSpaceTolerance,
                                   float angleToleranceOrthogonal, float angleToleranceParallel);
  // From the service's pool, filled with its tolerances; none when the pool is dry.
  NavEdgeConnectionResults* GetConnectionResults(const NavEdge& edgeA, const NavEdge& edgeB);
  // The caller's record, with the tolerances of the scene's service (the defaults when there is none).
  static void GetConnectionResults(NavEdgeConnectionResults& results, const NavEdge& edgeA, const NavEdge& edgeB);
  static void GetConnectionResults(NavEdgeConnectionResults& results, const NavEdge& edgeA, const NavEdge& edgeB,
                                   float flatSpaceTolerance, float worldSpaceTolerance, float angularToleranceDeg);
  void CheckEdgeAgainstSet(NavEdge* edgeA, const std::vector<NavEdge*>& testSet);
  // False, changing nothing, when the link pool is dry.
  bool CreateLink(NavEdge* edgeA, NavEdge* edgeB, NavEdgeConnectionResults* results);
  bool EdgeHasFacingLink(const NavEdge* edge) const;
  bool EdgeHasConvexLink(const NavEdge* edge) const;
  bool EdgeHasConcaveLink(const NavEdge* edge) const;
  void RemoveFacingLinks(NavEdge* edge);
  void RemoveConvexLinks(NavEdge* edge);
  void RemoveAllLinks(NavEdge* edge);
  // A flat edge meeting a ladder whose up points toward the camera keeps testing.
  bool EdgeCaseTORKA_96_BackwardsFacingLaddersStopImpossibleConnections(NavEdge* a, const NavEdge* b);
  static bool IsFaceOccluded(const NavFace& face, const NavFace& occluder);

  // --- queries (NavQueries.cpp): they read the registered faces and the links of the last rebuild
  // The live edges filed in `zone`, then those of each of its neighbouring zones in turn, each group in depth
  // order. The rebuild keeps its zone sets in its own arrays, so the zone objects hold no edges to read.
  void EdgesInZoneAndNeighbours(const ScreenZone& zone, std::vector<NavEdge*>& out) const;
  // The registered face nearest the point; the first registered wins ties.
  NavFace* GetNavClosestToWorldPoint(const Vector3& point) const;
  // The highest face whose up looks toward the camera within one projected world unit of the screen point;
  // among faces of about that height, the one nearer on screen. Projects every face: for taps, not frames.
  NavFace* GetNavClosestToScreenPoint(const Vector3& screenPoint) const;
  // The first link, in edge order of A then of B, between a live edge of A and one of B.
  NavEdgeLink* GetLink(const NavFace* faceA, const NavFace* faceB) const;
  // Appends, depth first and start first, every face reachable through links within the mask; faces in
  // visitedFaces are not entered again. No blocker applies.
  void GetAllFacesConnectedTo(NavFace* startFace, int permissions, std::vector<NavFace*>& faces,
                              std::vector<NavFace*>& visitedFaces) const;
  // The face across the start face's edge that points along the direction; none when that edge has no
  // usable link, even if another edge could lead that way.
  NavFace* GetConnectedFaceInDirection(const NavFace* startFace, const Vector3& direction, int permissions) const;
  // Faces reachable within a number of steps, skipping connections that blockers of the given kinds veto.
  // Each level of the search passes its mask on as the next radius and its radius - 1 as the next mask, so
  // radius 1 yields exactly the faces linked directly to the start face.
  std::vector<NavFace*> GetConnectedFacesInRadius(NavFace* startFace, int radius, int permissions,
                                                  int blockerType) const;
  void AppendConnectedFaces(NavFace* face, int radius, int permissions, std::vector<NavFace*>& faces,
                            int blockerType) const;

  // Doors (NavDoorQueries.cpp): the doors collected when the service initialised, skipping any destroyed
  // since. The first door whose walkable face is the face, or none.
  const std::vector<Ref<Door>>& doors() const { return _doors; }
  Door* GetDoorFromNavFace(const NavFace* face) const;
  bool IsNavFaceOnDoor(const NavFace* face) const;
  // A door's face, or a face across a link from a live edge of one (no permission test).
  bool IsNavFaceOnDoorOrNeighbour(const NavFace* face) const;

  // Characters: the locomotions collected when the service initialised (characters added later are not seen),
  // skipping any destroyed since.
  const std::vector<Ref<BaseCharacterLocomotion>>& allCharacters() const { return _allCharacters; }
  static bool IsCharacterStandingStillOnNavFace(const BaseCharacterLocomotion& character, const NavFace* face);
  static bool IsCharacterOnOrMovingAroundNavFace(const BaseCharacterLocomotion& character, const NavFace* face);
  BaseCharacterLocomotion* IsAnyCharacterStandingStillOnNavFace(const NavFace* face,
                                                                const BaseCharacterLocomotion* excludeCharacter) const;
  BaseCharacterLocomotion* IsAnyCharacterOnOrMovingAroundNavFace(const NavFace* face,
                                                                 const BaseCharacterLocomotion* excludeCharacter) const;
  // Only step-path locomotions are considered.
  bool CharacterOnOrMovingOntoNavFace(const NavFace* face) const;
  // The character is a totem whose own totem door is in door mode.
  bool CanEnterDoortem(const BaseCharacterLocomotion* character) const;
  const std::vector<Ref<Doortem>>& doortems() const { return _doortems; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Init();
  // Every active locomotion of the loaded scenes at initialisation, as weak handles; never refreshed.
  void CollectCharacters();
  // Every door and totem door of the loaded scenes at initialisation, as weak handles; never refreshed.
  void CollectDoors();
  // The pair test past the face, depth and screen-distance rejects; true when A is done with its set. Inside
  // the rebuild's link pass the two depth indices keep the packed marks in step with the edges'.
  bool CheckClosePair(NavEdge* edgeA, NavEdge* edgeB, int indexA = -1, int indexB = -1);
  void MarkDownward(NavEdge* edge, int index, bool downward) {
    edge->flatEdgeConnectedDownwards = downward;
    if (index >= 0) {
      std::uint8_t& flags = _arrays.flags[static_cast<std::size_t>(index)];
      flags = downward ? (flags | NavRebuildArrays::Downward) : (flags & ~NavRebuildArrays::Downward);
    }
  }
  enum class LinkKind { Facing, Convex, Concave, Any };
  bool EdgeHasLink(const NavEdge* edge, LinkKind kind) const;
  // GetLink, answered from A's list inside a rebuild.
  NavEdgeLink* LinkBetween(const NavEdge* edgeA, const NavEdge* edgeB) const;
  // The rebuild over packed arrays (NavRebuild.cpp): the edges reset, read once and put in depth order;
  // binned into zones with their test sets; then linked, nearest first.
  void GatherAndSortEdges();
  // `withRoom`: each run keeps room after it for edges that come into its zone at later patches.
  void BinEdgesIntoZones(bool withRoom = true);
  void LinkZonedEdges();
  // The rebuild over the kept slots (NavPackedRebuild.cpp): false, having written nothing, when it cannot
  // stand in for the object pass (a pool would run dry, an edge holds too many connections).
  bool PackedRebuild();
  void MakeSlots();
  // True when a face's depth, kind, screen flags or registry place differs from the last read.
  bool ReadFaces();
  bool SortSlots();
  // The kept depth-ordered arrays from the slots: all of them, or only what is read of the faces.
  void FillDepthOrder();
  void FillFaceData();
  bool PackedLinkPass();
  // A pair's facts, one bit each, with whether it is a valid connection and whether the edges are level.
  std::uint16_t PairBits(std::size_t slotA, std::size_t slotB) const;
  bool PackedPair(int indexA, int indexB);
  // The linking rules on a close pair; true when A is done with its set.
  bool PackedDecide(int indexA, int indexB, std::uint16_t bits);
  bool PackedCreate(int indexA, int indexB, std::uint16_t facts, int record);
  bool PackedLinked(int indexA, int indexB) const;
  bool PackedHas(int index, LinkKind kind) const;
  void PackedRemove(int index, LinkKind kind);
  void PackedDropFirst(int from, int partner);
  void CommitPacked();
  // The link table is filled from navLinks when first needed after a rebuild.
  void FillLinkTable() const;
  // The link of the edge's i-th connection, from the entries kept beside its list.
  NavEdgeLink* ConnectedLink(const NavEdge* edge, std::size_t i) const;
  void KeepLinksBeside(NavEdge* edge) const;
  void RemoveLinks(NavEdge* edge, LinkKind kind);
  void RemoveLink(NavEdgeLink* link);
  void CompactLinks();
  // Empties the link list, the link table and both pools, touching no edge.
  void DropLinkRecords();
  void ReportPoolDry(const char* pool);
  void LinksChanged();

  ObjectPool<NavEdgeLink> _navEdgeLinkPool;
  ObjectPool<NavEdgeConnectionResults> _navConnectionResultsPool;
  mutable NavLinkTable _navLinkQueryMap;
  mutable bool _linkTableStale = false;
  NavRebuildArrays _arrays;
  NavEdgeSlots _slots;
  std::vector<NavEdge*> _edgeSortScratch;  // of InsertionSortNavEdges
  NavPackedResult _packed, _lastPacked;
  bool _packedFailed = false;
  // The edges, links and pools are as _lastPacked says: nothing else wrote them since.
  bool _outputTrusted = false;
  int _edgeCount = 0;
  bool _firstConfigurationDone = false;
  static inline NavEdgeComparer _navEdgeComparer;
  Ref<Transform> _cameraSpace;
  std::vector<Ref<NavBlocker>> _navBlocker;
  std::vector<Ref<BaseCharacterLocomotion>> _allCharacters;
  std::vector<Ref<Door>> _doors;
  std::vector<Ref<Doortem>> _doortems;
  bool _shouldCullEdges = true;

  bool _initialised = false;
  bool _inert = false;
  bool _destroyed = false;
  bool _rebuilding = false;
  bool _useCachedCameraSpace = false;
  Matrix4x4 _worldToCameraSpace;
  // The camera inputs of the refresh passes since _cameraEpoch was last renumbered.
  std::uint64_t _cameraEpoch = 0;
  Matrix4x4 _epochWorldToCameraSpace;
  Vector3 _epochCameraForward;
  Quaternion _epochToCamera;
  int _removedLinks = 0;
  bool _reportedPoolDryThisRebuild = false;
  int _passId = 0;
  NavRebuildStats _stats;
  std::uint64_t _linkRevision = 0;

  // --- edges refreshed since the last rebuild, carried into the kept depth-ordered arrays by the rebuild
  // Their keys, before the sort; their positions and cells when the order held (else every place is filled).
  void TakeRefreshedKeys();
  void TakeRefreshedPlaces();
  void ForgetRefreshed();

  // --- the bins kept from one packed rebuild to the next (NavRebuild.cpp)
  // The zones' test sets from their runs; a zone dropped once it empties; the bins patched for the refreshed
  // edges, false when they must be made again.
  void MakeTestSets();
  void DropZone(std::size_t zone);
  bool PatchBins(bool facesChanged, bool renumbered);

  // --- what is read of the faces, written only at the edges of the faces that changed; test sets made
  // again only near the zones a patch changed
  void FillChangedFaces();
  void RemakeChangedTestSets();

  // --- link records kept in their pool slots from one packed commit to the next
  // Gives each link and record of _packed its pool slot. Full (`keep` false): the pools were emptied, slots
  // go 0.. in creation order. Kept: a link carried from the last result keeps its slots, the others take
  // the slots the last result no longer uses, in order, then fresh ones; what is left over is freed.
  void PlacePackedLinks(bool keep);
  // The last result's live link a new one stands for (-1 for none), and whether it already holds what the
  // new one would be written with.
  struct Carry {
    int link = -1;
    bool held = false;
  };
  // With the carry prepared: the carry of the live link `made`, found in the list of A's last place `ja`
  // (B's is `jb`); an edge whose entry is not its last one is marked to be written. The walk tries the
  // last link after the one carried before first.
  Carry CarriedLink(const NavPackedResult::Link& made, int ja, int jb);
  // False when the last result cannot be carried from (the output is not as it left it, or the edges are
  // not the same); else ready to read at each edge's last place (`_lastPlace`, unless in place).
  bool PrepareCarry() {
    if (!_outputTrusted || _packed.order.size() != _lastPacked.order.size() ||
        _lastPacked.listCount.size() != _packed.order.size())
      return false;
    if (_carryEpoch != _writeEpoch) FindCarryOrder();
    return true;
  }
  void FindCarryOrder();
  // The depth index now of an edge at the last result's depth index.
  int PlaceNow(int lastIndex) const {
    return _carryInPlace ? lastIndex
                         : _arrays.placeOf[static_cast<std::size_t>(_lastPacked.order[static_cast<std::size_t>(lastIndex)])];
  }
  void MarkEdgeWritten(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (i < _writeStamp.size() && _writeStamp[i] != _writeEpoch) {
      _writeStamp[i] = _writeEpoch;
      _writtenEdges.push_back(index);
    }
  }
  // The pools' change counts stand where the commit left them.
  void EndCommit();
  std::vector<int> _lastPlace;  // by depth index: the edge's depth index in the last result
  std::vector<int> _lastPlaceMoved;  // the places of _lastPlace not their own, unless _lastPlaceWhole
  bool _lastPlaceWhole = false;      // _lastPlace was filled whole
  std::uint64_t _linkPoolMark = 0, _recordPoolMark = 0;
  std::vector<std::uint8_t> _linkSlotKept, _recordSlotKept;  // by the last result's link and record: carried on
  std::vector<int> _freeLinkSlots, _freeRecordSlots;
  // Depth indices of the edges the commit writes; marked by _writeEpoch in _writeStamp.
  std::vector<int> _writtenEdges;
  std::vector<std::uint32_t> _writeStamp;
  std::uint32_t _writeEpoch = 1;
  std::uint32_t _carryEpoch = 0;  // the pass _carryInPlace was found for
  bool _carryInPlace = false;

  // --- the commit's links written in one walk (NavPackedRebuild.cpp)
  // Writes link k of _packed into its slot: its ends, record, type and place in the list.
  void WritePackedLink(std::size_t k);
  std::vector<int> _unplacedLinks;  // scratch: links waiting for a spare or fresh slot

  // --- a whole commit's old links (NavPackedRebuild.cpp): it writes every edge anyway, so of the old links'
  // ends it empties only those that are not among them, where ClearLinks would empty every end first
  // Empties the link list, the table and the pools, keeping the old links' ends.
  void TakeOldLinks();
  // After the edges are written: empties the lists of the kept ends that are not the commit's edges.
  void ClearUnwrittenOldEnds();
  struct OldEnds {
    NavEdge* a;
    NavEdge* b;
  };
  std::vector<OldEnds> _oldEnds;

  // --- a new link's rare cases kept out of its common append (NavPackedRebuild.cpp)
  // PackedCreate when a list must lose links of a kind first or the links must grow.
  [[gnu::noinline]] bool PackedCreateRare(int indexA, int indexB, std::uint16_t facts, int record);
  // The new link's entries, kinds and record, once nothing is left to drop.
  bool AppendPackedLink(int indexA, int indexB, std::uint16_t facts, int record);

  // --- the commit walk's runs of links carried whole (NavPackedRebuild.cpp)
  // From a link on, the links that are the guessed last link in all but the record's number, which shifts
  // with the pairs tested before: each carries it whole, at the same places in its ends' lists. The arrays
  // start at the run's first link and at the guessed last link.
  struct CarryRun {
    const NavPackedResult::Link* made;
    const NavPackedResult::Link* last;
    const NavPackedResult::Placed* lastPlaced;
    NavPackedResult::Placed* placed;
    NavEdgeLink** listed;
    int* recordSlot;
    const int* lastRecordSlot;
    std::uint8_t* recordKept;
    NavEdgeLink* linkSlots;
    const int* lastPlace;  // by depth index: the edge's last one; null while the order held
    int listIndex;         // the first link's place in the link list
    std::size_t room;      // links from the first on in both results
  };
  // Carries the run and says how long it was; with the order moved, the ends are read at their last depth
  // indices. Out of line, so the walk's own values leave every array of the run in a register.
  template <bool kMoved>
  [[gnu::noinline]] static std::size_t CarryWhole(const CarryRun& run);
};

BOOST_DESCRIBE_STRUCT(NavService, (),
                      (continuousConfiguration, navEdgeLinkPoolSize, navConnectionResultsPoolSize, flatSpaceTolerance,
                       worldSpaceTolerance, angleTolerance, camNavSpace))
