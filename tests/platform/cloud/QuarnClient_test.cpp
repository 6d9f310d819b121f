// The client layer: objects the library reaches by id and handler name, the reply methods, and the calls
// that check their arguments before the library sees them.
#include <stdexcept>

#include "platform/cloud/CloudTest.h"
#include "platform/services/cloud/ZindleObjectManager.h"

namespace {

using namespace cloud_test;

using Quarn::QuarnErrorCode;
using Quarn::ZindleObjectManager;
using QuarnLibrary::Call;
using QuarnLibrary::Fault;

// Uses the record's own encoding, so the bytes look to a handler like a genuine reply. A failed
// encode is reported as a test failure, but the bytes are still returned.
std::vector<std::uint8_t> Encode(const Quarn::ZindleBufferBase& record) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(record.Encode(bytes));
  return bytes;
}

// Plays the library's part by calling in with an object id and a handler name. The handler runs
// inside the call, so a test can check the event straight afterwards without a frame.
void SendBuffer(std::uint64_t id, const char* method, const std::vector<std::uint8_t>& bytes) {
  ZindleObjectManager::OnBuffer(id, method, bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

TEST_F(CloudTest, ObjectsTakeIncreasingIdsAndAreFoundByThem) {
  const std::uint64_t clientId = client().ObjectId();
  const std::uint64_t profileId = profile().ObjectId();
  EXPECT_GT(profileId, clientId);
  EXPECT_EQ(ZindleObjectManager::FindObject(clientId), &client());
  EXPECT_EQ(ZindleObjectManager::FindObject(profileId), &profile());
  EXPECT_EQ(client().FullTypeName(), "Quarn.QuarnClientImpl");
  EXPECT_EQ(profile().FullTypeName(), "Quarn.ProfileService");
  EXPECT_EQ(extend().FullTypeName(), "Quarn.ExtendService");
  EXPECT_EQ(ZindleObjectManager::FindObject(0), nullptr);
}

// Replies reach the reply handlers of each object's table and nothing else: not an unknown object, not a
// method of another name, however public.
TEST_F(CloudTest, RepliesReachOnlyTheHandlersOfTheTable) {
  auto flushed = Listen<Quarn::FlushDataResponseInfo>(profile().FlushRemoteDataEvent);
  Quarn::FlushDataResponseInfo reply;
  reply.AsyncId = 7;
  const std::vector<std::uint8_t> bytes = Encode(reply);
  LogCapture log;

  SendBuffer(999999, "OnFlushRemoteDataProc", bytes);
  ZindleObjectManager::OnBuffer(profile().ObjectId(), nullptr, bytes.data(), 1);
  // Real methods that are not reply handlers, a handler name with the wrong first letter case and
  // one with a trailing space: names must match exactly.
  for (const char* method : {"FlushRemoteData", "Destroy", "OnUpdate", "onFlushRemoteDataProc", "OnLoadRemoteDataProc "})
    SendBuffer(profile().ObjectId(), method, bytes);
  SendBuffer(client().ObjectId(), "OnFlushRemoteDataProc", bytes);  // another object's handler
  // Handlers are also kept apart by kind of reply. This name belongs to a buffer handler, so the
  // message, result and result-buffer entry points do not find it.
  ZindleObjectManager::OnMessage(profile().ObjectId(), "OnFlushRemoteDataProc", "text");
  ZindleObjectManager::OnResult(profile().ObjectId(), "OnFlushRemoteDataProc", 0);
  ZindleObjectManager::OnResultBuffer(profile().ObjectId(), "OnFlushRemoteDataProc", 0, bytes.data(),
                                      static_cast<std::int32_t>(bytes.size()));
  EXPECT_EQ(flushed->count, 0);
  // Shows that the name "Destroy" sent above did not run the method, which would have marked the
  // object for removal.
  EXPECT_FALSE(profile().Removable());
  EXPECT_TRUE(log.Contains("no buffer reply handler FlushRemoteData on object"));

  // The same bytes with the right id and name do arrive, so the silence above was not caused by a
  // bad record.
  SendBuffer(profile().ObjectId(), "OnFlushRemoteDataProc", bytes);
  ASSERT_EQ(flushed->count, 1);
  EXPECT_EQ(flushed->last->AsyncId, 7);
}

TEST_F(CloudTest, AReplyWithoutBytesOrListenersOrThatDoesNotDecodeRaisesNothing) {
  Quarn::QuarnResult ok;
  const std::vector<std::uint8_t> bytes = Encode(ok);
  SendBuffer(client().ObjectId(), "OnSignInProc", bytes);  // nobody listens yet: nothing to do
  auto signedIn = Listen<Quarn::QuarnResult>(client().SignInEvent);
  ZindleObjectManager::OnBuffer(client().ObjectId(), "OnSignInProc", nullptr, 0);
  // A negative size counts as no bytes, even with a valid pointer.
  ZindleObjectManager::OnBuffer(client().ObjectId(), "OnSignInProc", bytes.data(), -1);
  LogCapture log;
  // Two bytes are too few for a result, so the handler logs the failure and leaves the event alone
  // instead of passing on a half-filled record.
  SendBuffer(client().ObjectId(), "OnSignInProc", {0, 0});
  EXPECT_EQ(signedIn->count, 0);
  EXPECT_TRUE(log.Contains("OnSignInProc Decode Error"));

  LogCapture instructions;
  // Unlike the sign-in handler, this one logs missing data, and does so before the test has
  // subscribed.
  ZindleObjectManager::OnBuffer(extend().ObjectId(), "OnSorvexInstructionProc", nullptr, 0);
  EXPECT_TRUE(instructions.Contains("OnSorvexInstructionProc data is null"));
  extend().SorvexInstructionEvent.Subscribe([](const Quarn::SorvexResponse&) {});
  SendBuffer(extend().ObjectId(), "OnSorvexInstructionProc", {0, 0, 0});
  EXPECT_TRUE(instructions.Contains("OnSorvexInstructionProc Decode Error"));
}

// A subscriber that throws ends that delivery (later subscribers do not hear it); the throw is caught and
// logged where the library called in, and the library goes on answering.
TEST_F(CloudTest, AThrowingSubscriberIsCaughtAtTheBoundary) {
  ASSERT_TRUE(SignInToCloud());
  int after = 0;
  profile().FlushRemoteDataEvent.Subscribe([](const Quarn::FlushDataResponseInfo&) { throw std::runtime_error("boom"); });
  profile().FlushRemoteDataEvent.Subscribe([&](const Quarn::FlushDataResponseInfo&) { ++after; });
  auto loaded = Listen<Quarn::LoadDataResponseInfo>(profile().LoadRemoteDataEvent);
  const std::vector<std::uint8_t> bytes = {'x'};
  LogCapture log;
  // Both requests are made before the single frame, so their replies come in the same update, the
  // flush first. The save has taken effect even though its reply throws: the load reads back "x".
  profile().FlushRemoteData(bytes, 1);
  profile().LoadRemoteData();
  Frame();
  EXPECT_EQ(after, 0);
  EXPECT_EQ(log.Count(LogLevel::Error, "OnFlushRemoteDataProc threw: boom"), 1u);
  EXPECT_EQ(loaded->count, 1);  // the next reply of the same update still arrives
  EXPECT_EQ(loaded->last->Data, "x");

}

TEST_F(CloudTest, FlushSendsNoMoreThanTheArrayHolds) {
  ASSERT_TRUE(SignInToCloud("p"));
  const std::vector<std::uint8_t> bytes = Bytes("abcdef");
  // The size is cut to the six bytes the array has. A smaller size is honoured, so 3 leaves "abc"
  // in place of the longer text, and a negative one is refused with -1.
  profile().FlushRemoteData(bytes, 100);
  Frame();
  EXPECT_EQ(ReadFile(QuarnLibrary::RemoteProfilePath("p")), "abcdef");
  profile().FlushRemoteData(bytes, 3);
  Frame();
  EXPECT_EQ(ReadFile(QuarnLibrary::RemoteProfilePath("p")), "abc");
  EXPECT_EQ(profile().FlushRemoteData(bytes, -4), -1);
}

TEST_F(CloudTest, ReportExcuteNeedsBothTextsAndReportsBack) {
  ASSERT_TRUE(SignInToCloud());
  auto reports = Listen<Quarn::ReportResponse>(extend().ReportExcuteEvent);
  LogCapture log;
  EXPECT_EQ(extend().ReportExcute("trace", ""), -1);
  EXPECT_EQ(extend().ReportExcute("", "rule"), -1);
  EXPECT_EQ(log.Count(LogLevel::Error, "Quarn ExtendService.ReportExcute invalid Argument"), 2u);
  Frame();
  EXPECT_EQ(reports->count, 0);  // the library never heard of them

  // The returned task id comes back as AsyncId, which is how a caller matches a reply to its
  // request.
  const std::int64_t task = extend().ReportExcute("trace", "rule");
  Frame();
  ASSERT_EQ(reports->count, 1);
  EXPECT_EQ(reports->last->AsyncId, task);
  EXPECT_EQ(reports->last->TraceId, "trace");
  EXPECT_EQ(reports->last->RuleName, "rule");
  EXPECT_TRUE(reports->last->Result.IsSuccess());
}

TEST_F(CloudTest, TheAccountRecordIsReadOnlyWhenItFitsAndDecodes) {
  Quarn::QuarnAccountInfo record;
  record.OpenId = "untouched";
  EXPECT_EQ(extend().GetRecord(record).ErrorCode, QuarnErrorCode::NeedSignIn);
  EXPECT_EQ(record.OpenId, "untouched");

  Quarn::QuarnLoginRet login;
  login.OpenId = "acct";
  login.Token.resize(2);
  login.Token[0].Type = Quarn::QuarnLoginTokenRet::kTokenAccess;
  login.Token[0].Desc = "access";
  login.Token[1].Type = Quarn::QuarnLoginTokenRet::kTokenRefresh;
  login.Token[1].Desc = "refresh";
  QuarnAdapter::Instance().InitQuarn();
  // The login record has to be set before SignIn, because a sign-in without one fails.
  ASSERT_TRUE(client().SetLoginRet(login, ""));
  client().SignIn(Quarn::ChannelType::Orvane);
  Frame();

  struct Case {
    const char* what;
    Fault fault;
    QuarnErrorCode code;
    const char* openId;
  };
  // Success does not prove that the record was filled: with an empty reply the code is Success and
  // the record stays as it was. A caller has to look at the contents too.
  const Case cases[] = {
      {"no bytes: the library's code, the record as it was", Fault{.reply = Fault::Reply::Empty}, QuarnErrorCode::Success,
       "untouched"},
      {"a size beyond the buffer", Fault{.claimedSize = Quarn::ExtendService::kRecordCapacity + 1},
       QuarnErrorCode::InnerError, "untouched"},
      {"a record cut short", Fault{.reply = Fault::Reply::Truncated, .keepBytes = 6}, QuarnErrorCode::InnerError,
       "untouched"},
      {"the library's failure", Fault{.error = QuarnErrorCode::RpcError}, QuarnErrorCode::RpcError, "untouched"},
      {"whole", Fault{}, QuarnErrorCode::Success, "acct"},
  };
  for (const Case& c : cases) {
    // Each SetFault replaces the one before it for this call. The plain Fault{} comes last so that
    // the call works normally again and the checks after the loop see a filled record.
    QuarnLibrary::SetFault(Call::GetRecord, c.fault);
    // A new record with a marker in OpenId shows for each case whether GetRecord wrote to it.
    record = Quarn::QuarnAccountInfo{};
    record.OpenId = "untouched";
    EXPECT_EQ(extend().GetRecord(record).ErrorCode, c.code) << c.what;
    EXPECT_EQ(record.OpenId, c.openId) << c.what;
  }
  EXPECT_EQ(record.Channel, Quarn::ChannelType::Orvane);
  EXPECT_EQ(record.AccessToken, "access");
  EXPECT_EQ(record.RefreshToken, "refresh");
}

TEST_F(CloudTest, VoteRepliesReuseOneRecord) {
  ASSERT_TRUE(SignInToCloud());
  // Keeps addresses, not copies, to show that both replies are delivered in the same object.
  std::vector<const Quarn::VoteResponse*> seen;
  std::vector<std::int32_t> ids;
  extend().VoteEvent.Subscribe([&](const Quarn::VoteResponse& vote) {
    seen.push_back(&vote);
    ids.push_back(vote.vote_id);
  });
  extend().Vote(4, "first");
  extend().Vote(5, "second", 2);
  Frame();
  ASSERT_EQ(seen.size(), 2u);
  // Since the object is reused, both pointers now show the second vote. A subscriber that needs a
  // reply later must copy it, as ids does.
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{4, 5}));
  EXPECT_EQ(seen[1]->data, "second");
  EXPECT_EQ(seen[1]->set_id, 2);

  extend().Vote(4, "again");
  std::vector<std::pair<std::int32_t, std::int32_t>> counts;
  extend().GetVoteResultEvent.Subscribe([&](const Quarn::GetVoteResultResponse& result) {
    for (const Quarn::VoteItem& item : result.vote_items) counts.emplace_back(item.vote_id, item.count);
  });
  // Id 4 was voted for twice, so its count is 2. Id 5 was sent with set 2 and does not appear in
  // this result.
  extend().GetVoteResult();
  Frame();
  EXPECT_EQ(counts, (std::vector<std::pair<std::int32_t, std::int32_t>>{{4, 2}}));
}

// A plain object with a time-out and a removal, as the manager drives them.
class TimedObject : public Quarn::ZindleObject {
 public:
  TimedObject() : ZindleObject("Test.TimedObject", true, true) {}
  void OnUpdate(float) override { ++updates; }
  void OnTimeOut() override { ++timeOuts; }
  void PerformVoidMethodWithId(std::int32_t id) override { methods.push_back(id); }
  int updates = 0;
  int timeOuts = 0;
  std::vector<std::int32_t> methods;
};

TEST_F(CloudTest, TheManagerUpdatesTimesOutAndDropsRemovableObjects) {
  TimedObject object;
  // At 0.02 a frame, 0.01 is left after two frames and the third uses it up. The two frames after
  // that must not raise the time-out again.
  object.UpdateTimeLeft = 0.05f;
  Frames(2, 0.02f);
  EXPECT_EQ(object.updates, 2);
  EXPECT_EQ(object.timeOuts, 0);
  Frames(3, 0.02f);
  EXPECT_EQ(object.timeOuts, 1);  // once

  ZindleObjectManager::OnVoidMethod(object.ObjectId(), 12);
  EXPECT_EQ(object.methods, std::vector<std::int32_t>{12});

  // Destroy only marks the object; the manager drops it in the next frame without another update,
  // so updates stays at 2 + 3 = 5. The object itself is a local of the test and can still be read.
  object.Destroy();
  Frame();
  EXPECT_EQ(object.updates, 5);
  EXPECT_EQ(ZindleObjectManager::FindObject(object.ObjectId()), nullptr);
  // A call for an id that has been dropped is ignored, so methods still holds only the 12.
  ZindleObjectManager::OnVoidMethod(object.ObjectId(), 13);
  EXPECT_EQ(object.methods.size(), 1u);
}

}  // namespace
