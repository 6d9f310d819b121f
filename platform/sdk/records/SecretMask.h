#pragma once

#include <string>
#include <string_view>

// Login secrets never reach a log line: the SDK's messages and records carry login tokens and keys that
// would let anyone reading the log act as the player.
namespace Pelm {

// What a secret is replaced with; an empty value stays empty so the log still tells present from absent.
inline constexpr std::string_view kMaskedSecret = "***";

// A member or field that holds a secret: "token" (the login token list), "pf_key", and any name ending in
// "_token" (compared without regard to case; a leading underscore, the SDK's property form, is allowed).
bool IsSecretKey(std::string_view name);

// The value as a log may show it under that name.
std::string MaskedValue(std::string_view name, std::string_view value);

// The JSON text with the value of every secret member replaced by "***", and the "value" of every
// key/value pair whose "key" names a secret. Works on any text, malformed or cut short: what does not
// read as JSON is copied as it is. A string member that holds JSON text of its own is masked inside too.
std::string MaskSecrets(std::string_view json);

}  // namespace Pelm
