// The stand-in cloud library as the client meets it: sign-in, the remote profile, and each way a test can
// make it misbehave.
#include <filesystem>

#include "platform/cloud/CloudTest.h"

namespace {

using namespace cloud_test;

using Quarn::QuarnErrorCode;
using QuarnLibrary::Call;
using QuarnLibrary::Fault;

// Signed in as the player, over an empty data root.
class QuarnLibraryTest : public EngineTest {
 protected:
  static constexpr const char* kPlayer = "player-one";
  // A fatal failure here makes the test framework skip the test body, so no test runs without a
  // signed-in player.
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(SignInToCloud(kPlayer));
  }
  // Only queues the save and returns its task id. The file is written when the reply goes out, so
  // a test must run a frame before it looks for it.
  std::int64_t Save(const std::string& text) {
    const std::vector<std::uint8_t> bytes = Bytes(text);
    return profile().FlushRemoteData(bytes, static_cast<int>(bytes.size()));
  }
  static std::filesystem::path Remote() { return QuarnLibrary::RemoteProfilePath(kPlayer); }

  // Members are built before SetUp runs, so the sign-in there already works over this empty root.
  TempDataRoot root;
};

TEST_F(CloudTest, SignInAnswersWithTheReplyAndThenTheSignedInState) {
  QuarnAdapter::Instance().InitQuarn();
  std::vector<std::string> heard;
  // Both handlers append to one list, which is what lets the test check the order of the two
  // events as well as their contents.
  client().SignInEvent.Subscribe([&](const Quarn::QuarnResult& r) { heard.push_back("signin " + r.ToString()); });
  client().StateChangeEvent.Subscribe([&](Quarn::SigningState state, const Quarn::QuarnResult& r) {
    heard.push_back("state " + ToText(state) + " " + ErrorCodeName(r.ErrorCode));
  });

  // Without a login record the sign-in fails.
  client().SignIn(Quarn::ChannelType::Kavo);
  EXPECT_TRUE(heard.empty());  // nothing outside the update
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"signin SignInFailed, 0, 0, SignInFailed", "state SignedOut SignInFailed"}));
  EXPECT_FALSE(QuarnAdapter::Instance().isSignedIn);

  heard.clear();
  // The helper supplies the login record and sees the replies through, so no Frame is needed
  // before the list is checked.
  ASSERT_TRUE(SignInToCloud("someone"));
  EXPECT_EQ(heard, (std::vector<std::string>{"signin Success, 0, 0, ", "state SignedIn Success"}));

  heard.clear();
  client().SignOut();
  Frame();
  // Signing out raises the state change alone, with no sign-in reply.
  EXPECT_EQ(heard, (std::vector<std::string>{"state SignedOut Success"}));
  EXPECT_FALSE(QuarnAdapter::Instance().isSignedIn);
}

TEST_F(CloudTest, AnOpenIdNeverBecomesAPathOfItsOwn) {
  ASSERT_TRUE(SignInToCloud("../../escape"));
  const std::vector<std::uint8_t> bytes = Bytes("data");
  profile().FlushRemoteData(bytes, 4);
  Frame();
  const std::filesystem::path file = QuarnLibrary::RemoteProfilePath("../../escape");
  EXPECT_TRUE(std::filesystem::exists(file));
  // The profile lies exactly one folder below "remote", so the slashes and dots of the id did not
  // add or climb any levels.
  EXPECT_EQ(file.parent_path().parent_path(), root.path() / "remote");
  EXPECT_FALSE(std::filesystem::exists(root.path().parent_path() / "escape"));
}

TEST_F(QuarnLibraryTest, ASavedProfileLoadsBackByteForByteFromItsOwnFolder) {
  auto saved = Listen<Quarn::FlushDataResponseInfo>(profile().FlushRemoteDataEvent);
  auto loaded = Listen<Quarn::LoadDataResponseInfo>(profile().LoadRemoteDataEvent);
  // The zero is added as a character because a literal would end there when made into a string.
  // With the two bytes that are not valid UTF-8 the text is 25 bytes long, and a load that treated
  // it as C text would lose the tail.
  const std::string text = std::string("{\"fileVersion\":1}") + '\0' + "\xff\xfe tail";
  const std::int64_t saveTask = Save(text);
  EXPECT_GT(saveTask, 0);
  EXPECT_FALSE(std::filesystem::exists(Remote()));  // the work is done when the reply goes
  Frame();
  ASSERT_EQ(saved->count, 1);
  EXPECT_TRUE(saved->last->Result.IsSuccess());
  EXPECT_EQ(saved->last->AsyncId, saveTask);
  EXPECT_EQ(ReadFile(Remote()), text);
  EXPECT_EQ(Files::ListFiles(Remote().parent_path()), std::vector<std::filesystem::path>{Remote()});  // no leftovers

  const std::int64_t loadTask = profile().LoadRemoteData();
  Frame();
  ASSERT_EQ(loaded->count, 1);
  EXPECT_TRUE(loaded->last->Result.IsSuccess());
  EXPECT_EQ(loaded->last->AsyncId, loadTask);
  EXPECT_EQ(loaded->last->Data, text);
  EXPECT_EQ(loaded->last->Size, text.size());
}

TEST_F(QuarnLibraryTest, LoadingWithoutAProfileOrSignedOutFails) {
  auto loaded = Listen<Quarn::LoadDataResponseInfo>(profile().LoadRemoteDataEvent);
  profile().LoadRemoteData();
  Frame();
  EXPECT_EQ(loaded->last->Result.ErrorCode, QuarnErrorCode::LoadNoData);

  Save("kept");
  client().SignOut();
  // The sign-out was asked for earlier in the same frame, so the load is answered with NeedSignIn
  // and not with the LoadNoData seen above.
  profile().LoadRemoteData();
  Frame();
  EXPECT_EQ(loaded->last->Result.ErrorCode, QuarnErrorCode::NeedSignIn);
  EXPECT_TRUE(loaded->last->Data.empty());
}

TEST_F(QuarnLibraryTest, ASlowLibraryRepliesAfterTheFramesItWasGiven) {
  for (const int delay : {0, 1, 3}) {
    QuarnLibrary::SetFault(Call::ProfileSave, Fault{.delayFrames = delay});
    auto saved = Listen<Quarn::FlushDataResponseInfo>(profile().FlushRemoteDataEvent);
    Save("slow");
    int frames = 0;
    // The limit of ten frames turns a reply that never comes into a failed check instead of an
    // endless loop.
    while (saved->count == 0 && frames < 10) {
      Frame();
      ++frames;
    }
    // A delay of 0 still needs the one frame that delivers replies, so 0, 1 and 3 take 1, 2 and 4
    // frames.
    EXPECT_EQ(frames, delay + 1) << delay;
    // Each pass subscribes its own listener, so the old one is removed first.
    profile().FlushRemoteDataEvent.Clear();
  }
}

TEST_F(QuarnLibraryTest, AFailingCallRepliesWithItsCodeAndDoesNoWork) {
  QuarnLibrary::SetFault(Call::ProfileSave, Fault{.error = QuarnErrorCode::NetworkException});
  auto saved = Listen<Quarn::FlushDataResponseInfo>(profile().FlushRemoteDataEvent);
  Save("lost");
  Frame();
  EXPECT_EQ(saved->last->Result.ErrorCode, QuarnErrorCode::NetworkException);
  EXPECT_FALSE(std::filesystem::exists(Remote()));

  QuarnLibrary::SetFault(Call::Initialize, Fault{.error = QuarnErrorCode::InnerError});
  // Initialize gives its result directly, so the failure shows in the return value without a
  // frame.
  EXPECT_FALSE(client().Initialize(Quarn::QuarnInitInfo{}));
}

// An empty reply decodes as a record of defaults, so a flush answered with no bytes reads as a success:
// the library's own rule for an empty array, kept as it is.
TEST_F(QuarnLibraryTest, AnEmptyReplyReadsAsASuccessAndATruncatedOneIsDropped) {
  auto saved = Listen<Quarn::FlushDataResponseInfo>(profile().FlushRemoteDataEvent);
  // The error is set as well to show that it gets lost: with no bytes there is nothing to carry
  // the code. The task id is lost too, so AsyncId reads 0 and the reply cannot be matched to its
  // save.
  QuarnLibrary::SetFault(Call::ProfileSave, Fault{.error = QuarnErrorCode::NetworkException, .reply = Fault::Reply::Empty});
  Save("x");
  Frame();
  ASSERT_EQ(saved->count, 1);
  EXPECT_TRUE(saved->last->Result.IsSuccess());
  EXPECT_EQ(saved->last->AsyncId, 0);

  LogCapture log;
  // Twenty bytes are not empty but fall short of a whole record, so decoding fails and the count
  // stays at 1.
  QuarnLibrary::SetFault(Call::ProfileSave, Fault{.reply = Fault::Reply::Truncated, .keepBytes = 20});
  Save("y");
  Frame();
  EXPECT_EQ(saved->count, 1);
  EXPECT_TRUE(log.Contains("OnFlushRemoteDataProc Decode Error"));
}

TEST_F(QuarnLibraryTest, TasksCanBeCancelledPausedAndResumed) {
  auto saved = Listen<Quarn::FlushDataResponseInfo>(profile().FlushRemoteDataEvent);
  const std::int64_t cancelled = Save("a");
  const std::int64_t paused = Save("b");
  EXPECT_TRUE(profile().CancelTask(cancelled));
  // The task is already gone, so a second cancel reports false.
  EXPECT_FALSE(profile().CancelTask(cancelled));
  EXPECT_TRUE(profile().PauseTask(paused));
  // Several frames pass so that a task that was merely late would show. Neither save may reply or
  // write a file while one is cancelled and the other paused.
  Frames(3);
  EXPECT_EQ(saved->count, 0);
  EXPECT_FALSE(std::filesystem::exists(Remote()));
  EXPECT_TRUE(profile().ResumeTask(paused));
  Frame();
  ASSERT_EQ(saved->count, 1);
  EXPECT_EQ(saved->last->AsyncId, paused);
  // The content "b" shows that the resumed save did its work and the cancelled one did not.
  EXPECT_EQ(ReadFile(Remote()), "b");
  EXPECT_FALSE(profile().ResumeTask(12345));
}

TEST_F(QuarnLibraryTest, ProfileFilesGoUpListComeDownAndGo) {
  const std::filesystem::path local = root.path() / "local.bin";
  WriteFile(local, "picture bytes");
  auto uploaded = Listen<Quarn::UploadProfileResponse>(profile().UploadProfileEvent);
  auto progress = Listen<Quarn::SyncProfileProgress>(profile().SyncProfileProgressEvent);
  auto listed = Listen<Quarn::GetProfilesResponse>(profile().GetProfilesEvent);
  auto downloaded = Listen<Quarn::DownloadProfileResponse>(profile().DownloadProfileEvent);
  auto removed = Listen<Quarn::RemoveProfileResponse>(profile().RemoveProfileEvent);

  const std::int64_t upload = profile().UploadProfile(3, local.string());
  Frame();
  EXPECT_TRUE(uploaded->last->Result.IsSuccess());
  EXPECT_EQ(progress->last->AsyncId, upload);
  // "picture bytes" is 13 bytes long, and the last progress report has Complete equal to Target.
  EXPECT_EQ(progress->last->Complete, 13);
  EXPECT_EQ(progress->last->Target, 13);

  profile().GetProfiles();
  Frame();
  ASSERT_EQ(listed->last->Profiles.size(), 1u);
  EXPECT_EQ(listed->last->Profiles[0].Index, 3);
  EXPECT_EQ(listed->last->Profiles[0].RemotePath, "files/3.dat");
  EXPECT_EQ(listed->last->Profiles[0].FileSize, 13);
  // The time is not set by the test, so only a lower bound can be checked.
  EXPECT_GT(listed->last->Profiles[0].LastModifiedTime, 1600000000);

  const std::filesystem::path back = root.path() / "back.bin";
  profile().DownloadProfile(3, back.string());
  Frame();
  EXPECT_TRUE(downloaded->last->Result.IsSuccess());
  EXPECT_EQ(ReadFile(back), "picture bytes");

  // All three requests are answered in one frame, in order. The second removal finds nothing and
  // replies Empty, and the download then has no file to fetch. Listen keeps only the last record,
  // so the code checked below is that of the second removal.
  profile().RemoveProfile(3);
  profile().RemoveProfile(3);
  profile().DownloadProfile(3, back.string());
  Frame();
  EXPECT_EQ(removed->count, 2);
  EXPECT_EQ(removed->last->Result.ErrorCode, QuarnErrorCode::Empty);
  EXPECT_EQ(downloaded->last->Result.ErrorCode, QuarnErrorCode::LoadNoData);
  // An empty path is refused at the call with -1 in place of a task id.
  EXPECT_EQ(profile().UploadProfile(1, ""), -1);
}

TEST_F(QuarnLibraryTest, QuittingDropsTheRepliesStillOnTheWay) {
  auto saved = Listen<Quarn::FlushDataResponseInfo>(profile().FlushRemoteDataEvent);
  LogCapture log;
  // No frame runs between the save and the quit, so its reply is the one still waiting that the
  // log line counts.
  Save("in flight");
  runtime().SendApplicationQuit();
  Frame();
  EXPECT_EQ(saved->count, 0);
  EXPECT_TRUE(log.Contains("quit with 1 replies unsent"));
}

TEST_F(QuarnLibraryTest, PushedInstructionsAndSessionEndsArriveInTheUpdate) {
  auto instructions = Listen<Quarn::SorvexResponse>(extend().SorvexInstructionEvent);
  Quarn::SorvexResponse response;
  response.TraceId = "trace";
  response.SorvexInstructions.resize(1);
  response.SorvexInstructions[0].type = Quarn::SorvexInstruction::kNotice;
  response.SorvexInstructions[0].ruleName = "night";
  // Nothing was requested here: the library starts this itself, yet the event is still held back
  // until the next update.
  QuarnLibrary::PushInstructions(response);
  Frame();
  ASSERT_EQ(instructions->count, 1);
  EXPECT_EQ(instructions->last->TraceId, "trace");
  EXPECT_EQ(instructions->last->SorvexInstructions[0].ruleName, "night");

  std::optional<Quarn::QuarnResult> ended;
  client().StateChangeEvent.Subscribe([&](Quarn::SigningState, const Quarn::QuarnResult& r) { ended = r; });
  QuarnLibrary::EndSession(Quarn::StopSessionReason::OffsiteSignIn);
  Frame();
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->ErrorCode, QuarnErrorCode::PeerStopSession);
  // The reason for the stop travels in ExtCode2, where OffsiteSignIn arrives as 2.
  EXPECT_EQ(ended->ExtCode2, 2);
  // The adapter follows the state change as well, so its flag drops although nobody called
  // SignOut.
  EXPECT_FALSE(QuarnAdapter::Instance().isSignedIn);
}

// No entry point lets a bad argument turn into a crash or an exception.
TEST_F(QuarnLibraryTest, BadArgumentsAreRefusedAtTheEntryPoints) {
  // These calls go straight to the library's entry points, past the argument checks in the client
  // layer.
  EXPECT_EQ(nimbra_quarn_profile_save(nullptr, 5), -1);
  EXPECT_EQ(nimbra_quarn_profile_save(nullptr, -1), -1);
  EXPECT_FALSE(nimbra_quarn_initialize(nullptr, 3));
  EXPECT_FALSE(nimbra_quarn_set_loginret(reinterpret_cast<const std::uint8_t*>("\x00\x00"), 2, nullptr));
  EXPECT_EQ(nimbra_quarn_extend_ReportExcute(reinterpret_cast<const std::uint8_t*>("\x00\x00\x00\x09z"), 5), -1);
  // The size pointer is checked first: without it the answer is InvalidArgument. With a size but
  // no buffer it is FailedToAllocate.
  EXPECT_EQ(nimbra_quarn_extend_GetRecord(nullptr, nullptr), static_cast<int>(QuarnErrorCode::InvalidArgument));
  std::int32_t size = 100;
  EXPECT_EQ(nimbra_quarn_extend_GetRecord(nullptr, &size), static_cast<int>(QuarnErrorCode::FailedToAllocate));
  EXPECT_EQ(nimbra_quarn_download_profile(1, nullptr), -1);
  // There is no result to compare; the test passes if the call returns.
  lbase_addPlatformObject(99, nullptr);
}

}  // namespace
