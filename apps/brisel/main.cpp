// The game's program: the first scene of the content's build list, in a desktop window where a display is
// available, else headless.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameSession.h"
#include "Hosts.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "brisel: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  GameSession session;
  if (!session.Open(*options, error)) {
    std::fprintf(stderr, "brisel: %s\n", error.c_str());
    return 1;
  }
  const bool display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  if (!options->headless && display) {
    int exitCode = 0;
    if (RunWindow(session, *options, exitCode)) return exitCode;
    std::fprintf(stderr, "brisel: no window could be opened; running headless\n");
  }
  return RunHeadless(session, *options);
}
