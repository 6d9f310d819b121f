#include <filesystem>

#include "frontend/mandala/MandalaController.h"
#include "frontend/mandala/MandalaSerializer.h"
#include "support/EngineTest.h"
#include "support/TempDataRoot.h"

namespace {

class MandalaFileTest : public EngineTest {
 protected:
  TempDataRoot root;
};

TEST_F(MandalaFileTest, DrawingsRoundTripThroughTheFile) {
  MandalaController::savedMandalas.Set("rose", MandalaInputHistory{1700000000.25, {Vector2(1, 2), Vector2(3, 4)}});
  ASSERT_TRUE(MandalaController::SaveMandalasToDisk());
  EXPECT_EQ(
      ReadFile(MandalaSerializer::GetSavePath()),
      R"({"_keys":["rose"],"_values":[{"creationTimestamp":1700000000.25,"points":[{"x":1,"y":2},{"x":3,"y":4}]}]})");
  MandalaController::savedMandalas.Set("other", MandalaInputHistory{});
  MandalaController::LoadMandalasFromDisk();
  ASSERT_EQ(MandalaController::savedMandalas.Count(), 1);
  EXPECT_EQ(MandalaController::savedMandalas.GetValue(std::string("rose")).points[1], Vector2(3, 4));
}

TEST_F(MandalaFileTest, AnUnreadableFileIsSetAsideAndNotOverwritten) {
  WriteFile(MandalaSerializer::GetSavePath(), "{\"_keys\":[");
  LogCapture log;
  MandalaController::LoadMandalasFromDisk();
  EXPECT_EQ(MandalaController::savedMandalas.Count(), 0);
  EXPECT_GE(log.Count(LogLevel::Error, "Mandala"), 1u);
  EXPECT_EQ(ReadFile(MandalaSerializer::GetSavePath() + ".corrupt"), "{\"_keys\":[");
}

TEST_F(MandalaFileTest, AFailedWriteIsLoggedAndReported) {
  std::filesystem::create_directories(std::filesystem::path(MandalaSerializer::GetSavePath()) / "blocker");
  LogCapture log;
  EXPECT_FALSE(MandalaController::SaveMandalasToDisk());
  EXPECT_GE(log.Count(LogLevel::Error, "Mandala Could not save"), 1u);
}

TEST_F(MandalaFileTest, ADrawingThatDoesNotFitIsLeftOutAndTheOthersAreKept) {
  const std::string path = MandalaSerializer::GetSavePath();
  const std::string original =
      R"({"_keys":["rose","broken","lily"],"_values":[{"creationTimestamp":1,"points":[{"x":1,"y":2},{"x":"far"}]},)"
      R"(7,{"creationTimestamp":3,"points":[]}]})";
  WriteFile(path, original);
  LogCapture log;
  MandalaController::LoadMandalasFromDisk();
  ASSERT_EQ(MandalaController::savedMandalas.Count(), 2);
  EXPECT_EQ(MandalaController::savedMandalas.GetValue(std::string("rose")).points.size(), 2u);
  EXPECT_EQ(MandalaController::savedMandalas.GetValue(std::string("lily")).creationTimestamp, 3.0);
  EXPECT_FALSE(MandalaController::savedMandalas.ContainsKey("broken"));
  EXPECT_GE(log.Count(LogLevel::Error, path), 2u) << log.Dump();
  EXPECT_EQ(ReadFile(path + ".corrupt"), original);
  ASSERT_TRUE(MandalaController::SaveMandalasToDisk());
  EXPECT_EQ(ReadFile(path + ".corrupt"), original);
}

TEST_F(MandalaFileTest, AFileThatCannotBeReadIsLeftAloneUntilItCanBe) {
  const std::string path = MandalaSerializer::GetSavePath();
  const std::string saved = R"({"_keys":["rose"],"_values":[{"creationTimestamp":1,"points":[]}]})";
  WriteFile(path, saved);
  LogCapture log;
  {
    NoFreeFileDescriptors exhausted;
    MandalaController::LoadMandalasFromDisk();
  }
  MandalaController::savedMandalas.Set("lily", MandalaInputHistory{2.0, {}});
  {
    NoFreeFileDescriptors exhausted;
    EXPECT_FALSE(MandalaController::SaveMandalasToDisk());
  }
  EXPECT_EQ(ReadFile(path), saved);
  EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
  ASSERT_TRUE(MandalaController::SaveMandalasToDisk());
  EXPECT_EQ(MandalaController::savedMandalas.Count(), 2);
  MandalaController::LoadMandalasFromDisk();
  EXPECT_TRUE(MandalaController::savedMandalas.ContainsKey("rose"));
  EXPECT_TRUE(MandalaController::savedMandalas.ContainsKey("lily"));
}

}  // namespace
