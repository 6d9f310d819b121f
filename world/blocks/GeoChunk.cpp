/*
 * Turns the marked faces of a chunk's blocks into NavFace objects and keeps their poses in step
 * with the transform. Enabling creates them if needed and registers them; disabling only
 * unregisters them, so a later enable reuses the same objects. Three lists share one index: the id
 * and pointer pairs, the block and face slots, and the owning pointers. They must grow and empty
 * together, because the pairs hold raw pointers into what _navFaces owns.
 */
#include "world/blocks/GeoChunk.h"

#include "world/nav/NavFace.h"
#include "world/nav/NavService.h"

GeoChunk::GeoChunk() = default;

// The faces go before anything else of the chunk, telling navigation as they do.
GeoChunk::~GeoChunk() { _navFaces.clear(); }

// Generation comes first because registration walks the pairs it creates.
void GeoChunk::OnEnable() {
  GenerateNavFaces();
  RegisterNav();
  // The first update re-poses every face by the re-pose rule.
  transform()->hasChanged = true;
}

void GeoChunk::OnDisable() { UnRegisterNav(); }

void GeoChunk::Update() { UpdateNav(); }

// The pairs are emptied before the faces they point to are freed. The created flag stays set, so
// nothing is generated again afterwards.
void GeoChunk::OnDestroy() {
  blocks.clear();
  geoFaceNavPairs.clear();
  _pairSlots.clear();
  _navFaces.clear();
}

// Flat and ladder faces sit half a unit from the block's centre along the normal: a top face of an
// unrotated block at (2, 0, 0) lies at (2, 0.5, 0) in chunk space. Stairs use the block's centre
// instead.
void GeoChunk::PoseFor(const GeoBlock& block, const GeoFace& face, bool includeFaceRotation, Vector3& position,
                       Quaternion& rotation) {
  const Quaternion base = transform()->rotation() * block.localRotation;
  const Vector3 onSide = transform()->TransformPoint(block.localPosition + (block.localRotation * face.normal) * 0.5f);
  switch (face.navType) {
    case GeoFace::NavType::Ladder:
      position = onSide;
      // A ladder keeps its face rotation whatever includeFaceRotation says.
      rotation = base * face.rotation * Quaternion::LookRotation(face.normal, face.up);
      return;
    case GeoFace::NavType::Stairs:
      position = GetWorldPositionOfBlock(block);
      rotation = includeFaceRotation ? base * face.rotation : base;
      return;
    default:
      position = onSide;
      rotation = (includeFaceRotation ? base * face.rotation : base) * Quaternion::FromToRotation(Vector3::up, face.normal);
      return;
  }
}

void GeoChunk::GenerateNavFaces() {
  if (_hasCreatedGeoFaceNavPairs) return;
  // Returning before the flag is set lets a later enable try again once the service exists.
  if (NavService::Instance() == nullptr) return;
  _hasCreatedGeoFaceNavPairs = true;
  geoFaceNavPairs.clear();
  _pairSlots.clear();
  const std::size_t blockCount = blocks.size();
  for (std::size_t bi = 0; bi < blockCount; ++bi) {
    const GeoBlock& block = blocks[bi];
    for (std::size_t j = 0; j < block.faces.size(); ++j) {
      const GeoFace& geoFace = block.faces[j];
      if (geoFace.isInner || !geoFace.hasNav) continue;
      auto face = std::make_unique<NavFace>();
      face->offScreen = offScreenNav;
      face->hasManualDepthOffset = geoFace.hasManualDepthOffset;
      face->manualDepthOffset = geoFace.manualDepthOffset;
      face->cullUnusedEdges = geoFace.cullUnusedEdges;
      face->navAudioType = geoFace.navAudioType;
      face->name = gameObject()->name + ":" + std::to_string(geoFace.faceId);
      Vector3 position;
      Quaternion rotation;
      PoseFor(block, geoFace, true, position, rotation);
      face->UpdatePositionAndRotation(position, rotation);
      switch (geoFace.navType) {
        case GeoFace::NavType::Ladder: face->SetupAsLadder(); break;
        case GeoFace::NavType::Stairs: face->SetupAsStairs(); break;
        default: face->SetupAsFlat(); break;
      }
      // Edges lying against another drawn outer face of the same block are closed.
      const Quaternion r = transform()->rotation() * block.localRotation * geoFace.rotation;
      // Each other face closes at most one edge, the one whose outward direction matches that
      // face's normal. The edges are read after the pose and setup calls above, which must stay
      // first.
      for (std::size_t k = 0; k < block.faces.size(); ++k) {
        const GeoFace& other = block.faces[k];
        if (k == j || other.isInner || !other.enabled) continue;
        const Vector3 n = r * other.normal;
        for (NavEdge* edge : face->edges)
          if (Mathf::Approximately(Vector3::Dot(edge->worldForward, n), 1.0f)) {
            edge->isClosedEdge = true;
            break;
          }
      }
      // The raw pointer is taken before ownership moves into _navFaces. It stays valid as that
      // list grows, since only the owning pointers are moved.
      geoFaceNavPairs.push_back(GeoFaceNavPair{geoFace.faceId, face.get()});
      _pairSlots.push_back({bi, j});
      _navFaces.push_back(std::move(face));
    }
  }
}

void GeoChunk::RegisterNav() {
  NavService* service = NavService::Instance();
  if (service == nullptr) return;
  for (const GeoFaceNavPair& pair : geoFaceNavPairs) service->RegisterNavFace(pair.navFace);
}

void GeoChunk::UnRegisterNav() {
  NavService* service = NavService::Instance();
  if (service == nullptr) return;
  for (const GeoFaceNavPair& pair : geoFaceNavPairs) service->UnRegisterNavFace(pair.navFace);
}

// The changed flag is cleared only after the poses are written, so a move made while there is no
// service is still applied later.
void GeoChunk::UpdateNav() {
  if (!transform()->hasChanged) return;
  if (NavService::Instance() == nullptr) return;
  UpdateNavPositionAndOrientation();
  transform()->hasChanged = false;
}

void GeoChunk::UpdateNavPositionAndOrientation() {
  for (std::size_t i = 0; i < geoFaceNavPairs.size(); ++i) {
    const GeoFaceNavPair& pair = geoFaceNavPairs[i];
    GeoFace* geoFace = nullptr;
    GeoBlock* block = nullptr;
    // Where the face was when it was made; searched by id only when the blocks changed since.
    if (i < _pairSlots.size() && _pairSlots[i].block < blocks.size() &&
        _pairSlots[i].face < blocks[_pairSlots[i].block].faces.size() &&
        blocks[_pairSlots[i].block].faces[_pairSlots[i].face].faceId == pair.geoFaceId) {
      block = &blocks[_pairSlots[i].block];
      geoFace = &block->faces[_pairSlots[i].face];
    } else {
      // The id search still finds a face whose block has shifted in the list, for example after an
      // earlier block was deleted.
      geoFace = GetFaceWithID(pair.geoFaceId);
      block = geoFace != nullptr ? GetBlockForFace(*geoFace) : nullptr;
    }
    if (block == nullptr) {
      // Blocks edited at play: leave that face where it was.
      if (!_reportedMissingFace) {
        _reportedMissingFace = true;
        D::Error("Nav", "GeoChunk has a walkable face whose block face is gone:", pair.geoFaceId, gameObject());
      }
      continue;
    }
    Vector3 position;
    Quaternion rotation;
    // Passing false drops the face rotation for flat and stairs faces, so this pose replaces the
    // one given at creation.
    PoseFor(*block, *geoFace, false, position, rotation);
    pair.navFace->UpdatePositionAndRotation(position, rotation);
    pair.navFace->dirty = true;
  }
}

GeoBlock* GeoChunk::GetBlockWithID(int blockID) {
  for (GeoBlock& block : blocks)
    if (block.blockId == blockID) return &block;
  return nullptr;
}

// Splits the id by its last digit: 34 gives block 30 and index 3, the fourth face. An id of 30
// gives index -1 and 37 gives index 6, so both return null on a six-faced block. The pointer is
// valid only until blocks changes size.
GeoFace* GeoChunk::GetFaceWithID(int faceID) {
  GeoBlock* block = GetBlockWithID(faceID / 10 * 10);
  const int index = faceID % 10 - 1;
  if (block == nullptr || index < 0 || index >= static_cast<int>(block->faces.size())) return nullptr;
  return &block->faces[static_cast<std::size_t>(index)];
}

// Zero is also the answer when the block is missing, so it does not prove that the face exists.
Vector3 GeoChunk::GetLocalPositionOfFace(const GeoFace& face) {
  const GeoBlock* block = GetBlockForFace(face);
  if (block == nullptr) return Vector3::zero;
  return block->localPosition + (block->localRotation * face.normal) * 0.5f;
}

Vector3 GeoChunk::GetWorldPositionOfFace(const GeoFace& face) {
  return transform()->TransformPoint(GetLocalPositionOfFace(face));
}

Vector3 GeoChunk::GetWorldPositionOfBlock(const GeoBlock& block) const {
  return transform()->TransformPoint(block.localPosition);
}

NavFace* GeoChunk::GetNavFaceFromGeoFace(const GeoFace& geoFace) const {
  for (const GeoFaceNavPair& pair : geoFaceNavPairs)
    if (pair.geoFaceId == geoFace.faceId) return pair.navFace;
  return nullptr;
}

// Returns -1 for an unknown face, an id that GetFaceWithID resolves to null.
int GeoChunk::GetFaceIdForNavFace(const NavFace* face) const {
  for (const GeoFaceNavPair& pair : geoFaceNavPairs)
    if (pair.navFace == face) return pair.geoFaceId;
  return -1;
}

std::vector<int> GeoChunk::faceIds() const {
  std::vector<int> ids;
  for (const GeoBlock& block : blocks)
    for (const GeoFace& face : block.faces) ids.push_back(face.faceId);
  return ids;
}
