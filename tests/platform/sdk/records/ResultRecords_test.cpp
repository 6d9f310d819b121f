/*
 * Checks how JSON results become typed records and how those records print themselves. Parsing a
 * record is all or nothing: one bad member, even deep inside a token, discards what was read
 * before it and leaves the default form, with the failure logged at information level. A parsed
 * login then picks its access token by platform, and the text forms print one field per line with
 * keys and tokens masked. The notice list and the constant names are covered at the end.
 */
#include "platform/sdk/records/ResultRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/sdk/records/PelmConstants.h"

using engine::LogCapture;
using engine::LogLevel;

namespace Pelm {
namespace {

// The fields a failed result must show: the constructor's defaults.
void ExpectEmptyLogin(const LoginRet& ret) {
  EXPECT_EQ(ret.flag, -1);
  EXPECT_EQ(ret.desc, "");
  EXPECT_EQ(ret.platform, 0);
  EXPECT_EQ(ret.open_id, "");
  EXPECT_EQ(ret.pf_key, "");
  EXPECT_TRUE(ret.token.empty());
}

TEST(ResultRecords, ALoginReadsEveryFieldAndItsTokens) {
  LogCapture capture;
  const LoginRet ret = LoginRet::ParseJson(
      R"({"PelmMethod":"OnLoginNotify","flag":0,"desc":"ok","platform":2,"open_id":"o1","user_id":"u1",)"
      R"("pf":"pf1","pf_key":"k1","token":[{"type":1,"value":"a","expiration":7200},)"
      R"({"type":2,"value":"p","expiration":9007199254740993}],"solvane_ext":"s","extra_json":"{}"})");
  EXPECT_EQ(ret.flag, 0);
  EXPECT_EQ(ret.desc, "ok");
  EXPECT_EQ(ret.platform, ePlatform_Kavo);
  EXPECT_EQ(ret.open_id, "o1");
  EXPECT_EQ(ret.user_id, "u1");
  EXPECT_EQ(ret.pf, "pf1");
  EXPECT_EQ(ret.pf_key, "k1");
  ASSERT_EQ(ret.token.size(), 2u);
  EXPECT_EQ(ret.token[1].value, "p");
  // This is 2^53 + 1, the first whole number a double cannot hold; a reader going through double
  // would give 9007199254740992.
  EXPECT_EQ(ret.token[1].expiration, 9007199254740993);  // 64-bit, exact
  EXPECT_EQ(ret.solvane_ext, "s");
  EXPECT_EQ(ret.extra_json, "{}");
  EXPECT_EQ(capture.entries().size(), 0u) << capture.Dump();  // "PelmMethod" names no field and does no harm
}

TEST(ResultRecords, APropertyFormNamesItsFieldAndTheLaterSpellingWins) {
  // Members are applied in the order of the text: _flag sets 0, then flag sets 3, and 3 stays. The
  // underscore form also works inside list elements, where _type gives 6.
  const LoginRet ret = LoginRet::ParseJson(R"({"_flag":0,"_open_id":"o","flag":3,"_platform":5,"_token":[{"_type":6}]})");
  EXPECT_EQ(ret.flag, 3);
  EXPECT_EQ(ret.open_id, "o");
  EXPECT_EQ(ret.platform, ePlatform_Guest);
  ASSERT_EQ(ret.token.size(), 1u);
  EXPECT_EQ(ret.token[0].type, eTokenType::eToken_Guest_Access);
  EXPECT_EQ(LoginRet::ParseJson(R"({"_flag":0})").flag, 0);
}

TEST(ResultRecords, AProvinceIsReadUnderItsOwnPropertySpelling) {
  // The underscore form of province is _provice, without the n. The regular-looking _province
  // matches no field and is passed over without failing the record, so tidying the spelling in the
  // reader would lose the value of the first person here.
  const RelationRet ret = RelationRet::ParseJson(
      R"({"flag":0,"type":1,"persons":[{"_provice":"P","city":"C","isFriend":true,"timestamp":12},)"
      R"({"_province":"ignored"}]})");
  ASSERT_EQ(ret.persons.size(), 2u);
  EXPECT_EQ(ret.persons[0].province, "P");
  EXPECT_TRUE(ret.persons[0].isFriend);
  EXPECT_EQ(ret.persons[0].timestamp, 12);
  EXPECT_EQ(ret.persons[1].province, "");
  EXPECT_EQ(ret.type, 1);
}

TEST(ResultRecords, NestedRecordsAndNullsRead) {
  // A null leaves a text or a nested record at its default, and a null element still takes its
  // place in the list, hence two groups. An int is stricter: null there fails the whole record, as
  // MalformedTexts shows.
  const GroupRet ret = GroupRet::ParseJson(
      R"({"flag":0,"errorCode":7,"mKavoGroupInfo":{"groupName":"g"},"mYqGroupInfo":null,)"
      R"("mKavoGroupInfoV2":{"relation":2,"kavoGroups":[{"groupId":"1"},null]},"desc":null})");
  EXPECT_EQ(ret.flag, 0);
  EXPECT_EQ(ret.errorCode, 7);
  EXPECT_EQ(ret.mKavoGroupInfo.groupName, "g");
  EXPECT_EQ(ret.mYqGroupInfo.status, 0);
  EXPECT_EQ(ret.mKavoGroupInfoV2.relation, 2);
  ASSERT_EQ(ret.mKavoGroupInfoV2.kavoGroups.size(), 2u);
  EXPECT_EQ(ret.mKavoGroupInfoV2.kavoGroups[0].groupId, "1");
  EXPECT_EQ(ret.desc, "");
  EXPECT_EQ(GroupRet::ParseJson("{}").mKavoGroupInfoV2.relation, -1);  // a field without a member keeps its default
}

TEST(ResultRecords, NumbersGoToTheirFieldsKinds) {
  // A whole number is accepted for a double field, so 12 reads as 12.0. The reverse fails: an int
  // field written as 0.0 is malformed.
  const LocationRet where = LocationRet::ParseJson(R"({"flag":0,"longitude":12,"latitude":41.9})");
  EXPECT_EQ(where.longitude, 12.0);
  EXPECT_EQ(where.latitude, 41.9);
  const GetIPInfoRet ip = GetIPInfoRet::ParseJson(R"({"flag":0,"country_no":86,"isQueryByRequestHeader":true})");
  EXPECT_EQ(ip.country_no, 86);
  EXPECT_TRUE(ip.isQueryByRequestHeader);
  const ADRet ad = ADRet::ParseJson(R"({"viewTag":"v","scene":2})");
  EXPECT_EQ(ad.viewTag, "v");
  EXPECT_EQ(ad.scene, Type_Stop);
}

// Texts that must not read as a result: each gives the empty login record and one "errro:" line.
struct Malformed {
  const char* name;
  std::string text;
};

// Many rows start with a valid flag of 0, so a reader that kept members read before the error
// would show 0 instead of -1. 2147483648 is one above the largest 32-bit int, and
// 18446744073709551615 is 2^64 - 1, too large for a signed 64-bit field. The deep nesting row is
// well-formed JSON and fails through its 200 levels of brackets alone.
std::vector<Malformed> MalformedTexts() {
  return {
      {"flag as a string", R"({"flag":"0","platform":2})"},
      {"truncated", R"({"flag":0,"platform":2,"open_id":"o)"},
      {"truncated token list", R"({"flag":0,"token":[{"type":1,"value":"a"})"},
      {"not JSON", "flag=0"},
      {"empty", ""},
      {"an array", R"([{"flag":0}])"},
      {"a number", "0"},
      {"null", "null"},
      {"int with a fraction", R"({"flag":0.5})"},
      {"int written as a double", R"({"flag":0.0})"},
      {"int out of range", R"({"flag":2147483648})"},
      {"int null", R"({"flag":null})"},
      {"bool for an int", R"({"flag":true})"},
      {"text as a number", R"({"flag":0,"open_id":5})"},
      {"list as an object", R"({"flag":0,"token":{"type":1}})"},
      {"element of the wrong kind", R"({"flag":0,"token":[{"type":1},"x"]})"},
      {"element member of the wrong kind", R"({"flag":0,"token":[{"type":"1"}]})"},
      {"64-bit beyond range", R"({"flag":0,"token":[{"expiration":18446744073709551615}]})"},
      {"deep nesting", R"({"flag":0,"x":)" + std::string(200, '[') + std::string(200, ']') + "}"},
      {"invalid UTF-8", "{\"flag\":0,\"open_id\":\"\xff\xfe\"}"},
      {"invalid UTF-8 in a key", "{\"flag\":0,\"\xc3\":1}"},
      {"trailing text", R"({"flag":0} {"flag":1})"},
      {"trailing comma", R"({"flag":0,})"},
  };
}

TEST(ResultRecords, MalformedTextsGiveTheEmptyRecordAndOneInformationLine) {
  for (const Malformed& bad : MalformedTexts()) {
    SCOPED_TRACE(bad.name);
    LogCapture capture;
    ExpectEmptyLogin(LoginRet::ParseJson(bad.text));
    // The total shows that nothing else was logged; the next count shows that the one line has the
    // right level and prefix. The prefix is matched exactly as it is spelled.
    EXPECT_EQ(capture.entries().size(), 1u) << capture.Dump();
    EXPECT_EQ(capture.Count(LogLevel::Info, "errro:"), 1u) << capture.Dump();
  }
}

TEST(ResultRecords, EveryResultRecordFailsToItsEmptyForm) {
  LogCapture capture;
  const std::string bad = R"({"flag":"x"})";
  EXPECT_EQ(WakeupRet::ParseJson(bad).flag, -1);
  EXPECT_EQ(ShareRet::ParseJson(bad).flag, -1);
  EXPECT_EQ(RelationRet::ParseJson(bad).flag, -1);
  EXPECT_EQ(LocationRet::ParseJson(bad).flag, -1);
  EXPECT_EQ(CountryFromIPRet::ParseJson(bad).flag, -1);
  EXPECT_EQ(CheckULRet::ParseJson(bad).flag, -1);
  EXPECT_EQ(RealNameAuthRet::ParseJson(bad).flag, -1);
  EXPECT_EQ(CardRet::ParseJson(bad).flag, -1);
  EXPECT_EQ(GroupRet::ParseJson(bad).flag, -1);
  EXPECT_EQ(WebviewRet::ParseJson(bad).flag, -1);
  // Checked through viewTag instead of flag: the member is valid by itself, so its empty value
  // shows that the bad scene discarded the whole record.
  EXPECT_EQ(ADRet::ParseJson(R"({"scene":"x","viewTag":"v"})").viewTag, "");
  // A failure after good members keeps none of them.
  EXPECT_EQ(ShareRet::ParseJson(R"({"flag":0,"extInfo":"e","platform":"2"})").extInfo, "");
}

TEST(ResultRecords, TheIpInformationRecordLogsItsFailureAsError) {
  LogCapture capture;
  EXPECT_EQ(GetIPInfoRet::ParseJson("{").flag, -1);
  // The level is information here too; only the prefix differs, error: instead of errro:, so a log
  // search for one spelling misses the other.
  EXPECT_EQ(capture.Count(LogLevel::Info, "error:"), 1u) << capture.Dump();
  EXPECT_FALSE(capture.Contains("errro:"));
}

TEST(ResultRecords, TheAccessTokenIsTheOneOfTheRecordsChannel) {
  LoginRet ret;
  // Holds the access tokens of four channels at once, so that changing nothing but platform shows
  // which one is picked.
  ret.token = {TokenRet(eTokenType::eToken_Kavo_Access, "kavo", 1), TokenRet(eTokenType::eToken_Kavo_Pay, "pay", 2),
               TokenRet(eTokenType::eToken_Yq_Access, "yq", 3), TokenRet(eTokenType::eToken_Guest_Access, "guest", 4),
               TokenRet(eTokenType::eToken_Apple_Access, "apple", 5)};
  // KavoHall uses the same token type as Kavo. A platform without an access token type, such as
  // None or the bare number 6, gives an empty string and no error.
  const struct {
    int platform;
    const char* token;
  } cases[] = {{ePlatform_Orlume, "yq"}, {ePlatform_Kavo, "kavo"}, {ePlatform_KavoHall, "kavo"},
               {ePlatform_Guest, "guest"}, {ePlatform_Apple, "apple"}, {ePlatform_None, ""},
               {ePlatform_RuskLogin, ""}, {6, ""}, {ePlatform_OrlumeVideoLive, ""}};
  for (const auto& c : cases) {
    ret.platform = c.platform;
    EXPECT_EQ(ret.GetAccessToken(), c.token) << "platform " << c.platform;
  }
  EXPECT_EQ(ret.GetTokenByType(eTokenType::eToken_Kavo_Pay), "pay");
  EXPECT_EQ(ret.GetTokenExpireByType(eTokenType::eToken_Kavo_Pay), 2);
  // A type that is not in the list gives empty text and an expiration of 0, so callers should be
  // ready for both.
  EXPECT_EQ(ret.GetTokenByType(eTokenType::eToken_Apple_Refresh), "");
  EXPECT_EQ(ret.GetTokenExpireByType(eTokenType::eToken_Apple_Refresh), 0);
}

TEST(ResultRecords, TheNotLoggedInRecordIsTheConstructorsOne) {
  ExpectEmptyLogin(LoginRet());
  // The arguments are platform, flag and text in that order; 2 and 3003 are far enough apart to
  // reveal a swap.
  const CallbackRet made(ePlatform_Kavo, 3003, "d");
  EXPECT_EQ(made.platform, 2);
  EXPECT_EQ(made.flag, 3003);
  EXPECT_EQ(made.desc, "d");
}

TEST(ResultRecords, TheLoginTextFormMasksTheKeyAndTokens) {
  LoginRet ret;
  ret.flag = 0;
  ret.desc = "ok";
  ret.platform = 2;
  ret.open_id = "o";
  ret.user_id = "u";
  ret.pf = "pf";
  ret.pf_key = "secret-key";
  // Type 7 has a name and prints as eToken_Kavo_Refresh, while 12 has none and prints under
  // errorType; both values are masked. In extra_json below, only the value under access_token is
  // hidden and n stays readable.
  ret.token = {TokenRet(7, "secret-refresh", 60), TokenRet(12, "secret-odd", 0)};
  ret.extra_json = R"({"access_token":"secret-extra","n":1})";
  EXPECT_EQ(ret.ToString(),
            "flag:0\ndesc:ok\nplatform:2\nopen_id:o\npf:pf\npf_key:***\nuser_id:u\n"
            "eToken_Kavo_Refresh:***\nexpiration:60\nerrorType:***\nexpiration:0\n"
            "solvane_ext:\nextra_json:{\"access_token\":\"***\",\"n\":1}\n");
  // An empty pf_key prints as empty and not as ***, so the text still tells whether a key was
  // present. Without tokens there are no token lines at all.
  EXPECT_EQ(LoginRet().ToString(),
            "flag:-1\ndesc:\nplatform:0\nopen_id:\npf:\npf_key:\nuser_id:\nsolvane_ext:\nextra_json:\n");
}

TEST(ResultRecords, TextFormsFollowTheirRecordsLayout) {
  WakeupRet wakeup;
  wakeup.flag = 3003;
  wakeup.open_id = "o";
  wakeup.media_tag_name = "m";
  // Each pair prints as a line of its own, and its key decides about masking: a shows 1,
  // refresh_token shows ***. Some labels differ from the member names, such as openid for open_id.
  wakeup.extInfo = {KVPair("a", "1"), KVPair("refresh_token", "secret")};
  EXPECT_EQ(wakeup.ToString(),
            "flag:3003\ndesc:\nplatform:0\nopenid:o\nmediaTagName:m\nmessageExt:\nlang:\ncountry:\na:1\n"
            "refresh_token:***\n");

  GroupRet group;
  group.mKavoGroupInfoV2.kavoGroups = {KavoGroup{"g1", "n1"}};
  group.mYqGroupInfo.status = 4;
  const std::string groupText = group.ToString();
  // Only these sections are pinned. The V2 block comes before mKavoGroupInfo, and each group's id
  // and name follow the guild fields.
  EXPECT_NE(groupText.find("errorCode:0\nmKavoGroupInfoV2:\nrelation:-1\nguildId:\nguildName:\ngroupId:g1\n"
                           "groupName:n1\nmKavoGroupInfo:\ngroupName:\n"),
            std::string::npos)
      << groupText;
  EXPECT_NE(groupText.find("mYqGroupInfo:\nopenIdList:\nmemberNum:\nchatRoomURL:\nstatus:4\n"), std::string::npos)
      << groupText;

  LocationRet where;
  where.longitude = 12.5;
  where.latitude = 0.0001;
  // Doubles print without padding zeros or an exponent.
  EXPECT_EQ(where.ToString(), "flag:-1\ndesc:\nplatform:0\nlongitude:12.5\nlatitude:0.0001\n");

  CheckULRet check;
  check.success = true;
  // Bools print as True and False with a capital, unlike in JSON.
  EXPECT_EQ(check.ToString(), "flag:-1\ndesc:\nplatform:0\nstep:0\nsuccess:True\nerrorInfo:\nsuggestion:\n");

  RelationRet relation;
  relation.persons.resize(1);
  const std::string relationText = relation.ToString();
  // rfind from position 0 can match only at the very start, so this is a prefix check: the first
  // person's fields follow straight after type.
  EXPECT_EQ(relationText.rfind("flag:-1\ndesc:\nplatform:0\ntype:0\nnickName:\n", 0), 0u) << relationText;
  EXPECT_NE(relationText.find("isFriend:False\n"), std::string::npos);

  ADRet ad;
  EXPECT_EQ(ad.ToString(), "viewTag:\nscene:0\n");
}

TEST(NoticeInfoList, ReadsTheListUnderItsMemberName) {
  LogCapture capture;
  const auto notices = NoticeInfoList::ParseJson(
      R"({"_notice_list":[{"msg_id":"1","msg_type":2,"picArray":[{"picPath":"p","screenDir":2}]}]})");
  // The wrapping object is dropped and the result is the list itself, with no flag to tell a
  // failure.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].msg_id, "1");
  EXPECT_EQ(notices[0].msg_type, 2);
  ASSERT_EQ(notices[0].picArray.size(), 1u);
  EXPECT_EQ(notices[0].picArray[0].screenDir, ePELM_SCREENDIR_LANDSCAPE);
  EXPECT_EQ(capture.entries().size(), 0u) << capture.Dump();
}

TEST(NoticeInfoList, AnythingElseGivesAnEmptyList) {
  // A list member of the wrong kind counts as no notices and stays silent, while a missing member,
  // a broken text or a bad element is logged. The result is an empty list either way, so only the
  // log tells these cases apart.
  const struct {
    const char* text;
    bool logged;
  } cases[] = {{R"({"_notice_list":{"msg_id":"1"}})", false},
               {R"({"_notice_list":5})", false},
               {R"({"other":[]})", true},
               {"[]", true},
               {"{", true},
               {R"({"_notice_list":[{"msg_type":"2"}]})", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture capture;
    EXPECT_TRUE(NoticeInfoList::ParseJson(c.text).empty());
    EXPECT_EQ(capture.Count(LogLevel::Info, "errro:"), c.logged ? 1u : 0u) << capture.Dump();
  }
}

TEST(PelmConstants, FlagsAreFoundByTheirExactNames) {
  // An unknown name gives nullopt and not 0, because 0 is the value of eFlag_Succ. The match is
  // exact in case and in spelling, as in NoAcessToken.
  EXPECT_EQ(eFlag::FromName("eFlag_Succ"), 0);
  EXPECT_EQ(eFlag::FromName("eFlag_Kavo_NoAcessToken"), 1000);
  EXPECT_EQ(eFlag::FromName("inteFlag_UnPermission"), -9);
  EXPECT_EQ(eFlag::FromName("eFlag_Apple_NetworkError"), 8010);
  EXPECT_EQ(eFlag::FromName("eflag_succ"), std::nullopt);
  EXPECT_EQ(eFlag::FromName(""), std::nullopt);
  EXPECT_EQ(ePermission::eOPEN_PERMISSION_GET_APP_FRIENDS, 8388608);
  EXPECT_EQ(eTokenType::NameOf(9), "eToken_Apple_Refresh");
  // The fallback name for a number that is no token type, the same label the login text shows for
  // type 12.
  EXPECT_EQ(eTokenType::NameOf(0), "errorType");
}

}  // namespace
}  // namespace Pelm
