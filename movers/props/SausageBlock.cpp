/*
 * Turns rows of blocks in place, copying one driver's rotation or blending between two. Each Start
 * gives the blocks pivots of their own and fills _children, which Update then walks every frame,
 * so Start has to run first.
 */
#include "movers/props/SausageBlock.h"

void PutUnderPivot(Component& owner, Transform& block) {
  GameObject* pivot = GameObject::Create(block.gameObject()->name + " pivot", owner.gameObject()->scene());
  pivot->transform()->SetParent(owner.transform(), false);
  // The pivot takes its pose before the block joins it; moved afterwards, it would carry the block
  // along.
  pivot->transform()->SetPositionAndRotation(block.position(), block.rotation());
  block.SetParent(pivot->transform(), true);
}

void SausageBlock::Start() {
  _children.clear();
  Transform* row = blocks.get();
  if (!_missing.Check(row != nullptr && driverBlock != nullptr, "driverBlock or blocks", this)) return;
  std::vector<Transform*> direct;
  for (int i = 0; i < row->childCount(); ++i)
    if (Transform* child = row->GetChild(i); child->gameObject()->activeSelf()) direct.push_back(child);
  // Children are gathered first because re-parenting takes them out of the row and would shift the
  // indices of a loop over it.
  for (Transform* child : direct) {
    PutUnderPivot(*this, *child);
    _children.emplace_back(child);
  }
}

void SausageBlock::Update() {
  const Transform* driver = driverBlock.get();
  if (driver == nullptr) return;
  for (const Ref<Transform>& child : _children)
    if (Transform* c = child.get()) c->SetLocalRotation(driver->localRotation());
}

void DoubleEndedSausageBlock::Start() {
  _children.clear();
  for (const Ref<Transform>& block : blocks) {
    if (Transform* b = block.get()) PutUnderPivot(*this, *b);
    // Empty entries are kept so that the other blocks hold their place in the blend.
    _children.push_back(block);
  }
}

void DoubleEndedSausageBlock::Update() {
  const Transform* from = startDriver.get();
  const Transform* to = endDriver.get();
  if (!_missing.Check(from != nullptr && to != nullptr, "startDriver or endDriver", this)) return;
  // Four blocks blend at 0, 0.25, 0.5 and 0.75, so the last stops short of the end driver.
  const float n = static_cast<float>(_children.size());
  for (std::size_t i = 0; i < _children.size(); ++i)
    if (Transform* c = _children[i].get())
      c->SetRotation(Quaternion::Lerp(from->rotation(), to->rotation(), static_cast<float>(i) / n));
}
