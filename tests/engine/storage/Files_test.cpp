/*
 * Exercises the file helpers against a real folder, checking results, bytes on disk and logged
 * errors together. The writing tests expect a replacement to be complete or not happen at all,
 * with no temporary file left behind. The reading tests separate missing from unreadable, and the
 * corrupt-copy tests expect a fresh name each time. Some cases change state of the whole process,
 * such as the file size limit or the free descriptors, and must undo it before later steps touch
 * files.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "support/TempDataRoot.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  fs::path Path(const std::string& name) const { return root.path() / name; }
  std::vector<std::string> Names(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const fs::path& file : Files::ListFiles(folder)) names.push_back(file.filename().string());
    return names;
  }
  // The fixture is built anew for each test, so every test starts with its own root and leftovers
  // cannot leak between them.
  TempDataRoot root;
};

TEST_F(FilesTest, WrittenTextReadsBackAndReplacesTheOldFile) {
  const fs::path file = Path("save.json");
  // Longer than its replacement, so an overwrite that failed to shorten the file would show as a
  // leftover tail.
  ASSERT_TRUE(Files::WriteAllText(file, "first, much longer text"));
  // The length is given because a plain C string would end at the nul: 6 + 1 + 8 = 15 bytes.
  ASSERT_TRUE(Files::WriteAllText(file, std::string("second\0with nul", 15)));
  std::string text;
  ASSERT_TRUE(Files::ReadAllText(file, text));
  EXPECT_EQ(text, std::string("second\0with nul", 15));
  EXPECT_TRUE(Files::WriteAllText(file, ""));
  ASSERT_TRUE(Files::ReadAllText(file, text));
  EXPECT_EQ(text, "");
  // No temporary file is left beside it.
  EXPECT_EQ(Names(root.path()), std::vector<std::string>{"save.json"});
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  fs::create_directories(Path("folder/inside"));
  WriteFile(Path("folder/inside/keep.txt"), "kept");
  const struct {
    fs::path target;
    const char* why;
  } cases[] = {
      {Path("missing/save.json"), "folder does not exist"},
      {Path("folder"), "a folder is in the way"},
  };
  // The two targets fail for different reasons: one has no parent folder to write in, the other is
  // a folder that a file cannot replace.
  for (const auto& c : cases) {
    LogCapture capture;
    EXPECT_FALSE(Files::WriteAllText(c.target, "new")) << c.why;
    EXPECT_EQ(capture.Count(LogLevel::Error, c.target.string()), 1u) << c.why << "\n" << capture.Dump();
  }
  EXPECT_EQ(ReadFile(Path("folder/inside/keep.txt")), "kept");
  // Names lists files and not folders, so an empty result means no temporary file was left beside
  // "folder".
  EXPECT_TRUE(Names(root.path()).empty());
}

// A write cut short (here by a file size limit, as by a full disk) must not tear the old file.
TEST_F(FilesTest, AWriteCutShortLeavesTheOldFileWhole) {
  const fs::path file = Path("save.json");
  ASSERT_TRUE(Files::WriteAllText(file, "old contents"));
  // SIGXFSZ kills the process by default; ignored, the write past the limit fails with an error
  // that the code can handle.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit small = previous;
  // Only the soft limit drops, so it can be raised again without privileges. The 12 old bytes fit
  // within 16, the 4096 new ones do not.
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  LogCapture capture;
  // The result is stored and checked later: nothing may leave the test while the limit is low, or
  // later tests would inherit it.
  const bool written = Files::WriteAllText(file, std::string(4096, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(capture.Count(LogLevel::Error, file.string()), 1u) << capture.Dump();
  EXPECT_EQ(ReadFile(file), "old contents");
  EXPECT_EQ(Names(root.path()), std::vector<std::string>{"save.json"});
}

TEST_F(FilesTest, ReadingWhatIsNotAFileFailsAndKeepsTheOutput) {
  fs::create_directories(Path("folder"));
  // The folder is a separate case because on Linux a folder can be opened for reading, and it is
  // the read that fails.
  for (const fs::path& path : {Path("missing.json"), Path("folder")}) {
    std::string text = "untouched";
    LogCapture capture;
    EXPECT_FALSE(Files::ReadAllText(path, text)) << path;
    // The output must be assigned only after success, so callers can keep a default in it.
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(capture.Count(LogLevel::Error, path.string()), 1u) << capture.Dump();
  }
}

TEST_F(FilesTest, ListsDirectFilesSortedByName) {
  fs::create_directories(Path("list/sub"));
  for (const char* name : {"b.json", "a.json", "C.txt", "sub/deep.json"}) WriteFile(Path("list") / name, "x");
  // Order is by byte value, so "C.txt" comes before "a.json", and the file inside "sub" is not
  // listed.
  EXPECT_EQ(Names(Path("list")), (std::vector<std::string>{"C.txt", "a.json", "b.json"}));
  LogCapture capture;
  // A missing folder counts as empty and is not an error, so callers need not check for it first.
  EXPECT_TRUE(Files::ListFiles(Path("nothing-here")).empty());
  EXPECT_EQ(capture.entries().size(), 0u);
}

TEST_F(FilesTest, CreatesFoldersWithParentsAndDeletesFiles) {
  EXPECT_TRUE(Files::CreateDirectory(Path("a/b/c")));
  // The second call creates nothing and still succeeds: the result says that the folder is there,
  // not that it was made now.
  EXPECT_TRUE(Files::CreateDirectory(Path("a/b/c")));
  EXPECT_TRUE(fs::is_directory(Path("a/b/c")));
  WriteFile(Path("a/file"), "x");
  {
    LogCapture capture;
    EXPECT_FALSE(Files::CreateDirectory(Path("a/file")));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  }
  EXPECT_TRUE(Files::Exists(Path("a/file")));
  EXPECT_TRUE(Files::Delete(Path("a/file")));
  EXPECT_FALSE(Files::Exists(Path("a/file")));
  // Deleting a file that is already gone reports false.
  EXPECT_FALSE(Files::Delete(Path("a/file")));
}

TEST_F(FilesTest, SettingAsideNeverReplacesAnEarlierCorruptCopy) {
  const fs::path file = Path("store.json");
  // The plain suffix is tried first, then numbers from 1, so the third broken file ends up as
  // ".corrupt.2".
  const char* expected[] = {"store.json.corrupt", "store.json.corrupt.1", "store.json.corrupt.2"};
  for (int i = 0; i < 3; ++i) {
    WriteFile(file, "broken " + std::to_string(i));
    LogCapture capture;
    const fs::path aside = Files::SetAsideCorrupt(file);
    EXPECT_EQ(aside, Path(expected[i]));
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(file.string()) && capture.Contains(aside.string())) << capture.Dump();
  }
  // Checked after all three rounds, so a later round that overwrote an earlier copy would be
  // caught.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadFile(Path(expected[i])), "broken " + std::to_string(i));

  LogCapture capture;
  // An empty path is the sign that nothing was set aside, and the failure is logged once.
  EXPECT_EQ(Files::SetAsideCorrupt(Path("missing.json")), fs::path());
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

// Only a file that was read whole can be judged by what it holds; one that could not be read is not
// corrupt, and its caller must tell the two apart.
TEST_F(FilesTest, ReadingTellsAMissingFileFromOneThatCouldNotBeRead) {
  const fs::path file = Path("save.json");
  std::string text = "untouched";
  {
    LogCapture capture;
    EXPECT_EQ(Files::TryReadAllText(file, text), Files::ReadResult::Missing);
    // Missing is an ordinary answer here and logs nothing, whereas ReadAllText logs an error for
    // the same case.
    EXPECT_EQ(capture.entries().size(), 0u) << capture.Dump();
  }
  WriteFile(file, "saved");
  {
    LogCapture capture;
    {
      // Kept in its own block so that descriptors are free again before the file is written or
      // read below.
      NoFreeFileDescriptors exhausted;
      EXPECT_EQ(Files::TryReadAllText(file, text), Files::ReadResult::Unreadable);
    }
    EXPECT_EQ(capture.Count(LogLevel::Error, file.string()), 1u) << capture.Dump();
  }
  EXPECT_EQ(text, "untouched");
  EXPECT_EQ(Files::TryReadAllText(file, text), Files::ReadResult::Read);
  EXPECT_EQ(text, "saved");
  EXPECT_EQ(ReadFile(file), "saved");
}

TEST_F(FilesTest, CopyingAsideKeepsTheFileAndTheBytesAsRead) {
  const fs::path file = Path("store.json");
  WriteFile(file, "now");
  WriteFile(Path("store.json.corrupt"), "earlier");
  const std::string original("{\"a\":[1,\"x\"]}\xff\0", 14);
  LogCapture capture;
  // The copy holds the bytes passed in, not the "now" on disk, and takes ".1" because the plain
  // name is in use.
  EXPECT_EQ(Files::CopyAsideCorrupt(file, original), Path("store.json.corrupt.1"));
  EXPECT_EQ(ReadFile(Path("store.json.corrupt.1")), original);
  EXPECT_EQ(ReadFile(Path("store.json.corrupt")), "earlier");
  EXPECT_EQ(ReadFile(file), "now");
  EXPECT_EQ(capture.Count(LogLevel::Error, Path("store.json.corrupt.1").string()), 1u) << capture.Dump();
}

// A write killed before its rename leaves ".<name>.tmp-<pid>-<n>" behind; nothing else ever removes it.
TEST_F(FilesTest, StaleTemporaryFilesOfDeadWritersAreRemoved) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);  // now a pid no process has
  const std::string dead = std::to_string(child);
  const std::string self = std::to_string(::getpid());
  // Names with this process's own pid count as stale too, so the cleanup has to run before this
  // process starts writing in the folder.
  const std::vector<std::string> stale = {".save.json.tmp-" + dead + "-0", ".settings.json.tmp-" + dead + "-17",
                                          ".save.json.tmp-" + self + "-3"};
  // Each of these misses one condition: a live pid, no temporary suffix, a pid that is not a
  // number, no leading dot, or nothing after the last dash.
  const std::vector<std::string> kept = {".save.json.tmp-1-0",  // pid 1 is running
                                         "save.json", ".save.json.tmp-x-1", "save.json.tmp-" + dead + "-0",
                                         ".save.json.tmp-" + dead + "-", "save.json.corrupt"};
  for (const std::string& name : stale) WriteFile(Path(name), "half");
  for (const std::string& name : kept) WriteFile(Path(name), "keep");
  EXPECT_EQ(Files::RemoveStaleTemporaries(root.path()), 3);
  std::vector<std::string> expected = kept;
  // ListFiles returns names sorted, so the expected list is sorted to match.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(root.path()), expected);
}

}  // namespace
