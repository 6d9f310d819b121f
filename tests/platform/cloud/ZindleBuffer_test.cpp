/*
 * Checks the byte layout that the cloud records and ZindleBufferWriter produce, and how the
 * records and ZindleBufferReader take bytes back in. Expected bytes come from two helpers that do
 * not use the code under test: Wire appends fields in order, and Hex turns spelled-out byte pairs
 * into a vector. Encoded and Decoded run a record through its own methods and note a failure
 * without ending the test. The layout tests compare whole byte vectors, while the tests with short
 * or malformed input look at the return value and at which fields kept their old contents.
 */
#include "platform/services/cloud/ZindleBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/services/cloud/QuarnRecords.h"

namespace Quarn {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The expected wire form, built field by field.
class Wire {
 public:
  Wire& Bool(bool v) { return Byte(v ? 1 : 0); }
  Wire& Byte(std::uint8_t v) {
    _bytes.push_back(v);
    return *this;
  }
  // Int keeps the low four bytes, so -1 comes out as ff ff ff ff. A value wider than 32 bits would
  // lose its upper half without notice.
  Wire& I32(std::int64_t v) { return Int(static_cast<std::uint64_t>(v), 4); }
  Wire& I64(std::int64_t v) { return Int(static_cast<std::uint64_t>(v), 8); }
  // The count is in bytes, not characters, and no terminator follows: "sm" gives 00 00 00 02 73
  // 6d. An empty string is just the zero count.
  Wire& Str(const std::string& s) {
    I32(static_cast<std::int64_t>(s.size()));
    _bytes.insert(_bytes.end(), s.begin(), s.end());
    return *this;
  }
  // Fixes the order in which a result is nested in other records. With an empty reason it takes 4
  // + 4 + 4 + 4 = 16 bytes, which the cut offsets further down rely on.
  Wire& Result(QuarnErrorCode code, const std::string& reason, std::int32_t ext, std::int32_t ext2) {
    return I32(static_cast<std::int32_t>(code)).Str(reason).I32(ext).I32(ext2);
  }
  const Bytes& bytes() const { return _bytes; }

 private:
  // Shifting puts the highest byte first whatever the host's byte order. For width 4 the shifts
  // are 24, 16, 8 and 0, so 258 becomes 00 00 01 02.
  Wire& Int(std::uint64_t v, int width) {
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) _bytes.push_back(static_cast<std::uint8_t>(v >> shift));
    return *this;
  }
  Bytes _bytes;
};

// Moves three characters at a time, two digits and one separator, so pairs must stand exactly one
// space apart. For "aa bb" i is 0, then 3, and 6 ends the loop; an empty text gives no bytes.
Bytes Hex(const std::string& text) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < text.size(); i += 3)
    out.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
  return out;
}

// Uses EXPECT_TRUE because a fatal gtest assertion needs a function that returns void. After a
// failed Encode the caller still gets whatever bytes are there.
template <class Record>
Bytes Encoded(const Record& record) {
  Bytes bytes;
  EXPECT_TRUE(record.Encode(bytes));
  return bytes;
}

// Starts from a new record, so a field that the bytes leave out shows its default and not some
// earlier value.
template <class Record>
Record Decoded(const Bytes& bytes) {
  Record record;
  EXPECT_TRUE(record.Decode(std::span<const std::uint8_t>(bytes)));
  return record;
}

// Builds the record to encode; Wire::Result with the same arguments gives the bytes to expect from
// it.
QuarnResult Result(QuarnErrorCode code, std::string reason, std::int32_t ext = 0, std::int32_t ext2 = 0) {
  QuarnResult result;
  result.ErrorCode = code;
  result.Reason = std::move(reason);
  result.ExtCode = ext;
  result.ExtCode2 = ext2;
  return result;
}

TEST(ZindleBuffer, TheEdgeCaseBytesAreAsTheLibraryExpects) {
  ReportExcuteInfo report;
  report.traceId = "t1";
  report.ruleName = "abc";
  // Count 2 and "t1", then count 3 and "abc", with nothing between the two fields.
  EXPECT_EQ(Encoded(report), Hex("00 00 00 02 74 31 00 00 00 03 61 62 63"));

  VoteItem item;
  item.vote_id = -1;
  item.count = 0;
  EXPECT_EQ(Encoded(item), Hex("ff ff ff ff 00 00 00 00"));
  SyncProfileProgress progress;
  progress.AsyncId = 1;
  const Bytes progressBytes = Encoded(progress);
  // Compares the first eight bytes only, since two more 64-bit fields follow AsyncId. The 1 stands
  // in the last of the eight.
  EXPECT_EQ(Bytes(progressBytes.begin(), progressBytes.begin() + 8), Hex("00 00 00 00 00 00 00 01"));

  // An empty string writes a zero count; decoding one keeps the field as it was.
  ReportExcuteInfo empty;
  EXPECT_EQ(Encoded(empty), Hex("00 00 00 00 00 00 00 00"));
  LoadDataResponseInfo load;
  // The bytes stop after Data, before Size, and the decode still succeeds because they end exactly
  // between two fields. The span points into a temporary Wire that lives until this full
  // expression ends, so it must not be kept for later use.
  ASSERT_TRUE(load.Decode(std::span<const std::uint8_t>(Wire().Result(QuarnErrorCode::Success, "", 0, 0).I64(0).I64(0).Str("").bytes())));
  EXPECT_EQ(load.Data, "");
  ReportExcuteInfo kept;
  kept.traceId = "before";
  ASSERT_TRUE(kept.Decode(std::span<const std::uint8_t>(Hex("00 00 00 00"))));
  EXPECT_EQ(kept.traceId, "before");
}

// Each element is encoded on its own first, then the two are joined. The comparison holds only if
// the list adds no length, separator or padding of its own around an element.
TEST(ZindleBuffer, AListWritesItsCountThenItsElementsBackToBack) {
  SorvexResponse response;
  response.SorvexInstructions.resize(2);
  response.SorvexInstructions[0].type = SorvexInstruction::kNotice;
  response.SorvexInstructions[0].ruleName = "r1";
  response.SorvexInstructions[1].type = SorvexInstruction::kOpenPage;
  response.SorvexInstructions[1].url = "u";
  const Bytes first = Encoded(response.SorvexInstructions[0]);
  const Bytes second = Encoded(response.SorvexInstructions[1]);
  Bytes expected = Wire().I64(0).Result(QuarnErrorCode::Success, "", 0, 0).I32(0).Str("").Str("").I32(2).bytes();
  expected.insert(expected.end(), first.begin(), first.end());
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(Encoded(response), expected);
}

TEST(ZindleBuffer, AFlushReplyFromAnEmptyArrayIsASuccessAndFromNoArrayAFailure) {
  FlushDataResponseInfo fresh;
  // An empty vector may have a null data(), so the span form has to succeed whatever the pointer
  // is, while the pointer form below takes null as a missing array.
  EXPECT_TRUE(fresh.Decode(std::span<const std::uint8_t>(Bytes{})));
  EXPECT_EQ(fresh.Result.ErrorCode, QuarnErrorCode::Success);
  EXPECT_TRUE(fresh.Result.IsSuccess());
  FlushDataResponseInfo missing;
  EXPECT_FALSE(missing.Decode(nullptr, 0));
}

// The limit is strict: with a destination of four, a count of 4 is refused although it would fit,
// and the call returns 0 like it does for zero and negative counts.
TEST(ZindleBuffer, ReadArrayCopiesOnlyCountsBelowTheDestinationSize) {
  struct Case {
    const char* what;
    std::string bytes;
    int expected;
  };
  for (const Case& c : {Case{"fits", "00 00 00 02 aa bb", 2}, Case{"equal to the size", "00 00 00 04 01 02 03 04", 0},
                        Case{"zero", "00 00 00 00", 0}, Case{"negative", "ff ff ff ff", 0}}) {
    const Bytes input = Hex(c.bytes);
    ZindleBufferReader reader{std::span<const std::uint8_t>(input)};
    std::uint8_t destination[4] = {0, 0, 0, 0};
    EXPECT_EQ(reader.ReadArray(destination), c.expected) << c.what;
    if (c.expected == 2) {
      EXPECT_EQ(destination[0], 0xaa);
      EXPECT_EQ(destination[1], 0xbb);
    } else {
      // The refused count of 4 is followed by 01, so a copy made in spite of the returned 0 would
      // show up in the first element.
      EXPECT_EQ(destination[0], 0) << c.what;
    }
  }
}

TEST(ZindleBuffer, TheWriterGrowsToTwiceItsCapacityAndTheNeed) {
  ZindleBufferWriter writer;
  EXPECT_EQ(writer.capacity(), 128u);
  writer.WriteString(std::string(124, 'x'));  // 4 + 124: exactly full
  EXPECT_EQ(writer.capacity(), 128u);
  writer.WriteBool(true);
  // The old capacity and the bytes needed are added before doubling: 2 * (128 + 1) = 258, where
  // plain doubling would give 256.
  EXPECT_EQ(writer.capacity(), 2u * (128u + 1u));
  EXPECT_EQ(writer.length(), 129u);
}

TEST(ZindleBuffer, ByteOrderIsBigEndianWhateverTheHost) {
  ZindleBufferWriter writer;
  writer.WriteInteger<std::int16_t>(0x0102);
  writer.WriteInteger<std::uint16_t>(0xFFFE);
  writer.WriteInteger<std::uint32_t>(0xDEADBEEF);
  writer.WriteInteger<std::int64_t>(-2);
  writer.WriteInteger<std::uint8_t>(7);
  // The widths are 2, 2, 4, 8 and 1, so 17 bytes in the order of the calls. The -2 fills seven
  // bytes with ff before its fe.
  EXPECT_EQ(writer.GetBufferData(), Hex("01 02 ff fe de ad be ef ff ff ff ff ff ff ff fe 07"));
  EXPECT_EQ(ByteConverter::Bytes2String(ByteConverter::String2Bytes("grüße")), "grüße");
  EXPECT_TRUE(ByteConverter::String2Bytes("").empty());
}

// Every record's fields in wire order, with values that tell each field from its neighbours.
TEST(ZindleBuffer, EveryRecordHasItsLayout) {
  struct Case {
    const char* record;
    Bytes encoded;
    Bytes expected;
    bool roundTrips;
  };
  std::vector<Case> cases;
  // Encodes the record, decodes those bytes into a new one and encodes that again. Comparing bytes
  // means that the records need no equality operator. The round trip alone would pass if Encode
  // and Decode shared a wrong field order, which is why the expected bytes are kept beside it.
  const auto add = [&](const char* name, const auto& record, const Wire& expected) {
    using Record = std::decay_t<decltype(record)>;
    const Bytes bytes = Encoded(record);
    cases.push_back({name, bytes, expected.bytes(), Encoded(Decoded<Record>(bytes)) == bytes});
  };

  add("QuarnResult", Result(QuarnErrorCode::PeerStopSession, "why", 7, 3),
      Wire().Result(QuarnErrorCode::PeerStopSession, "why", 7, 3));
  {
    InitializeInfo r;
    r.KavoAppID = "k";
    r.YqAppID = "yq";
    // Larger than 32 bits can hold, so a field written or read too narrowly would change it.
    r.GameID = 12345678901;
    r.GameKey = "key";
    r.QuarnUrl = "url";
    r.HasInfo = true;
    // The empty third string and one of the two true bools are not set above; they are defaults,
    // and they take their place in the layout all the same.
    add("InitializeInfo", r, Wire().Bool(true).Str("k").Str("yq").Str("").I64(12345678901).Str("key").Str("url").Bool(true));
  }
  {
    QuarnLoginRet r;
    r.Flag = -2;
    r.Desc = "d";
    r.Platform = 2;
    r.OpenId = "open";
    r.Token.resize(1);
    r.Token[0].Type = QuarnLoginTokenRet::kTokenPay;
    r.Token[0].Desc = "tok";
    r.Token[0].Expiration = 99;
    r.UserId = "user";
    r.Pf = "pf";
    r.PfKey = "pk";
    // The list stands inline between OpenId and UserId: count 1, then the token's type 3, its text
    // and a 64-bit expiration.
    add("QuarnLoginRet", r,
        Wire().I32(-2).Str("d").I32(2).Str("open").I32(1).I32(3).Str("tok").I64(99).Str("user").Str("pf").Str("pk"));
  }
  {
    QuarnAccountInfo r;
    r.Channel = ChannelType::AppleSign;
    r.OpenId = "o";
    r.AccessToken = "a";
    r.RefreshToken = "r";
    add("QuarnAccountInfo", r, Wire().I32(7).Str("o").Str("a").Str("r"));
  }
  {
    WakeupRet r;
    r.IsMultiAccount = true;
    r.State = WakeupState::NeedSelectAccount;
    r.PreChannel = ChannelType::Orvane;
    r.MediaTagName = "m";
    r.OpenId = "o";
    r.PreOpenId = "p";
    r.Lang = "zh";
    r.Country = "cn";
    r.MessageExt = "x";
    r.ExtensionInfo = {{"a", "1"}, {"b", "2"}};
    // The dictionary is its count 2, then key and value in turn, a before b. The leading false and
    // one of the three integers after the bools are defaults that the test leaves alone.
    add("WakeupRet", r,
        Wire().Bool(false).Bool(true).I32(2).I32(-1).I32(1).Str("m").Str("o").Str("p").Str("zh").Str("cn").Str("x").I32(2)
            .Str("a").Str("1").Str("b").Str("2"));
  }
  {
    FlushDataResponseInfo r;
    r.Result = Result(QuarnErrorCode::NetworkException, "", 1, 0);
    r.GameId = 5;
    r.AsyncId = 6;
    add("FlushDataResponseInfo", r, Wire().Result(QuarnErrorCode::NetworkException, "", 1, 0).I64(5).I64(6));
  }
  {
    LoadDataResponseInfo r;
    r.GameId = 5;
    r.AsyncId = 6;
    r.Data = "{}";
    r.Size = 2;
    // Size is a separate integer after the string, in addition to the byte count that the string
    // itself carries.
    add("LoadDataResponseInfo", r, Wire().Result(QuarnErrorCode::Success, "", 0, 0).I64(5).I64(6).Str("{}").I32(2));
  }
  {
    GetProfilesResponse r;
    r.AsyncId = 3;
    r.Profiles.resize(1);
    r.Profiles[0].Index = 4;
    r.Profiles[0].RemotePath = "rp";
    r.Profiles[0].LastModifiedTime = 5;
    r.Profiles[0].FileSize = 6;
    // Here AsyncId comes before the result, whereas the flush and load replies above start with
    // the result.
    add("GetProfilesResponse", r,
        Wire().I64(3).Result(QuarnErrorCode::Success, "", 0, 0).I32(1).I64(4).Str("rp").I64(5).I64(6));
  }
  {
    RemoveProfileResponse r;
    r.AsyncId = 8;
    r.Result.ErrorCode = QuarnErrorCode::Empty;
    add("RemoveProfileResponse", r, Wire().I64(8).Result(QuarnErrorCode::Empty, "", 0, 0));
    UploadProfileResponse u;
    u.AsyncId = 9;
    add("UploadProfileResponse", u, Wire().I64(9).Result(QuarnErrorCode::Success, "", 0, 0));
    DownloadProfileResponse d;
    d.AsyncId = 10;
    add("DownloadProfileResponse", d, Wire().I64(10).Result(QuarnErrorCode::Success, "", 0, 0));
  }
  {
    SyncProfileProgress r;
    r.AsyncId = 1;
    r.Complete = 2;
    r.Target = 3;
    add("SyncProfileProgress", r, Wire().I64(1).I64(2).I64(3));
  }
  {
    SorvexInstruction r;
    r.type = SorvexInstruction::kForcedLogout;
    r.title = "t";
    r.msg = "m";
    r.url = "u";
    r.modal = 1;
    r.data = "d";
    r.ratio = "r";
    r.ruleName = "n";
    add("SorvexInstruction", r, Wire().I32(2).Str("t").Str("m").Str("u").I32(1).Str("d").Str("r").Str("n"));
    SorvexResponse s;
    s.AsyncId = 4;
    s.SorvexRet = 5;
    s.SorvexMsg = "sm";
    s.TraceId = "tr";
    // The instruction checked just before becomes the only list element, so the same fields must
    // appear again after the count of 1.
    s.SorvexInstructions = {r};
    add("SorvexResponse", s,
        Wire().I64(4).Result(QuarnErrorCode::Success, "", 0, 0).I32(5).Str("sm").Str("tr").I32(1).I32(2).Str("t")
            .Str("m").Str("u").I32(1).Str("d").Str("r").Str("n"));
  }
  {
    ReportResponse r;
    r.AsyncId = 1;
    r.SorvexRet = 2;
    r.SorvexMsg = "m";
    r.TraceId = "t";
    r.RuleName = "n";
    add("ReportResponse", r, Wire().I64(1).Result(QuarnErrorCode::Success, "", 0, 0).I32(2).Str("m").Str("t").Str("n"));
  }
  {
    VoteRecord r;
    r.vote_id = 3;
    r.data = "d";
    r.set_id = 4;
    add("VoteRecord", r, Wire().I32(3).Str("d").I32(4));
    VoteResponse v;
    v.AsyncId = 1;
    v.vote_id = 3;
    v.data = "d";
    v.set_id = 4;
    add("VoteResponse", v, Wire().I64(1).Result(QuarnErrorCode::Success, "", 0, 0).I32(3).Str("d").I32(4));
    GetVoteResultResponse g;
    g.AsyncId = 2;
    g.vote_items = {VoteItem{}, VoteItem{}};
    g.vote_items[0].vote_id = 1;
    g.vote_items[0].count = 10;
    g.vote_items[1].vote_id = 2;
    g.vote_items[1].count = 20;
    g.set_id = 4;
    // set_id comes after the list, so a decoder that took one element too many or too few would
    // misread it: count 2, the pairs 1, 10 and 2, 20, then 4.
    add("GetVoteResultResponse", g,
        Wire().I64(2).Result(QuarnErrorCode::Success, "", 0, 0).I32(2).I32(1).I32(10).I32(2).I32(20).I32(4));
  }
  {
    Action a;
    a.action = 9;
    add("Action", a, Wire().I32(9));
  }

  // Comparing after all records are gathered lets each mismatch be reported under its record's
  // name.
  for (const Case& c : cases) {
    EXPECT_EQ(c.encoded, c.expected) << c.record;
    EXPECT_TRUE(c.roundTrips) << c.record;
  }
}

// Malformed records decode as the reading rules say: a read at the end changes nothing, an integer or
// string cut short fails the decode, a count beyond the bytes left fails before anything is made for it,
// a negative count is an empty list.
TEST(ZindleBuffer, MalformedRecordsDecodeAsTheReadingRulesSay) {
  // The offsets matter for the cuts: AsyncId at 0, code at 8, reason count at 12, the two ext
  // codes at 16 and 20, SorvexRet at 24, the count of "sm" at 28, the count of "tr" at 34 and the
  // list count at 40, 44 bytes in all.
  const Bytes full = Wire().I64(4).Result(QuarnErrorCode::Success, "", 0, 0).I32(5).Str("sm").Str("tr").I32(0).bytes();
  struct Case {
    const char* what;
    Bytes bytes;
    bool decodes;
  };
  const auto cut = [&](std::size_t length) { return Bytes(full.begin(), full.begin() + static_cast<long>(length)); };
  // The long cut keeps 30 bytes and so ends halfway through the count at 28. The one that keeps 44
  // - 4 - 1 = 39 leaves a single byte of "tr". A list count of 5 with four bytes left fails, since
  // an element can't take less than one byte. A string count of -1 is accepted.
  const std::vector<Case> cases = {
      {"whole", full, true},
      {"nothing", {}, true},
      {"cut inside the int64 AsyncId", cut(5), false},
      {"cut after AsyncId", cut(8), true},
      {"cut inside the result code", cut(10), false},
      {"cut inside a string's count", cut(8 + 4 + 4 + 4 + 4 + 4 + 2), false},
      {"cut inside a string's bytes", cut(full.size() - 4 - 1), false},
      {"count two billion, four bytes left",
       Wire().I64(4).Result(QuarnErrorCode::Success, "", 0, 0).I32(5).Str("").Str("").I32(2000000000).I32(0).bytes(),
       false},
      {"count one beyond the bytes left",
       Wire().I64(4).Result(QuarnErrorCode::Success, "", 0, 0).I32(5).Str("").Str("").I32(5).I32(0).bytes(), false},
      {"negative count", Wire().I64(4).Result(QuarnErrorCode::Success, "", 0, 0).I32(5).Str("").Str("").I32(-7).bytes(),
       true},
      {"string count two billion",
       Wire().I64(4).Result(QuarnErrorCode::Success, "", 0, 0).I32(5).I32(0x7FFFFFFF).bytes(), false},
      {"negative string count", Wire().I64(4).Result(QuarnErrorCode::Success, "", 0, 0).I32(5).I32(-1).bytes(), true},
  };
  for (const Case& c : cases) {
    SorvexResponse response;
    response.SorvexInstructions.resize(3);  // a decoded list replaces what was there
    const bool decoded = response.Decode(std::span<const std::uint8_t>(c.bytes));
    EXPECT_EQ(decoded, c.decodes) << c.what;
    // A list is emptied even when the bytes end before its count, as in "nothing" or after AsyncId
    // alone, so the three old elements must be gone after each successful decode.
    if (decoded) {
      EXPECT_TRUE(response.SorvexInstructions.empty()) << c.what;
    }
  }

  // What was read before a failure stays.
  SorvexResponse partly;
  // Ten bytes hold the whole AsyncId and half of the result code.
  EXPECT_FALSE(partly.Decode(std::span<const std::uint8_t>(cut(10))));
  EXPECT_EQ(partly.AsyncId, 4);

  // A bool read at the end gives false and leaves the field alone.
  InitializeInfo info;
  // AutoReSignIn starts as true, so storing the false from the read would show.
  ASSERT_TRUE(info.Decode(std::span<const std::uint8_t>(Bytes{})));
  EXPECT_TRUE(info.AutoReSignIn);

  // A dictionary key that repeats cannot be added: the decode fails.
  WakeupRet wakeup;
  // Apart from the second "k" these bytes are complete and in order, so the repeated key is what
  // makes the decode fail.
  const Bytes repeated = Wire().Bool(false).Bool(false).I32(0).I32(0).I32(0).Str("").Str("").Str("").Str("").Str("")
                             .Str("").I32(2).Str("k").Str("1").Str("k").Str("2").bytes();
  EXPECT_FALSE(wakeup.Decode(std::span<const std::uint8_t>(repeated)));
}

TEST(ZindleBuffer, EnumerationsCarryCodesTheyDoNotName) {
  const QuarnResult result = Decoded<QuarnResult>(Wire().I32(117).Str("").I32(0).I32(0).bytes());
  EXPECT_EQ(static_cast<std::int32_t>(result.ErrorCode), 117);
  // The text is code, ext, ext2 and reason, unlike the wire, where the reason comes second. A code
  // without a name prints as its number, and an empty reason leaves the last separator standing.
  EXPECT_EQ(result.ToString(), "117, 0, 0, ");
  EXPECT_EQ(Result(QuarnErrorCode::PeerStopSession, "kicked", 1, 3).ToString(), "PeerStopSession, 1, 3, kicked");
}

TEST(ZindleBuffer, DecodingContinuesAtTheReadersPosition) {
  const Bytes two = Wire().I32(1).I32(10).I32(2).I32(20).bytes();
  // The records share one reader, whose position moves from 0 to 8 to 16. The reader is given a
  // span over the vector, so keep the vector alive while reading.
  ZindleBufferReader reader{std::span<const std::uint8_t>(two)};
  VoteItem first;
  VoteItem second;
  ASSERT_TRUE(first.Decode(reader));
  ASSERT_TRUE(second.Decode(reader));
  EXPECT_EQ(second.vote_id, 2);
  EXPECT_EQ(second.count, 20);
  EXPECT_TRUE(reader.IsEof());
  reader.ResetPosition();
  EXPECT_EQ(reader.position(), 0);
  // The position was already 0 with 16 bytes ahead, so reaching the end here means that Reset lets
  // go of the data, while ResetPosition only rewinds.
  reader.Reset();
  EXPECT_TRUE(reader.IsEof());
}

}  // namespace
}  // namespace Quarn
