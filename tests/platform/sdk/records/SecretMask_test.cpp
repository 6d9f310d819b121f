/*
 * Checks the masking that hides keys and tokens in printed text. One function judges a member
 * name, one scans a text and replaces the values under secret names with ***, and one does the
 * same for a single value whose name is already known. The scan also has to cope with damaged
 * JSON, because a message cut short can still carry part of a secret.
 */
#include "platform/sdk/records/SecretMask.h"

#include <gtest/gtest.h>

#include <string>

namespace Pelm {
namespace {

// Case is ignored, and so is a leading underscore. Otherwise the whole name has to match or end in
// _token, so tokens and token_type stay visible. The names key and value are harmless alone and
// count only as a pair.
TEST(SecretMask, SecretNames) {
  for (const char* name : {"token", "_token", "pf_key", "_pf_key", "access_token", "PAY_TOKEN", "_refresh_token"})
    EXPECT_TRUE(IsSecretKey(name)) << name;
  for (const char* name : {"pf", "open_id", "tokens", "token_type", "key", "value", "tokenish", ""})
    EXPECT_FALSE(IsSecretKey(name)) << name;
}

TEST(SecretMask, SecretValuesAreReplacedWhereverTheyStand) {
  // In a key/value pair the value is masked whichever member comes first. A replaced value is
  // always written as a quoted string, even for the number 12 or a list, and a secret cut short
  // gets its closing quote but no missing braces. JSON inside a string is masked in place with its
  // escapes kept.
  const struct {
    const char* name;
    std::string text;
    std::string masked;
  } cases[] = {
      {"the key", R"({"pf_key":"k1","pf":"p"})", R"({"pf_key":"***","pf":"p"})"},
      {"the property form", R"({"_pf_key":"k1"})", R"({"_pf_key":"***"})"},
      {"the token list whole", R"({"flag":0,"token":[{"type":1,"value":"a"}],"x":1})",
       R"({"flag":0,"token":"***","x":1})"},
      {"any *_token", R"({"a":{"access_token":"t","n":[{"refresh_token":12}]}})",
       R"({"a":{"access_token":"***","n":[{"refresh_token":"***"}]}})"},
      {"a key/value pair", R"({"extInfo":[{"key":"pay_token","value":"v"},{"key":"a","value":"b"}]})",
       R"({"extInfo":[{"key":"pay_token","value":"***"},{"key":"a","value":"b"}]})"},
      {"a pair written value first", R"([{"value":"v","key":"access_token"}])", R"([{"value":"***","key":"access_token"}])"},
      {"JSON held in a string", R"({"extra_json":"{\"access_token\":\"t\",\"n\":1}"})",
       R"({"extra_json":"{\"access_token\":\"***\",\"n\":1}"})"},
      {"JSON held in a list's string", R"({"a":["{\"pf_key\":\"k\"}"]})", R"({"a":["{\"pf_key\":\"***\"}"]})"},
      {"a pair with two keys, one secret", R"({"key":"access_token","key":"x","value":"v"})",
       R"({"key":"access_token","key":"x","value":"***"})"},
      {"an escaped key", R"({"pf\u005fkey":"k"})", R"({"pf\u005fkey":"***"})"},
      {"white space kept", "{ \"pf_key\" : \"k\" ,\n \"pf\":1 }", "{ \"pf_key\" : \"***\" ,\n \"pf\":1 }"},
      {"cut short inside the secret", R"({"flag":0,"pf_key":"abc)", R"({"flag":0,"pf_key":"***")"},
      {"cut short inside the list", R"({"token":[{"type":1,"value":"ab)", R"({"token":"***")"},
      {"not quite JSON", R"(x {"pf_key":"k"} ]] "pf_key":"y")", R"(x {"pf_key":"***"} ]] "pf_key":"***")"},
      {"braces lost", R"("pf":"p","pf_key":"k")", R"("pf":"p","pf_key":"***")"},
      {"an empty secret stays empty", R"({"pf_key":"","token":[]})", R"({"pf_key":"","token":"***"})"},
      {"nothing secret", R"({"PelmMethod":"OnShareNotify","flag":0,"desc":"a:b"})",
       R"({"PelmMethod":"OnShareNotify","flag":0,"desc":"a:b"})"},
      {"not JSON at all", "pf_key=abc", "pf_key=abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskSecrets(c.text), c.masked) << c.name;
}

TEST(SecretMask, DeepNestingIsSkippedNotWalked) {
  // With 100000 levels, one nested call per bracket could exhaust the stack.
  std::string deep = R"({"pf_key":)" + std::string(100000, '[') + "1" + std::string(100000, ']') + R"(,"pf":"p"})";
  EXPECT_EQ(MaskSecrets(deep), R"({"pf_key":"***","pf":"p"})");
  const std::string open(100000, '{');
  EXPECT_EQ(MaskSecrets(open), open);
}

TEST(SecretMask, ValuesShownUnderTheirNames) {
  EXPECT_EQ(MaskedValue("pf_key", "k"), "***");
  EXPECT_EQ(MaskedValue("pf_key", ""), "");
  EXPECT_EQ(MaskedValue("desc", "plain"), "plain");
  // The name is not secret here, but the JSON in the value is still scanned.
  EXPECT_EQ(MaskedValue("extra_json", R"({"access_token":"t"})"), R"({"access_token":"***"})");
}

}  // namespace
}  // namespace Pelm
