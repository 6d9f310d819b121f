/*
 * Follows each pointer through press, move and release and calls the matching handlers on
 * interface components. Only the system enabled last does this work in Update; it rebuilds the
 * UIFrame at most once, and just when a pointer needs it, since the hit tests read that frame.
 * Press stores the press and drag handlers it finds in the pointer's slot, Move may pass the
 * pointer from one to the other, and Release sends the closing events and empties the slot.
 * Selection is kept apart from the slots and is cleared by a press elsewhere.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIFrame.h"

namespace engine {

namespace {

std::vector<Ref<EventSystem>>& Systems() {
  static std::vector<Ref<EventSystem>> systems;
  return systems;
}

IPointerHandler* HandlerOf(Component* component) { return dynamic_cast<IPointerHandler*>(component); }

// The first enabled component on the object or above it that takes a press (or a drag).
Component* FindHandler(GameObject* object, bool drag) {
  // Climbs from the hit object towards the root; on one object the component with the lowest index
  // wins.
  for (Transform* at = object != nullptr ? object->transform() : nullptr; at != nullptr; at = at->parent()) {
    GameObject* go = at->gameObject();
    for (std::size_t i = 0; i < go->componentCount(); ++i) {
      Component* component = go->componentAt(i);
      if (!component->IsAlive() || !component->isActiveAndEnabled()) continue;
      const IPointerHandler* handler = HandlerOf(component);
      if (handler != nullptr && (drag ? handler->TakesDrag() : handler->TakesPress())) return component;
    }
  }
  return nullptr;
}

GameObject* HitObject(const Vector2& position) {
  const UIFrameItem* hit = UIFrame::Get().Raycast(position);
  return hit != nullptr ? hit->graphic->gameObject() : nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
  auto& systems = Systems();
  std::erase_if(systems, [](const Ref<EventSystem>& s) { return s.get() == nullptr; });
  return systems.empty() ? nullptr : systems.back().get();
}

bool EventSystem::IsPointerOverUI(const Vector2& screenPoint) {
  if (current() == nullptr) return false;
  UIFrame& frame = UIFrame::Get();
  // This can be asked before Update has run, so it brings the frame up to date itself.
  frame.Rebuild();
  return frame.Raycast(screenPoint) != nullptr;
}

void EventSystem::OnEnable() {
  Systems().push_back(this);
  _overUiTest = PointerOverUI::Add(this, [](const void*, const Vector2& p) { return EventSystem::IsPointerOverUI(p); });
}

void EventSystem::OnDisable() {
  std::erase(Systems(), this);
  PointerOverUI::Remove(_overUiTest);
  _overUiTest = 0;
  // Held pointers are let go where they last were, so pressed and dragged components still get
  // their closing events.
  for (Pointer& pointer : _pointers)
    if (pointer.down) Release(pointer, pointer.data.position);
}

// Gives null for a slot out of range, and also for a pointer still down whose press was taken over
// by a drag.
Component* EventSystem::pressedBy(int pointer) const {
  if (pointer < 0 || pointer >= static_cast<int>(_pointers.size())) return nullptr;
  return _pointers[static_cast<std::size_t>(pointer)].press.get();
}

void EventSystem::SetSelected(Component* selected) {
  Component* previous = _selected.get();
  if (previous == selected) return;
  // The new selection is stored before the old one is told, so a handler that asks for the
  // selection, or sets it again, sees the new state.
  _selected = selected;
  if (previous != nullptr)
    if (IPointerHandler* handler = HandlerOf(previous)) handler->OnDeselect();
}

void EventSystem::Update() {
  if (current() != this) return;
  bool rebuilt = false;
  auto ensureFrame = [&] {
    if (!rebuilt) UIFrame::Get().Rebuild();
    rebuilt = true;
  };
  for (Pointer& pointer : _pointers) pointer.seen = false;
  for (const Touch& touch : Input::touches()) {
    // Fingers from id 4 up are ignored: slot 4 belongs to the mouse.
    if (touch.fingerId < 0 || touch.fingerId >= MOUSE_POINTER) continue;
    Pointer& pointer = _pointers[static_cast<std::size_t>(touch.fingerId)];
    pointer.seen = true;
    pointer.data.pointerId = touch.fingerId;
    ensureFrame();
    switch (touch.phase) {
      case TouchPhase::Began:
        // A new touch on a slot still down first ends the old press, so its handler is not left
        // without an up event.
        if (pointer.down) Release(pointer, pointer.data.position);
        Press(pointer, touch.position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        // A finger first met in mid-touch, for example because another system was current when it
        // began, gets its press now.
        if (!pointer.down) Press(pointer, touch.position);
        Move(pointer, touch.position);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (pointer.down) Release(pointer, touch.position);
        break;
    }
  }
  // A finger that went missing without lifting lets go where it was last.
  for (int id = 0; id < MOUSE_POINTER; ++id) {
    Pointer& pointer = _pointers[static_cast<std::size_t>(id)];
    if (pointer.down && !pointer.seen) Release(pointer, pointer.data.position);
  }
  if (Input::touchCount() == 0) {
    Pointer& mouse = _pointers[MOUSE_POINTER];
    // Handlers see the mouse as pointer -1, although its slot is 4.
    mouse.data.pointerId = -1;
    const Vector2 at = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
      ensureFrame();
      Press(mouse, at);
    } else if (Input::GetMouseButton(0) && mouse.down) {
      ensureFrame();
      Move(mouse, at);
    } else if (!Input::GetMouseButton(0) && mouse.down) {
      ensureFrame();
      Release(mouse, at);
    }
  }
}

void EventSystem::Press(Pointer& pointer, const Vector2& position) {
  pointer.down = true;
  pointer.dragging = false;
  pointer.data.position = pointer.data.pressPosition = position;
  pointer.data.delta = Vector2::zero;
  GameObject* hit = HitObject(position);
  Component* press = FindHandler(hit, false);
  // Press and drag handlers are looked up separately from the same hit, so a button inside a
  // scroll view can own the press while the view waits for the drag.
  pointer.press = press;
  pointer.drag = FindHandler(hit, true);
  pointer.clickable = press != nullptr;
  // Pressing the selected component keeps it selected; any other press, even on nothing, clears
  // the selection before the new handler hears of it.
  if (_selected.get() != nullptr && _selected.get() != press) SetSelected(nullptr);
  if (press != nullptr) HandlerOf(press)->OnPointerDown(pointer.data);
}

void EventSystem::Move(Pointer& pointer, const Vector2& position) {
  pointer.data.delta = position - pointer.data.position;
  pointer.data.position = position;
  Component* drag = pointer.drag.get();
  // Distance is measured from the press point, not from the last move: at threshold 10, a press at
  // (100, 100) becomes a drag at (106, 108). When one component takes both roles it stays
  // clickable, so letting go over it still clicks after the drag.
  if (!pointer.dragging && drag != nullptr &&
      (position - pointer.data.pressPosition).magnitude() >= pixelDragThreshold) {
    pointer.dragging = true;
    // A drag taken by another component (a scroll view under a button) cancels the press.
    Component* press = pointer.press.get();
    if (press != nullptr && press != drag) {
      HandlerOf(press)->OnPointerUp(pointer.data);
      pointer.press = nullptr;
      pointer.clickable = false;
    }
    HandlerOf(drag)->OnBeginDrag(pointer.data);
  }
  // The move that starts the drag also sends its first OnDrag; a resting pointer sends none.
  if (pointer.dragging && drag != nullptr && pointer.data.delta.sqrMagnitude() > 0.0f) HandlerOf(drag)->OnDrag(pointer.data);
}

void EventSystem::Release(Pointer& pointer, const Vector2& position) {
  pointer.data.delta = position - pointer.data.position;
  pointer.data.position = position;
  // Cleared before the handlers run, so one that disables this system does not make OnDisable
  // release the same pointer again.
  pointer.down = false;
  Component* press = pointer.press.get();
  if (press != nullptr) {
    HandlerOf(press)->OnPointerUp(pointer.data);
    // The hit test is repeated where the pointer was let go and climbs to a handler again, so
    // lifting over another child of the same button still counts as a click.
    if (pointer.clickable && FindHandler(HitObject(position), false) == press) HandlerOf(press)->OnPointerClick(pointer.data);
  }
  if (Component* drag = pointer.drag.get(); drag != nullptr && pointer.dragging) HandlerOf(drag)->OnEndDrag(pointer.data);
  pointer.press = nullptr;
  pointer.drag = nullptr;
  pointer.dragging = false;
}

}  // namespace engine
