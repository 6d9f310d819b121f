/*
 * Pins the conversions between C++ values and the forms that cross into and out of a native
 * library: text, bytes, byte counts, bools and entry points found by name. None and empty stay
 * apart throughout: none is a null pointer, empty is a valid pointer with no content behind it.
 * Text is copied in both directions, while bytes cross by the caller's own pointer, so the vector
 * behind a PelmBytes has to stay alive while it is used.
 */
#include "platform/sdk/native/NativeCrossing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "platform/sdk/native/AdapterLibrary.h"

using engine::LogCapture;
using Pelm::NativeTextCopy;
using Pelm::PelmBytes;
using Pelm::PelmText;

namespace {

TEST(NativeCrossing, NoneTextIsANullPointerAndAnEmptyTextASingleNul) {
  const std::string empty;
  const std::optional<std::string> absent;
  // A variable of pointer type, so that a null const char* is tried apart from the nullptr
  // literal.
  const char* nothing = nullptr;
  for (const PelmText& none : {PelmText(), PelmText(nullptr), PelmText(nothing), PelmText(absent)}) {
    EXPECT_TRUE(none.none());
    EXPECT_EQ(NativeTextCopy(none).get(), nullptr);
  }
  for (const PelmText& blank : {PelmText(""), PelmText(empty), PelmText(std::optional<std::string>(""))}) {
    EXPECT_FALSE(blank.none());
    const NativeTextCopy copy(blank);
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_EQ(copy.get()[0], '\0');
  }
}

TEST(NativeCrossing, ATextCrossesAsItsOwnNulTerminatedCopy) {
  std::string text = "player one";
  const std::string_view part = std::string_view(text).substr(0, 6);  // not terminated where it ends
  const NativeTextCopy copy(part);
  EXPECT_STREQ(copy.get(), "player");
  text[0] = 'X';
  EXPECT_STREQ(copy.get(), "player");
}

TEST(NativeCrossing, BytesAreTheCallersOwnAndAnEmptyArrayStillHasAPointer) {
  const std::vector<std::uint8_t> picture{1, 2, 3};
  EXPECT_EQ(PelmBytes(picture).data(), picture.data());  // never copied
  EXPECT_EQ(PelmBytes(picture).size(), 3u);
  const std::vector<std::uint8_t> empty;
  // An empty vector's own data() may be null, so the non-null pointer has to come from PelmBytes.
  EXPECT_NE(PelmBytes(empty).data(), nullptr);
  EXPECT_EQ(PelmBytes(empty).size(), 0u);
  EXPECT_EQ(PelmBytes().data(), nullptr);
  EXPECT_EQ(PelmBytes(std::optional<std::vector<std::uint8_t>>()).data(), nullptr);
}

TEST(NativeCrossing, ATextResultIsCopiedAndFreedAndNullIsNone) {
  EXPECT_EQ(Pelm::TakeNativeText(nullptr), std::nullopt);
  // Allocated with malloc because TakeNativeText frees what it is given. Six bytes hold the five
  // letters and the nul that memcpy takes from the literal.
  char* allocated = static_cast<char*>(std::malloc(6));
  std::memcpy(allocated, "hello", 6);
  EXPECT_EQ(Pelm::TakeNativeText(allocated), std::optional<std::string>("hello"));  // the sanitizer sees the free
  char* blank = static_cast<char*>(std::malloc(1));
  blank[0] = '\0';
  EXPECT_EQ(Pelm::TakeNativeText(blank), std::optional<std::string>(""));
}

TEST(NativeCrossing, BoolResultsAreTrueForAnyNonZeroValue) {
  EXPECT_TRUE(Pelm::FromNativeBool(2));
  EXPECT_TRUE(Pelm::FromNativeBool(-1));
  EXPECT_FALSE(Pelm::FromNativeBool(0));
  // Writing is stricter than reading: true crosses as exactly 1.
  EXPECT_EQ(Pelm::ToNativeBool(true), 1);
  EXPECT_EQ(Pelm::ToNativeBool(false), 0);
}

TEST(NativeCrossing, AByteCountStaysWithinItsArray) {
  const std::vector<std::uint8_t> four{1, 2, 3, 4};
  // The count is held between 0 and the array's size, and a changed count is logged as an error
  // under the entry's name. With four bytes, 5 becomes 4 and -1 becomes 0; a none array allows
  // only 0, so 9 becomes 0.
  const struct {
    PelmBytes bytes;
    std::int32_t count;
    std::int32_t crossed;
    bool logged;
  } cases[] = {
      {four, 4, 4, false}, {four, 0, 0, false},        {four, 3, 3, false},       {four, 5, 4, true},
      {four, -1, 0, true}, {PelmBytes(), 0, 0, false}, {PelmBytes(), 9, 0, true},
  };
  for (const auto& c : cases) {
    LogCapture capture;
    EXPECT_EQ(Pelm::CrossedByteCount(c.bytes, c.count, "Entry"), c.crossed) << c.count;
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Entry"), c.logged ? 1u : 0u) << capture.Dump();
  }
}

TEST(AdapterLibrary, AnEntryTheLibraryDoesNotHaveIsReportedByName) {
  std::string failure;
  EXPECT_NE(Pelm::AdapterLibrary::Resolve("GetLoginRecord", failure), nullptr) << failure;
  // One letter more than the entry above, so a near match is not enough.
  EXPECT_EQ(Pelm::AdapterLibrary::Resolve("GetLoginRecords", failure), nullptr);
  EXPECT_EQ(failure, "the library PelmAdapter has no entry point 'GetLoginRecords'");
  EXPECT_TRUE(Pelm::AdapterLibrary::FileName().ends_with("/libPelmAdapter.so")) << Pelm::AdapterLibrary::FileName();
}

}  // namespace
