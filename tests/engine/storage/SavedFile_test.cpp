/*
 * Drives SavedFile through loading and saving with a caller-supplied function that judges the
 * text. Load hands the file's text to that function, and the Fit it returns decides whether the
 * file stays, is copied aside or is moved aside. If the file could not be read, the object
 * remembers this, and the next Save must read and merge it before writing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/SavedFile.h"
#include "support/TempDataRoot.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The fit of a text as a tiny record: "whole", "partly" or anything else (does not parse).
SavedFile::Fit FitOf(std::string_view text) {
  if (text == "whole") return SavedFile::Fit::Whole;
  if (text == "partly") return SavedFile::Fit::Partly;
  return SavedFile::Fit::None;
}

class SavedFileTest : public ::testing::Test {
 protected:
  fs::path file() const { return root.path() / "save.json"; }
  fs::path aside() const { return root.path() / "save.json.corrupt"; }
  // Written by apply, so a test can see the exact text Load handed over, even when it was then
  // rejected.
  std::string applied;
  SavedFile::Apply apply = [this](std::string_view text) {
    applied = std::string(text);
    return FitOf(text);
  };
  TempDataRoot root;
};

TEST_F(SavedFileTest, WhatAFileHoldsDecidesWhetherItIsKeptCopiedOrSetAside) {
  // Each row gives the text, the expected result, whether the file stays after the load, and
  // whether a ".corrupt" file appears.
  const struct {
    const char* text;
    SavedFile::Loaded loaded;
    bool fileStays;
    bool copyAside;
  } cases[] = {
      {"whole", SavedFile::Loaded::Whole, true, false},
      {"partly", SavedFile::Loaded::Partly, true, true},
      {"{broken", SavedFile::Loaded::SetAside, false, true},
  };
  for (const auto& c : cases) {
    WriteFile(file(), c.text);
    // A new object for each row, so no memory of an earlier load affects this one.
    SavedFile saved;
    LogCapture capture;
    EXPECT_EQ(saved.Load(file(), apply), c.loaded) << c.text;
    EXPECT_EQ(applied, c.text);
    EXPECT_EQ(fs::exists(file()), c.fileStays) << c.text;
    if (c.fileStays) {
      EXPECT_EQ(ReadFile(file()), c.text);
    }
    EXPECT_EQ(fs::exists(aside()), c.copyAside) << c.text;
    if (c.copyAside) {
      EXPECT_EQ(ReadFile(aside()), c.text);
    }
    EXPECT_TRUE(saved.Save(file(), [] { return std::string("new"); }, apply));
    EXPECT_EQ(ReadFile(file()), "new");
    if (c.copyAside) {
      EXPECT_EQ(ReadFile(aside()), c.text);  // the copy outlives the save
    }
    // Without this the next row would find the plain ".corrupt" name taken and its copy would get
    // a numbered one.
    fs::remove(aside());
  }
  SavedFile missing;
  EXPECT_EQ(missing.Load(root.path() / "none.json", apply), SavedFile::Loaded::Missing);
}

TEST_F(SavedFileTest, AFileThatCannotBeReadIsNotWrittenOverUntilAReadSucceeds) {
  WriteFile(file(), "partly");
  SavedFile saved;
  int merges = 0;
  const SavedFile::Apply merge = [&](std::string_view text) {
    ++merges;
    return FitOf(text);
  };
  LogCapture capture;
  {
    NoFreeFileDescriptors exhausted;
    EXPECT_EQ(saved.Load(file(), apply), SavedFile::Loaded::Unreadable);
    // Save retries the read first; as that fails too, it refuses to write and merge is not called.
    EXPECT_FALSE(saved.Save(file(), [] { return std::string("new"); }, merge));
  }
  EXPECT_TRUE(saved.unread());
  EXPECT_EQ(ReadFile(file()), "partly");
  EXPECT_FALSE(fs::exists(aside()));
  EXPECT_EQ(merges, 0);
  // At least one error for the load and one for the refused save.
  EXPECT_GE(capture.Count(LogLevel::Error, file().string()), 2u) << capture.Dump();

  // Read at the next save, merged, copied aside as it was (it only partly fitted), then written.
  EXPECT_TRUE(saved.Save(file(), [] { return std::string("new"); }, merge));
  EXPECT_EQ(merges, 1);
  EXPECT_FALSE(saved.unread());
  EXPECT_EQ(ReadFile(file()), "new");
  EXPECT_EQ(ReadFile(aside()), "partly");
  EXPECT_TRUE(saved.Save(file(), [] { return std::string("newer"); }, merge));
  // Still 1: once the file has been read, later saves write without reading or merging again.
  EXPECT_EQ(merges, 1);
}

}  // namespace
