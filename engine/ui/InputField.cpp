/*
 * Edits a string from the keyboard while the field has the focus. A click focuses it and makes it
 * the event system's selection, so losing that selection ends the edit. Changes go through
 * SetText, which refreshes the label and placeholder before telling listeners.
 */
#include "engine/ui/InputField.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

int CountCharacters(const std::string& text) {
  int count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

void DropLastCharacter(std::string& text) {
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text.back());
    text.pop_back();
    // A two-byte character such as C3 A9 loses A9, goes on, then loses C3 and stops.
    if ((c & 0xC0) != 0x80) break;
  }
}

}  // namespace

void UIInputField::Start() { Show(); }

void UIInputField::Show() {
  if (UIText* label = textComponent.get()) label->text = text;
  if (UIGraphic* hint = placeholder.get()) hint->alphaMultiplier = text.empty() ? 1.0f : 0.0f;
}

void UIInputField::SetText(const std::string& value) {
  if (value == text) return;
  text = value;
  Show();
  onValueChanged.Invoke(text);
}

void UIInputField::ActivateInputField() {
  if (!IsInteractable()) return;
  _focused = true;
  if (EventSystem* events = EventSystem::current()) events->SetSelected(this);
}

void UIInputField::DeactivateInputField() {
  if (!_focused) return;
  // Cleared before the event, so a second call, from a listener or a later deselect, does nothing.
  _focused = false;
  onEndEdit.Invoke(text);
}

void UIInputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void UIInputField::OnDeselect() { DeactivateInputField(); }

void UIInputField::Update() {
  UISelectable::Update();
  if (!_focused) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  // Backspace and typing work on a copy, so one frame raises at most one change event.
  std::string edited = text;
  if (Input::GetKeyDown(KeyCode::Backspace)) DropLastCharacter(edited);
  const std::string& typed = Input::inputString();
  if (!typed.empty()) {
    std::vector<char32_t> characters;
    DecodeUtf8(typed, characters);
    int count = CountCharacters(edited);
    for (const char32_t c : characters) {
      // Control characters, such as a typed line break, are dropped.
      if (c < 0x20 || (characterLimit > 0 && count >= characterLimit)) continue;
      AppendUtf8(c, edited);
      ++count;
    }
  }
  SetText(edited);
  if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

}  // namespace engine
