/*
 * Fills a block's faces from two tables read with one index, which also sets the id: block 20 gets
 * faces 21 to 26, and index 2, the left face, is 23.
 */
#include "world/blocks/GeoBlock.h"

GeoBlock GeoBlock::Make(int blockId, const Vector3& localPosition) {
  static const Vector3 kNormals[6] = {Vector3::up, Vector3::down, Vector3::left, Vector3::right, Vector3::forward, Vector3::back};
  static const Vector3 kUps[6] = {Vector3::forward, Vector3::back, Vector3::up, Vector3::up, Vector3::up, Vector3::up};
  GeoBlock block;
  block.blockId = blockId;
  block.localPosition = localPosition;
  block.faces.resize(6);
  for (int i = 0; i < 6; ++i) {
    GeoFace& face = block.faces[static_cast<std::size_t>(i)];
    face.faceId = blockId + i + 1;
    face.normal = kNormals[i];
    face.up = kUps[i];
  }
  return block;
}
