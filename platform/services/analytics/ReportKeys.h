#pragma once

// Key texts for the publisher's reports; nothing reports them in this edition.
struct ReportKeys {
  static constexpr const char* OpenId = "OpenId";
  static constexpr const char* Channel = "Channel";
  static constexpr const char* Language = "Language";
  static constexpr const char* ShareEntry = "ShareEntry";
  static constexpr const char* ShareType = "ShareType";
  static constexpr const char* TextEntry = "TextEntry";
  static constexpr const char* LevelIndex = "LevelIndex";
  static constexpr const char* LevelTime = "LevelTime";
  static constexpr const char* LevelsCompleted = "LevelsCompleted";
};
