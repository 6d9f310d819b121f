/*
 * Checks how ConvertPlatformLoginRet turns a platform's login record, a type name with a JSON
 * object, into a QuarnLoginRet. The type name picks the layout: LoginRet carries an array of typed
 * tokens, while PELMLoginRet carries one access token and keeps the others in a nested JSON text.
 * A record that does not convert gives no value and logs one error line. The last test takes such
 * records through the client's SignIn, which refuses them before the library is called.
 */
#include "platform/services/cloud/PlatformLoginRecord.h"

#include <boost/json/parse.hpp>

#include "platform/cloud/CloudTest.h"

namespace {

using namespace cloud_test;

using Quarn::PlatformLoginRecord;
using Quarn::QuarnLoginTokenRet;

// Both parse and as_object throw on bad input, so a mistyped literal fails here and is not
// mistaken for a refusal by the converter.
PlatformLoginRecord Record(const std::string& typeName, const std::string& json) {
  return PlatformLoginRecord{typeName, boost::json::parse(json).as_object()};
}

// Each token has its own value and expiration, so one that is dropped, swapped or mapped wrongly
// shows up.
const char* kV3 = R"({"flag":0,"desc":"ok","platform":2,"open_id":"OPEN","user_id":"USER","pf":"PF",
  "pf_key":"SECRET-PFKEY","token":[{"type":1,"value":"T1","expiration":11},{"type":2,"value":"T2","expiration":12},
  {"type":4,"value":"T4","expiration":14},{"type":5,"value":"T5","expiration":15},
  {"type":9,"value":"T9","expiration":19},{"type":7,"value":"T7","expiration":17}]})";

TEST(PlatformLoginRecord, TheOlderLayoutCopiesItsFieldsAndMapsTokenTypes) {
  LogCapture log;
  const std::optional<Quarn::QuarnLoginRet> ret = ConvertPlatformLoginRet(Record("LoginRet", kV3));
  ASSERT_TRUE(ret);
  EXPECT_EQ(ret->Flag, 0);
  EXPECT_EQ(ret->Desc, "ok");
  EXPECT_EQ(ret->Platform, 2);
  EXPECT_EQ(ret->OpenId, "OPEN");
  EXPECT_EQ(ret->UserId, "USER");
  EXPECT_EQ(ret->Pf, "PF");
  EXPECT_EQ(ret->PfKey, "SECRET-PFKEY");
  std::vector<std::int32_t> types;
  for (const QuarnLoginTokenRet& token : ret->Token) types.push_back(token.Type);
  // The order of the input is kept, so raw types 1, 2, 4, 5, 9, 7 line up with this list: 1 and 7
  // become access, 2 and 4 pay, 5 and 9 refresh.
  EXPECT_EQ(types, (std::vector<std::int32_t>{QuarnLoginTokenRet::kTokenAccess, QuarnLoginTokenRet::kTokenPay,
                                              QuarnLoginTokenRet::kTokenPay, QuarnLoginTokenRet::kTokenRefresh,
                                              QuarnLoginTokenRet::kTokenRefresh, QuarnLoginTokenRet::kTokenAccess}));
  // The token's value lands in Desc; index 3 is the entry with raw type 5.
  EXPECT_EQ(ret->Token[3].Desc, "T5");
  EXPECT_EQ(ret->Token[3].Expiration, 15);
  EXPECT_TRUE(log.Contains("opend_id:OPEN"));
  EXPECT_TRUE(log.Contains("Count:6"));
  EXPECT_TRUE(log.Contains("set v3 token success."));
  // The open id may appear in the log, but the key and the token values must not.
  EXPECT_FALSE(log.Contains("SECRET-PFKEY"));
  EXPECT_FALSE(log.Contains("T1"));
}

TEST(PlatformLoginRecord, TheNewerLayoutTakesItsTokensFromTheChannelInformation) {
  LogCapture log;
  // ChannelInfo is a string that itself holds JSON, hence the escaped quotes: it has to be parsed
  // a second time to reach the pay and refresh tokens.
  const auto ret = ConvertPlatformLoginRet(Record("PELMLoginRet", R"({"RetCode":0,"Pf":"PF","PfKey":"SECRET-PFKEY",
    "OpenId":"OPEN","Token":"ACCESS-TOKEN","TokenExpire":777,"ChannelId":7,
    "ChannelInfo":"{\"pay_token\":\"PAY-TOKEN\",\"refresh_token\":\"REFRESH-TOKEN\",\"scope\":\"all\"}"})"));
  ASSERT_TRUE(ret);
  EXPECT_EQ(ret->Flag, 0);
  EXPECT_EQ(ret->Platform, 7);
  EXPECT_EQ(ret->OpenId, "OPEN");
  // This layout has no user id of its own, so the open id fills both fields.
  EXPECT_EQ(ret->UserId, "OPEN");
  EXPECT_EQ(ret->PfKey, "SECRET-PFKEY");
  ASSERT_EQ(ret->Token.size(), 3u);
  EXPECT_EQ(ret->Token[0].Type, QuarnLoginTokenRet::kTokenAccess);
  EXPECT_EQ(ret->Token[0].Desc, "ACCESS-TOKEN");
  EXPECT_EQ(ret->Token[1].Type, QuarnLoginTokenRet::kTokenPay);
  EXPECT_EQ(ret->Token[1].Desc, "PAY-TOKEN");
  EXPECT_EQ(ret->Token[2].Type, QuarnLoginTokenRet::kTokenRefresh);
  EXPECT_EQ(ret->Token[2].Desc, "REFRESH-TOKEN");
  // The record has a single TokenExpire, which is given to all three tokens.
  for (const QuarnLoginTokenRet& token : ret->Token) EXPECT_EQ(token.Expiration, 777);
  EXPECT_TRUE(log.Contains("toekn_expire:777"));
  EXPECT_TRUE(log.Contains("set v5 token success."));
  for (const char* secret : {"SECRET-PFKEY", "ACCESS-TOKEN", "PAY-TOKEN", "REFRESH-TOKEN"})
    EXPECT_FALSE(log.Contains(secret)) << secret;
}

TEST(PlatformLoginRecord, ARecordLackingWhatItNeedsDoesNotConvert) {
  struct Case {
    const char* what;
    const char* type;
    const char* json;
    const char* line;
  };
  // The records range from a missing field to values that are present but unusable: a number for
  // open_id, RetCode 3, TokenExpire 0 and a ChannelInfo cut off after its opening brace.
  const Case cases[] = {
      {"no desc", "LoginRet", R"({"flag":0,"platform":1,"open_id":"o","user_id":"u","pf":"p","pf_key":"k"})",
       "Parse PELM V3 LoginRet error, please check param."},
      {"an open id that is no text", "LoginRet",
       R"({"flag":0,"desc":"","platform":1,"open_id":5,"user_id":"u","pf":"p","pf_key":"k"})",
       "Parse PELM V3 LoginRet error, please check param."},
      {"a return code", "PELMLoginRet",
       R"({"RetCode":3,"Pf":"p","PfKey":"k","OpenId":"o","Token":"t","TokenExpire":1,"ChannelId":1,"ChannelInfo":"{}"})",
       "Parse PELM V5 LoginRet error, please check param."},
      {"no expiry", "PELMLoginRet",
       R"({"RetCode":0,"Pf":"p","PfKey":"k","OpenId":"o","Token":"t","TokenExpire":0,"ChannelId":1,"ChannelInfo":"{}"})",
       "Parse PELM V5 LoginRet error, please check param."},
      {"channel information that is no JSON", "PELMLoginRet",
       R"({"RetCode":0,"Pf":"p","PfKey":"k","OpenId":"o","Token":"t","TokenExpire":1,"ChannelId":1,"ChannelInfo":"{"})",
       "Parse PELM V5 LoginRet error, please check param."},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the count at one, although several cases expect the same
    // line.
    LogCapture log;
    EXPECT_FALSE(ConvertPlatformLoginRet(Record(c.type, c.json))) << c.what;
    EXPECT_EQ(log.Count(LogLevel::Error, c.line), 1u) << c.what;
  }
}

TEST_F(CloudTest, SigningInWithAPlatformRecordHandsItOverFirst) {
  QuarnAdapter::Instance().InitQuarn();
  auto signedIn = Listen<Quarn::QuarnResult>(client().SignInEvent);
  // The JSON is the one accepted further down; only the type name differs, and that alone is
  // enough for a refusal.
  EXPECT_FALSE(client().SignIn(Quarn::ChannelType::AppleSign, "apple-app", Record("ShareRet", kV3)));
  EXPECT_FALSE(client().SignIn(Quarn::ChannelType::AppleSign, "apple-app", Record("LoginRet", "{}")));
  // Replies are delivered in the update, so a frame has to pass before a count of 0 proves
  // anything.
  Frame();
  EXPECT_EQ(signedIn->count, 0);  // the library was not called

  EXPECT_TRUE(client().SignIn(Quarn::ChannelType::AppleSign, "apple-app", Record("LoginRet", kV3)));
  Frame();
  ASSERT_EQ(signedIn->count, 1);
  EXPECT_TRUE(signedIn->last->IsSuccess());
  EXPECT_TRUE(QuarnAdapter::Instance().isSignedIn);
}

}  // namespace
