/*
 * Checks how saved drawings travel between the shared dictionary and the save file, and how a
 * stroke keeps its lengths. Most tests write a file or fill the dictionary, save or load through
 * the controller, and then look at the file's text, the dictionary and the captured log. Loading
 * replaces the dictionary's content, so a test can tell what really came from the file. Input that
 * cannot be used is copied to a file ending in .corrupt before a later save can overwrite it. The
 * last test works on a stroke in memory alone.
 */
#include <filesystem>

#include "frontend/mandala/MandalaController.h"
#include "frontend/mandala/MandalaSerializer.h"
#include "support/EngineTest.h"
#include "support/TempDataRoot.h"

namespace {

// The length is stored as given, so a test that compares lengths must pass the right one or let
// AddPoint work it out.
MandalaInputPoint Sample(float x, float y, float length) {
  MandalaInputPoint point;
  point.inputPosition = Vector3(x, y, 0.0f);
  point.normalisedPosition = point.inputPosition / 6.0f;
  point.lineLength = length;
  point.polarAngle = PolarCoordinates::GetAngleFromPos(point.inputPosition);
  point.polarDistance = point.normalisedPosition.magnitude();
  return point;
}

MandalaHistoryRef Stroke(double stamp, std::vector<MandalaInputPoint> points) {
  return std::make_shared<MandalaInputHistory>(MandalaInputHistory{stamp, std::move(points)});
}

// A reference to the live dictionary, so changes made through it are what the next save writes.
MandalaDictionary& Saved() { return MandalaController::GetSavedMandalas(); }

class MandalaFileTest : public EngineTest {
 protected:
  TempDataRoot root;
};

TEST_F(MandalaFileTest, DrawingsRoundTripInTheStoredForm) {
  // The second length is the straight distance from (0, 6) to (3, 0), the root of 9 + 36, which is
  // 6.7082039.
  Saved().Set("rose", Stroke(1700000000.25, {Sample(0, 6, 0), Sample(3, 0, 6.7082039f)}));
  Saved().Set("empty", Stroke(0, {}));
  ASSERT_TRUE(MandalaController::SaveMandalasToDisk());
  // The exact text fixes the order of the fields and the way numbers are written, so a change to
  // either shows up here as a change to the stored format.
  EXPECT_EQ(ReadFile(MandalaSerializer::GetSavePath()),
            R"({"_keys":["rose","empty"],"_values":[{"creationTimestamp":1700000000.25,"points":[)"
            R"({"inputPosition":{"x":0,"y":6,"z":0},"normalisedPosition":{"x":0,"y":1,"z":0},"lineLength":0,)"
            R"("polarAngle":0,"polarDistance":1},)"
            R"({"inputPosition":{"x":3,"y":0,"z":0},"normalisedPosition":{"x":0.5,"y":0,"z":0},)"
            R"("lineLength":6.708204,"polarAngle":90,"polarDistance":0.5}]},)"
            R"({"creationTimestamp":0,"points":[]}]})");
  const MandalaDictionary written = Saved();
  // This drawing is never saved, so it has to be gone after loading; a load that merged into the
  // dictionary would leave three entries.
  Saved().Set("other", Stroke(1, {}));
  MandalaController::LoadMandalasFromDisk();
  ASSERT_EQ(Saved().Count(), 2);
  EXPECT_EQ(Saved().GetKey(0), "rose");
  EXPECT_EQ(*Saved().GetValue(std::string("rose")), *written.GetValue(std::string("rose")));
  EXPECT_TRUE(Saved().GetValue(std::string("empty"))->points.empty());
}

TEST_F(MandalaFileTest, AnEmptyDictionaryIsTwoEmptyLists) {
  ASSERT_TRUE(MandalaController::SaveMandalasToDisk());
  EXPECT_EQ(ReadFile(MandalaSerializer::GetSavePath()), R"({"_keys":[],"_values":[]})");
}

TEST_F(MandalaFileTest, TheOldFormOfBarePointsIsReadAsSamplesAndRewrittenInTheNewForm) {
  const std::string path = MandalaSerializer::GetSavePath();
  // The old points carry just x and y, so the remaining fields have to be worked out while
  // loading. From (0, 6) to (-6, 6) to (-6, 0) the lengths are 0, 6 and 12.
  WriteFile(path, R"({"_keys":["rose"],"_values":[{"creationTimestamp":5,"points":[{"x":0,"y":6},{"x":-6,"y":6},)"
                  R"({"x":-6,"y":0}]}]})");
  LogCapture log;
  MandalaController::LoadMandalasFromDisk();
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Dump();
  ASSERT_EQ(Saved().Count(), 1);
  const MandalaInputHistory& rose = *Saved().GetValue(std::string("rose"));
  EXPECT_EQ(rose.creationTimestamp, 5.0);
  ASSERT_EQ(rose.points.size(), 3u);
  EXPECT_EQ(rose.points[1].inputPosition, Vector3(-6, 6, 0));
  EXPECT_FLOAT_EQ(rose.points[1].lineLength, 6.0f);
  EXPECT_FLOAT_EQ(rose.points[2].lineLength, 12.0f);
  EXPECT_FLOAT_EQ(rose.points[1].polarAngle, -45.0f);
  EXPECT_FLOAT_EQ(rose.points[2].polarAngle, -90.0f);
  // The corner (-6, 6) lies 8.49 from the centre, and 8.49 / 6 is the root of 2: distances beyond
  // the outer radius are not cut to 1.
  EXPECT_FLOAT_EQ(rose.points[1].polarDistance, std::sqrt(2.0f));
  EXPECT_EQ(rose.points[2].normalisedPosition, Vector3(-1, 0, 0));
  ASSERT_TRUE(MandalaController::SaveMandalasToDisk());
  EXPECT_NE(ReadFile(path).find(R"("inputPosition":{"x":-6,"y":0,"z":0})"), std::string::npos);
  // Reading the old form is a conversion and not damage, so no copy is set aside.
  EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
}

TEST_F(MandalaFileTest, AnUnreadableFileIsSetAsideAndNotOverwritten) {
  const char* cases[] = {"{\"_keys\":[", "", "[1,2]", "\x01\x02garbage"};
  for (const char* text : cases) {
    const std::string path = MandalaSerializer::GetSavePath();
    // Removes the copy left by the previous case, so the check at the end of the loop sees the one
    // made for this text.
    std::filesystem::remove(path + ".corrupt");
    WriteFile(path, text);
    LogCapture log;
    MandalaController::LoadMandalasFromDisk();
    EXPECT_EQ(Saved().Count(), 0) << text;
    EXPECT_GE(log.Count(LogLevel::Error, "Mandala"), 1u) << text;
    EXPECT_EQ(ReadFile(path + ".corrupt"), text);
  }
}

TEST_F(MandalaFileTest, AFailedWriteIsLoggedAndReported) {
  // A directory with something in it stands where the file should go, so it can neither be opened
  // for writing nor replaced by a file.
  std::filesystem::create_directories(std::filesystem::path(MandalaSerializer::GetSavePath()) / "blocker");
  LogCapture log;
  EXPECT_FALSE(MandalaController::SaveMandalasToDisk());
  EXPECT_GE(log.Count(LogLevel::Error, "Mandala Could not save"), 1u);
}

TEST_F(MandalaFileTest, ADrawingThatDoesNotFitIsLeftOutAndTheOthersAreKept) {
  const std::string path = MandalaSerializer::GetSavePath();
  // Four keys face three values. The first drawing has one bad point, the second is a number
  // instead of an object, the third is good and the fourth has no value at all.
  const std::string original =
      R"({"_keys":["rose","broken","lily","extra"],"_values":[{"creationTimestamp":1,"points":[{"x":1,"y":2},)"
      R"({"x":"far","y":1},{"x":1,"y":3}]},)"
      R"(7,{"creationTimestamp":3,"points":[]}]})";
  WriteFile(path, original);
  LogCapture log;
  MandalaController::LoadMandalasFromDisk();
  ASSERT_EQ(Saved().Count(), 2);
  ASSERT_EQ(Saved().GetValue(std::string("rose"))->points.size(), 2u);  // the point with a bad x is left out
  // The length is measured across the gap, from (1, 2) straight to (1, 3), which gives 1.
  EXPECT_FLOAT_EQ(Saved().GetValue(std::string("rose"))->points[1].lineLength, 1.0f);
  EXPECT_EQ(Saved().GetValue(std::string("lily"))->creationTimestamp, 3.0);
  EXPECT_FALSE(Saved().ContainsKey("broken"));
  EXPECT_FALSE(Saved().ContainsKey("extra"));
  // At least one message each for the bad point, the value that is not a drawing and the key
  // without a value.
  EXPECT_GE(log.Count(LogLevel::Error, path), 3u) << log.Dump();
  EXPECT_EQ(log.Count(LogLevel::Error, "points[1]' has an x or y that is not a number"), 1u) << log.Dump();
  EXPECT_EQ(ReadFile(path + ".corrupt"), original);
  ASSERT_TRUE(MandalaController::SaveMandalasToDisk());
  // The save drops the unusable parts from the main file, so the copy is the one place that still
  // has them and must survive the save.
  EXPECT_EQ(ReadFile(path + ".corrupt"), original);
}

TEST_F(MandalaFileTest, AFileThatCannotBeReadIsLeftAloneUntilItCanBe) {
  const std::string path = MandalaSerializer::GetSavePath();
  const std::string saved = R"({"_keys":["rose"],"_values":[{"creationTimestamp":1,"points":[]}]})";
  WriteFile(path, saved);
  LogCapture log;
  {
    // The shortage lasts as long as this object, so the load inside the braces fails although the
    // content of the file is good.
    NoFreeFileDescriptors exhausted;
    MandalaController::LoadMandalasFromDisk();
  }
  Saved().Set("lily", Stroke(2.0, {}));
  {
    NoFreeFileDescriptors exhausted;
    // The drawings in the file are still unknown to the dictionary, so a write now would lose
    // them. The save has to fail and leave the file as it is.
    EXPECT_FALSE(MandalaController::SaveMandalasToDisk());
  }
  EXPECT_EQ(ReadFile(path), saved);
  EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
  ASSERT_TRUE(MandalaController::SaveMandalasToDisk());
  // The save that succeeds first takes in what it could not read before, so the dictionary holds
  // rose from the file beside the new lily.
  EXPECT_EQ(Saved().Count(), 2);
  MandalaController::LoadMandalasFromDisk();
  EXPECT_TRUE(Saved().ContainsKey("rose"));
  EXPECT_TRUE(Saved().ContainsKey("lily"));
}

// The stroke record's own arithmetic.
TEST(MandalaInputHistoryTest, LengthsAccumulateAndTheTipMovesAndRewindsByWholeSamples) {
  MandalaInputHistory history;
  EXPECT_EQ(history.lastPoint(), MandalaInputPoint{});
  history.AddPoint(Sample(0, 5, 7));  // a first point keeps its length
  EXPECT_FLOAT_EQ(history.lastPoint().lineLength, 7.0f);
  // Resetting the seed to 0 makes the next lengths easy to follow: 3 to (3, 5), then 4 more to (3,
  // 9), which is 7.
  history.points[0].lineLength = 0;
  history.AddPoint(Sample(3, 5, 0));
  history.AddPoint(Sample(3, 9, 0));
  EXPECT_FLOAT_EQ(history.lastPoint().lineLength, 7.0f);
  // The tip at (3, 9) is replaced by (3, 6), one unit from (3, 5), so the length is 3 + 1 = 4. The
  // next sample at (3, 10) brings it to 8.
  history.UpdateLastPoint(Sample(3, 6, 0));  // measured from the second-last
  EXPECT_FLOAT_EQ(history.lastPoint().lineLength, 4.0f);
  history.AddPoint(Sample(3, 10, 0));
  EXPECT_EQ(history.RemovePointsForLength(0.5f), 1);  // 8 -> target 7.5: only the last goes
  EXPECT_FLOAT_EQ(history.lastPoint().lineLength, 4.0f);
  EXPECT_EQ(history.RemovePointsForLength(100.0f), 2);  // never the first
  ASSERT_EQ(history.points.size(), 1u);
  EXPECT_EQ(history.RemovePointsForLength(100.0f), 0);
  MandalaInputHistory single;
  single.UpdateLastPoint(Sample(1, 1, 3));  // nothing to replace
  EXPECT_TRUE(single.points.empty());
  single.AddPoint(Sample(1, 1, 0));
  single.UpdateLastPoint(Sample(2, 2, 9));  // a lone sample keeps the length it comes with
  EXPECT_FLOAT_EQ(single.lastPoint().lineLength, 9.0f);
  history.AddPoint(Sample(0, 0, 0));
  history.RemoveAllButFirst();
  EXPECT_EQ(history.points.size(), 1u);
  // The searched text is 13 characters long, so finding it 13 from the end means that the
  // description ends with the length.
  EXPECT_EQ(Sample(1, 2, 3).ToString().find(" : length = 3"), Sample(1, 2, 3).ToString().size() - 13);
}

}  // namespace
