#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "core/cloud/CloudSavedGame.h"
#include "engine/ui/Text.h"

// A button standing for one saved game of the gaming network's cloud storage; its click can load or delete
// that game. With this edition's inert network there is no storage, and both do nothing.
class SaveGameButton : public Component {
 public:
  Ref<UIText> text;
  CloudSavedGame savedGame;

  void LoadSavedGame();
  void Delete();
};

BOOST_DESCRIBE_STRUCT(SaveGameButton, (), (text, savedGame))
