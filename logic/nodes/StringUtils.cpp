/*
 * Turns an identifier into a readable label, one byte at a time.
 */
#include "logic/nodes/StringUtils.h"

#include <cctype>

namespace GameLogic {

std::string StringUtils::SplitCamelCase(const std::string& text) {
  if (text.empty()) return text;
  std::string plain = text;
  for (char& c : plain)
    if (c == '_') c = ' ';
  plain[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(plain[0])));
  std::string spaced;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    // "fooBar_baz" becomes "Foo Bar baz", while "HTTPServer" stays whole because its S follows a
    // capital.
    if (i > 0 && std::isupper(static_cast<unsigned char>(plain[i])) &&
        std::islower(static_cast<unsigned char>(plain[i - 1])))
      spaced += ' ';
    spaced += plain[i];
  }
  // A leading underscore was already a space when the first letter was upper-cased, so "_foo" ends
  // up as "foo".
  const std::size_t first = spaced.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const std::size_t last = spaced.find_last_not_of(" \t\r\n");
  return spaced.substr(first, last - first + 1);
}

}  // namespace GameLogic
