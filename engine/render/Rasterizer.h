#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/ClearRecord.h"
#include "engine/render/EdgeWalk.h"
#include "engine/render/OwedDepthClear.h"

namespace engine {

// A corner in screen space: pixels from the bottom-left, z the camera-space depth; colour and texture
// coordinate are read only by draws that use them. (u, v) samples the main texture; (s, t) is the mesh's own
// coordinate, which the second texture and the glow masks map with their own offset and scale; fog is the
// fog amount (clamped to 0..1 per pixel).
struct RasterVertex {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  float u = 0.0f, v = 0.0f;
  float s = 0.0f, t = 0.0f;
  float fog = 0.0f;
};

// Texels a draw samples (four bytes r, g, b, a each), nearest texel, rows from the bottom up.
struct RasterTexture {
  const std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  bool repeat = true;  // else clamped to the edge
  bool valid() const { return pixels != nullptr && width > 0 && height > 0; }
};

// A texture sampled at the vertices' (s, t), mapped by its own scale and offset.
struct RasterMappedTexture {
  RasterTexture texture;
  float scaleU = 1.0f, scaleV = 1.0f, offsetU = 0.0f, offsetV = 0.0f;
};

// How one triangle is drawn.
struct RasterState {
  Color color = Color::white;    // multiplies vertex colour and texel
  bool varyingColor = false;     // interpolate the vertices' colours
  RasterTexture texture;         // used when it has pixels
  bool blend = false;            // source-alpha blending over the target; otherwise opaque (alpha written as 1)
  bool depthWrite = true;
  float nearZ = 0.0f;            // fragments nearer than this are dropped
  float farZ = 1.0e30f;          // and those at or beyond this
  // A second main texture faded in by lerpValue (used with the main texture, when valid and 0 < lerpValue < 1).
  RasterMappedTexture lerpTexture;
  float lerpValue = 0.0f;
  // Emission added after the colour: glow times the glow mask (two masks faded by glowMaskLerp), when on.
  bool glowOn = false;
  Color glow = Color(0.0f, 0.0f, 0.0f, 0.0f);
  RasterMappedTexture glowMask;
  RasterMappedTexture glowMaskLerp;
  float glowMaskLerpValue = 0.0f;
  // Colour mixed over the result by the vertices' fog amount, when on.
  bool fogOn = false;
  Color fogColor = Color::white;
};

// Fills triangles into a colour buffer with an optional depth buffer (nearer wins; ties keep what is there).
// Coverage uses edge functions in 1/256-pixel fixed point over the triangle's box with a consistent fill rule,
// so triangles sharing an edge cover each pixel centre once; each row is walked only across its covered span.
// With depth, each 8 x 8 block keeps a bound on its farthest value, and a triangle wholly behind a block skips
// it unread; values still step pixel by pixel along each row, so every pixel gets the same result either way.
// Where SSE2 is there (always on x86-64), flat opaque rows and block bounds run in its four-float lanes; other
// machines take the plain loops, which give the same bits.
class Rasterizer {
 public:
  class LastBatch;

  // color holds pixel words (PixelFormat.h). With `owed` (a record of the depth's size), depth clears are
  // owed rather than written, and a block is written out only when a draw may touch it. With clear records
  // (of the target's size), every triangle's box is marked in them, and a clear writes only what its record
  // does not know to hold the clear already; a depth clear so known is written, not owed. With those records
  // and `last` (kept with the target), a batch that clears both buffers and draws a band of rows exactly as
  // the last such batch did, into a band nothing has written since, leaves that band as it is.
  void SetTarget(std::uint32_t* color, float* depth, int width, int height, OwedDepthClear* owed = nullptr,
                 ColorClearRecord* colorClear = nullptr, DepthClearRecord* depthClear = nullptr,
                 LastBatch* last = nullptr);
  void Clear(Color32 color, bool clearColor, float depth, bool clearDepth);
  // What the caller vouches for about a triangle's state: COLOR_ONLY, that it differs from the last triangle's
  // in its colour at most, which saves a batch comparing it whole.
  enum class StateChange { ANY, COLOR_ONLY };
  // Any winding; culling is the caller's business.
  void DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const RasterState& state,
                    StateChange change = StateChange::ANY);

  // Between these, clears and triangles are kept and then drawn band of rows by band, so a band's colour and
  // depth stay in cache while everything that touches them is drawn. Each pixel sees the same writes in the
  // same order, so the picture is the same; the target is complete once EndBatch returns.
  void BeginBatch();
  void EndBatch();

  // Since the target was set, for statistics: pixels written, and pixel centres covered (written or hidden).
  std::uint64_t fragments() const { return _fragments; }
  std::uint64_t coveredPixels() const { return _covered; }
  // Bands of rows left as the last batch drew them.
  std::uint64_t keptBands() const { return _keptBands; }

 private:
  struct Plane {
    float at0 = 0.0f, dx = 0.0f, dy = 0.0f;  // value at the first vertex and its screen gradient
    float At(float fx, float fy) const { return at0 + dx * fx + dy * fy; }
  };
  struct Setup {
    int minX, maxX, minY, maxY;
    std::int64_t e[3];      // edge values (with fill-rule bias) at the centre of (minX, minY)
    std::int64_t stepX[3];  // change per pixel to the right
    std::int64_t stepY[3];  // change per row up
    SpanWalk spans;         // the rows' spans, at the next row to draw
    float originX, originY;  // first vertex, pixels
    std::uint32_t flat;      // the pixel word of a flat fill
    Plane z, r, g, b, a, u, v, s, t, fog;
  };
  // A triangle waiting in a batch: its colour and the index of the rest of its state.
  struct Queued {
    Queued() {}  // left unset: DrawTriangle fills it in place
    // First, in the cache line the fill's reads of the set-up begin with.
    Color color;
    int key;
    int state;
    Setup setup;
  };

  // False when the triangle covers no pixel centre of the target.
  bool Prepare(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const RasterState& state,
               Setup& setup, int& key) const;
  void Run(Setup& setup, int key, const Color& color, const RasterState& state, int firstRow, int lastRow);
  void DrawBatch();
  void SettleOwed();  // before a depth clear that is written
  void LearnBlocks();  // the block bounds as a target whose depth is not known takes them, if not yet set
  void Mark(int minX, int maxX, int minY, int maxY);  // in both clear records
  bool Samples(const RasterState& state) const;  // reads the colour target as a texture
  std::uint32_t FlatPixel(const Color& color, bool blend);  // the pixel word a flat fill writes

  template <int FLAGS>
  void Fill(Setup& setup, const Color& color, const RasterState& state, int firstRow, int lastRow);
  using FillFunction = void (Rasterizer::*)(Setup&, const Color&, const RasterState&, int, int);
  template <int... FLAGS>
  static constexpr auto FillTable(std::integer_sequence<int, FLAGS...>) {
    return std::array<FillFunction, sizeof...(FLAGS)>{&Rasterizer::Fill<FLAGS>...};
  }

  std::uint32_t* _color = nullptr;
  float* _depth = nullptr;
  OwedDepthClear* _owed = nullptr;
  int _width = 0;
  int _height = 0;
  std::uint64_t _fragments = 0;
  std::uint64_t _covered = 0;
  std::uint64_t _keptBands = 0;
  LastBatch* _last = nullptr;

  // Recent flat fills' colours and pixel words, replaced in turn.
  struct FlatEntry {
    Color color;
    bool blend = false, known = false;
    std::uint32_t pixel = 0;
  };
  std::array<FlatEntry, 8> _flat;
  int _flatNext = 0;

  bool _batching = false;
  bool _clearColor = false, _clearDepth = false;  // a clear waiting in the batch
  std::uint32_t _clearPixel = 0;
  float _clearDepthValue = 0.0f;
  std::vector<Queued> _queued;
  // The queued triangles' boxes again, packed: the band sort and the marks read them without walking the queue.
  struct Box {
    int minX, maxX, minY, maxY;
  };
  std::vector<Box> _queuedBoxes;
  std::vector<RasterState> _states;  // the queued triangles' states, less their colours
  bool _lastInStates = false;        // the last triangle's state is _states.back(), but for its colour
  // Whether the last triangle's state samples the target; known only for the target it was asked about.
  bool _samplesKnown = false, _lastSamples = false;
  std::vector<int> _bandStart;       // per band, where its triangles begin in _bandTriangles
  std::vector<int> _bandTriangles;   // queued triangle indices, band by band, in the order they were drawn
  std::vector<float> _blockFar;      // per square block of the depth, a bound no nearer than its farthest value
  std::vector<std::uint8_t> _blockDirty;  // per block: drawn into since its bound was last measured
  bool _blocksUnset = false;  // the bounds above are not yet set for the target: a full clear sets them anyway
  std::vector<std::uint8_t> _hiddenScratch;  // per block column: the triangle drawn is behind the block
  std::vector<std::uint8_t> _fullScratch;    // per block column: the triangle covers the whole block
  struct BlockRun {
    int last;  // pixel column where it ends; it begins after the one before
    int kind;
  };
  std::vector<BlockRun> _runScratch;  // a block row's runs of alike blocks, left to right
  std::vector<float> _depthScratch;          // a row of depths stepped one by one, ready for testing
  std::vector<float> _nearScratch;           // per block column: a fill's least depth there, before the row's term

  // What the target still holds of its last clears, when its owner keeps records of them.
  ColorClearRecord* _colorClear = nullptr;
  DepthClearRecord* _depthClear = nullptr;
  std::vector<std::uint64_t> _bandFragments, _bandCovered;  // per band of the batch being drawn
  std::vector<int> _walkRows;  // per queued triangle, while bands are kept: the row its walk stands at
  std::vector<int> _matched;   // per queued triangle: the last batch's one it was found the same as, or -1

  bool LastBatchMatches() const;  // the last batch drew into this target, with these clears, and nothing moved on
  bool KeepsBand(int band, int begin, int end);
  int SkipBand(int band, int firstRow, int lastRow);  // returns where the next band's triangles begin
  void KeepBatch();

 public:
  // What a target keeps of the last batch that cleared both its buffers and drew into it, so the next can
  // leave alone the bands it would draw the same: the triangles band by band, the clears, what each band
  // counted, and how far the target's clear records had got once it was done. Its vectors trade places with
  // the rasteriser's each batch, so keeping it costs no copy.
  class LastBatch {
    friend class Rasterizer;
    bool _valid = false;
    const std::uint32_t* _color = nullptr;
    const float* _depth = nullptr;
    int _width = 0, _height = 0;
    std::uint32_t _clearPixel = 0, _clearDepthBits = 0;
    const ColorClearRecord* _colorClear = nullptr;
    const DepthClearRecord* _depthClear = nullptr;
    std::uint64_t _colorEpoch = 0, _depthEpoch = 0;
    std::vector<std::uint32_t> _colorWrites, _depthWrites;
    std::vector<Queued> _queued;
    std::vector<RasterState> _states;
    std::vector<int> _bandEnd;  // per band, where its triangles end in _bandTriangles
    std::vector<int> _bandTriangles;
    std::vector<std::uint64_t> _bandFragments, _bandCovered;
  };
};

}  // namespace engine
