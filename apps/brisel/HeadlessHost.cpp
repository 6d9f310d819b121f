/*
 * Steps the session a fixed number of times at 1/60 second without waiting for real time, then
 * quits it and prints a summary. Drawing is switched on just for frames that become PNGs.
 */
#include <cstdio>
#include <filesystem>

#include "Hosts.h"

int RunHeadless(GameSession& session, const Options& options) {
  int frames = options.frames >= 0 ? options.frames : 600;
  // Leaves 60 frames after the script's last one: a script ending at 900 runs 960 frames, one
  // ending at 100 still runs 600.
  if (options.frames < 0 && session.script()) frames = std::max(frames, session.script()->lastFrame() + 60);
  if (!options.outDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.outDir, ec);
    if (ec) {
      std::fprintf(stderr, "brisel: cannot create %s: %s\n", options.outDir.c_str(), ec.message().c_str());
      return 1;
    }
  }
  int written = 0;
  for (int i = 1; i <= frames; ++i) {
    // Only the frames that are kept are drawn.
    const bool keep = !options.outDir.empty() && (i % options.every == 0 || i == frames);
    session.pipeline().SetPassEnabled(keep);
    session.Step(1.0f / 60.0f);
    if (keep) {
      char name[32];
      std::snprintf(name, sizeof name, "frame_%05d.png", i);
      if (session.pipeline().WritePng((std::filesystem::path(options.outDir) / name).string())) ++written;
    }
  }
  session.Quit();
  std::printf("brisel: ran %d frames headless", frames);
  if (!options.outDir.empty()) std::printf("; wrote %d frames to %s", written, options.outDir.c_str());
  std::printf("\n");
  return 0;
}
