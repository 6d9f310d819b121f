/*
 * Builds the one report manager on the first Instance call.
 */
#include "platform/services/login/ChinaReportManager.h"

ChinaReportManager& ChinaReportManager::Instance() {
  static ChinaReportManager instance;
  return instance;
}
