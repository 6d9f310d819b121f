/*
 * Writes the bridge's log lines: both public calls go through Write, which puts the tag and a
 * colon before the text and passes the line to the engine log at the given level.
 */
#include "platform/sdk/bridge/PelmUtil.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace Pelm {

namespace {

void Write(engine::LogLevel level, std::string_view msg) noexcept {
  try {
    std::string line(PelmUtil::LogTag);
    line += ':';
    line += msg;
    engine::Log::Write(level, line);
  } catch (const std::exception& e) {
    // Reporting the failure can throw as well, and an exception leaving a noexcept function would
    // end the program.
    try {
      engine::Log::Error(e.what());
    } catch (...) {
      // Nothing is left to report with.
    }
  } catch (...) {
  }
}

}  // namespace

void PelmUtil::Log(std::string_view msg) noexcept { Write(engine::LogLevel::Info, msg); }
void PelmUtil::LogError(std::string_view msg) noexcept { Write(engine::LogLevel::Error, msg); }

}  // namespace Pelm
