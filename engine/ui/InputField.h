#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class UIText;

// A one-line text entry: a click gives it the focus; while focused, typed text is added (up to characterLimit
// characters, 0 for no limit), Backspace removes the last character, and Return or a press elsewhere ends the
// edit. Its label shows the text; the placeholder shows while the text is empty.
class UIInputField final : public UISelectable {
 public:
  std::string text;
  int characterLimit = 0;
  Ref<UIText> textComponent;
  Ref<UIGraphic> placeholder;
  UIEventString onValueChanged;
  UIEventString onEndEdit;

  bool isFocused() const { return _focused; }
  void SetText(const std::string& value);
  void ActivateInputField();
  void DeactivateInputField();

  void Start() override;
  void Update() override;
  void OnPointerClick(const PointerEventData&) override;
  void OnDeselect() override;

 private:
  void Show();
  bool _focused = false;
};

BOOST_DESCRIBE_STRUCT(UIInputField, (UISelectable),
                      (text, characterLimit, textComponent, placeholder, onValueChanged, onEndEdit))

}  // namespace engine
