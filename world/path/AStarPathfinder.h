#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <vector>

#include "core/Prelude.h"
#include "world/path/FaceTable.h"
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
  struct Reached {
    float cost = 0.0f;
    PathStep step;  // none for the start face
  };
  // The open set is a binary heap ordered by priority, then by the order faces were reached, so that of
  // equal priorities the first reached is expanded first.
  struct Open {
    float priority;
    int order;
    NavFace* face;
  };
  // A type rather than a function, so the heap's steps inline it.
  struct Later {
    bool operator()(const Open& x, const Open& y) const {
      return x.priority > y.priority || (x.priority == y.priority && x.order > y.order);
    }
  };

  // Reached faces: the faces the service lists by their place in its list, any other in the table.
  int ListedPlace(const NavFace* face) const;
  const Reached* FindReached(const NavFace* face) const;
  void SetReached(const NavFace* face, int place, const Reached& reached);
  void ClearReached(const NavService& nav);

  void Search(NavFace* start, NavFace* destination, int permissions, int navBlockerType);
  void Expand(NavService& nav, NavFace* current, NavFace* destination, int permissions, int navBlockerType);
  // A face the service does not list is not in the graph: its edges and links are walked.
  void ExpandUnlisted(NavService& nav, NavFace* current, float currentCost, NavFace* destination, int permissions,
                      int navBlockerType);
  void Reach(NavFace* next, int place, float cost, const PathStep& step, const NavFace* destination);
  bool IsVetoed(const NavFace& from, const NavFace& to, int permissions, int navBlockerType) const;
  void BuildPath(NavFace* start, NavFace* destination);

  static inline Ref<AStarPathfinder> _instance;

  // Every face reached, with its step count and the step that reached it. The dense part is stamped with
  // the query's number, so a query starts empty without clearing it.
  std::vector<Reached> _reached;
  std::vector<std::uint32_t> _reachedStamp;
  std::uint32_t _query = 0;
  const std::vector<NavFace*>* _listed = nullptr;  // the service's faces, for this query
  FaceTable<Reached> _unlisted;
  int _reachedTotal = 0;
  std::vector<Open> _priorities;  // the open set
  int _reachedCount = 0;
  std::vector<PathStep> _lastPath;
  bool _pathToDestination = true;
  Ref<NavService> _navServiceReference;
  PathGraph _graph;
};

BOOST_DESCRIBE_STRUCT(AStarPathfinder, (), ())
