#pragma once

#include <boost/describe/class.hpp>
#include <memory>
#include <vector>

#include "core/Prelude.h"
#include "world/blocks/GeoBlock.h"
#include "world/blocks/GeoFaceNavPair.h"

class NavFace;

// Level geometry built from unit blocks. At play it makes, once, a walkable face for every outer face marked
// walkable, registers them with navigation, and re-poses them whenever its transform moves.
class GeoChunk : public Component {
 public:
  std::vector<GeoBlock> blocks;
  std::vector<GeoFaceNavPair> geoFaceNavPairs;  // made at play, in creation order
  bool offScreenNav = false;   // every face of the chunk is off-screen
  bool cullBackFaces = false;  // mesh building leaves out faces turned away from the camera
  bool DrawWireframes = false;

  GeoChunk();
  ~GeoChunk() override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  void GenerateNavFaces();
  void RegisterNav();
  void UnRegisterNav();
  void UpdateNav();
  void UpdateNavPositionAndOrientation();

  // None for an id whose block is missing or whose last digit is not 1 to 6.
  GeoFace* GetFaceWithID(int faceID);
  GeoBlock* GetBlockWithID(int blockID);
  GeoBlock* GetBlockForFace(const GeoFace& face) { return GetBlockWithID(face.faceId / 10 * 10); }
  Vector3 GetLocalPositionOfFace(const GeoFace& face);
  Vector3 GetWorldPositionOfFace(const GeoFace& face);
  Vector3 GetWorldPositionOfBlock(const GeoBlock& block) const;
  NavFace* GetNavFaceFromGeoFace(const GeoFace& geoFace) const;
  int GetFaceIdForNavFace(const NavFace* face) const;
  std::vector<int> faceIds() const;

 private:
  // Pose of a face's walkable face; includeFaceRotation only when the faces are made.
  void PoseFor(const GeoBlock& block, const GeoFace& face, bool includeFaceRotation, Vector3& position,
               Quaternion& rotation);

  struct PairSlot {
    std::size_t block;
    std::size_t face;
  };
  std::vector<std::unique_ptr<NavFace>> _navFaces;
  std::vector<PairSlot> _pairSlots;  // beside geoFaceNavPairs
  bool _hasCreatedGeoFaceNavPairs = false;
  int _idCounter = 1;
  bool _reportedMissingFace = false;
};

BOOST_DESCRIBE_STRUCT(GeoChunk, (), (blocks, offScreenNav, cullBackFaces, DrawWireframes))
