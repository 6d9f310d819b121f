/*
 * Runs the pressable controls: buttons, toggles with their groups, and sliders. Pointer events set
 * a pressed flag in the shared base or change a control's value, and the base's Update turns the
 * state into a tint. Toggle and slider changes pass through SetIsOn and SetValue, which refresh
 * the visuals before calling the control's own listeners. A group holds references to its toggles,
 * which join in OnEnable or Start and leave in OnDisable.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// --- UISelectable

bool UISelectable::IsInteractable() const {
  if (!interactable) return false;
  // The walk starts at the control's own object, so a group placed there counts too.
  for (const Transform* at = transform(); at != nullptr; at = at->parent()) {
    const auto* group = at->GetComponent<UICanvasGroup>();
    // A disabled group is passed over entirely: it neither blocks the control nor ends the walk
    // with ignoreParentGroups.
    if (group == nullptr || !group->enabled()) continue;
    if (!group->interactable) return false;
    // Tested after the group's own flag, so such a group can still block the control; only those
    // above it are skipped.
    if (group->ignoreParentGroups) break;
  }
  return true;
}

void UISelectable::Awake() {
  if (targetGraphic == nullptr) targetGraphic = GetComponent<UIGraphic>();
}

void UISelectable::Update() {
  UIGraphic* graphic = targetGraphic.get();
  if (graphic == nullptr || transition != Transition::ColorTint) return;
  // Worked out again on each update, since a group higher up can change without telling the
  // control. Disabled wins over pressed.
  const Color& state = !IsInteractable() ? colors.disabledColor : _pressed ? colors.pressedColor : colors.normalColor;
  graphic->stateTint = state * colors.colorMultiplier;
}

void UISelectable::OnDisable() {
  // Clears the press here, so the control does not come back looking pressed if the release never
  // reached it.
  _pressed = false;
  if (UIGraphic* graphic = targetGraphic.get()) graphic->stateTint = Color::white;
}

void UISelectable::OnPointerDown(const PointerEventData&) { _pressed = IsInteractable(); }

void UISelectable::OnPointerUp(const PointerEventData&) { _pressed = false; }

// --- UIButton

void UIButton::OnPointerClick(const PointerEventData&) {
  // Asked again at the click, because the control may have been frozen or switched off since the
  // press went down.
  if (IsInteractable() && isActiveAndEnabled()) Press();
}

// Makes no check of its own, so code calling it directly fires the listeners even on a button that
// is not interactable.
void UIButton::Press() { onClick.Invoke(); }

// --- UIToggleGroup

void UIToggleGroup::Register(UIToggle& toggle) {
  // A toggle registers in both OnEnable and Start, so a repeat must add nothing.
  if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) _toggles.push_back(&toggle);
}

void UIToggleGroup::Unregister(UIToggle& toggle) { std::erase(_toggles, &toggle); }

void UIToggleGroup::NotifyToggleOn(UIToggle& toggle) {
  // Switching a toggle off does not call back into the group, so this does not recurse by itself.
  // The others' listeners run before those of the toggle that came on.
  for (const Ref<UIToggle>& other : _toggles)
    if (other != nullptr && other.get() != &toggle) other->SetIsOn(false);
}

bool UIToggleGroup::AnyTogglesOn() const {
  return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<UIToggle>& t) { return t != nullptr && t->isOn; });
}

void UIToggleGroup::SetAllTogglesOff() {
  const bool allowed = allowSwitchOff;
  allowSwitchOff = true;
  for (const Ref<UIToggle>& toggle : _toggles)
    if (toggle != nullptr) toggle->SetIsOn(false);
  allowSwitchOff = allowed;
}

// --- UIToggle

void UIToggle::OnEnable() {
  if (UIToggleGroup* g = group.get()) g->Register(*this);
}

void UIToggle::OnDisable() {
  // This override replaces the base's, so the press and tint are reset only through this call.
  UISelectable::OnDisable();
  if (UIToggleGroup* g = group.get()) g->Unregister(*this);
}

void UIToggle::Start() {
  // A group set after it woke is joined here.
  if (UIToggleGroup* g = group.get()) g->Register(*this);
  // When several registered toggles begin on, the first to start switches the others off, and they
  // then find isOn false in their own Start.
  if (isOn)
    if (UIToggleGroup* g = group.get()) g->NotifyToggleOn(*this);
  Show();
}

void UIToggle::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  // The one on in a group that must keep one stays on.
  const UIToggleGroup* g = group.get();
  if (isOn && g != nullptr && !g->allowSwitchOff) return;
  SetIsOn(!isOn);
}

void UIToggle::SetIsOn(bool value, bool notify) {
  if (value == isOn) return;
  UIToggleGroup* g = group.get();
  // Set before the group is told, so listeners of the toggles being switched off already see this
  // one on.
  isOn = value;
  if (isOn && g != nullptr) g->NotifyToggleOn(*this);
  Show();
  // With notify false only this toggle's listeners stay silent; those of toggles the group
  // switched off are still called.
  if (notify) onValueChanged.Invoke(isOn);
}

void UIToggle::Show() {
  if (UIGraphic* mark = graphic.get()) mark->alphaMultiplier = isOn ? 1.0f : 0.0f;
}

// --- UISlider

float UISlider::normalizedValue() const {
  // Equal bounds would divide by zero. Bounds in reverse order work: from 10 to 0, a value of 2.5
  // gives -7.5 / -10 = 0.75.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void UISlider::SetValue(float v, bool notify) {
  // std::clamp needs its bounds in order, and minValue may be the larger.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != value;
  value = v;
  // Done even when the value is unchanged; Start relies on this to place the fill and handle for
  // the initial value.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value);
}

void UISlider::Start() { SetValue(value, false); }

void UISlider::UpdateVisuals() {
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    // At t = 0.25 the fill spans 0 to 0.25 of its parent, or 0.75 to 1 when reversed. Anchors on
    // the other axis are left alone.
    fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
    fill->anchorMax[axis] = reversed ? 1.0f : t;
  }
  if (RectTransform* handle = handleRect.get()) handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.0f - t : t;
}

void UISlider::SetFromPointer(const Vector2& screen) {
  const RectTransform* area = nullptr;
  // The handle and fill are anchored as fractions of their parent, so the pointer is measured in
  // that same rectangle; the handle's parent comes first, and the slider's own rectangle is the
  // fallback.
  for (const RectTransform* part : {handleRect.get(), fillRect.get()})
    if (part != nullptr && part->transform()->parent() != nullptr)
      if ((area = part->transform()->parent()->GetComponent<RectTransform>()) != nullptr) break;
  if (area == nullptr) area = GetComponent<RectTransform>();
  if (area == nullptr) return;
  const Rect r = area->ScreenRect();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const float span = vertical ? r.height : r.width;
  if (span <= 0.0f) return;
  // With an area starting at 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 once reversed.
  // A pointer beyond either end holds the slider at that end.
  float t = std::clamp(((vertical ? screen.y - r.y : screen.x - r.x)) / span, 0.0f, 1.0f);
  if (reversed) t = 1.0f - t;
  SetNormalizedValue(t);
}

void UISlider::OnPointerDown(const PointerEventData& data) {
  UISelectable::OnPointerDown(data);
  if (IsInteractable()) SetFromPointer(data.position);
}

void UISlider::OnDrag(const PointerEventData& data) {
  // Asked on each drag event, so a slider frozen in mid-drag stops following the pointer.
  if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace engine
