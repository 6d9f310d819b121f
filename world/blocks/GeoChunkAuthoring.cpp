/*
 * Loads, edits, selects and queries the blocks of a chunk and builds its mesh. Edits change the
 * block list or face flags, and UpdateChunk then recomputes the hidden faces before it rebuilds
 * the mesh, which skips them. Some edits rebuild by themselves, while adding, cloning, extruding
 * and deleting a single block leave that to the caller. Selections are kept as ids because adding
 * or deleting a block can move the others in memory, which also ends the life of any block or face
 * pointer returned earlier.
 */
#include <algorithm>

#include "core/logging/D.h"
#include "presentation/camera/CameraUtil.h"
#include "world/blocks/GeoChunk.h"

namespace {

template <class T>
bool Contains(const std::vector<T>& list, const T& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}
// Keeps the selection lists free of duplicates, so a face is not edited twice in one pass;
// MoveSelectedFacesDepthOffset would otherwise add its amount twice.
template <class T>
void AddOnce(std::vector<T>& list, const T& item) {
  if (!Contains(list, item)) list.push_back(item);
}
template <class T>
void RemoveAll(std::vector<T>& list, const T& item) {
  std::erase(list, item);
}

}  // namespace

// --- loading

void GeoChunk::OnAfterDeserialize() {
  for (GeoBlock& block : blocks) {
    const GeoBlock defaults = GeoBlock::Make(block.blockId, block.localPosition);
    if (block.faces.size() < defaults.faces.size()) block.faces.resize(defaults.faces.size());
    for (std::size_t i = 0; i < defaults.faces.size(); ++i) {
      GeoFace& face = block.faces[i];
      // A zero-length vector marks a normal or up that the data left out; any other value is kept.
      if (face.normal.sqrMagnitude() == 0.0f) face.normal = defaults.faces[i].normal;
      if (face.up.sqrMagnitude() == 0.0f) face.up = defaults.faces[i].up;
      // The id is always rewritten from the block id and index, because GetFaceWithID relies on
      // that match. Block 30 gets 31 to 36 whatever was stored.
      face.faceId = defaults.faces[i].faceId;
    }
    // With a highest block id of 70 the counter becomes 7, and the next AddBlock makes block 80.
    _idCounter = std::max(_idCounter, block.blockId / 10);
  }
}

void GeoChunk::Awake() {
  CheckRequiredComponents();
  if (meshFilter.get() != nullptr && meshFilter->sharedMesh.get() == nullptr) UpdateChunk();
}

// --- blocks

GeoBlock* GeoChunk::InitWithID(GeoBlock& block, int idIndex) {
  const int blockId = idIndex * 10;
  if (block.faces.empty()) {
    GeoBlock made = GeoBlock::Make(blockId, block.localPosition);
    block.faces = std::move(made.faces);
  } else {
    for (std::size_t i = 0; i < block.faces.size(); ++i) block.faces[i].faceId = blockId + static_cast<int>(i) + 1;
  }
  block.blockId = blockId;
  return &block;
}

// The counter is raised before use and never lowered, so deleted ids are not handed out again. It
// starts at 1, which makes the first block of an empty chunk 20.
GeoBlock* GeoChunk::AddBlock() {
  ++_idCounter;
  blocks.emplace_back();
  return InitWithID(blocks.back(), _idCounter);
}

GeoBlock* GeoChunk::CloneBlock(const GeoBlock& oldBlock, const Vector3& offset) {
  const GeoBlock old = oldBlock;  // the list may grow under the reference
  GeoBlock* block = AddBlock();
  block->localPosition = old.localPosition + offset;
  block->localRotation = old.localRotation;
  // The new block keeps its own ids, normals and ups. Only the listed settings are copied; face
  // rotation and depth offset stay at their defaults.
  for (std::size_t i = 0; i < block->faces.size() && i < old.faces.size(); ++i) {
    GeoFace& face = block->faces[i];
    face.enabled = old.faces[i].enabled;
    face.mesh = old.faces[i].mesh;
    face.texture = old.faces[i].texture;
    face.hasNav = old.faces[i].hasNav;
    face.navType = old.faces[i].navType;
  }
  return block;
}

// The step is one unit along the normal in chunk space, so the right face of an unrotated block at
// (1, 0, 0) puts the copy at (2, 0, 0).
GeoBlock* GeoChunk::ExtrudeFace(const GeoFace& face) {
  GeoBlock* block = GetBlockForFace(face);
  if (block == nullptr) return nullptr;
  const Vector3 offset = block->localRotation * face.normal;
  if (FindBlockAtLocalPosition(block->localPosition + offset) != nullptr) return nullptr;
  return CloneBlock(*block, offset);
}

// The selection lists are not touched, so callers must drop the ids of the deleted block
// themselves.
void GeoChunk::DeleteBlock(int blockId) {
  std::erase_if(blocks, [blockId](const GeoBlock& b) { return b.blockId == blockId; });
}

void GeoChunk::DeleteSelectedBlocks() {
  const std::vector<int> selected = _selectedBlocks;
  for (int id : selected) DeleteBlock(id);
  ClearSelection();
  UpdateChunk();
}

void GeoChunk::ClearBlocks() {
  blocks.clear();
  ClearSelection();
  UpdateChunk();
}

void GeoChunk::UpdateChunk(bool generateUV2s) {
  UpdateInnerFaces();
  UpdateMesh(generateUV2s);
}

// A face is inner when a neighbour one unit along its normal covers it. The flag is reset first,
// so a face shows again once its neighbour is gone.
void GeoChunk::UpdateInnerFaces() {
  for (GeoBlock& block : blocks) {
    for (GeoFace& face : block.faces) {
      face.isInner = false;
      GeoBlock* neighbour = FindBlockAtLocalPosition(block.localPosition + block.localRotation * face.normal);
      if (neighbour == nullptr) continue;
      const GeoFace* adjoining = FindAdjoiningFaceInBlock(block, face, *neighbour);
      if (adjoining == nullptr) continue;
      // The neighbour must present a plain quad or the very same mesh, as another shape might not
      // cover this face.
      const bool sameOrQuad = adjoining->mesh.get() == nullptr || adjoining->mesh.get() == face.mesh.get();
      const bool ownOnOuterSide = face.mesh.get() == nullptr || face.mesh->bounds.min().y >= 0.0f;
      // A disabled neighbour face is not drawn and hides nothing, so this face stays outer.
      face.isInner = adjoining->enabled && sameOrQuad && ownOnOuterSide;
    }
  }
}

// Appends the visible faces to one new mesh in chunk space and hands it to the filter. Without a
// filter it does nothing.
void GeoChunk::UpdateMesh(bool generateUV2s) {
  MeshFilter* filter = meshFilter.get();
  if (filter == nullptr) return;
  std::vector<Vector2> keptUV2;
  // Copied now because SetMesh replaces the mesh that holds them.
  if (Mesh* old = filter->sharedMesh.get()) keptUV2 = old->uv2;

  auto mesh = std::make_unique<Mesh>();
  mesh->name = gameObject()->name + "Mesh";
  Camera* camera = CameraUtil::GetCamera();
  const Quaternion chunkRotation = transform()->rotation();
  std::vector<Vector3>& vertices = mesh->vertices;
  std::vector<Vector3>& normals = mesh->normals;
  std::vector<Vector2>& uvs = mesh->uv;
  std::vector<int>& triangles = mesh->triangles;
  std::vector<Color>& colors = mesh->colors;

  for (const GeoBlock& block : blocks) {
    for (const GeoFace& face : block.faces) {
      const Quaternion r = chunkRotation * block.localRotation * face.rotation;
      if (face.isInner || !face.enabled) continue;
      // A positive dot product means the normal points the same way as the camera looks, so the
      // face is turned away. Without a camera nothing is culled.
      if (cullBackFaces && camera != nullptr && Vector3::Dot(r * face.normal, camera->forward()) > 0.0f) continue;
      // Indices of a face count from zero, so they are shifted by the number of vertices already
      // in the mesh.
      const int first = static_cast<int>(vertices.size());
      const Quaternion q = Quaternion::LookRotation(face.normal, face.up);
      const Quaternion b = block.localRotation * face.rotation;
      Vector2 uvMin(0, 0), uvMax(1, 1);
      const Sprite* sprite = face.texture.get() ? face.texture.get() : defaultFaceTexture.get();
      if (sprite != nullptr) {
        // Corners 1 and 3 serve as the opposite ends of the sprite's rectangle.
        const auto corners = sprite->uv();
        uvMin = corners[1];
        uvMax = corners[3];
      }
      if (Mesh* faceMesh = face.mesh.get()) {
        // On a mismatch every vertex of the face gets a zero UV, which keeps one UV per vertex
        // across the whole mesh.
        const bool uvsFit = faceMesh->uv.size() == faceMesh->vertices.size();
        if (!uvsFit)
          D::Error("Mesh " + faceMesh->name + " has " + std::to_string(faceMesh->uv.size()) + " UVs, should be " +
                       std::to_string(faceMesh->vertices.size()),
                   mesh.get());
        for (std::size_t i = 0; i < faceMesh->vertices.size(); ++i) {
          vertices.push_back(block.localPosition + b * (face.normal * 0.5f + q * faceMesh->vertices[i]));
          const Vector2 uv = uvsFit ? faceMesh->uv[i] : Vector2::zero;
          // Maps the mesh's own 0 to 1 range into the sprite's rectangle: with limits 0.25 and
          // 0.5, a value of 0.5 becomes 0.375.
          uvs.push_back(uvsFit ? Vector2(uvMin.x + (uvMax.x - uvMin.x) * uv.x, uvMin.y + (uvMax.y - uvMin.y) * uv.y)
                               : Vector2::zero);
          const Vector3 m = i < faceMesh->normals.size() ? faceMesh->normals[i] : face.normal;
          normals.push_back(((block.localRotation * q * face.rotation) * m).normalized());
          if (i < faceMesh->colors.size()) colors.push_back(faceMesh->colors[i]);
        }
        for (int index : faceMesh->GetIndices(0)) triangles.push_back(index + first);
      } else {
        // Builds a unit square from the normal, the up and their cross product. For the top face
        // the side vector is (-1, 0, 0), so the first corner is (0.5, 0.5, -0.5). The UVs and
        // triangle indices below depend on this corner order and must change with it.
        const Vector3 s = Vector3::Cross(face.up, face.normal);
        const Vector3 n = face.normal, u = face.up;
        vertices.push_back(block.localPosition + b * ((n - u - s) * 0.5f));
        vertices.push_back(block.localPosition + b * ((n - u + s) * 0.5f));
        vertices.push_back(block.localPosition + b * ((n + u - s) * 0.5f));
        vertices.push_back(block.localPosition + b * ((n + u + s) * 0.5f));
        uvs.insert(uvs.end(), {Vector2(uvMax.x, uvMin.y), Vector2(uvMin.x, uvMin.y), Vector2(uvMax.x, uvMax.y),
                               Vector2(uvMin.x, uvMax.y)});
        for (int k = 0; k < 4; ++k) normals.push_back(b * face.normal);
        // Both triangles share the edge between corners 1 and 2 and are wound the same way, so
        // they face the same side.
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
        for (int k = 0; k < 4; ++k) colors.push_back(Color(0, 0, 0, 1));
      }
    }
  }
  // The old values belong to vertices by index, so they carry over only when the vertex count is
  // unchanged.
  if (!generateUV2s && keptUV2.size() == mesh->vertices.size()) mesh->uv2 = std::move(keptUV2);
  mesh->RecalculateBounds();
  filter->SetMesh(std::move(mesh));
}

// --- faces

void GeoChunk::EnableSelectedFaces(bool enable) {
  for (int id : _selectedFaces)
    if (GeoFace* face = GetFaceWithID(id)) face->enabled = enable;
  UpdateChunk();
}

// Needs no rebuild, since the mesh does not use the depth offset; it is passed on when the
// walkable faces are made.
void GeoChunk::SetSelectedFacesDepthOffsetEnabled(bool enabled) {
  for (int id : _selectedFaces)
    if (GeoFace* face = GetFaceWithID(id)) face->hasManualDepthOffset = enabled;
}

void GeoChunk::MoveSelectedFacesDepthOffset(float amount) {
  for (int id : _selectedFaces)
    if (GeoFace* face = GetFaceWithID(id)) face->manualDepthOffset += amount;
}

// Inner faces are skipped here, but RemoveNavFromSelectedFaces has no such test and can clear a
// face that became inner later.
void GeoChunk::AddNavToSelectedFaces() {
  for (int id : _selectedFaces)
    if (GeoFace* face = GetFaceWithID(id); face && !face->isInner) face->hasNav = true;
  UpdateChunk();
}

void GeoChunk::RemoveNavFromSelectedFaces() {
  for (int id : _selectedFaces)
    if (GeoFace* face = GetFaceWithID(id)) face->hasNav = false;
  UpdateChunk();
}

void GeoChunk::SetFaceAsQuad(GeoFace& face) {
  face.mesh = nullptr;
  face.navType = GeoFace::NavType::Flat;
  UpdateChunk();
}

// The type matters as well as the mesh: PoseFor and GenerateNavFaces choose the ladder pose and
// setup from it.
void GeoChunk::SetFaceAsLadder(GeoFace& face, Mesh* ladderMesh) {
  face.mesh = ladderMesh;
  face.navType = GeoFace::NavType::Ladder;
  UpdateChunk();
}

// --- selection

void GeoChunk::ClearSelection() {
  _selectedBlocks.clear();
  _selectedFaces.clear();
}

void GeoChunk::SelectAllFacesInBlock(const GeoBlock& block) {
  for (const GeoFace& face : block.faces) AddOnce(_selectedFaces, face.faceId);
}

void GeoChunk::DeselectAllFacesInBlock(const GeoBlock& block) {
  for (const GeoFace& face : block.faces) RemoveAll(_selectedFaces, face.faceId);
}

// One selected face is enough to keep its block selected.
void GeoChunk::DeslectBlockWithNoSelectedFaces(const GeoBlock& block) {
  for (const GeoFace& face : block.faces)
    if (Contains(_selectedFaces, face.faceId)) return;
  RemoveAll(_selectedBlocks, block.blockId);
}

// An already selected block returns early, so a block selected through a single face does not gain
// its other faces.
void GeoChunk::AddBlockToSelection(const GeoBlock& block) {
  if (Contains(_selectedBlocks, block.blockId)) return;
  _selectedBlocks.push_back(block.blockId);
  SelectAllFacesInBlock(block);
}

void GeoChunk::RemoveBlockFromSelection(const GeoBlock& block) {
  if (!Contains(_selectedBlocks, block.blockId)) return;
  RemoveAll(_selectedBlocks, block.blockId);
  DeselectAllFacesInBlock(block);
}

void GeoChunk::ToggleSelectionBlock(const GeoBlock& block) {
  if (Contains(_selectedBlocks, block.blockId))
    RemoveBlockFromSelection(block);
  else
    AddBlockToSelection(block);
}

void GeoChunk::AddFaceToSelection(const GeoBlock& block, const GeoFace& face) {
  AddOnce(_selectedFaces, face.faceId);
  AddOnce(_selectedBlocks, block.blockId);
}

// Resolves the id first, so an id without a face leaves the selection unchanged.
void GeoChunk::AddFaceToSelection(int faceId) {
  GeoFace* face = GetFaceWithID(faceId);
  GeoBlock* block = face ? GetBlockForFace(*face) : nullptr;
  if (face != nullptr && block != nullptr) AddFaceToSelection(*block, *face);
}

void GeoChunk::RemoveFaceFromSelection(const GeoFace& face) {
  if (!Contains(_selectedFaces, face.faceId)) return;
  RemoveAll(_selectedFaces, face.faceId);
  if (GeoBlock* block = GetBlockForFace(face)) DeslectBlockWithNoSelectedFaces(*block);
}

void GeoChunk::ToggleSelectionFace(const GeoBlock& block, const GeoFace& face) {
  if (Contains(_selectedFaces, face.faceId))
    RemoveFaceFromSelection(face);
  else
    AddFaceToSelection(block, face);
}

// Pushes the selected faces out by adding blocks, or pulls them in by deleting blocks. A zero
// normal takes every selected outer face; otherwise only faces close to that direction take part.
// The caller must run UpdateChunk afterwards.
void GeoChunk::ExtrudeSelectedFacesWithNormal(const Vector3& normal, int extrudeSign, bool flipExtrudeSign) {
  std::vector<int> toDeselect, toSelect;
  for (std::size_t i = 0; i < _selectedFaces.size(); ++i) {
    GeoFace* face = GetFaceWithID(_selectedFaces[i]);
    if (face == nullptr || face->isInner) continue;
    GeoBlock* block = GetBlockForFace(*face);
    if (block == nullptr) continue;
    // The direction is turned into the block's own space, where face normals are stored. For unit
    // vectors the 0.95 limit accepts about 18 degrees of deviation.
    const float d = Vector3::Dot(Quaternion::Inverse(block->localRotation) * normal, face->normal);
    const bool zero = normal.sqrMagnitude() == 0.0f;
    if (!zero && (flipExtrudeSign ? Mathf::Abs(d) : d) < 0.95f) continue;
    // With up, a sign of 1 and flipping on, a top face has d = 1 and extrudes, while a bottom face
    // has d = -1 and is pulled in.
    const int sign = (flipExtrudeSign && d < 0.0f) ? -extrudeSign : extrudeSign;
    if (sign < 0) {
      GeoBlock* behind = FindBlockAtLocalPosition(block->localPosition - block->localRotation * face->normal);
      // A block with nothing behind it is kept, so pulling in stops at the last block of a row.
      if (behind == nullptr) continue;
      const Vector3 worldNormal = block->localRotation * face->normal;
      const Vector3 otherNormal = Quaternion::Inverse(behind->localRotation) * worldNormal;
      // The ids are taken before DeleteBlock, which shifts the list and leaves block, behind and
      // same unusable.
      const int behindId = behind->blockId;
      GeoFace* same = FindFaceWithNormalInBlock(*behind, otherNormal);
      const int sameId = same ? same->faceId : 0;
      RemoveAll(_selectedBlocks, block->blockId);
      // Deselecting waits until the loop ends, because removing entries now would shift the
      // indices it walks. Until then the ids of the deleted block resolve to null and are skipped.
      for (const GeoFace& f : block->faces) toDeselect.push_back(f.faceId);
      DeleteBlock(block->blockId);
      AddOnce(_selectedBlocks, behindId);
      if (sameId != 0) toSelect.push_back(sameId);
    } else {
      // Copied because ExtrudeFace can grow the block list and invalidate face.
      const Vector3 faceNormal = face->normal;
      RemoveAll(_selectedBlocks, block->blockId);
      GeoBlock* made = ExtrudeFace(*face);
      if (made == nullptr) continue;
      for (const GeoFace& f : made->faces)
        if (f.normal == faceNormal) {
          // Overwriting the entry in place moves the selection to the new outer face without
          // changing the list's length, so repeated calls keep extruding.
          _selectedFaces[i] = f.faceId;
          break;
        }
      AddOnce(_selectedBlocks, made->blockId);
    }
  }
  for (int id : toDeselect) RemoveAll(_selectedFaces, id);
  for (int id : toSelect) AddOnce(_selectedFaces, id);
}

// --- lookup and geometry

GeoBlock* GeoChunk::FindBlockAtLocalPosition(const Vector3& position) {
  for (GeoBlock& block : blocks)
    if (block.localPosition == position) return &block;
  return nullptr;
}

// Compares directions in chunk space, so blocks with different rotations can still match. For
// unrotated blocks, a right face meets the neighbour's left face.
GeoFace* GeoChunk::FindAdjoiningFaceInBlock(const GeoBlock& matchFaceBlock, const GeoFace& matchFace, GeoBlock& block) {
  const Vector3 wanted = -(matchFaceBlock.localRotation * matchFace.normal);
  for (GeoFace& face : block.faces)
    if (block.localRotation * face.normal == wanted) return &face;
  return nullptr;
}

// The normal must be in the block's own space. The first face within the tolerance wins.
GeoFace* GeoChunk::FindFaceWithNormalInBlock(GeoBlock& block, const Vector3& normal) {
  for (GeoFace& face : block.faces)
    if (Vector3::Dot(face.normal, normal) > 0.95f) return &face;
  return nullptr;
}

GeoFace* GeoChunk::FindFaceAtPoint(const Vector3& worldPosition) {
  for (GeoBlock& block : blocks)
    for (GeoFace& face : block.faces)
      if (GetWorldPositionOfFace(face) == worldPosition) return &face;
  return nullptr;
}

// Touching blocks share a point: the right face of a block at the origin and the left face of one
// at (1, 0, 0) both lie at (0.5, 0, 0) in chunk space. FindFaceAtPoint returns just the first of
// them.
std::vector<GeoFace*> GeoChunk::FindFacesAtWorldPosition(const Vector3& worldPosition) {
  std::vector<GeoFace*> found;
  for (GeoBlock& block : blocks)
    for (GeoFace& face : block.faces)
      if (GetWorldPositionOfFace(face) == worldPosition) found.push_back(&face);
  return found;
}

std::vector<GeoFace*> GeoChunk::FindFacesAtLocalPosition(const Vector3& localPosition) {
  std::vector<GeoFace*> found;
  for (GeoBlock& block : blocks)
    for (GeoFace& face : block.faces)
      if (GetLocalPositionOfFace(face) == localPosition) found.push_back(&face);
  return found;
}

// A face without a block is treated as if the block were unrotated.
Quaternion GeoChunk::GetLocalRotationOfFace(const GeoFace& face) {
  const GeoBlock* block = GetBlockForFace(face);
  const Quaternion blockRotation = block ? block->localRotation : Quaternion::identity;
  return blockRotation * face.rotation * Quaternion::FromToRotation(Vector3::up, face.normal);
}

Quaternion GeoChunk::GetWorldRotationOfFace(const GeoFace& face) {
  return transform()->rotation() * GetLocalRotationOfFace(face);
}

Vector3 GeoChunk::GetFaceWorldDirection(const GeoFace& face, const Vector3& direction) {
  const GeoBlock* block = GetBlockForFace(face);
  const Quaternion blockRotation = block ? block->localRotation : Quaternion::identity;
  return (transform()->rotation() * blockRotation * face.rotation) * direction;
}

Vector3 GeoChunk::GetCentreBlocksPosition() const {
  Vector3 sum = Vector3::zero;
  for (const GeoBlock& block : blocks) sum += transform()->position() + transform()->rotation() * block.localPosition;
  // Dividing by 1 for an empty chunk avoids a division by zero and gives zero.
  return sum / static_cast<float>(blocks.empty() ? 1 : blocks.size());
}

// The box covers block centres in chunk space, without their half-unit extents. It starts as a
// point at the origin, so blocks at x 2 and 4 give a range from 0 to 4.
Bounds GeoChunk::GetChunkBoundingBox() const {
  Bounds box(Vector3::zero, Vector3::zero);
  for (const GeoBlock& block : blocks) box.Encapsulate(block.localPosition);
  return box;
}

// Relies on the flags from the last UpdateInnerFaces and includes disabled faces.
std::vector<GeoFace*> GeoChunk::GetOuterFaces() {
  std::vector<GeoFace*> outer;
  for (GeoBlock& block : blocks)
    for (GeoFace& face : block.faces)
      if (!face.isInner) outer.push_back(&face);
  return outer;
}

// Tests the flat unit square of the face, whatever mesh it draws, and writes hit only on success.
bool GeoChunk::RaycastFace(const GeoBlock& block, const GeoFace& face, const Ray& ray, RaycastHit& hit) {
  const Vector3 c = transform()->TransformPoint(block.localPosition + (block.localRotation * face.normal) * 0.5f);
  const Vector3 n = transform()->TransformDirection(block.localRotation * face.normal);
  const Vector3 u = transform()->TransformDirection(block.localRotation * face.up);
  const float facing = Vector3::Dot(n, ray.direction);
  // Rejects faces seen from behind or edge-on, which also keeps the divisor below from being zero.
  if (facing >= 0.0f) return false;
  // For a top face at height 0.5 and a ray going straight down from height 3, this gives 2.5 / 1 =
  // 2.5.
  const float t = Vector3::Dot(c - ray.origin, -n) / Vector3::Dot(ray.direction, -n);
  const Vector3 p = ray.origin + ray.direction * t;
  if (Mathf::Abs(Vector3::Dot(u, p - c)) > 0.5f || Mathf::Abs(Vector3::Dot(Vector3::Cross(n, u), p - c)) > 0.5f)
    return false;
  hit.point = p;
  hit.distance = t;
  hit.normal = n;
  return true;
}

// Keeps the nearest hit; on equal distances the face found first stays. Disabled faces can be hit,
// while inner ones are skipped. On a miss both pointers are null and hit is unchanged.
bool GeoChunk::Raycast(const Ray& ray, RaycastHit& hit, GeoBlock*& hitBlock, GeoFace*& hitFace) {
  hitBlock = nullptr;
  hitFace = nullptr;
  bool found = false;
  for (GeoBlock& block : blocks)
    for (GeoFace& face : block.faces) {
      if (face.isInner) continue;
      RaycastHit candidate;
      if (!RaycastFace(block, face, ray, candidate)) continue;
      if (found && !(candidate.distance < hit.distance)) continue;
      hit = candidate;
      hitBlock = &block;
      hitFace = &face;
      found = true;
    }
  return found;
}

void GeoChunk::CheckRequiredComponents() {
  if (meshFilter.get() == nullptr) meshFilter = GetComponent<MeshFilter>();
}

// The filter is looked up first because UpdateMesh builds nothing without one. Existing blocks
// stay, and one more is added at the chunk's origin.
void GeoChunk::Reset() {
  CheckRequiredComponents();
  AddBlock();
  UpdateChunk();
}
