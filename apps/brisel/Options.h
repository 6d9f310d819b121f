#pragma once

#include <optional>
#include <string>

// What the program was asked to do.
struct Options {
  std::string contentDir;  // empty: the bundled content
  std::string dataDir;     // empty: the usual data root
  std::string inputFile;
  std::string outDir;
  bool headless = false;
  int frames = -1;  // -1: until the window closes (headless: 600)
  int every = 30;   // with --out, write every k-th frame and the last
  int width = 1080;
  int height = 1920;
  // Pixels of the screen's edges (left, bottom, right, top) outside its safe area; none on a desktop.
  float safeAreaInsets[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// None, with the reason in error, for a bad command line.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();
