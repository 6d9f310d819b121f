/*
 * Fills a label in two steps. RefreshTextData fetches text and font from the text service into
 * members, and UpdateDisplayText spaces and cases that text and writes it to the UI text, the text
 * mesh or both. Changing textId alone shows nothing until both have run, in that order.
 */
#include "frontend/text/GameText.h"

#include <algorithm>

#include "frontend/text/GameTextService.h"

namespace {

// The length of the UTF-8 sequence a lead byte starts; 1 for a stray continuation byte, so a broken text
// still advances.
std::size_t SequenceLength(unsigned char lead) {
  // Tested from the highest range down, so each test needs only its lower bound; bytes from 0xF8
  // up start no valid sequence and count as 1.
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

FontStyle WithoutBold(FontStyle style) {
  if (style == FontStyle::Bold) return FontStyle::Normal;
  if (style == FontStyle::BoldAndItalic) return FontStyle::Italic;
  return style;
}

}  // namespace

void GameText::Start() {
  // Without a text service the label keeps whatever its components already show.
  if (GameTextService::Instance() == nullptr) return;
  FindTextComponents();
  RefreshTextData();
  UpdateDisplayText();
}

void GameText::FindTextComponents() {
  _uiText = GetComponent<UIText>();
  _textMesh = GetComponent<TextMesh>();
}

void GameText::RefreshTextData(const std::optional<std::string>& overrideText) {
  FindTextComponents();
  const GameTextService* service = GameTextService::Instance();
  if (service == nullptr) return;
  _textContent = service->GetText(overrideText ? *overrideText : textId);
  _font = service->GetFont(fontType);
  // Must happen before UpdateDisplayText, which reads increaseCharacterSpacing to choose between
  // the plain and the spaced text.
  if (!service->AllowBolding()) {
    if (UIText* label = _uiText.get()) label->fontStyle = WithoutBold(label->fontStyle);
    if (TextMesh* mesh = _textMesh.get()) mesh->fontStyle = WithoutBold(mesh->fontStyle);
    increaseCharacterSpacing = false;
  }
}

void GameText::UpdateDisplayText() { UpdateDisplayText(_uiText.get(), _textMesh.get(), _textContent, _font.get()); }

void GameText::UpdateDisplayText(UIText* label, TextMesh* mesh, const std::string& text, Font* font) {
  const std::string* shown = &text;
  if (increaseCharacterSpacing) {
    if (!_builderMade) {
      _builder.reserve(200);
      _builderMade = true;
    }
    // Clearing keeps the reserved storage, so later updates can reuse it.
    _builder.clear();
    AppendWithNarrowSpacing(text, _builder);
    shown = &_builder;
  }
  if (label != nullptr) {
    label->font = font;
    label->text = Cased(*shown);
  }
  if (mesh != nullptr) {
    mesh->font = font;
    mesh->text = Cased(*shown);
  }
}

void GameText::UpdateTextUI() {
  if (_uiText != nullptr) UpdateDisplayText(_uiText.get(), nullptr, _textContent, _font.get());
}

void GameText::UpdateTextMesh() {
  if (_textMesh != nullptr) UpdateDisplayText(nullptr, _textMesh.get(), _textContent, _font.get());
}

std::string GameText::Cased(const std::string& text) const {
  // Capitals win when both flags are set.
  if (capitaliseText) return ToUpper(text);
  if (forceLowercase) return ToLower(text);
  return text;
}

void GameText::AppendWithNarrowSpacing(std::string_view text, std::string& out) {
  for (std::size_t at = 0; at < text.size();) {
    // The cap keeps a sequence cut off at the end of the text from reaching past it.
    const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
    // The separator goes before each character but the first, so "ABC" gets two and none trails.
    if (at != 0) out += NARROW_NO_BREAK_SPACE;
    out.append(text.substr(at, length));
    at += length;
  }
}

std::string GameText::ToUpper(std::string text) {
  // Going byte by byte is fine for UTF-8, since every byte of a multi-byte character is 0x80 or
  // above and never matches a letter.
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string GameText::ToLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}
