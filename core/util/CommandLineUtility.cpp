/*
 * Runs an external command and hands back its exit code, output and error text. Execute does so on
 * the calling thread and returns the result; ExecuteOnThread uses a detached thread and passes the
 * result to a callback. Both go through engine::RunProcess, but only the threaded form trims the
 * texts.
 */
#include "core/util/CommandLineUtility.h"

#include <thread>

#include "engine/core/Log.h"
#include "engine/process/ChildProcess.h"

namespace Keelset {

namespace {

std::string Trimmed(const std::string& text) {
  static constexpr const char* kSpace = " \t\r\n\f\v";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string::npos) return {};
  // For two spaces, \"ok\" and a line feed, the first kept index is 2 and the last is 3, so two
  // characters are taken.
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

std::string CommandLineResult::ToString() const {
  return "QUILLON_COMMON:: Exit Code=" + std::to_string(exitCode) + " Output=" + output + " Error=" + error;
}

CommandLineResult CommandLineUtility::Execute(const std::string& command, const std::vector<std::string>& arguments,
                                              const std::string& workingDirectory, bool showLogs) {
  (void)showLogs;
  engine::ProcessResult run = engine::RunProcess(command, arguments, workingDirectory);
  if (!run.started) {
    // The engine's log, not the frame-stamped one: this may run off the main thread.
    engine::Log::Error("QUILLON_COMMON: " + run.failure);
    // Exit code -1 together with the failure text stands for a process that did not start.
    return CommandLineResult{-1, {}, run.failure};
  }
  return CommandLineResult{run.exitCode, std::move(run.output), std::move(run.error)};
}

void CommandLineUtility::ExecuteOnThread(const std::string& command, std::vector<std::string> arguments,
                                         std::function<void(const CommandLineResult&)> onDone,
                                         const std::string& workingDirectory, bool showLogs) {
  // Everything is captured by value because the detached thread can outlive the caller's
  // variables. onDone runs on that thread, so what it touches must allow for that.
  std::thread([command, arguments = std::move(arguments), onDone = std::move(onDone), workingDirectory, showLogs] {
    (void)showLogs;
    engine::ProcessResult run = engine::RunProcess(command, arguments, workingDirectory);
    if (!run.started) {
      engine::Log::Error("QUILLON_COMMON: " + run.failure);
      return;
    }
    if (onDone) onDone(CommandLineResult{run.exitCode, Trimmed(run.output), Trimmed(run.error)});
  }).detach();
}

}  // namespace Keelset
