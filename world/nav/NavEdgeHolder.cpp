/*
 * Builds a NavEdge from a child transform's local pose and remembers it by plain pointer while the
 * caller receives ownership.
 */
#include "world/nav/NavEdgeHolder.h"

#include "core/logging/D.h"
#include "world/nav/NavFaceHolder.h"

std::unique_ptr<NavEdge> NavEdgeHolder::Init() {
  Transform* parent = transform()->parent();
  NavFaceHolder* faceHolder = parent != nullptr ? parent->gameObject()->GetComponent<NavFaceHolder>() : nullptr;
  if (faceHolder == nullptr || faceHolder->navFace() == nullptr) {
    D::Error("Nav", "NavEdgeHolder needs a NavFaceHolder on its parent; it makes no edge", gameObject());
    // Drops the pointer from any earlier Init, so navEdge() reads as none after a failure.
    _navEdge = nullptr;
    return nullptr;
  }
  auto edge = std::make_unique<NavEdge>(faceHolder->navFace(), transform()->localPosition(), transform()->localRotation());
  edge->isClosedEdge = isClosedEdge;
  _navEdge = edge.get();
  return edge;
}
