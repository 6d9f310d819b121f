#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <vector>

#include "core/Prelude.h"
#include "world/path/FaceTable.h"
#include "world/path/OpenQueue.h"
#include "world/path/PathGraph.h"

class NavEdge;
class NavFace;
class NavService;

// The scene's pathfinder: a best-first search over the link graph, one unit of cost per step plus the
// straight-line distance to the destination. A face is reached at most once, and from each edge only the
// link to the face nearest the camera is followed, so where links fan out the walk keeps toward the viewer.
class AStarPathfinder : public Component {
 public:
  // One crossing: the edge left and the linked edge entered.
  struct PathStep {
    NavEdge* originEdge = nullptr;
    NavEdge* destinationEdge = nullptr;
    bool operator==(const PathStep&) const = default;
  };

  AStarPathfinder();

  // None when the scene has no pathfinder.
  static AStarPathfinder* Instance() { return _instance.get(); }

  void Awake() override;
  void OnDestroy() override;

  // Fills lastPath with the steps from start to destination in walking order. permissions is a mask of
  // NavEdgeLink::NavLinkType bits (its Blocker bit lifts every blocker); navBlockerType names the
  // NavBlockerType kinds that may veto a step.
  void PathFromTo(NavFace* start, NavFace* destination, int permissions, int navBlockerType);

  // Shared by every caller and overwritten by the next query: copy it before asking again.
  const std::vector<PathStep>& lastPath() const { return _lastPath; }
  // False when the last query found no path; true (with an empty path) for a query to the start itself
  // or to a disabled face.
  bool pathToDestination() const { return _pathToDestination; }
  // Faces the last query reached, the start among them.
  int lastReachedCount() const { return _reachedTotal; }

 private:
  // How a face was reached: a crossing of the graph (0 and up), none for the start (kNoStep), or a step
  // from a face the graph does not hold (kFirstSideStep and down, into _sideSteps). The edges are looked
  // up only to write out the path. The graph keeps the listed faces' steps, stamped with the query's number,
  // so a query starts empty without clearing them.
  static constexpr int kNoStep = -1;
  static constexpr int kFirstSideStep = -2;
  // The open set orders faces by priority, then by the order they were reached, so that of equal
  // priorities the first reached is expanded first. Priorities are finite and at least one, so their bits
  // compare as the floats do: the two fit in one key, the priority's bits above the order.
  using OpenKey = std::uint64_t;
  using OpenSet = OpenQueue;
  // What each key's order stands for: a listed face by its place, any other by -1 less its index in
  // _pushedUnlisted; its cost; and whether it is enabled (its flag cannot change before it is expanded).
  struct Pushed {
    int who : 31;
    unsigned enable : 1;
    float cost;
  };

  // Reached faces: the faces the service lists by their place in its list, any other in the table.
  int ListedPlace(const NavFace* face) const;
  bool IsReached(const NavFace* face, int place) const;
  // The face's step, or false when the last query did not reach it.
  bool FindStep(const NavFace* face, int& step) const;
  PathStep StepOf(int step) const;
  void SetReached(const NavFace* face, int place, int step);
  // Out of line, so that the listed faces' few stores are inlined where a face is reached.
  [[gnu::noinline]] void SetUnlistedReached(const NavFace* face, int step);
  void ClearReached(const NavService& nav);

  void Search(NavFace* start, NavFace* destination, int permissions, int navBlockerType);
  NavFace* FaceOf(const Pushed& pushed) const;
  void Expand(NavService& nav, const Pushed& current, int permissions, int navBlockerType);
  // Takes each edge's choice among the crossings from begin to end, which ends where an edge does. Inlined,
  // so that a short search's expansion is one loop, as it was.
  [[gnu::always_inline]] inline void ExpandCrossings(NavService& nav, int at, int begin, int end, float nextCost,
                                                     int permissions, int navBlockerType);
  // Whether crossing c out of face `at` may be taken now: its face not reached yet, its kind permitted and no
  // blocker vetoing the step.
  [[gnu::always_inline]] inline bool MayTake(NavService& nav, int at, int c, const PathGraph::Crossing& crossing,
                                             const PathGraph::Mark* marks, int permissions, int navBlockerType) const;
  // Faces a search expands before it is taken to be too long for the core to learn its branches; and the
  // most crossings of a face whose open ones are marked in one word.
  static constexpr int kLearnedExpansions = 512;
  static constexpr int kMaskedCrossings = 64;
  // A face the service does not list is not in the graph: its edges and links are walked.
  void ExpandUnlisted(NavService& nav, NavFace& current, float cost, int permissions, int navBlockerType);
  // next is read only for a face the service does not list (place < 0).
  void Reach(NavFace* next, int place, float cost, int step);
  // The listed face at place, or else the face of the crossing's far edge.
  NavFace* NextFace(int crossing) const;
  bool IsVetoed(const NavService& nav, const NavFace& from, const NavFace& to, int permissions, int navBlockerType) const;
  void BuildPath(NavFace* start, NavFace* destination);

  static inline Ref<AStarPathfinder> _instance;

  // Every face reached, with the step that reached it: the listed ones in the graph, any other here.
  PathGraph::Mark _query = 0;
  const std::vector<NavFace*>* _listed = nullptr;  // the service's faces, for this query
  FaceTable<int> _unlisted;
  std::vector<PathStep> _sideSteps;
  int _reachedTotal = 0;
  int _expanded = 0;  // by this query, after the start
  OpenSet _open;
  std::vector<Pushed> _pushed;  // by order
  std::vector<NavFace*> _pushedUnlisted;
  std::vector<PathStep> _lastPath;
  bool _pathToDestination = true;
  Ref<NavService> _navServiceReference;
  PathGraph _graph;
  Vector3 _destinationPosition;  // for this query
  bool _vetoing = false;  // for this query: a blocker may veto a step
};

BOOST_DESCRIBE_STRUCT(AStarPathfinder, (), ())
