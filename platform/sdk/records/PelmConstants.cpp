/*
 * Translates between described constants and their names, searching the flag groups in order for a
 * code and naming a token type.
 */
#include "platform/sdk/records/PelmConstants.h"

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <string>

namespace Pelm {

std::optional<int> eFlag::FromName(std::string_view name) {
  const std::string text(name);
  std::optional<int> found;
  auto look = [&](auto group) {
    // A miss leaves `found` empty for the next group: "eFlag_Yq_UserDeny" misses `General` and
    // `Messenger`, then gives 2003 from `Chat`.
    if (!found && boost::describe::enum_from_string(text.c_str(), group)) found = static_cast<int>(group);
  };
  look(General{});
  look(Messenger{});
  look(Chat{});
  look(LoginState{});
  look(Pages{});
  look(Apple{});
  return found;
}

std::string_view eTokenType::NameOf(int type) {
  const char* name = boost::describe::enum_to_string(static_cast<Type>(type), nullptr);
  return name != nullptr ? std::string_view(name) : std::string_view("errorType");
}

}  // namespace Pelm
