#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "logic/nodes/Bookmark.h"

class GameFlowService;

// The continue button of the level's title and end cards: its sound, the press handed to the running card,
// then its bookmarks in order.
class ContinueButtonController : public Component {
 public:
  std::vector<Ref<GameLogic::Bookmark>> onContinueButtonBookmark;

  void Start() override;
  // An empty audio event posts no sound.
  void OnContinueButton(const std::string& audioEvent);

 private:
  Ref<GameFlowService> _gameFlowService;
};
BOOST_DESCRIBE_STRUCT(ContinueButtonController, (), (onContinueButtonBookmark))

// The button of the demo's end screen.
class DemoEndController : public Component {
 public:
  Ref<GameLogic::Bookmark> bookmark;

  void OnContinueButton();
};
BOOST_DESCRIBE_STRUCT(DemoEndController, (), (bookmark))
