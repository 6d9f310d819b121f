/*
 * Shows one of two groups of renderers according to which mover is moving, and copies each mover's
 * local rotation to its own group. The renderers are gathered once in Start, so ones added later
 * are not turned.
 */
#include "movers/props/InvertRotationController.h"

namespace {

// Inactive objects are included, because a group may be hidden when the search runs.
std::vector<Ref<Renderer>> RenderersUnder(const Transform* parent) {
  std::vector<Ref<Renderer>> found;
  if (parent == nullptr) return found;
  for (Renderer* renderer : parent->gameObject()->GetComponentsInChildren<Renderer>(true)) found.emplace_back(renderer);
  return found;
}

}  // namespace

void InvertRotationController::Start() {
  normalChildren = RenderersUnder(normalParent.get());
  invertedChildren = RenderersUnder(invertedParent.get());
}

void InvertRotationController::LateUpdate() {
  if (!_missing.Check(normalSource && invertedSource && normalParent && invertedParent, "sources or parents", this))
    return;
  if (normalSource->IsMoving()) {
    normalParent->gameObject()->SetActive(true);
    invertedParent->gameObject()->SetActive(false);
  }
  // Runs second so that the inverted group wins when both movers move. When neither moves, the
  // group shown last stays.
  if (invertedSource->IsMoving()) {
    invertedParent->gameObject()->SetActive(true);
    normalParent->gameObject()->SetActive(false);
  }
  for (const Ref<Renderer>& renderer : normalChildren)
    if (Renderer* r = renderer.get()) r->transform()->SetLocalRotation(normalSource->transform()->localRotation());
  for (const Ref<Renderer>& renderer : invertedChildren)
    if (Renderer* r = renderer.get()) r->transform()->SetLocalRotation(invertedSource->transform()->localRotation());
}
