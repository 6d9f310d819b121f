#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Keelset {

struct CommandLineResult {
  int exitCode = 0;
  std::string output;
  std::string error;

  // "QUILLON_COMMON:: Exit Code=<code> Output=<output> Error=<error>"
  std::string ToString() const;
};

// Runs an external program for the authoring and developer tools; nothing in play runs one. The program gets
// an argument list and is started directly, never through a shell, so no argument can change what runs.
class CommandLineUtility {
 public:
  // Waits for the program and returns its exit code with its whole output and error text. A program that
  // cannot be started gives exit code -1 and the reason as its error text (logged). showLogs has no effect.
  static CommandLineResult Execute(const std::string& command, const std::vector<std::string>& arguments,
                                   const std::string& workingDirectory = {}, bool showLogs = false);
  // The same on a new background thread, with both texts trimmed; onDone is called on that thread and must
  // not touch scene objects. A program that cannot be started ends the thread without a call (logged).
  static void ExecuteOnThread(const std::string& command, std::vector<std::string> arguments,
                              std::function<void(const CommandLineResult&)> onDone,
                              const std::string& workingDirectory = {}, bool showLogs = false);
};

}  // namespace Keelset
