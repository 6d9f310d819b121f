#pragma once

// The edition's report sink; nothing is reported in this edition.
class ChinaReportManager {
 public:
  static ChinaReportManager& Instance();
  void ReportLevel(int levelIndex, float elapsedMinutes) {
    (void)levelIndex;
    (void)elapsedMinutes;
  }

 private:
  ChinaReportManager() = default;
};
