/*
 * Reads every regular file under engine/ line by line and collects the quoted includes whose path
 * does not start with engine/; includes in angle brackets are passed over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#ifndef BRISEL_SOURCE_DIR
#error "BRISEL_SOURCE_DIR must name the source tree"
#endif

namespace {

// The platform layer knows nothing of the game: its sources include only themselves and libraries.
TEST(IncludeBoundary, EngineIncludesNoGameCode) {
  const std::filesystem::path root = std::filesystem::path(BRISEL_SOURCE_DIR) / "engine";
  const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::string offenders;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      std::smatch match;
      // Searching backwards from position 0 can match at the start alone, so this tests a prefix.
      if (std::regex_search(line, match, quoted) && match[1].str().rfind("engine/", 0) != 0)
        offenders += entry.path().string() + ": " + line + "\n";
    }
  }
  EXPECT_TRUE(offenders.empty()) << offenders;
}

}  // namespace
