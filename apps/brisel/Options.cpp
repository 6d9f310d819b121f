/*
 * Turns the command line into an Options value or a reason for refusing it. ParseOptions walks the
 * arguments once, and its value helper takes the argument after an option that needs one. Numbers
 * go through ParseInt, which the inset and size checks share. The first bad argument ends parsing,
 * and a repeated option keeps its last value.
 */
#include "Options.h"

#include <charconv>
#include <string>
#include <string_view>

namespace {

// Accepts a number only if it fills the whole text, so "12x", an empty text and a value too large
// for int all fail. On failure out keeps its old value.
bool ParseInt(std::string_view text, int& out, int minimum) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < minimum) return false;
  out = value;
  return true;
}

// Four whole pixel counts from 0 to 8192, separated by commas.
bool ParseInsets(std::string_view text, float (&out)[4]) {
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = text.find(',');
    // A comma must follow each of the first three numbers and not the fourth: "1,2,3" fails at i =
    // 2 and "1,2,3,4,5" at i = 3.
    if ((comma == std::string_view::npos) != (i == 3)) return false;
    int value = 0;
    if (!ParseInt(text.substr(0, comma), value, 0) || value > 8192) return false;
    out[i] = static_cast<float>(value);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return true;
}

}  // namespace

const char* UsageText() {
  return "usage: brisel [--content DIR] [--data-dir DIR] [--headless] [--frames N] [--input FILE]\n"
         "              [--out DIR] [--every K] [--size WxH] [--safe-area LEFT,BOTTOM,RIGHT,TOP]\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Advances i past the value it returns, so the loop does not read that value as an option. It
    // sets error itself when nothing follows.
    auto value = [&](std::string_view name) -> std::optional<std::string_view> {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return std::nullopt;
      }
      return std::string_view(argv[++i]);
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--content" || arg == "--data-dir" || arg == "--input" || arg == "--out") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      std::string& target = arg == "--content" ? options.contentDir
                            : arg == "--data-dir" ? options.dataDir
                            : arg == "--input"    ? options.inputFile
                                                  : options.outDir;
      target = std::string(*v);
    } else if (arg == "--frames" || arg == "--every") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      int& target = arg == "--frames" ? options.frames : options.every;
      // Zero frames is allowed, but every is a divisor in the headless loop and so starts at 1.
      if (!ParseInt(*v, target, arg == "--frames" ? 0 : 1)) {
        error = std::string(arg) + " needs a whole number" + (arg == "--every" ? " of at least 1" : "");
        return std::nullopt;
      }
    } else if (arg == "--size") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      const std::size_t x = v->find('x');
      // "1080x1920" splits at index 4. Width and height may already be written when a later check
      // fails, but the whole Options is then dropped.
      if (x == std::string_view::npos || !ParseInt(v->substr(0, x), options.width, 16) ||
          !ParseInt(v->substr(x + 1), options.height, 16) || options.width > 8192 || options.height > 8192) {
        error = "--size needs WIDTHxHEIGHT, each from 16 to 8192";
        return std::nullopt;
      }
    } else if (arg == "--safe-area") {
      auto v = value(arg);
      if (!v) return std::nullopt;
      if (!ParseInsets(*v, options.safeAreaInsets)) {
        error = "--safe-area needs LEFT,BOTTOM,RIGHT,TOP insets in whole pixels, each from 0 to 8192";
        return std::nullopt;
      }
    } else {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  return options;
}
