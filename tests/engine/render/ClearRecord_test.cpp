#include "engine/render/ClearRecord.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/render/PlainRaster.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UIPainter.h"

using namespace engine;

namespace {

// What happens to the target before a frame is drawn into it through its records.
enum class Before {
  NOTHING,
  NEW_CLEAR_COLOR,   // the frame clears to another colour
  NO_COLOR_CLEAR,    // the frame clears depth only
  NO_CLEAR,          // the frame clears nothing
  NEW_DEPTH_CLEAR,   // the frame clears depth to another value
  SET_PIXEL,         // single pixels set through the texture
  WRITE_COLOR,       // colour written through the writable buffer
  WRITE_DEPTH,       // depth written through the writable buffer
  OWED_FRAME,        // a frame drawn with the depth clear owed, by a writer that keeps no record
  PAINT,             // the interface painted over the last frame
};

struct ClearRecordCase {
  const char* what;
  bool batch;
  bool moving;  // the triangles move from frame to frame, or stay
  bool kept = false;  // the target's last batch is kept, so bands drawn the same are left as they are
};

void PrintTo(const ClearRecordCase& c, std::ostream* os) { *os << c.what; }

class RenderTextureClearRecords : public ::testing::TestWithParam<ClearRecordCase> {};

// Frames drawn through the records, after every kind of write a record must follow or forget, match a target
// cleared whole before every frame, bit for bit in colour and depth.
TEST_P(RenderTextureClearRecords, FramesMatchATargetClearedWhole) {
  const ClearRecordCase c = GetParam();
  const int width = 91, height = 75;  // bands and blocks cut by both edges
  RenderTexture target(width, height);
  plain::Target expected = plain::Filled(width, height, PackPixel(Color32(0, 0, 0, 0)), 1.0e30f);
  std::mt19937 random(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto corner = [&](float x, float y, float z) {
    RasterVertex v;
    v.x = x, v.y = y, v.z = z;
    return v;
  };
  struct Triangle {
    RasterVertex a, b, c;
    RasterState state;
  };
  // Some reach past every edge of the target, so marks are clamped.
  std::vector<Triangle> triangles;
  auto place = [&] {
    triangles.clear();
    for (int n = 0; n < 9; ++n) {
      Triangle t;
      const float x = uniform(-20.0f, 100.0f), y = uniform(-20.0f, 85.0f);
      t.a = corner(x, y, uniform(1.0f, 9.0f));
      t.b = corner(x + uniform(-40.0f, 40.0f), y + uniform(-30.0f, 30.0f), uniform(1.0f, 9.0f));
      t.c = corner(x + uniform(-40.0f, 40.0f), y + uniform(-30.0f, 30.0f), uniform(1.0f, 9.0f));
      t.state.color = Color(uniform(0, 1), uniform(0, 1), uniform(0, 1));
      t.state.blend = n == 4;
      t.state.depthWrite = n != 6;
      if (t.state.blend) t.state.color.a = 0.5f;
      triangles.push_back(t);
    }
  };
  place();
  Rasterizer raster;
  const Before script[] = {Before::NOTHING,     Before::NOTHING,         Before::NEW_CLEAR_COLOR, Before::NOTHING,
                           Before::NO_COLOR_CLEAR, Before::NOTHING,      Before::NO_CLEAR,        Before::NOTHING,
                           Before::SET_PIXEL,   Before::NOTHING,         Before::WRITE_COLOR,     Before::NOTHING,
                           Before::WRITE_DEPTH, Before::NOTHING,         Before::NEW_DEPTH_CLEAR, Before::NOTHING,
                           Before::OWED_FRAME,  Before::NOTHING,         Before::PAINT,           Before::NOTHING};
  Color32 clearColor(20, 40, 60, 255);
  float clearDepth = 50.0f;
  int frame = 0;
  for (const Before before : script) {
    ++frame;
    bool colorCleared = true, depthCleared = true;
    switch (before) {
      case Before::NOTHING: break;
      case Before::NEW_CLEAR_COLOR: clearColor = Color32(200, 10, 10, 255); break;
      case Before::NO_COLOR_CLEAR: colorCleared = false; break;
      case Before::NO_CLEAR: colorCleared = depthCleared = false; break;
      case Before::NEW_DEPTH_CLEAR: clearDepth = 40.0f; break;
      case Before::SET_PIXEL:
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{90, 74}, std::pair{45, 3}}) {
          target.SetPixel32(x, y, Color32(1, 2, 3, 4));
          expected.color[static_cast<std::size_t>(y * width + x)] = PackPixel(Color32(1, 2, 3, 4));
        }
        break;
      case Before::WRITE_COLOR:
        target.colorBuffer()[5 * width + 88] = 12345u;
        expected.color[static_cast<std::size_t>(5 * width + 88)] = 12345u;
        break;
      case Before::WRITE_DEPTH:
        // Nearer than anything drawn: a clear that skipped it would hide every triangle there.
        target.depthBuffer()[static_cast<std::size_t>(70 * width + 2)] = 0.5f;
        expected.depth[static_cast<std::size_t>(70 * width + 2)] = 0.5f;
        break;
      case Before::OWED_FRAME: {
        Rasterizer owing;
        owing.SetTarget(target.colorBuffer(), target.depthToDraw(), width, height, target.owedDepthClear());
        owing.Clear(Color32(5, 5, 5, 255), true, 3.0f, true);
        plain::Clear(expected, Color32(5, 5, 5, 255), true, 3.0f, true);
        const Triangle& t = triangles.front();
        owing.DrawTriangle(t.a, t.b, t.c, t.state);
        plain::Draw(expected, t.a, t.b, t.c, t.state);
        break;
      }
      case Before::PAINT: {
        UIPainter painter, plainPainter;
        painter.SetTarget(target.markedColor(), width, height, target.colorClearRecord());
        plainPainter.SetTarget(expected.color.data(), width, height);
        const Rect clip(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
        for (UIPainter* p : {&painter, &plainPainter}) {
          p->FillRect(Rect(-5.0f, 60.0f, 30.0f, 40.0f), Color(0.1f, 0.9f, 0.2f, 1.0f), clip);
          p->FillRect(Rect(70.0f, -3.0f, 10.0f, 8.0f), Color(0.9f, 0.9f, 0.2f, 0.5f), clip);
        }
        break;
      }
    }
    if (c.moving) place();
    raster.SetTarget(target.markedColor(), target.markedDepth(), width, height, target.owedDepthClear(),
                     target.colorClearRecord(), target.depthClearRecord(), c.kept ? target.lastBatch() : nullptr);
    if (c.batch) raster.BeginBatch();
    raster.Clear(clearColor, colorCleared, clearDepth, depthCleared);
    plain::Clear(expected, clearColor, colorCleared, clearDepth, depthCleared);
    for (const Triangle& t : triangles) {
      raster.DrawTriangle(t.a, t.b, t.c, t.state);
      plain::Draw(expected, t.a, t.b, t.c, t.state);
    }
    if (c.batch) raster.EndBatch();

    const RenderTexture& reader = target;
    const std::uint32_t* color = reader.colorBuffer();
    const float* depth = reader.depthBuffer();
    for (std::size_t i = 0; i < expected.color.size(); ++i) {
      ASSERT_EQ(color[i], expected.color[i]) << "frame " << frame << ": colour at x " << i % width << ", y " << i / width;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(depth[i]), std::bit_cast<std::uint32_t>(expected.depth[i]))
          << "frame " << frame << ": depth at x " << i % width << ", y " << i / width;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderTextureClearRecords,
                         ::testing::Values(ClearRecordCase{"batched, moving", true, true},
                                           ClearRecordCase{"batched, still", true, false},
                                           ClearRecordCase{"immediate, moving", false, true},
                                           ClearRecordCase{"immediate, still", false, false},
                                           ClearRecordCase{"batched, moving, last batch kept", true, true, true},
                                           ClearRecordCase{"batched, still, last batch kept", true, false, true}));

// A clear after any one triangle (slivers, corners on pixel centres and on the rows that end strips of marks,
// edges a step off them, parts off the target) writes every pixel it drew again, in colour and depth, batched
// or not: what a triangle writes is always within its marks.
TEST(RenderTextureClearRecord, AClearAfterAnyOneTriangleLeavesNothingOfIt) {
  const int width = 40, height = 37;  // the last strip is cut short
  RenderTexture target(width, height);
  const Color32 clearColor(20, 40, 60, 255);
  const float clearDepth = 50.0f;
  std::mt19937 random(11);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  // In 1/256 of a pixel: centres, the centre rows that end strips, a step either side, or anywhere.
  auto coordinate = [&](int lo, int hi) {
    const int whole = pick(lo, hi);
    switch (pick(0, 3)) {
      case 0: return static_cast<float>(whole) + 0.5f;
      case 1: return static_cast<float>(whole / 8 * 8 + 7) + 0.5f + static_cast<float>(pick(-1, 1)) / 256.0f;
      case 2: return static_cast<float>(whole) + 0.5f + static_cast<float>(pick(-1, 1)) / 256.0f;
      default: return static_cast<float>(whole) + static_cast<float>(pick(0, 255)) / 256.0f;
    }
  };
  auto corner = [&](float x, float y) {
    RasterVertex v;
    v.x = x, v.y = y, v.z = 5.0f;
    return v;
  };
  RasterState state;
  state.color = Color(0.9f, 0.3f, 0.1f);
  Rasterizer raster;
  auto frame = [&](bool batch, const RasterVertex* t) {
    raster.SetTarget(target.markedColor(), target.markedDepth(), width, height, target.owedDepthClear(),
                     target.colorClearRecord(), target.depthClearRecord());
    if (batch) raster.BeginBatch();
    raster.Clear(clearColor, true, clearDepth, true);
    if (t != nullptr) raster.DrawTriangle(t[0], t[1], t[2], state);
    if (batch) raster.EndBatch();
  };
  const RenderTexture& reader = target;
  int drawn = 0;
  for (int n = 0; n < 1200; ++n) {
    RasterVertex t[3];
    t[0] = corner(coordinate(-6, 45), coordinate(-6, 42));
    t[1] = corner(coordinate(-6, 45), coordinate(-6, 42));
    if (n % 3 == 0) {  // a sliver: the third corner near the line through the other two
      const float along = static_cast<float>(pick(-50, 150)) / 100.0f;
      t[2] = corner(t[0].x + (t[1].x - t[0].x) * along + static_cast<float>(pick(-2, 2)) / 4.0f,
                    t[0].y + (t[1].y - t[0].y) * along + static_cast<float>(pick(-2, 2)) / 4.0f);
    } else {
      t[2] = corner(coordinate(-6, 45), coordinate(-6, 42));
    }
    const bool batch = n % 2 == 0;
    frame(batch, t);
    plain::Target expected = plain::Filled(width, height, PackPixel(clearColor), clearDepth);
    plain::Draw(expected, t[0], t[1], t[2], state);
    ASSERT_EQ(expected.color, std::vector<std::uint32_t>(reader.colorBuffer(), reader.colorBuffer() + width * height))
        << "triangle " << n;
    drawn += expected.fragments > 0;
    frame(batch, nullptr);
    for (int i = 0; i < width * height; ++i) {
      ASSERT_EQ(reader.colorBuffer()[i], PackPixel(clearColor))
          << "triangle " << n << " (" << t[0].x << ", " << t[0].y << "), (" << t[1].x << ", " << t[1].y << "), ("
          << t[2].x << ", " << t[2].y << "): colour left at x " << i % width << ", y " << i / width;
      ASSERT_EQ(reader.depthBuffer()[i], clearDepth) << "triangle " << n << ": depth left at " << i;
    }
  }
  EXPECT_GT(drawn, 600);  // most of them drew something
}

// While one buffer's record is forgotten, a frame that clears only the other buffer still marks what it draws
// in that buffer's record, so the next clear writes those values again.
TEST(RenderTextureClearRecord, AForgottenBufferLeavesTheOtherOneMarked) {
  const int width = 40, height = 37;
  const Color32 clearColor(20, 40, 60, 255);
  const float clearDepth = 50.0f;
  auto corner = [](float x, float y) {
    RasterVertex v;
    v.x = x, v.y = y, v.z = 5.0f;
    return v;
  };
  const RasterVertex t[3] = {corner(-3.0f, 2.0f), corner(30.0f, 40.0f), corner(38.0f, -4.0f)};
  RasterState state;
  state.color = Color(0.9f, 0.3f, 0.1f);
  for (const bool forgetColor : {true, false}) {
    for (const bool batch : {true, false}) {
      SCOPED_TRACE(std::string(forgetColor ? "colour forgotten" : "depth forgotten") + (batch ? ", batched" : ""));
      RenderTexture target(width, height);
      Rasterizer raster;
      auto frame = [&](bool clearColorToo, bool clearDepthToo, bool draw) {
        raster.SetTarget(target.markedColor(), target.markedDepth(), width, height, target.owedDepthClear(),
                         target.colorClearRecord(), target.depthClearRecord());
        if (batch) raster.BeginBatch();
        raster.Clear(clearColor, clearColorToo, clearDepth, clearDepthToo);
        if (draw) raster.DrawTriangle(t[0], t[1], t[2], state);
        if (batch) raster.EndBatch();
      };
      frame(true, true, false);
      if (forgetColor)
        target.colorBuffer()[0] = PackPixel(clearColor);
      else
        target.depthBuffer()[0] = clearDepth;
      frame(!forgetColor, forgetColor, true);  // the known buffer alone is cleared, then drawn over
      frame(true, true, false);
      const RenderTexture& reader = target;
      for (int i = 0; i < width * height; ++i) {
        ASSERT_EQ(reader.colorBuffer()[i], PackPixel(clearColor)) << "colour left at " << i;
        ASSERT_EQ(reader.depthBuffer()[i], clearDepth) << "depth left at " << i;
      }
    }
  }
}

// A resized target starts over: the record of the old size is not applied to the new buffers.
TEST(RenderTextureClearRecord, AResizeStartsFromTheResizedBuffers) {
  RenderTexture target(16, 16);
  Rasterizer raster;
  auto frame = [&](Color32 clear) {
    raster.SetTarget(target.markedColor(), target.markedDepth(), target.width(), target.height(),
                     target.owedDepthClear(), target.colorClearRecord(), target.depthClearRecord());
    raster.Clear(clear, true, 9.0f, true);
  };
  frame(Color32(10, 20, 30, 255));
  target.Resize(24, 20);
  frame(Color32(10, 20, 30, 255));
  const RenderTexture& reader = target;
  for (int i = 0; i < 24 * 20; ++i) {
    ASSERT_EQ(reader.colorBuffer()[i], PackPixel(Color32(10, 20, 30, 255))) << i;
    ASSERT_EQ(reader.depthBuffer()[i], 9.0f) << i;
  }
}

// Bits decide: a depth clear of -0 is not one of +0.
TEST(ClearRecord, HoldsComparesBits) {
  DepthClearRecord record;
  record.Resize(4, 4);
  record.Cleared(0.0f);
  EXPECT_TRUE(record.Holds(0.0f));
  EXPECT_FALSE(record.Holds(-0.0f));
  record.Forget();
  EXPECT_FALSE(record.Holds(0.0f));
}

}  // namespace
