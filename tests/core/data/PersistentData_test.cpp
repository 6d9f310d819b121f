/*
 * Checks a store that keeps strings, floats, ints and bools in four separate dictionaries and
 * writes them to one JSON file per store name. Tests place text at the store's path, or let one
 * store save it, then load it and look at the values, the logged errors and the files on disk.
 * Much of this is about damaged input: a file that does not parse is moved aside, one with entries
 * that do not fit is copied aside and loaded in part, and one that cannot be read stays put until
 * a later read succeeds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/data/PersistentData.h"
#include "engine/storage/DataRoot.h"
#include "support/EngineTest.h"
#include "support/TempDataRoot.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Compared as exact text, so the order of the dictionaries and the lack of spaces are part of the
// format.
constexpr const char* kEmptyStore =
    R"({"_stringDictionary":{"_keys":[],"_values":[]},"_floatDictionary":{"_keys":[],"_values":[]},)"
    R"("_intDictionary":{"_keys":[],"_values":[]},"_boolDictionary":{"_keys":[],"_values":[]}})";

class PersistentDataTest : public EngineTest {
 protected:
  fs::path StoreFile(const std::string& name) const { return root.path() / "persistent" / (name + ".json"); }
  // Writes raw text past the store, which lets a test plant content that Save would not produce.
  // The folder is created first because nothing may have been saved yet.
  void PutStoreFile(const std::string& name, const std::string& text) const {
    fs::create_directories(root.path() / "persistent");
    WriteFile(StoreFile(name), text);
  }
  TempDataRoot root;
};

TEST_F(PersistentDataTest, AnEmptyStoreIsWrittenAsFourEmptyDictionaries) {
  PersistentData store("BriselTimeTracker");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadFile(StoreFile("BriselTimeTracker")), kEmptyStore);
}

TEST_F(PersistentDataTest, TheFileHoldsEachKindInItsOwnDictionary) {
  PersistentData store("BriselRepeatedCompletionData");
  store.SetString("level", "Chapel");
  // The file has to show 0.1, not the longer decimal expansion of the nearest float.
  store.SetFloat("seconds", 0.1f);
  store.SetInt("NumTimesLevelHasBeenCompleted_Chapel", 2);
  store.SetBool("seen", true);
  store.SetBool("skipped", false);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadFile(StoreFile("BriselRepeatedCompletionData")),
            R"({"_stringDictionary":{"_keys":["level"],"_values":["Chapel"]},)"
            R"("_floatDictionary":{"_keys":["seconds"],"_values":[0.1]},)"
            R"("_intDictionary":{"_keys":["NumTimesLevelHasBeenCompleted_Chapel"],"_values":[2]},)"
            R"("_boolDictionary":{"_keys":["seen","skipped"],"_values":[true,false]}})");
}

TEST_F(PersistentDataTest, KindsAreSeparateAndMissingKeysGiveTheCallersDefault) {
  PersistentData store("kinds");
  store.SetFloat("key", 1.5f);
  // The key exists, but only as a float, so the int lookup misses and gives back -1.
  EXPECT_EQ(store.GetInt("key", -1), -1);
  EXPECT_EQ(store.GetFloat("key", 0.0f), 1.5f);
  store.SetInt("key", 3);
  store.SetBool("key", true);
  store.SetString("key", "three");
  // Storing an int, a bool and a string under the same key has left the float as it was.
  EXPECT_EQ(store.GetFloat("key", 0.0f), 1.5f);
  EXPECT_EQ(store.GetInt("key", 0), 3);
  EXPECT_TRUE(store.GetBool("key", false));
  EXPECT_EQ(store.GetString("key", ""), "three");
  EXPECT_EQ(store.GetString("other", "fallback"), "fallback");
  EXPECT_TRUE(store.GetBool("other", true));
}

TEST_F(PersistentDataTest, SavedValuesLoadIntoAFreshStoreOfTheSameName) {
  PersistentData saved("progress");
  saved.SetInt("a", 1);
  saved.SetInt("b", -2);
  saved.SetFloat("t", 12.75f);
  saved.SetString("s", "text with \"quotes\"");
  ASSERT_TRUE(saved.Save());
  const std::string written = ReadFile(StoreFile("progress"));

  PersistentData loaded("progress");
  loaded.Load();
  EXPECT_EQ(loaded.GetInt("a", 0), 1);
  EXPECT_EQ(loaded.GetInt("b", 0), -2);
  EXPECT_EQ(loaded.GetFloat("t", 0.0f), 12.75f);
  EXPECT_EQ(loaded.GetString("s", ""), "text with \"quotes\"");
  EXPECT_EQ(loaded.fileName(), "progress");
  // Saving straight after a load has to reproduce the file exactly, so loading may change neither
  // the order of the keys nor any value.
  ASSERT_TRUE(loaded.Save());
  EXPECT_EQ(ReadFile(StoreFile("progress")), written);
}

TEST_F(PersistentDataTest, LoadingWithoutAFileKeepsWhatIsInMemory) {
  PersistentData store("never-saved");
  store.SetInt("a", 1);
  LogCapture capture;
  store.Load();
  EXPECT_EQ(store.GetInt("a", 0), 1);
  // A missing file is the normal state before the first save, so nothing at all is logged.
  EXPECT_EQ(capture.entries().size(), 0u) << capture.Dump();
}

TEST_F(PersistentDataTest, LoadReplacesOnlyTheDictionariesTheFileHolds) {
  PutStoreFile("partial", R"({"_stringDictionary":{"_keys":["s"],"_values":["file"]}})");
  PersistentData store("partial");
  store.SetString("old", "memory");
  store.SetInt("kept", 4);
  store.Load();
  EXPECT_EQ(store.GetString("s", ""), "file");
  // The dictionary in the file replaces the one in memory whole and is not merged with it, so
  // "old" is gone. The ints have no entry in the file and keep their 4.
  EXPECT_EQ(store.GetString("old", "gone"), "gone");
  EXPECT_EQ(store.GetInt("kept", 0), 4);
}

TEST_F(PersistentDataTest, ResetEmptiesMemoryAndTheFileChangesOnlyOnSave) {
  PersistentData store("reset");
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());
  const std::string before = ReadFile(StoreFile("reset"));
  // Touches memory only; the old file stays readable until the next Save overwrites it.
  store.Reset();
  EXPECT_EQ(store.GetInt("a", 0), 0);
  EXPECT_EQ(ReadFile(StoreFile("reset")), before);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadFile(StoreFile("reset")), kEmptyStore);
}

TEST_F(PersistentDataTest, TheFileLivesInThePersistentFolder) {
  EXPECT_EQ(fs::path(PersistentData("BriselTimeTracker").GetFileLocation()),
            DataRoot::persistentDataPath() / "BriselTimeTracker.json");
  // A store without a name still has a path, made of the extension alone.
  EXPECT_EQ(fs::path(PersistentData().GetFileLocation()), DataRoot::persistentDataPath() / ".json");
}

TEST_F(PersistentDataTest, ListsOfDifferentLengthsAreCutToTheShorterOnLoad) {
  PutStoreFile("mismatched", FixtureText("store_mismatched_lengths.json"));
  PersistentData store("mismatched");
  LogCapture capture;
  store.Load();
  // Keys and values are matched by position, so a key beyond the end of the values has nothing to
  // pair with: "c" is dropped and both lists end at two.
  EXPECT_EQ(store._stringDictionary._keys, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(store._stringDictionary._values, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(store.GetString("c", "none"), "none");
  EXPECT_EQ(store._floatDictionary._values, std::vector<float>{0.5f});
  EXPECT_EQ(store.GetInt("NumTimesLevelHasBeenCompleted_Chapel", 0), 3);
  // Cutting to the shorter list can leave nothing, and then keys and values both have to be empty.
  EXPECT_EQ(store._boolDictionary.Count(), 0);
  EXPECT_EQ(store._boolDictionary._values.size(), 0u);
  // One error for each dictionary that was cut; the ints load without one.
  EXPECT_EQ(capture.Count(LogLevel::Error, "PersistentData"), 3u) << capture.Dump();
  EXPECT_TRUE(capture.Contains("_stringDictionary") && capture.Contains("_floatDictionary") &&
              capture.Contains("_boolDictionary"))
      << capture.Dump();

  // Once repaired, a save writes consistent lists.
  ASSERT_TRUE(store.Save());
  PersistentData again("mismatched");
  LogCapture quiet;
  again.Load();
  EXPECT_EQ(quiet.entries().size(), 0u) << quiet.Dump();
}

TEST_F(PersistentDataTest, RepeatedKeysKeepTheirFirstValueOnLoad) {
  PutStoreFile("duplicates", FixtureText("store_duplicate_keys.json"));
  PersistentData store("duplicates");
  LogCapture capture;
  store.Load();
  // Removing a repeated key has to take its value along, otherwise the later pairs would shift:
  // "c" must still find its own 4.
  EXPECT_EQ(store._intDictionary._keys, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(store.GetInt("a", 0), 1);
  EXPECT_EQ(store.GetInt("b", 0), 2);
  EXPECT_EQ(store.GetInt("c", 0), 4);
  EXPECT_EQ(capture.Count(LogLevel::Error, "PersistentData"), 1u) << capture.Dump();
  EXPECT_TRUE(capture.Contains("_intDictionary")) << capture.Dump();
}

TEST_F(PersistentDataTest, AFileThatDoesNotParseIsSetAsideAndMemoryIsKept) {
  const std::string broken = FixtureText("store_truncated.json");
  PutStoreFile("broken", broken);
  PersistentData store("broken");
  store.SetString("name", "memory");
  LogCapture capture;
  store.Load();
  EXPECT_EQ(store.GetString("name", ""), "memory");
  EXPECT_GE(capture.Count(LogLevel::Error, "PersistentData"), 1u) << capture.Dump();
  const fs::path aside = StoreFile("broken").string() + ".corrupt";
  // The file is moved, not copied: its text is now under the new name and the old path is free.
  EXPECT_EQ(ReadFile(aside), broken);
  EXPECT_FALSE(fs::exists(StoreFile("broken")));

  // The next save writes a new file beside the set-aside copy, which stays as it was.
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadFile(aside), broken);
  // Breaks the file a second time while the first copy still exists, so the new one has to take
  // the next free name, ending in .corrupt.1.
  PutStoreFile("broken", "not json either");
  store.Load();
  EXPECT_EQ(ReadFile(StoreFile("broken").string() + ".corrupt.1"), "not json either");
  EXPECT_EQ(ReadFile(aside), broken);
}

TEST_F(PersistentDataTest, AFileOfTheWrongShapeIsSetAsideLikeABrokenOne) {
  // Each text is valid JSON but not an object, so parsing alone does not reveal the fault. The
  // file is moved away on every pass, which leaves the path free for the next.
  for (const char* text : {"[]", "42", "null"}) {
    PutStoreFile("shape", text);
    PersistentData store("shape");
    store.SetInt("a", 1);
    LogCapture capture;
    store.Load();
    EXPECT_EQ(store.GetInt("a", 0), 1) << text;
    EXPECT_GE(capture.Count(LogLevel::Error, "PersistentData"), 1u) << text;
    EXPECT_FALSE(fs::exists(StoreFile("shape"))) << text;
  }
}

TEST_F(PersistentDataTest, ADictionaryOfTheWrongShapeKeepsItsValuesInMemory) {
  // Three outcomes in one file: 5 is no dictionary, so the ints in memory stay; the floats are a
  // dictionary whose only value does not read, so they load as empty; the strings are sound and
  // load normally.
  PutStoreFile("odd", R"({"_intDictionary":5,"_floatDictionary":{"_keys":["t"],"_values":["soon"]},)"
                      R"("_stringDictionary":{"_keys":["s"],"_values":["file"]}})");
  PersistentData store("odd");
  store.SetInt("a", 1);
  LogCapture capture;
  store.Load();
  EXPECT_EQ(store.GetInt("a", 0), 1);
  EXPECT_EQ(store.GetFloat("t", -1.0f), -1.0f);  // a key without a value that reads is dropped
  EXPECT_EQ(store._floatDictionary.Count(), 0);
  EXPECT_EQ(store.GetString("s", ""), "file");
  EXPECT_TRUE(capture.Contains("_intDictionary")) << capture.Dump();
  EXPECT_TRUE(capture.Contains("_floatDictionary")) << capture.Dump();
}

TEST_F(PersistentDataTest, AFailedSaveIsLoggedAndKeepsMemoryAndTheOldFile) {
  // A directory that is not empty occupies the store's path, so the file cannot be put there and
  // the save has to fail.
  fs::create_directories(StoreFile("blocked") / "in-the-way");
  PersistentData store("blocked");
  store.SetInt("a", 1);
  LogCapture capture;
  EXPECT_FALSE(store.Save());
  EXPECT_GE(capture.Count(LogLevel::Error, "PersistentData"), 1u) << capture.Dump();
  EXPECT_EQ(store.GetInt("a", 0), 1);
  EXPECT_TRUE(fs::is_directory(StoreFile("blocked") / "in-the-way"));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(root.path() / "persistent")) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"blocked.json"});  // no temporary file left behind
}

// A counter of the wrong type must not cost the others: the pair is left out whole (leaving out only the
// value would give every later key the wrong value), and the file as it was is copied aside before the
// next save writes over it.
TEST_F(PersistentDataTest, AnEntryThatDoesNotFitIsLeftOutWithItsKeyAndTheFileIsCopiedAside) {
  // In each row, kept lists the pairs that must survive and named is the part of the error that
  // points at the first bad entry. In the last row the key 7 is not a string and 3.5 is not an
  // int, so both of those pairs go and only "a" remains.
  const struct {
    const char* dictionary;
    std::vector<std::pair<std::string, int>> kept;
    const char* named;
  } cases[] = {
      {R"({"_keys":["a","b"],"_values":[3,"bad"]})", {{"a", 3}}, "_intDictionary: member '_values[1]'"},
      {R"({"_keys":["a","b","c"],"_values":["bad",2,3]})", {{"b", 2}, {"c", 3}}, "_intDictionary: member '_values[0]'"},
      {R"({"_keys":["a",7,"c"],"_values":[1,2,3.5]})", {{"a", 1}}, "_intDictionary: member '_keys[1]'"},
  };
  for (const auto& c : cases) {
    const std::string original = std::string(R"({"_intDictionary":)") + c.dictionary + "}";
    PutStoreFile("counters", original);
    PersistentData store("counters");
    LogCapture capture;
    store.Load();
    // The count catches additional entries, which looking up the expected keys alone would miss.
    ASSERT_EQ(store._intDictionary.Count(), static_cast<int>(c.kept.size())) << c.dictionary;
    for (const auto& [key, value] : c.kept) EXPECT_EQ(store.GetInt(key, -1), value) << c.dictionary;
    EXPECT_GE(capture.Count(LogLevel::Error, StoreFile("counters").string() + " " + c.named), 1u)
        << c.dictionary << capture.Dump();
    const fs::path aside = StoreFile("counters").string() + ".corrupt";
    EXPECT_EQ(ReadFile(aside), original) << c.dictionary;
    // The save writes over the store's file; the copy has to keep the original text, bad entry
    // included.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(aside), original) << c.dictionary;
    // Frees the name for the next row, whose copy would otherwise have to go under a numbered one.
    fs::remove(aside);
  }
}

// A read that fails for a reason of the disk or the process (here: no file descriptor left) says nothing
// about the file: it stays where it is, untouched, until a read succeeds.
TEST_F(PersistentDataTest, AFileThatCannotBeReadIsLeftAloneAndSavedOverOnlyOnceItIsRead) {
  const std::string saved = R"({"_intDictionary":{"_keys":["a","b"],"_values":[5,6]}})";
  PutStoreFile("counters", saved);
  PersistentData store("counters");
  LogCapture capture;
  {
    // Held only within this block, because the file checks below need descriptors again.
    NoFreeFileDescriptors exhausted;
    store.Load();
    // Set while the file is still unread: this value has to win over the file's 6 later on.
    store.SetInt("b", 7);
    // Refused, because writing now would replace the stored "a" with a file that knows only "b".
    EXPECT_FALSE(store.Save());
  }
  EXPECT_TRUE(store.unread());
  EXPECT_GE(capture.Count(LogLevel::Error, StoreFile("counters").string()), 1u) << capture.Dump();
  EXPECT_EQ(ReadFile(StoreFile("counters")), saved);
  EXPECT_FALSE(fs::exists(StoreFile("counters").string() + ".corrupt"));

  // The next save reads it first and lays this run's values over it.
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(store.unread());
  // "a" was never set in this run, so 5 can only have come from the file; "b" is 6 there, but the
  // 7 set in memory lies over it.
  EXPECT_EQ(store.GetInt("a", 0), 5);
  EXPECT_EQ(store.GetInt("b", 0), 7);
  // A fresh store shows that the combined values reached the disk and not just the first store's
  // memory.
  PersistentData again("counters");
  again.Load();
  EXPECT_EQ(again.GetInt("a", 0), 5);
  EXPECT_EQ(again.GetInt("b", 0), 7);
}

}  // namespace
