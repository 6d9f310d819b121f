/*
 * Checks string-keyed dictionaries that hold their entries as two parallel lists, one of keys and
 * one of values, and go to JSON in that same shape. Entries are written by key and read back by
 * key or by position, so insertion order is part of the contract. Lists that no longer pair up are
 * put right by Repair. The Keelset variants at the end add removal and a one-way enumerator over
 * the values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/KeelsetSerializableDictionary.h"
#include "core/data/SerializableDictionary.h"
#include "engine/json/RecordReader.h"
#include "engine/json/RecordWriter.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class SerializableDictionaryTest : public EngineTest {};

TEST_F(SerializableDictionaryTest, SettingAKeyTwiceKeepsOneEntryWithTheSecondValue) {
  SerializableDictionary_string_int counts;
  counts.Set("a", 1);
  EXPECT_EQ(counts.Count(), 1);
  counts.Set("a", 2);
  EXPECT_EQ(counts.Count(), 1);
  EXPECT_EQ(counts.GetValue("a"), 2);
  counts.Add("a", 3);  // Add overwrites rather than refusing
  counts.Add("b", 4);
  EXPECT_EQ(counts.Count(), 2);
  EXPECT_EQ(counts["a"], 3);
  EXPECT_EQ(counts.Get("b"), 4);
  // An int argument goes by position, in order of first insertion: overwriting "a" left it at 0,
  // so "b" and its 4 sit at 1.
  EXPECT_EQ(counts.GetKey(1), "b");
  EXPECT_EQ(counts.GetValue(1), 4);
}

TEST_F(SerializableDictionaryTest, MissingKeysGiveTheValueTypesDefault) {
  SerializableDictionary_string_bool flags;
  SerializableDictionary_string_string names;
  SerializableDictionary_string_float times;
  // With another entry present, the default must come from a failed search; times stays empty to
  // cover that case too.
  flags.Set("other", true);
  names.Set("other", "x");
  EXPECT_FALSE(flags.GetValue("missing"));
  EXPECT_EQ(names.GetValue("missing"), "");
  EXPECT_EQ(times.GetValue("missing"), 0.0f);
  EXPECT_FALSE(flags.ContainsKey("missing"));
}

TEST_F(SerializableDictionaryTest, TryGetValueResetsTheOutputFirst) {
  SerializableDictionary_string_string names;
  names.Set("door", "oak");
  std::string value = "stale";
  EXPECT_FALSE(names.TryGetValue("gate", value));
  EXPECT_EQ(value, "");
  EXPECT_TRUE(names.TryGetValue("door", value));
  EXPECT_EQ(value, "oak");
}

TEST_F(SerializableDictionaryTest, KeysCompareByExactText) {
  SerializableDictionary_string_int counts;
  counts.Set("Door", 1);
  EXPECT_FALSE(counts.ContainsKey("door"));
  EXPECT_FALSE(counts.ContainsKey("Door "));
  EXPECT_TRUE(counts.ContainsValue(1));
  EXPECT_FALSE(counts.ContainsValue(2));
  counts.Clear();
  EXPECT_EQ(counts.Count(), 0);
  EXPECT_FALSE(counts.ContainsValue(1));
}

TEST_F(SerializableDictionaryTest, IsStoredAsTwoParallelLists) {
  SerializableDictionary_string_bool flags;
  flags.Set("a", true);
  flags.Set("b", false);
  EXPECT_EQ(ToJson(flags), R"({"_keys":["a","b"],"_values":[true,false]})");
  SerializableDictionary_string_float times;
  // A float 0.1f widened to double has more digits than this, so the expected text holds the
  // writer to the short float form.
  times.Set("t", 0.1f);
  EXPECT_EQ(ToJson(times), R"({"_keys":["t"],"_values":[0.1]})");
  EXPECT_EQ(ToJson(SerializableDictionary_string_string{}), R"({"_keys":[],"_values":[]})");

  SerializableDictionary_string_bool back;
  ASSERT_TRUE(FromJsonOverwrite(ToJson(flags), back));
  // A lost key would read as false too, so the true entry and the count are what prove the round
  // trip.
  EXPECT_TRUE(back.GetValue("a"));
  EXPECT_EQ(back.Count(), 2);
}

// The longer list is cut first, then later repeats of a key go together with their values. Keys a,
// b, a, c, b with values 1 to 5 keep a=1, b=2, c=4 and count 2 duplicates. Three "a" keys with
// values 1, 2 lose one key as unpaired, so only one duplicate is left to count, not two.
TEST_F(SerializableDictionaryTest, RepairCutsToTheShorterListAndKeepsTheFirstOfEachKey) {
  const struct {
    std::vector<std::string> keys;
    std::vector<int> values;
    std::vector<std::string> keptKeys;
    std::vector<int> keptValues;
    std::size_t unpaired;
    std::size_t duplicates;
  } cases[] = {
      {{"a", "b"}, {1, 2}, {"a", "b"}, {1, 2}, 0, 0},
      {{"a", "b", "c"}, {1}, {"a"}, {1}, 2, 0},
      {{"a"}, {1, 2, 3}, {"a"}, {1}, 2, 0},
      {{}, {1}, {}, {}, 1, 0},
      {{"a", "b", "a", "c", "b"}, {1, 2, 3, 4, 5}, {"a", "b", "c"}, {1, 2, 4}, 0, 2},
      {{"a", "a", "a"}, {1, 2}, {"a"}, {1}, 1, 1},
  };
  for (const auto& c : cases) {
    SerializableDictionary_string_int counts;
    // Filled directly because Set would keep the lists paired and the keys unique, leaving nothing
    // to repair.
    counts._keys = c.keys;
    counts._values = c.values;
    const auto repairs = counts.Repair();
    EXPECT_EQ(counts._keys, c.keptKeys);
    EXPECT_EQ(counts._values, c.keptValues);
    EXPECT_EQ(repairs.unpaired, c.unpaired);
    EXPECT_EQ(repairs.duplicates, c.duplicates);
    EXPECT_EQ(repairs.Any(), c.unpaired + c.duplicates > 0);
  }
}

TEST_F(SerializableDictionaryTest, TheStudioDictionaryRemovesKeysWithTheirValues) {
  Keelset::SerializableDictionary_string_int counts;
  counts.Set("a", 1);
  counts.Set("b", 2);
  counts.Set("c", 3);
  // Taking out the middle entry must close the gap in both lists, so "c" and its 3 move from
  // position 2 to 1.
  counts.Remove("b");
  counts.Remove("missing");
  EXPECT_EQ(counts.Count(), 2);
  EXPECT_EQ(counts.GetKey(1), "c");
  EXPECT_EQ(counts.GetValue(1), 3);
  EXPECT_FALSE(counts.ContainsKey("b"));
  EXPECT_EQ(ToJson(counts), R"({"_keys":["a","c"],"_values":[1,3]})");
}

TEST_F(SerializableDictionaryTest, TheStudioDictionaryEnumeratesValuesInOrderAndCannotReset) {
  Keelset::SerializableDictionary_string_string names;
  names.Set("x", "first");
  names.Set("y", "second");
  auto values = names.GetEnumerator();
  std::vector<std::string> seen;
  while (values.MoveNext()) seen.push_back(values.Current());
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(values.MoveNext());

  // Capturing starts only here, so the single error counted comes from Reset and not from the
  // enumeration before it.
  LogCapture capture;
  values.Reset();
  EXPECT_EQ(capture.Count(LogLevel::Error, "Reset"), 1u) << capture.Dump();
  EXPECT_FALSE(values.MoveNext());  // still at the end

  std::vector<std::string> ranged(names.begin(), names.end());
  EXPECT_EQ(ranged, seen);
}

}  // namespace
