#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class UIGraphic;
class RectTransform;

struct UIColorBlock {
  Color normalColor = Color::white;
  Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1.0f;
};

// Base of the controls a player presses. It reacts only while interactable and while no canvas group above
// it is frozen; its target graphic is tinted by its state.
class UISelectable : public Component, public IPointerHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1 };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  UIColorBlock colors;
  Ref<UIGraphic> targetGraphic;  // none: the graphic on its own object

  // Its own flag and every canvas group above it.
  bool IsInteractable() const;
  bool isPressed() const { return _pressed; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  bool TakesPress() const override { return true; }
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;

 private:
  bool _pressed = false;
};

// Runs its click listeners when pressed and let go over it.
class UIButton : public UISelectable {
 public:
  UIEvent onClick;

  void OnPointerClick(const PointerEventData&) override;
  // What a click does, for code that presses the button (the back key).
  void Press();
};

class UIToggle;

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class UIToggleGroup final : public Component {
 public:
  bool allowSwitchOff = false;

  void NotifyToggleOn(UIToggle& toggle);
  bool AnyTogglesOn() const;
  void SetAllTogglesOff();
  void Register(UIToggle& toggle);
  void Unregister(UIToggle& toggle);

 private:
  std::vector<Ref<UIToggle>> _toggles;
};

// A switch: a click flips it (a toggle of a group that may not be left empty stays on); its graphic shows
// while it is on.
class UIToggle : public UISelectable {
 public:
  bool isOn = true;
  Ref<UIGraphic> graphic;  // the check mark
  Ref<UIToggleGroup> group;
  UIEventBool onValueChanged;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData&) override;
  // Listeners hear a change only (and not with notify false).
  void SetIsOn(bool value, bool notify = true);

 private:
  void Show();
};

// A value between minValue and maxValue set by pressing or dragging along its rectangle; its fill rectangle
// spans up to the value and its handle stands at it.
class UISlider : public UISelectable {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  float value = 0.0f;
  UIEventFloat onValueChanged;

  float normalizedValue() const;
  void SetValue(float value, bool notify = true);
  void SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * normalized); }

  void Start() override;
  bool TakesDrag() const override { return true; }
  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

 private:
  void SetFromPointer(const Vector2& screen);
  void UpdateVisuals();
};

BOOST_DESCRIBE_STRUCT(UIColorBlock, (), (normalColor, pressedColor, disabledColor, colorMultiplier))
BOOST_DESCRIBE_ENUM(UISelectable::Transition, None, ColorTint)
BOOST_DESCRIBE_STRUCT(UISelectable, (), (interactable, transition, colors, targetGraphic))
BOOST_DESCRIBE_STRUCT(UIButton, (UISelectable), (onClick))
BOOST_DESCRIBE_STRUCT(UIToggleGroup, (), (allowSwitchOff))
BOOST_DESCRIBE_STRUCT(UIToggle, (UISelectable), (isOn, graphic, group, onValueChanged))
BOOST_DESCRIBE_ENUM(UISlider::Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom)
BOOST_DESCRIBE_STRUCT(UISlider, (UISelectable),
                      (fillRect, handleRect, direction, minValue, maxValue, wholeNumbers, value, onValueChanged))

}  // namespace engine
