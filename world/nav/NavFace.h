#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/nav/Locator.h"
#include "world/nav/NavEdge.h"

class NavFace;

// A weak handle to a face: reads as none once the face is destroyed. Faces are plain objects owned by their
// geometry, so the engine's handles cannot name them.
class NavFaceHandle {
 public:
  NavFaceHandle() = default;
  NavFace* get() const {
    const std::shared_ptr<NavFace* const> face = _face.lock();
    return face ? *face : nullptr;
  }

 private:
  friend class NavFace;
  explicit NavFaceHandle(std::weak_ptr<NavFace* const> face) : _face(std::move(face)) {}
  std::weak_ptr<NavFace* const> _face;
};

// A walkable face, one unit wide: the top or side of a block, a stair slope or a ladder. A plain object owned
// by the component that made it; it owns its edges.
class NavFace : public Locator {
 public:
  enum class NavFaceType { Flat = 0, Stairs = 1, Ladder = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(NavFaceType, Flat, Stairs, Ladder)
  // The walking surface for footstep sounds.
  enum class NavAudioType { Default = 0, Deck = 1, Leaves = 2, Snow = 3, Wet = 4, Extra_01 = 100, Extra_02 = 101, Extra_03 = 102 };
  BOOST_DESCRIBE_NESTED_ENUM(NavAudioType, Default, Deck, Leaves, Snow, Wet, Extra_01, Extra_02, Extra_03)

  // The face's edges in a fixed array with a live count: removed edges stay just past the live ones.
  class EdgeContainer {
   public:
    EdgeContainer() = default;
    explicit EdgeContainer(std::vector<std::unique_ptr<NavEdge>> edges);

    int Length() const { return containedCount; }
    NavEdge* operator[](int i) const;
    // Moves element i to the end of the live edges, shifting the later ones down, and drops the count.
    void RemoveAt(int i);
    NavEdge* const* begin() const { return _view.data(); }
    NavEdge* const* end() const { return _view.data() + containedCount; }

    std::vector<std::unique_ptr<NavEdge>> containedEdges;
    int containedCount = 0;

   private:
    std::vector<NavEdge*> _view;  // containedEdges as plain pointers, in the same order
  };

  // First, beside the base's worldPosition: a path search reads these three of every face it meets, from
  // copies it keeps until a Stamped field changes.
  Stamped<Vector3, NavPlaceChanges> cameraSpacePosition;  // z is the depth: smaller is nearer the camera
  Stamped<bool, NavPlaceChanges> enable{true};
  // Next, what the link rebuild reads of a face, with the depth above: one line or two. It reads them again
  // only after one of these fields, or a place, changed somewhere.
  Stamped<Vector3, NavFaceLinkChanges> screenUp;  // in the current camera's frame; z < 0: up points toward the camera
  Stamped<bool, NavFaceLinkChanges> offScreen{false};
  Stamped<NavFaceType, NavFaceLinkChanges> navFaceType{NavFaceType::Flat};
  // Walked by path searches: with the above, within the face's first two lines.
  EdgeContainer edges;
  std::string name;
  Quaternion worldRotation;  // local +y is the walking up, local +z the face's forward
  bool dirty = true;
  Vector3 worldUp;
  Vector3 worldNormal;
  Vector3 screenNormal;
  bool hasManualDepthOffset = false;
  float manualDepthOffset = 0.0f;
  bool cullUnusedEdges = false;
  NavAudioType navAudioType = NavAudioType::Default;

  NavFace() = default;
  NavFace(const Vector3& position, const Quaternion& rotation, bool autoCreateFlatEdges, bool offScreen);
  // Tells the navigation service, so no link or zone keeps pointing at these edges.
  ~NavFace() override;
  NavFace(const NavFace&) = delete;
  NavFace& operator=(const NavFace&) = delete;

  void SetupAsFlat();
  void SetupAsStairs();
  void SetupAsLadder();
  void SetEdges(std::vector<std::unique_ptr<NavEdge>> newEdges);

  // Sets the pose only; does not dirty the face.
  void UpdatePositionAndRotation(const Vector3& position, const Quaternion& rotation);
  // The refresh: edges of a dirty face, then up, normal and their camera-frame forms; clears dirty.
  void UpdatePositionAndRotation(const Vector3& cameraForward);
  // The refresh with the current camera's inverse rotation already known (identity without a camera).
  void RefreshWithCamera(const Vector3& cameraForward, const Quaternion& worldToCamera);

  NavFaceHandle handle() const { return NavFaceHandle(_self); }
  // Its place in its service's navFaces while registered, else -1: a dense index for per-face tables.
  int registryIndex() const { return _registryIndex; }

  NavEdge* GetEdgeClosestToDirection(const Vector3& direction) const;
  std::string ToString() const;

 private:
  friend class NavService;
  friend class NavEdge;
  void DetachFromServices();
  // What the service's last full refresh of this face (its edges included) was computed from. A dirty face
  // whose inputs all match gets the very same results, so the service skips recomputing it. Anything else
  // that refreshes the face or its edges clears the record.
  struct RefreshInputs {
    const NavService* service = nullptr;
    std::uint64_t cameraEpoch = 0;
    Vector3 position;
    Quaternion rotation;
    Vector3 cameraSpace;
    NavFaceType type = NavFaceType::Flat;
  };
  RefreshInputs _lastRefresh;
  NavService* _registeredWith = nullptr;  // the service whose navFaces holds it; null while unregistered
  int _registryIndex = -1;
  std::shared_ptr<NavFace* const> _self = std::make_shared<NavFace* const>(this);
};
