#pragma once

#include <boost/describe/class.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/Prelude.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Text.h"
#include "frontend/text/GameTextCollection.h"

// A localised label: the UI text or 3D text mesh on its object shows the current language's text of textId
// in the font of fontType. Other code changes a label by setting textId, then RefreshTextData and
// UpdateDisplayText.
class GameText : public Component {
 public:
  static constexpr const char* NARROW_NO_BREAK_SPACE = "\u202F";

  std::string textId;
  GameTextCollection::FontType fontType = GameTextCollection::FontType::NormalFont;
  bool capitaliseText = false;
  bool forceLowercase = false;
  bool increaseCharacterSpacing = false;
  int refreshTextEditorButton = 0;  // editor only

  void Start() override;

  // Resolves the text (of overrideText when given, else of textId) and the font from the current language;
  // in a language drawn without bold, bold styles and the wide spacing are switched off.
  void RefreshTextData(const std::optional<std::string>& overrideText = std::nullopt);
  void UpdateDisplayText();
  void UpdateDisplayText(UIText* label, TextMesh* mesh, const std::string& text, Font* font);
  void FindTextComponents();
  void UpdateTextUI();
  void UpdateTextMesh();
  void RefreshTextEditor() {}

  UIText* uiText() const { return _uiText.get(); }
  const std::string& textContent() const { return _textContent; }

  // One narrow no-break space between every two neighbouring characters (code points, never inside one).
  static void AppendWithNarrowSpacing(std::string_view text, std::string& out);
  // ASCII letters change case; every other character stays as it is.
  static std::string ToUpper(std::string text);
  static std::string ToLower(std::string text);

 private:
  std::string Cased(const std::string& text) const;

  Ref<UIText> _uiText;
  Ref<TextMesh> _textMesh;
  std::string _textContent;
  Ref<Font> _font;
  std::string _builder;
  bool _builderMade = false;
};
BOOST_DESCRIBE_STRUCT(GameText, (),
                      (textId, fontType, capitaliseText, forceLowercase, increaseCharacterSpacing,
                       refreshTextEditorButton))
