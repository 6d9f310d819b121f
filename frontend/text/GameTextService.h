#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "core/Prelude.h"
#include "frontend/text/TextLanguage.h"

// The text service on the kept global object: the current language and which languages never show bold.
class GameTextService : public Component {
 public:
  std::vector<TextLanguage> nonBoldingLanguages;
};
BOOST_DESCRIBE_STRUCT(GameTextService, (), (nonBoldingLanguages))
