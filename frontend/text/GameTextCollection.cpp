/*
 * Looks up one language's texts and fonts by linear scan, after replacing the level name token in
 * the requested id.
 */
#include "frontend/text/GameTextCollection.h"

#include <boost/describe/enum_to_string.hpp>

#include "core/flow/GameFlowService.h"
#include "core/logging/D.h"

std::string GameTextCollection::ParseId(const std::string& rawId) {
  const GameFlowService* flow = GameFlowService::Instance();
  const std::string token = LEVEL_NAME_TOKEN;
  if (flow == nullptr || rawId.find(token) == std::string::npos) return rawId;
  const std::string levelName = flow->GetCurrentLevelName();
  std::string parsed;
  parsed.reserve(rawId.size() + levelName.size());
  std::size_t from = 0;
  // With the level name "Forest", "hint_<LevelName>_1" becomes "hint_Forest_1". The search goes on
  // in rawId behind the token, so a level name that itself holds the token is not expanded again.
  for (std::size_t at = rawId.find(token); at != std::string::npos; at = rawId.find(token, from)) {
    parsed.append(rawId, from, at - from);
    parsed += levelName;
    from = at + token.size();
  }
  parsed.append(rawId, from, std::string::npos);
  return parsed;
}

std::string GameTextCollection::GetText(const std::string& rawId) const {
  std::string id = ParseId(rawId);
  for (const GameTextContent& content : textContents)
    if (content.id == id) return content.text;
  // Returning the id makes a missing entry visible on the label instead of leaving it blank.
  return id;
}

Font* GameTextCollection::GetFont(FontType fontType) const {
  for (const FontTypePair& pair : fontTypes)
    if (pair.type == fontType) return pair.font.get();
  D::Error("Localisation", "Unable to find font of type: " + std::string(boost::describe::enum_to_string(fontType, "")) +
                               " for language: " + TextLanguageName(language));
  return nullptr;
}

// Appends without checking for the id; an earlier entry with the same id still wins in GetText.
void GameTextCollection::AddText(const std::string& id, const std::string& text) { textContents.emplace_back(id, text); }
