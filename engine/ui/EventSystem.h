#pragma once

#include <array>
#include <boost/describe/class.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class GameObject;

// Turns the frame's touches (or, without touches, the mouse) into pointer events on the interface: each
// press goes to the top-most graphic under it as drawn (UIFrame), and from there to the nearest component
// above that takes presses; moving past the drag threshold hands the pointer to the nearest one that takes
// drags; letting go over the pressed one clicks it. While it is enabled, the pointer-over-interface test
// answers from the same hit test, so a touch that lands on the interface never reaches the world.
class EventSystem final : public Component {
 public:
  static constexpr int MOUSE_POINTER = 4;  // pointer slot of the mouse; fingers 0..3 have their own

  float pixelDragThreshold = 10.0f;

  // The last enabled event system, or none.
  static EventSystem* current();
  // Whether a point is over an interface graphic that takes hits (false without an event system).
  static bool IsPointerOverUI(const Vector2& screenPoint);

  Component* currentSelected() const { return _selected.get(); }
  // Tells the previous selection it lost the selection (an input field ends its edit).
  void SetSelected(Component* selected);
  // The pointer's handler of its press, if one is down.
  Component* pressedBy(int pointer) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Pointer {
    bool down = false;
    bool dragging = false;
    bool clickable = false;
    bool seen = false;
    PointerEventData data;
    Ref<Component> press;
    Ref<Component> drag;
  };
  void Press(Pointer& pointer, const Vector2& position);
  void Move(Pointer& pointer, const Vector2& position);
  void Release(Pointer& pointer, const Vector2& position);

  std::array<Pointer, 5> _pointers{};
  Ref<Component> _selected;
  int _overUiTest = 0;
};

BOOST_DESCRIBE_STRUCT(EventSystem, (), (pixelDragThreshold))

}  // namespace engine
