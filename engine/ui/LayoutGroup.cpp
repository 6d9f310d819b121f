/*
 * Places the children of a group one after another along its main axis and aligns them on the
 * other. PreferredSize measures from the bottom up, asking nested groups in turn, while Arrange
 * writes sizes and positions to direct children only. ForceRebuildLayoutImmediate therefore
 * arranges a parent before going down, so that a nested group lays out inside the size it was just
 * given.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Inactive children, those without a RectTransform and those that opt out take no space and no
// spacing; measuring and arranging share this test so that their totals agree.
bool Laid(const Transform* child) {
  if (!child->gameObject()->activeSelf() || child->GetComponent<RectTransform>() == nullptr) return false;
  const auto* element = child->GetComponent<UILayoutElement>();
  return element == nullptr || !element->enabled() || !element->ignoreLayout;
}

float Flexible(const Transform* child, int axis) {
  const auto* element = child->GetComponent<UILayoutElement>();
  if (element == nullptr || !element->enabled()) return 0.0f;
  return std::max(0.0f, axis == 0 ? element->flexibleWidth : element->flexibleHeight);
}

}  // namespace

float UILayoutGroup::PreferredSizeOf(RectTransform& child, int axis) {
  if (const auto* element = child.GetComponent<UILayoutElement>(); element != nullptr && element->enabled()) {
    const float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
    const float least = axis == 0 ? element->minWidth : element->minHeight;
    // A negative preferred size counts as unset and the search goes on to a nested group, then
    // text, then the present rectangle. The minimum applies only beside a preferred size: 50 with
    // a minimum of 80 gives 80.
    if (preferred >= 0.0f) return std::max(preferred, least);
  }
  if (auto* group = child.GetComponent<UILayoutGroup>(); group != nullptr && group->enabled())
    return group->PreferredSize(axis);
  if (auto* text = child.GetComponent<UIText>(); text != nullptr && text->enabled())
    return axis == 0 ? text->preferredWidth() : text->preferredHeight();
  return child.rect().size()[axis];
}

float UILayoutGroup::PreferredSize(int axis) {
  const int along = _vertical ? 1 : 0;
  float total = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  float widest = 0.0f;
  int count = 0;
  for (Transform* child : transform()->children()) {
    if (!Laid(child)) continue;
    const float size = PreferredSizeOf(*child->GetComponent<RectTransform>(), axis);
    if (axis == along) total += size;
    widest = std::max(widest, size);
    ++count;
  }
  // Sizes add up along the main axis but only the largest counts across it. Children of 100 and 50
  // with spacing 10 and padding 5 on both sides need 170 along, and 110 if those were their sizes
  // across. An empty group needs just its padding.
  if (axis == along) return total + spacing * static_cast<float>(std::max(0, count - 1));
  return total + widest;
}

void UILayoutGroup::Arrange(const Rect& rect) {
  const int along = _vertical ? 1 : 0, across = 1 - along;
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  const float inner[2] = {rect.width - padding.left - padding.right, rect.height - padding.top - padding.bottom};
  // Alignment columns and rows: 0 start (left or top), 1 middle, 2 end.
  const int placeOf[2] = {static_cast<int>(childAlignment) % 3, static_cast<int>(childAlignment) / 3};

  float used = 0.0f, flexible = 0.0f;
  int count = 0;
  for (Transform* child : transform()->children()) {
    if (!Laid(child)) continue;
    auto& rt = *child->GetComponent<RectTransform>();
    // This size rule must match the one in the placing loop below, or the free space would be
    // wrong.
    used += control[along] ? PreferredSizeOf(rt, along) : rt.sizeDelta[along];
    flexible += Flexible(child, along) > 0.0f ? Flexible(child, along) : (expand[along] ? 1.0f : 0.0f);
    ++count;
  }
  // Also keeps the division by count below from dividing by zero.
  if (count == 0) return;
  used += spacing * static_cast<float>(count - 1);
  // When the children need more than there is, nothing shrinks along the main axis; they run past
  // the end.
  const float free = std::max(0.0f, inner[along] - used);
  // Space left over grows the flexible children when the group sizes them, else spreads them apart when
  // they are to fill it, else lies before, around or after them by the alignment.
  const bool grows = control[along] && flexible > 0.0f;
  const bool spreads = !control[along] && expand[along];
  // With 140 free, start, middle and end alignment begin at 0, 70 and 140.
  float pen = grows || spreads ? 0.0f : free * 0.5f * static_cast<float>(placeOf[along]);
  const float spread = spreads ? free / static_cast<float>(count) : 0.0f;

  for (Transform* child : transform()->children()) {
    if (!Laid(child)) continue;
    auto& rt = *child->GetComponent<RectTransform>();
    float size[2];
    size[along] = control[along] ? PreferredSizeOf(rt, along) : rt.sizeDelta[along];
    if (grows) {
      const float weight = Flexible(child, along) > 0.0f ? Flexible(child, along) : (expand[along] ? 1.0f : 0.0f);
      // With 300 inside, children of 100 and 50 and spacing 10 leave 140. Weights 1 and 3 share it
      // as 35 and 105, giving 135 and 155, which fill the 300 with the spacing.
      size[along] += free * weight / flexible;
    }
    // Across the main axis a controlled child fills the group or is held to its inner size; an
    // uncontrolled one may stick out.
    size[across] = control[across] ? (expand[across] ? inner[across] : std::min(PreferredSizeOf(rt, across), inner[across]))
                                   : rt.sizeDelta[across];
    const float slot = size[along] + spread;
    float at[2];
    // A spread child sits in the middle of its slot: 140 shared by two leaves 35 on either side of
    // each.
    at[along] = pen + (slot - size[along]) * 0.5f;
    at[across] = (inner[across] - size[across]) * 0.5f * static_cast<float>(placeOf[across]);
    pen += slot + spacing;

    // Offsets from the top-left of the padded box, y growing downwards; anchored at the group's top-left.
    const float left = padding.left + at[0], top = padding.top + at[1];
    rt.anchorMin = rt.anchorMax = Vector2(0.0f, 1.0f);
    rt.sizeDelta = Vector2(size[0], size[1]);
    const Vector3 local = child->localPosition();
    // The pivot is what gets placed, and y is negative because it counts up from the group's top.
    // A 100 by 40 child with a central pivot at left 10, top 20 and no local position lands at
    // (60, -40).
    rt.anchoredPosition = Vector2(left + size[0] * rt.pivot.x - local.x, -top - size[1] * (1.0f - rt.pivot.y) - local.y);
  }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  if (auto* group = rect.GetComponent<UILayoutGroup>(); group != nullptr && group->isActiveAndEnabled())
    group->Arrange(Rect(Vector2::zero, rect.rect().size()));
  // Children are visited even when this object has no active group, so groups deeper down are
  // still arranged.
  for (Transform* child : rect.transform()->children())
    if (auto* rt = child->GetComponent<RectTransform>()) ForceRebuildLayoutImmediate(*rt);
}

}  // namespace engine
