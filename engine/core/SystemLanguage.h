#pragma once

namespace engine {

// The language the device is set to, as the platform names it.
enum class SystemLanguage {
  Unknown = 0,
  English,
  French,
  Italian,
  German,
  Spanish,
  ChineseSimplified,
  ChineseTraditional,
  Japanese,
  Korean,
  Russian,
  Portuguese,
  Swedish,
  Turkish,
  Hindi,
  Malay,
  Dutch,
  Thai,
};

}  // namespace engine
