#pragma once

#include "engine/math/Bounds.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"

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
  Ref<Sprite> defaultFaceTexture;
  Ref<MeshFilter> meshFilter;

  GeoChunk();
  ~GeoChunk() override;

  // Scene data may leave out a block's faces, or a face's frame and id: they are filled in by face index,
  // as authoring makes them, and the id counter continues after the highest block id.
  void OnAfterDeserialize() override;
  // A chunk whose filter has no mesh yet builds it.
  void Awake() override;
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

  // --- authoring: what the level editor's tools call; nothing in play does.
  GeoBlock* InitWithID(GeoBlock& block, int idIndex);
  GeoBlock* AddBlock();
  GeoBlock* CloneBlock(const GeoBlock& oldBlock, const Vector3& offset = Vector3::zero);
  // None when a block already stands one unit beyond the face.
  GeoBlock* ExtrudeFace(const GeoFace& face);
  void MoveBlock(GeoBlock& block, const Vector3& delta) { block.localPosition += delta; }
  void DeleteBlock(int blockId);
  void DeleteSelectedBlocks();
  void ClearBlocks();
  void UpdateChunk(bool generateUV2s = false);
  void GenerateUV2s() { UpdateChunk(true); }
  void UpdateInnerFaces();
  void UpdateMesh(bool generateUV2s);

  void EnableSelectedFaces(bool enable);
  void SetSelectedFacesDepthOffsetEnabled(bool enabled);
  void MoveSelectedFacesDepthOffset(float amount);
  void AddNavToSelectedFaces();
  void RemoveNavFromSelectedFaces();
  void SetFaceAsQuad(GeoFace& face);
  void SetFaceAsLadder(GeoFace& face, Mesh* ladderMesh);

  void ClearSelection();
  void AddBlockToSelection(const GeoBlock& block);
  void RemoveBlockFromSelection(const GeoBlock& block);
  void ToggleSelectionBlock(const GeoBlock& block);
  void AddFaceToSelection(const GeoBlock& block, const GeoFace& face);
  void AddFaceToSelection(int faceId);
  void RemoveFaceFromSelection(const GeoFace& face);
  void ToggleSelectionFace(const GeoBlock& block, const GeoFace& face);
  void SelectAllFacesInBlock(const GeoBlock& block);
  void DeselectAllFacesInBlock(const GeoBlock& block);
  void DeslectBlockWithNoSelectedFaces(const GeoBlock& block);
  const std::vector<int>& selectedBlocks() const { return _selectedBlocks; }
  const std::vector<int>& selectedFaces() const { return _selectedFaces; }
  void ExtrudeSelectedFaces() { ExtrudeSelectedFacesWithNormal(Vector3::zero, 1, false); }
  void ExtrudeSelectedFacesWithNormal(const Vector3& normal, int extrudeSign, bool flipExtrudeSign);

  GeoBlock* FindBlockAtLocalPosition(const Vector3& position);
  GeoFace* FindAdjoiningFaceInBlock(const GeoBlock& matchFaceBlock, const GeoFace& matchFace, GeoBlock& block);
  GeoFace* FindFaceWithNormalInBlock(GeoBlock& block, const Vector3& normal);
  GeoFace* FindFaceAtPoint(const Vector3& worldPosition);
  std::vector<GeoFace*> FindFacesAtWorldPosition(const Vector3& worldPosition);
  std::vector<GeoFace*> FindFacesAtLocalPosition(const Vector3& localPosition);
  Vector3 GetFaceWorldPosition(const GeoFace& face) { return GetWorldPositionOfFace(face); }
  Quaternion GetLocalRotationOfFace(const GeoFace& face);
  Quaternion GetWorldRotationOfFace(const GeoFace& face);
  Quaternion GetFaceWorldOrientation(const GeoFace& face) { return GetWorldRotationOfFace(face); }
  Vector3 GetFaceWorldDirection(const GeoFace& face, const Vector3& direction);
  Vector3 GetFaceWorldNormal(const GeoFace& face) { return GetFaceWorldDirection(face, face.normal); }
  Vector3 GetCentreBlocksPosition() const;
  Bounds GetChunkBoundingBox() const;
  std::vector<GeoFace*> GetOuterFaces();
  bool Raycast(const Ray& ray, RaycastHit& hit, GeoBlock*& hitBlock, GeoFace*& hitFace);
  bool RaycastFace(const GeoBlock& block, const GeoFace& face, const Ray& ray, RaycastHit& hit);
  void CheckRequiredComponents();
  void Reset();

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
  std::vector<int> _selectedBlocks;
  std::vector<int> _selectedFaces;
};

BOOST_DESCRIBE_STRUCT(GeoChunk, (), (blocks, offScreenNav, cullBackFaces, DrawWireframes, defaultFaceTexture, meshFilter))
