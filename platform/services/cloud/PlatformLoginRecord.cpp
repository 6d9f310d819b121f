/*
 * Converts a platform login record, held as a JSON object, into a QuarnLoginRet. The record's type
 * name selects one of two layouts, and each reader takes its values through Properties, which
 * checks their types. A value that is unusable raises ConversionError, which
 * ConvertPlatformLoginRet turns into a logged failure and an empty result. A caller therefore gets
 * a complete conversion or none, never a partly filled one.
 */
#include "platform/services/cloud/PlatformLoginRecord.h"

#include <boost/json/parse.hpp>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "core/logging/D.h"

namespace Quarn {

namespace {

// Carries the reason for a failed conversion up to ConvertPlatformLoginRet, which catches this
// type alone; other exceptions, such as a failed allocation, pass through to the caller.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The record's properties, each read once.
class Properties {
 public:
  // Keeps a reference, so the JSON object must outlive this reader. Property names are logged
  // here, without their values.
  explicit Properties(const boost::json::object& object) : _object(object) {
    for (const auto& property : _object) D::Log(" MethodInfo:" + std::string(property.key()));
  }

  // A text the conversion needs: missing or not a text fails it.
  std::string Text(std::string_view name) const {
    const boost::json::value* value = _object.if_contains(name);
    if (value == nullptr || !value->is_string()) throw ConversionError(std::string(name) + " is missing");
    return std::string(value->get_string());
  }
  // Unlike Text, a missing property is not an error and reads as 0. One that is present but not a
  // whole number, JSON null included, still fails the conversion.
  std::int64_t Integer(std::string_view name) const {
    const boost::json::value* value = _object.if_contains(name);
    return value != nullptr ? AsInteger(*value, name) : 0;
  }
  // Missing and not a list look the same to the caller: both give null.
  const boost::json::array* List(std::string_view name) const {
    const boost::json::value* value = _object.if_contains(name);
    return value != nullptr ? value->if_array() : nullptr;
  }

  // Boost.JSON keeps signed and unsigned integers as separate kinds, so both are accepted as long
  // as the value fits the signed type. A floating-point number fails even when it has no fraction,
  // such as 3.0.
  static std::int64_t AsInteger(const boost::json::value& value, std::string_view name) {
    if (value.is_int64()) return value.get_int64();
    if (value.is_uint64() && value.get_uint64() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return static_cast<std::int64_t>(value.get_uint64());
    throw ConversionError(std::string(name) + " is not a whole number");
  }

 private:
  const boost::json::object& _object;
};

// Fails instead of wrapping: 2147483647 passes, while 2147483648 raises the error.
std::int32_t ToInt32(std::int64_t value, std::string_view name) {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw ConversionError(std::string(name) + " is out of range");
  return static_cast<std::int32_t>(value);
}

// Types 2 and 4 are pay tokens, 5 and 9 refresh tokens. Everything else counts as an access token,
// including the 0 that a missing type reads as.
std::int32_t TokenType(std::int64_t platformType) {
  if (platformType == 2 || platformType == 4) return QuarnLoginTokenRet::kTokenPay;
  if (platformType == 5 || platformType == 9) return QuarnLoginTokenRet::kTokenRefresh;
  return QuarnLoginTokenRet::kTokenAccess;
}

QuarnLoginTokenRet Token(std::int32_t type, std::string value, std::int64_t expiration) {
  QuarnLoginTokenRet token;
  token.Type = type;
  token.Desc = std::move(value);
  token.Expiration = expiration;
  return token;
}

// The older layout: lower-case properties and a token list.
QuarnLoginRet FromV3(const Properties& properties) {
  QuarnLoginRet ret;
  ret.Flag = ToInt32(properties.Integer("flag"), "flag");
  ret.Desc = properties.Text("desc");
  ret.Platform = ToInt32(properties.Integer("platform"), "platform");
  ret.UserId = properties.Text("user_id");
  ret.Pf = properties.Text("pf");
  ret.OpenId = properties.Text("open_id");
  ret.PfKey = properties.Text("pf_key");
  D::Log("flag:" + std::to_string(ret.Flag));
  D::Log("desc:" + ret.Desc);
  D::Log("platform:" + std::to_string(ret.Platform));
  D::Log("user_id:" + ret.UserId);
  D::Log("pf:" + ret.Pf);
  D::Log("opend_id:" + ret.OpenId);
  // A record without a token list still converts, with no tokens in the result.
  if (const boost::json::array* tokens = properties.List("token")) {
    D::Log("Count:" + std::to_string(tokens->size()));
    for (std::size_t i = 0; i < tokens->size(); ++i) {
      const boost::json::object* token = (*tokens)[i].if_object();
      // One bad entry fails the whole record, even if the tokens before it were fine.
      if (token == nullptr) throw ConversionError("a token is not a record");
      const Properties fields(*token);
      ret.Token.push_back(Token(TokenType(fields.Integer("type")), fields.Text("value"), fields.Integer("expiration")));
    }
  }
  return ret;
}

// The newer layout: capitalised properties, the tokens inside the channel information's JSON text.
QuarnLoginRet FromV5(const Properties& properties) {
  const std::int64_t retCode = properties.Integer("RetCode");
  const std::string pf = properties.Text("Pf");
  const std::string openId = properties.Text("OpenId");
  const std::int64_t expire = properties.Integer("TokenExpire");
  const std::int32_t channelId = ToInt32(properties.Integer("ChannelId"), "ChannelId");
  D::Log("pf:" + pf);
  D::Log("open_id:" + openId);
  D::Log("toekn_expire:" + std::to_string(expire));
  D::Log("channel_id:" + std::to_string(channelId));
  D::Log("ret_code:" + std::to_string(retCode));
  // Checked before PfKey, Token and ChannelInfo are read, so a refused login that lacks them is
  // reported by its return code and not as a missing property. Pf and OpenId are read earlier and
  // have to be there in any case.
  if (retCode != 0) throw ConversionError("the return code is " + std::to_string(retCode));
  const std::string pfKey = properties.Text("PfKey");
  const std::string token = properties.Text("Token");
  // A missing TokenExpire reads as 0 and so ends here too.
  if (expire == 0) throw ConversionError("the token has no expiry");

  boost::system::error_code ec;
  // With the error code argument, malformed JSON is reported through ec instead of an exception,
  // which the catch for ConversionError below would not take.
  const boost::json::value info = boost::json::parse(properties.Text("ChannelInfo"), ec);
  if (ec || !info.is_object()) throw ConversionError("the channel information is not a JSON object");
  // Fields of the channel information are optional: one that is missing or not a text gives an
  // empty string.
  const auto field = [&](std::string_view name) -> std::string {
    const boost::json::value* value = info.get_object().if_contains(name);
    return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
  };

  QuarnLoginRet ret;
  ret.Flag = 0;
  ret.Pf = pf;
  ret.PfKey = pfKey;
  ret.OpenId = openId;
  // This layout is read without a separate user id, so the open id fills both fields.
  ret.UserId = openId;
  ret.Platform = channelId;
  // The list gets three tokens in this order, sharing one expiry. The pay and refresh entries are
  // added even when their text is empty, so a consumer has to check the text and not just the
  // type.
  ret.Token.push_back(Token(QuarnLoginTokenRet::kTokenAccess, token, expire));
  ret.Token.push_back(Token(QuarnLoginTokenRet::kTokenPay, field("pay_token"), expire));
  ret.Token.push_back(Token(QuarnLoginTokenRet::kTokenRefresh, field("refresh_token"), expire));
  return ret;
}

}  // namespace

std::optional<QuarnLoginRet> ConvertPlatformLoginRet(const PlatformLoginRecord& record) {
  // Any other type name is read as the older layout, where a record of an unknown kind fails on
  // the first required text it lacks.
  const bool v5 = record.typeName == "PELMLoginRet";
  try {
    // Built inside the try block along with the reading, and refers to the caller's record, which
    // stays alive for the whole call.
    const Properties properties(record.properties);
    QuarnLoginRet ret = v5 ? FromV5(properties) : FromV3(properties);
    D::Log(v5 ? "set v5 token success." : "set v3 token success.");
    return ret;
  } catch (const ConversionError& e) {
    D::Log(std::string(v5 ? "set v5 token error:" : "set v3 token error:") + e.what());
    D::Error(v5 ? "Parse PELM V5 LoginRet error, please check param."
                : "Parse PELM V3 LoginRet error, please check param.");
    return std::nullopt;
  }
}

}  // namespace Quarn
