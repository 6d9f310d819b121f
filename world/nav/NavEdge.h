#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "world/nav/Locator.h"

class NavEdgeLink;
class NavFace;
class NavService;
class ScreenZone;

// An edge on a face's border. A character leaves a face through an edge and enters another through the edge
// linked to it, however far apart the two faces lie in the world.
class NavEdge : public Locator {
 public:
  // Never reset, so ids stay unique for the whole run, across scenes.
  static inline int ID_PROVIDER = 0;
  static constexpr float root2over2 = 0.70710677f;

  int id;
  Vector3 localPosition;   // in the face's frame
  Quaternion localRotation;  // local +z is the outward forward
  Vector3 cameraSpacePosition;
  float faceCameraDepth = 0.0f;  // the face's camera-space z at the last refresh; the sort key of edges
  NavFace* navFace;              // the owning face
  std::vector<NavEdge*> connectedEdges;
  // Got a facing or concave link in this rebuild; not tested again in it.
  bool flatEdgeConnectedDownwards = false;
  ScreenZone* screenZone = nullptr;
  Vector3 worldForward;
  Vector3 worldUp;
  Vector3 mid;  // halfway between up and forward
  bool isCameraFacing = false;
  bool isUpCameraFacing = false;
  bool isClosedEdge = false;
  Ref<NavService> navService;

  NavEdge(NavFace* face, const Vector3& localPosition, const Quaternion& localRotation);
  NavEdge(const NavEdge&) = delete;
  NavEdge& operator=(const NavEdge&) = delete;

  // Refresh with the forward of the camera found at construction (of the current one when that is gone).
  void UpdateVectors();
  void UpdateVectors(const Vector3& cameraForward);
  void Reset();
  // The farthest other live edge of the same face; the first wins ties; none when there is no other.
  NavEdge* GetOppositeEdge() const;
  std::string ToString() const;

 private:
  friend class NavService;
  friend class ScreenZone;
  Ref<Camera> _camera;
  // Beside connectedEdges, entry for entry: the link the service keeps for that pair, so the linking rules
  // read it without a table probe. Kept only by the service; when the two lists disagree in length the
  // table answers instead.
  std::vector<NavEdgeLink*> _connectedLinks;
  int _sortIndex = 0;  // place in the service's depth order at its last InsertionSortNavEdges (the grid's sets)
  bool _culled = false;
  int _navSlot = -1;  // its slot in the service's kept rebuild inputs
  std::uint64_t _navSlotsStamp = 0;  // the making of those slots _navSlot belongs to
};
