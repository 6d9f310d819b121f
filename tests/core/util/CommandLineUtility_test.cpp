/*
 * Runs real programs through the command line utility and checks exit code, output and error text.
 * Execute answers to its caller once the program is done, while ExecuteOnThread hands the result
 * to a callback on another thread, so those tests wait on a promise or poll the log. A program
 * that cannot start is covered for both forms.
 */
#include "core/util/CommandLineUtility.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "support/EngineTest.h"

namespace {

using engine::LogCapture;
using Keelset::CommandLineResult;
using Keelset::CommandLineUtility;

// Tests may use a shell as the program they run; the utility itself never starts one.
TEST(CommandLineUtilityTest, ArgumentsReachTheProgramExactlyAndNoShellReadsThem) {
  // A shell would replace $(echo no), expand the star to file names and end the command at the
  // semicolon. Getting all three texts back unchanged shows that each argument went to the program
  // as it is.
  const CommandLineResult result =
      CommandLineUtility::Execute("printf", {"%s|%s|%s", "two words", "$(echo no);rm -rf x", "*"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "two words|$(echo no);rm -rf x|*");
  EXPECT_EQ(result.error, "");
}

TEST(CommandLineUtilityTest, ExitCodeErrorTextAndWorkingDirectory) {
  const CommandLineResult failed = CommandLineUtility::Execute("sh", {"-c", "echo oops >&2; exit 3"});
  EXPECT_EQ(failed.exitCode, 3);
  // The plain run keeps the final line end, unlike the threaded run, which trims.
  EXPECT_EQ(failed.error, "oops\n");
  // The folder is resolved first because pwd may print the path without symbolic links, and the
  // temporary folder may itself be reached through one.
  const std::string folder = std::filesystem::canonical(std::filesystem::temp_directory_path()).string();
  EXPECT_EQ(CommandLineUtility::Execute("pwd", {}, folder).output, folder + "\n");
}

// Far more than a pipe holds on both streams, the error text first: neither stream may wait for the other.
TEST(CommandLineUtilityTest, LargeOutputOnBothStreamsIsReadWhole) {
  // The program writes all its error text before any output. A reader that drained the output to
  // its end first would wait for ever, as the program would be stuck on a full error pipe.
  const CommandLineResult result = CommandLineUtility::Execute(
      "sh", {"-c", "head -c 400000 /dev/zero | tr '\\0' e >&2; head -c 300000 /dev/zero | tr '\\0' o"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.error.size(), 400000u);
  EXPECT_EQ(result.output.size(), 300000u);
  // Not one 'e' may turn up here, so the two streams are kept apart.
  EXPECT_EQ(result.output.find_first_not_of('o'), std::string::npos);
}

TEST(CommandLineUtilityTest, AProgramThatCannotStartGivesMinusOneAndALog) {
  LogCapture capture;
  const CommandLineResult result = CommandLineUtility::Execute("brisel-no-such-program", {"x"});
  EXPECT_EQ(result.exitCode, -1);
  EXPECT_NE(result.error.find("could not start brisel-no-such-program"), std::string::npos) << result.error;
  EXPECT_TRUE(capture.Contains("could not start brisel-no-such-program")) << capture.Dump();
  // A working folder that does not exist gives -1 as well, even though the program itself exists.
  const CommandLineResult noFolder = CommandLineUtility::Execute("pwd", {}, "/brisel/no/such/folder");
  EXPECT_EQ(noFolder.exitCode, -1);
}

TEST(CommandLineUtilityTest, TheThreadedRunTrimsBothTextsAndAnswersOnItsOwnThread) {
  // The promise carries both the result and the id of the thread that ran the callback, so the
  // test can compare that id with its own.
  std::promise<std::pair<CommandLineResult, std::thread::id>> answered;
  CommandLineUtility::ExecuteOnThread("sh", {"-c", "echo '  out  '; echo '\terr\t' >&2; exit 4"},
                                      [&](const CommandLineResult& result) {
                                        answered.set_value({result, std::this_thread::get_id()});
                                      });
  auto done = answered.get_future();
  // The limit turns a callback that never comes into a failed test instead of an endless wait.
  ASSERT_EQ(done.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  const auto [result, thread] = done.get();
  EXPECT_EQ(result.exitCode, 4);
  EXPECT_EQ(result.output, "out");
  EXPECT_EQ(result.error, "err");
  EXPECT_NE(thread, std::this_thread::get_id());
}

TEST(CommandLineUtilityTest, AThreadedRunThatCannotStartNeverCalls) {
  LogCapture capture;
  // Atomic because a callback would write it from another thread while this one reads it.
  std::atomic<bool> called{false};
  CommandLineUtility::ExecuteOnThread("brisel-no-such-program", {}, [&](const CommandLineResult&) { called = true; });
  // Polls for at most 3000 sleeps of 1 ms and stops as soon as the failure is logged.
  for (int i = 0; i < 3000 && !capture.Contains("could not start brisel-no-such-program"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(capture.Contains("could not start brisel-no-such-program"));
  // The log may come before a wrong callback would, so a little more time is given before checking
  // that none came.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(called);
}

TEST(CommandLineUtilityTest, TheTextFormNamesEveryPart) {
  EXPECT_EQ((CommandLineResult{2, "made", "none"}).ToString(), "QUILLON_COMMON:: Exit Code=2 Output=made Error=none");
}

}  // namespace
