#include "engine/render/Rasterizer.h"

#include "engine/render/EdgeWalk.h"
#include "engine/render/FillValues.h"
#include "engine/render/FlatBlend.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/SteppedValue.h"
#include "engine/render/SubpixelRound.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr int SUBPIXEL_BITS = 8;
constexpr std::int64_t ONE = 1 << SUBPIXEL_BITS;
constexpr std::int64_t HALF = ONE / 2;
// Beyond this many pixels from the origin, fixed-point products could overflow: such triangles are skipped.
constexpr float MAX_COORDINATE = 4194304.0f;

// floor(v / ONE): a signed right shift floors.
constexpr std::int64_t FloorToPixel(std::int64_t v) { return v >> SUBPIXEL_BITS; }
static_assert(FloorToPixel(-1) == -1 && FloorToPixel(-ONE) == -1 && FloorToPixel(ONE - 1) == 0);

inline std::uint8_t ToByte(float v) {
  v = v * 255.0f + 0.5f;
  v = v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v);
  return static_cast<std::uint8_t>(v);
}

// floor() without the library call; out-of-range and NaN coordinates land on texel 0 rather than overflowing.
inline int FloorToTexel(float v) {
  if (!(v > -1.0e9f && v < 1.0e9f)) return 0;
  const int i = static_cast<int>(v);
  return static_cast<float>(i) > v ? i - 1 : i;
}

inline int Wrap(int i, int size, bool repeat) {
  if (repeat) {
    i %= size;
    return i < 0 ? i + size : i;
  }
  return i < 0 ? 0 : (i >= size ? size - 1 : i);
}

// The fill's compile-time flags: each selects work the inner loop does only when a draw needs it.
enum FillFlag : int {
  FILL_BLEND = 1,
  FILL_TEXTURED = 2,
  FILL_VARYING = 4,
  FILL_CLIP = 8,
  FILL_LERP = 16,  // a second main texture faded in
  FILL_GLOW = 32,  // emission through glow masks
  FILL_FOG = 64,
  FILL_VARIANTS = 128,
};

constexpr float INV255 = 1.0f / 255.0f;

inline const std::uint8_t* Texel(const RasterTexture& tex, float u, float v) {
  const int tx = Wrap(FloorToTexel(u * static_cast<float>(tex.width)), tex.width, tex.repeat);
  const int ty = Wrap(FloorToTexel(v * static_cast<float>(tex.height)), tex.height, tex.repeat);
  return tex.pixels +
         4 * (static_cast<std::size_t>(ty) * static_cast<std::size_t>(tex.width) + static_cast<std::size_t>(tx));
}

inline const std::uint8_t* Texel(const RasterMappedTexture& m, float s, float t) {
  return Texel(m.texture, s * m.scaleU + m.offsetU, t * m.scaleV + m.offsetV);
}

// A draw without a glow mask glows evenly: it samples this white texel.
constexpr std::uint8_t WHITE_TEXEL[4] = {255, 255, 255, 255};
RasterMappedTexture OrWhite(const RasterMappedTexture& m) {
  if (m.texture.valid()) return m;
  RasterMappedTexture white;
  white.texture.pixels = WHITE_TEXEL;
  white.texture.width = 1;
  white.texture.height = 1;
  return white;
}

bool SameTexture(const RasterTexture& a, const RasterTexture& b) {
  return a.pixels == b.pixels && a.width == b.width && a.height == b.height && a.repeat == b.repeat;
}

bool SameMapped(const RasterMappedTexture& a, const RasterMappedTexture& b) {
  return SameTexture(a.texture, b.texture) && a.scaleU == b.scaleU && a.scaleV == b.scaleV &&
         a.offsetU == b.offsetU && a.offsetV == b.offsetV;
}

bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Everything a fill reads from its state but the colour, which a batch keeps per triangle.
bool SameStateBesidesColor(const RasterState& a, const RasterState& b) {
  return a.varyingColor == b.varyingColor && SameTexture(a.texture, b.texture) && a.blend == b.blend &&
         a.depthWrite == b.depthWrite && a.nearZ == b.nearZ && a.farZ == b.farZ &&
         SameMapped(a.lerpTexture, b.lerpTexture) && a.lerpValue == b.lerpValue && a.glowOn == b.glowOn &&
         SameColor(a.glow, b.glow) && SameMapped(a.glowMask, b.glowMask) && SameMapped(a.glowMaskLerp, b.glowMaskLerp) &&
         a.glowMaskLerpValue == b.glowMaskLerpValue && a.fogOn == b.fogOn && SameColor(a.fogColor, b.fogColor);
}

// A band's colour and depth rows (8 bytes a pixel) fit in a core's own cache at any width we draw.
constexpr int BAND_ROWS = 32;
// The side of a square of pixels whose farthest depth is kept, so hidden triangles skip it whole.
constexpr int BLOCK = 8;
// A flat fill whose box is at least this many pixels wide tests its runs of four pixels or more as long ones:
// chosen per triangle, so the choice is seldom mispredicted where many small triangles and few large ones mix.
constexpr int WIDE_BOX = 48;
static_assert(BLOCK == OwedDepthClear::BLOCK, "owed clears are kept per depth block");
static_assert(BAND_ROWS % BLOCK == 0, "a band holds whole rows of depth blocks");

// How a fill treats one depth block it reaches.
enum BlockKind : std::uint8_t {
  BLOCK_TESTED = 0,   // each pixel is tested
  BLOCK_HIDDEN = 1,   // the triangle is wholly behind it: stepped over unread
  BLOCK_WRITTEN = 2,  // covered whole and nearer than its owed clear everywhere: every pixel passes untested
};

#if defined(__SSE2__)
// What a flat run writes where a pixel passes: one word, or a fixed colour blended over what is there.
struct FlatWord {
  __m128i word;
  std::uint32_t flat;
  explicit FlatWord(std::uint32_t pixel) : word(_mm_set1_epi32(static_cast<int>(pixel))), flat(pixel) {}
  __m128i Wide(__m128i) const { return word; }
  std::uint32_t One(std::uint32_t) const { return flat; }
};
struct FlatOver {
  const FlatBlendWide& wide;
  const FlatBlend& one;
  __m128i Wide(__m128i target) const { return wide.Over(target); }
  std::uint32_t One(std::uint32_t target) const { return one.Over(target); }
};

// How many lanes a four-lane mask holds.
constexpr std::uint8_t LANES_SET[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

// The lanes of z within the clip planes [near, far).
[[gnu::always_inline]] inline __m128 WithinClip(__m128 z, __m128 near, __m128 far) {
  return _mm_andnot_ps(_mm_cmplt_ps(z, near), _mm_cmplt_ps(z, far));
}

// The four colours at `at` with the source drawn over the lanes of `pass`:
// c ^ ((c ^ source) & take) is the same select, one step shorter than and, and-not and or.
template <class Source>
[[gnu::always_inline]] inline void DrawWhere(std::uint32_t* at, __m128 pass, const Source& source) {
  const __m128i take = _mm_castps_si128(pass);
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_xor_si128(c, _mm_and_si128(_mm_xor_si128(c, source.Wide(c)), take)));
}

// z in the lanes of `pass`, d in the others.
[[gnu::always_inline]] inline __m128 DepthWhere(__m128 pass, __m128 z, __m128 d) {
  return _mm_or_ps(_mm_andnot_ps(pass, d), _mm_and_ps(pass, z));
}

// A flat run whose depths are z0 + i * step exactly (SteppedValue.h), four pixels a step: the same tests and
// selects as the plain loop, lane by lane, so the same pixels pass. Returns how many did. With SPARE, the
// buffers hold three values past `to`: every step then takes four, the lanes past `to` left out of the test,
// so they are written back as they were read and no pixel is taken one by one.
template <bool CLIP, bool SPARE, class Source>
std::uint32_t TestFlatRun(std::uint32_t* color, float* depth, int from, int to, float z0, float step, const Source& source,
                          bool writeDepth, float nearZ, float farZ) {
  const __m128 start = _mm_set1_ps(z0), stride = _mm_set1_ps(step), near = _mm_set1_ps(nearZ), far = _mm_set1_ps(farZ);
  // Small whole numbers, so the sums are exact.
  __m128 index = _mm_add_ps(_mm_set1_ps(static_cast<float>(from)), _mm_setr_ps(0.0f, 1.0f, 2.0f, 3.0f));
  const __m128 four = _mm_set1_ps(4.0f);
  std::uint32_t passed = 0;
  int i = from;
  [[maybe_unused]] const __m128 last = _mm_set1_ps(static_cast<float>(to));
  for (; SPARE ? i <= to : i + 3 <= to; i += 4, index = _mm_add_ps(index, four)) {
    const __m128 z = _mm_add_ps(start, _mm_mul_ps(index, stride));
    const __m128 d = _mm_loadu_ps(depth + i);
    __m128 pass = _mm_cmplt_ps(z, d);
    if constexpr (SPARE) pass = _mm_and_ps(pass, _mm_cmple_ps(index, last));
    if constexpr (CLIP) pass = _mm_and_ps(pass, WithinClip(z, near, far));
    const int lanes = _mm_movemask_ps(pass);
    if (lanes == 0) continue;
    passed += LANES_SET[lanes];
    DrawWhere(color + i, pass, source);
    if (writeDepth) _mm_storeu_ps(depth + i, DepthWhere(pass, z, d));
  }
  for (; i <= to; ++i) {
    const float fz = z0 + static_cast<float>(i) * step;
    const bool pass = (!CLIP || (!(fz < nearZ) && fz < farZ)) && fz < depth[i];
    if (!pass) continue;
    color[i] = source.One(color[i]);
    if (writeDepth) depth[i] = fz;
    ++passed;
  }
  return passed;
}

// TestFlatRun for a run of four pixels or more, kept out of line: whole steps first, each lane going
// on by 4 * step (exact too: both terms and the sum lie on the run's grid), then the step that ends at `to`,
// with the pixels already taken left out. Unclipped, a whole step keeps min(z, d) as depth, which is
// (z < d ? z : d) lane by lane, NaN and zeros included. Nearly every lane of a whole step passes, so whole
// steps store without asking and count their lanes as they go; a step where none passed writes back what it read.
template <bool CLIP, bool WRITE_DEPTH, class Source>
__attribute__((noinline)) std::uint32_t TestLongFlatRun(std::uint32_t* color, float* depth, int from, int to, float z0,
                                                        float step, const Source& source, float nearZ, float farZ) {
  const __m128 near = _mm_set1_ps(nearZ), far = _mm_set1_ps(farZ), start = _mm_set1_ps(z0), stride = _mm_set1_ps(step);
  const __m128 lanes = _mm_setr_ps(0.0f, 1.0f, 2.0f, 3.0f);
  // Small whole numbers, so the products are exact.
  auto depthsAt = [&](__m128 index) { return _mm_add_ps(start, _mm_mul_ps(index, stride)); };
  // The step ending at `to`, with the lanes outside `todo` left out. Stored whatever passed: where the run is
  // whole steps, it takes none.
  auto lastStep = [&](int at, __m128 z, __m128 todo) {
    const __m128 d = _mm_loadu_ps(depth + at);
    __m128 pass = _mm_and_ps(_mm_cmplt_ps(z, d), todo);
    if constexpr (CLIP) pass = _mm_and_ps(pass, WithinClip(z, near, far));
    const int taken = _mm_movemask_ps(pass);
    DrawWhere(color + at, pass, source);
    if constexpr (WRITE_DEPTH) _mm_storeu_ps(depth + at, DepthWhere(pass, z, d));
    return static_cast<std::uint32_t>(LANES_SET[taken]);
  };
  // Less one per lane passed in the whole steps.
  __m128i taken = _mm_setzero_si128();
  auto wholeStep = [&](int at, __m128 z) {
    const __m128 d = _mm_loadu_ps(depth + at);
    __m128 pass = _mm_cmplt_ps(z, d);
    if constexpr (CLIP) pass = _mm_and_ps(pass, WithinClip(z, near, far));
    DrawWhere(color + at, pass, source);
    if constexpr (WRITE_DEPTH) {
      if constexpr (CLIP) _mm_storeu_ps(depth + at, DepthWhere(pass, z, d));
      else _mm_storeu_ps(depth + at, _mm_min_ps(z, d));
    }
    return _mm_castps_si128(pass);
  };
  int i = from;
  __m128 z = depthsAt(_mm_add_ps(_mm_set1_ps(static_cast<float>(from)), lanes));
  const __m128 four = _mm_set1_ps(4.0f * step);
  for (; i + 3 <= to; i += 4, z = _mm_add_ps(z, four)) taken = _mm_add_epi32(taken, wholeStep(i, z));
  taken = _mm_add_epi32(taken, _mm_shuffle_epi32(taken, _MM_SHUFFLE(1, 0, 3, 2)));
  taken = _mm_add_epi32(taken, _mm_shuffle_epi32(taken, _MM_SHUFFLE(2, 3, 0, 1)));
  const std::uint32_t passed = 0u - static_cast<std::uint32_t>(_mm_cvtsi128_si32(taken));
  const int at = to - 3;
  const __m128 index = _mm_add_ps(_mm_set1_ps(static_cast<float>(at)), lanes);
  return passed + lastStep(at, depthsAt(index), _mm_cmpge_ps(index, _mm_set1_ps(static_cast<float>(i))));
}

// The same run where every pixel passes untested: the values the test would have written.
void WriteFlatRun(std::uint32_t* color, float* depth, int from, int to, float z0, float step, std::uint32_t flat) {
  const __m128 start = _mm_set1_ps(z0), stride = _mm_set1_ps(step), four = _mm_set1_ps(4.0f);
  const __m128i word = _mm_set1_epi32(static_cast<int>(flat));
  __m128 index = _mm_add_ps(_mm_set1_ps(static_cast<float>(from)), _mm_setr_ps(0.0f, 1.0f, 2.0f, 3.0f));
  int i = from;
  for (; i + 3 <= to; i += 4, index = _mm_add_ps(index, four)) {
    _mm_storeu_ps(depth + i, _mm_add_ps(start, _mm_mul_ps(index, stride)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(color + i), word);
  }
  for (; i <= to; ++i) {
    color[i] = flat;
    depth[i] = z0 + static_cast<float>(i) * step;
  }
}
#endif

// The farthest depth in [x0, x1) x [y0, y1).
float Farthest(const float* depth, std::size_t width, int x0, int x1, int y0, int y1) {
  float farthest = -std::numeric_limits<float>::infinity();
  if (x1 - x0 == BLOCK) {
#if defined(__SSE2__)
    // Two lanes of four columns; max(d, c) is (d > c ? d : c), the same choice as the plain loop below.
    static_assert(BLOCK == 8);
    __m128 left = _mm_set1_ps(farthest), right = left;
    for (int y = y0; y < y1; ++y) {
      const float* d = depth + static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x0);
      left = _mm_max_ps(_mm_loadu_ps(d), left);
      right = _mm_max_ps(_mm_loadu_ps(d + 4), right);
    }
    float columns[BLOCK];
    _mm_storeu_ps(columns, left);
    _mm_storeu_ps(columns + 4, right);
    for (float c : columns) farthest = c > farthest ? c : farthest;
    return farthest;
#else
    // Column by column first, which vectorises.
    float columns[BLOCK];
    std::fill(columns, columns + BLOCK, farthest);
    for (int y = y0; y < y1; ++y) {
      const float* d = depth + static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x0);
      for (int c = 0; c < BLOCK; ++c) columns[c] = d[c] > columns[c] ? d[c] : columns[c];
    }
    for (float c : columns) farthest = c > farthest ? c : farthest;
    return farthest;
#endif
  }
  for (int y = y0; y < y1; ++y) {
    const float* d = depth + static_cast<std::size_t>(y) * width;
    for (int x = x0; x < x1; ++x) farthest = d[x] > farthest ? d[x] : farthest;
  }
  return farthest;
}

// Rows firstRow..lastRow of a colour or depth buffer as a clear with `value` leaves them. Where the record
// knows the rows hold that clear but for their marks (`known`), only the marks are written.
template <typename T>
void ClearBand(T* values, ClearRecord<T>* record, int width, int firstRow, int lastRow, T value, bool known) {
  if (known) {
    record->ClearRows(values, firstRow, lastRow);
    return;
  }
  const std::size_t w = static_cast<std::size_t>(width);
  FillValues(values + static_cast<std::size_t>(firstRow) * w, value,
             static_cast<std::size_t>(lastRow - firstRow + 1) * w);
}

// OwedDepthClear::SettleBlock for a block whose column and row the caller has at hand: the same writes, with no
// division to find them, since a frame settles tens of thousands of blocks.
void SettleOwedBlock(OwedDepthClear& owed, std::size_t block, int bx, int by, float* depth, int width, int height) {
  if (!owed.Owed(block)) return;
  owed.Forgo(block);
  const int x0 = bx * BLOCK, x1 = std::min(x0 + BLOCK, width);
  const int y0 = by * BLOCK, y1 = std::min(y0 + BLOCK, height);
  const float value = owed.value();
  float* row = depth + static_cast<std::size_t>(y0) * static_cast<std::size_t>(width);
  if (x1 - x0 == BLOCK) {
    for (int y = y0; y < y1; ++y, row += width)
      for (int c = 0; c < BLOCK; ++c) row[x0 + c] = value;
    return;
  }
  for (int y = y0; y < y1; ++y, row += width) std::fill(row + x0, row + x1, value);
}

}  // namespace

void Rasterizer::SetTarget(std::uint32_t* color, float* depth, int width, int height, OwedDepthClear* owed,
                           ColorClearRecord* colorClear, DepthClearRecord* depthClear, LastBatch* last) {
  if (_batching) DrawBatch();
  _samplesKnown = false;
  _color = color;
  _depth = depth;
  _owed = depth != nullptr && owed != nullptr && owed->width() == width && owed->height() == height ? owed : nullptr;
  _colorClear = color != nullptr && colorClear != nullptr && colorClear->width() == width &&
                        colorClear->height() == height
                    ? colorClear
                    : nullptr;
  _depthClear = depth != nullptr && depthClear != nullptr && depthClear->width() == width &&
                        depthClear->height() == height
                    ? depthClear
                    : nullptr;
  _width = width;
  _height = height;
  _fragments = 0;
  _covered = 0;
  _keptBands = 0;
  // Bands are kept only where the records can tell that nothing else wrote them.
  _last = _colorClear != nullptr && (depth == nullptr || _depthClear != nullptr) ? last : nullptr;
  // What the depth already holds is not known: no block is taken as hidden until it is cleared or drawn. A
  // frame mostly clears its depth first, which sets every bound, so they are set here only when owed clears
  // tell them, and otherwise before the first draw that finds them unset.
  _blocksUnset = false;
  if (depth != nullptr && width > 0 && height > 0) {
    const std::size_t blocksX = static_cast<std::size_t>((width + BLOCK - 1) / BLOCK);
    _blockFar.resize(blocksX * static_cast<std::size_t>((height + BLOCK - 1) / BLOCK));
    _blockDirty.resize(_blockFar.size());
    _blocksUnset = true;
    _hiddenScratch.resize(blocksX);
    _fullScratch.resize(blocksX);
    _runScratch.resize(blocksX);
    _nearScratch.resize(blocksX);
    _depthScratch.resize(static_cast<std::size_t>(width));
    // A block still owing a clear holds that value throughout. Selects, in locals, so the loop is vectorised.
    if (_owed != nullptr && _owed->any()) {
      float* const far = _blockFar.data();
      const std::uint8_t* const owedBlocks = _owed->blocks();
      const float value = _owed->value(), unknown = std::numeric_limits<float>::infinity();
      for (std::size_t block = 0; block < _blockFar.size(); ++block) far[block] = owedBlocks[block] != 0 ? value : unknown;
      std::fill(_blockDirty.begin(), _blockDirty.end(), std::uint8_t{0});
      _blocksUnset = false;
    }
  } else {
    _blockFar.clear();
    _blockDirty.clear();
  }
}

void Rasterizer::Clear(Color32 color, bool clearColor, float depth, bool clearDepth) {
  if (_batching) {
    if (!_queued.empty()) DrawBatch();
    if (clearColor) _clearColor = true, _clearPixel = PackPixel(color);
    if (clearDepth) _clearDepth = true, _clearDepthValue = depth;
    return;
  }
  if (clearColor && _color) {
    const std::uint32_t pixel = PackPixel(color);
    const bool known = _colorClear != nullptr && _colorClear->Holds(pixel);
    ClearBand(_color, _colorClear, _width, 0, _height - 1, pixel, known);
    if (_colorClear != nullptr) _colorClear->Cleared(pixel);
  }
  if (clearDepth && _depth) {
    if (_owed != nullptr && _depthClear == nullptr) {
      _owed->OweAll(depth);
    } else {
      SettleOwed();
      const bool known = _depthClear != nullptr && _depthClear->Holds(depth);
      ClearBand(_depth, _depthClear, _width, 0, _height - 1, depth, known);
      if (_depthClear != nullptr) _depthClear->Cleared(depth);
    }
    std::fill(_blockFar.begin(), _blockFar.end(), depth);
    std::fill(_blockDirty.begin(), _blockDirty.end(), std::uint8_t{0});
    _blocksUnset = false;
  }
}

void Rasterizer::BeginBatch() {
  if (_batching) DrawBatch();
  _batching = true;
}

void Rasterizer::EndBatch() {
  if (!_batching) return;
  DrawBatch();
  _batching = false;
}

void Rasterizer::DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                              const RasterState& state, StateChange change) {
  if (change == StateChange::ANY) _lastInStates = false, _samplesKnown = false;
  bool samples = false;
  if (_batching) {
    // A state that differs only in colour samples what the last one did.
    if (!_samplesKnown) _lastSamples = Samples(state), _samplesKnown = true;
    assert(_lastSamples == Samples(state));
    samples = _lastSamples;
  }
  int key = 0;
  if (!_batching || samples) {
    Setup s;
    if (!Prepare(a, b, c, state, s, key)) return;
    s.flat = FlatPixel(state.color, state.blend);
    // A draw that reads the target must see every earlier triangle whole, and no later one.
    if (_batching) DrawBatch();
    _lastInStates = false;
    LearnBlocks();
    Run(s, key, state.color, state, s.minY, s.maxY);
    Mark(s.minX, s.maxX, s.minY, s.maxY);
    return;
  }
  // A batched triangle is set up where it is kept, rather than copied there.
  _queued.emplace_back();
  Setup& s = _queued.back().setup;
  if (!Prepare(a, b, c, state, s, key)) {
    _queued.pop_back();
    return;
  }
  s.flat = FlatPixel(state.color, state.blend);
  _queuedBoxes.push_back({s.minX, s.maxX, s.minY, s.maxY});
  assert(!_lastInStates || SameStateBesidesColor(_states.back(), state));
  if (!_lastInStates && (_states.empty() || !SameStateBesidesColor(_states.back(), state))) _states.push_back(state);
  _lastInStates = true;
  Queued& q = _queued.back();
  q.color = state.color;
  q.key = key;
  q.state = static_cast<int>(_states.size()) - 1;
}

std::uint32_t Rasterizer::FlatPixel(const Color& k, bool blend) {
  // A frame's faces mostly take a few colours in turn (a material's shades), so a few are kept.
  for (FlatEntry& entry : _flat)
    if (entry.known && entry.blend == blend && SameColor(entry.color, k)) return entry.pixel;
  FlatEntry& entry = _flat[_flatNext];
  _flatNext = (_flatNext + 1) % static_cast<int>(_flat.size());
  entry.pixel = PackPixel(Color32(Color(k.r, k.g, k.b, blend ? k.a : 1.0f)));
  entry.color = k;
  entry.blend = blend;
  entry.known = true;
  return entry.pixel;
}

bool Rasterizer::Samples(const RasterState& state) const {
  const auto begin = reinterpret_cast<std::uintptr_t>(_color);
  const auto end = begin + static_cast<std::uintptr_t>(_width) * static_cast<std::uintptr_t>(_height) * 4u;
  auto inside = [&](const RasterTexture& t) {
    const auto at = reinterpret_cast<std::uintptr_t>(t.pixels);
    return t.pixels != nullptr && at >= begin && at < end;
  };
  return inside(state.texture) || inside(state.lerpTexture.texture) || inside(state.glowMask.texture) ||
         inside(state.glowMaskLerp.texture);
}

void Rasterizer::DrawBatch() {
  const bool clearColor = _clearColor && _color != nullptr, clearDepth = _clearDepth && _depth != nullptr;
  _clearColor = _clearDepth = false;
  if (_queued.empty() && !clearColor && !clearDepth) return;
  const int bands = _height > 0 ? (_height + BAND_ROWS - 1) / BAND_ROWS : 0;
  // A counting sort of the triangles by the bands they reach keeps each band's list in drawing order.
  _bandStart.assign(static_cast<std::size_t>(bands) + 1, 0);
  assert(_queuedBoxes.size() == _queued.size());
  for (const Box& box : _queuedBoxes)
    for (int band = box.minY / BAND_ROWS; band <= box.maxY / BAND_ROWS; ++band)
      ++_bandStart[static_cast<std::size_t>(band) + 1];
  for (int band = 0; band < bands; ++band)
    _bandStart[static_cast<std::size_t>(band) + 1] += _bandStart[static_cast<std::size_t>(band)];
  _bandTriangles.resize(static_cast<std::size_t>(_bandStart.back()));
  for (int i = 0; i < static_cast<int>(_queuedBoxes.size()); ++i) {
    const Box& box = _queuedBoxes[static_cast<std::size_t>(i)];
    for (int band = box.minY / BAND_ROWS; band <= box.maxY / BAND_ROWS; ++band)
      _bandTriangles[static_cast<std::size_t>(_bandStart[static_cast<std::size_t>(band)]++)] = i;
  }
  // An owed clear touches no pixel, so it is owed whole at once; band by band, the clear that is written.
  const bool knownColor = clearColor && _colorClear != nullptr && _colorClear->Holds(_clearPixel);
  const bool knownDepth = clearDepth && _depthClear != nullptr && _depthClear->Holds(_clearDepthValue);
  // A depth clear with a record is written band by band (only where it was drawn over, when the record knows
  // the rest holds it), and never owed: the record could not follow what an owed clear leaves unwritten.
  const bool oweDepth = clearDepth && _owed != nullptr && _depthClear == nullptr;
  // A batch that clears both buffers draws each band from nothing but its triangles and the clears, so a band
  // whose triangles and clears are the last such batch's, and which nothing wrote since, holds its result.
  const bool keeping = _last != nullptr && clearColor && (clearDepth || _depth == nullptr) && !oweDepth &&
                       (_owed == nullptr || !_owed->any());
  const bool comparing = keeping && LastBatchMatches();
  if (keeping) {
    _bandFragments.assign(static_cast<std::size_t>(bands), 0);
    _bandCovered.assign(static_cast<std::size_t>(bands), 0);
  }
  if (comparing) _matched.assign(_queued.size(), -1);
  bool kept = false;  // a band was kept, and walks may stand above the rows they are drawn from next
  if (clearDepth && !oweDepth) SettleOwed();
  if (oweDepth) {
    _owed->OweAll(_clearDepthValue);
    std::fill(_blockFar.begin(), _blockFar.end(), _clearDepthValue);
    std::fill(_blockDirty.begin(), _blockDirty.end(), std::uint8_t{0});
  }
  // Every band sets its blocks' bounds before its first triangle: a written clear, or a kept band.
  if (clearDepth) _blocksUnset = false;
  LearnBlocks();
  // Placing moved each start to the next band's; walking the bands in order puts them back.
  int begin = 0;
  for (int band = 0; band < bands; ++band) {
    const int firstRow = band * BAND_ROWS, lastRow = std::min(_height, firstRow + BAND_ROWS) - 1;
    if (comparing && KeepsBand(band, begin, _bandStart[static_cast<std::size_t>(band)])) {
      if (!kept) {
        // Where each triangle's walk stands: a kept band leaves it, and it is moved on when next drawn.
        _walkRows.resize(_queued.size());
        for (std::size_t i = 0; i < _queued.size(); ++i) _walkRows[i] = std::max(_queued[i].setup.minY, firstRow);
        kept = true;
      }
      begin = SkipBand(band, firstRow, lastRow);
      continue;
    }
    const std::uint64_t fragmentsBefore = _fragments, coveredBefore = _covered;
    if (clearColor) ClearBand(_color, _colorClear, _width, firstRow, lastRow, _clearPixel, knownColor);
    if (clearDepth && !oweDepth) {
      ClearBand(_depth, _depthClear, _width, firstRow, lastRow, _clearDepthValue, knownDepth);
      const std::size_t blocksX = static_cast<std::size_t>((_width + BLOCK - 1) / BLOCK);
      const std::size_t firstBlock = static_cast<std::size_t>(firstRow / BLOCK) * blocksX;
      const std::size_t lastBlock = static_cast<std::size_t>(lastRow / BLOCK + 1) * blocksX;
      std::fill(_blockFar.begin() + static_cast<std::ptrdiff_t>(firstBlock),
                _blockFar.begin() + static_cast<std::ptrdiff_t>(lastBlock), _clearDepthValue);
      std::fill(_blockDirty.begin() + static_cast<std::ptrdiff_t>(firstBlock),
                _blockDirty.begin() + static_cast<std::ptrdiff_t>(lastBlock), std::uint8_t{0});
    }
    const int end = _bandStart[static_cast<std::size_t>(band)];
    // The next band's cleared spans come from memory while this band is drawn: a share of its rows is asked
    // for before each triangle, and the rest after the last.
    const int nextFirst = lastRow + 1, nextLast = std::min(_height, nextFirst + BAND_ROWS) - 1;
    const int rowsPerTriangle = end > begin ? (BAND_ROWS + end - begin - 1) / (end - begin) : BAND_ROWS;
    int ahead = nextFirst;
    auto fetchAhead = [&](int rows) {
      const int last = std::min(nextLast, ahead + rows - 1);
      if (ahead > last) return;
      if (knownColor) _colorClear->Prefetch(_color, ahead, last);
      if (knownDepth) _depthClear->Prefetch(_depth, ahead, last);
      ahead = last + 1;
    };
    for (int k = begin; k < end; ++k) {
      fetchAhead(rowsPerTriangle);
      // A band's triangles lie apart in the queue, which is larger than a core's cache: the one after next is
      // fetched while this one is drawn (its box, walks and depth plane, which a flat fill reads).
      if (k + 2 < end) {
        const char* ahead = reinterpret_cast<const char*>(
            &_queued[static_cast<std::size_t>(_bandTriangles[static_cast<std::size_t>(k + 2)])]);
        for (std::size_t line = 0; line < offsetof(Queued, setup) + offsetof(Setup, r); line += 64)
          __builtin_prefetch(ahead + line);
      }
      const std::size_t index = static_cast<std::size_t>(_bandTriangles[static_cast<std::size_t>(k)]);
      Queued& q = _queued[index];
      const int from = std::max(firstRow, q.setup.minY), to = std::min(lastRow, q.setup.maxY);
      if (kept) {
        int& row = _walkRows[index];
        if (row != from) q.setup.spans.Skip(row, from - row);
        row = to + 1;
      }
      Run(q.setup, q.key, q.color, _states[static_cast<std::size_t>(q.state)], from, to);
    }
    fetchAhead(BAND_ROWS);
    begin = end;
    if (keeping) {
      _bandFragments[static_cast<std::size_t>(band)] = _fragments - fragmentsBefore;
      _bandCovered[static_cast<std::size_t>(band)] = _covered - coveredBefore;
    }
  }
  // After the clears, which were the last to write every value outside the marks: the batch's boxes on top.
  if (_colorClear != nullptr && clearColor) _colorClear->Cleared(_clearPixel);
  if (_depthClear != nullptr && clearDepth) _depthClear->Cleared(_clearDepthValue);
  for (const Box& box : _queuedBoxes) Mark(box.minX, box.maxX, box.minY, box.maxY);
  if (keeping) KeepBatch();
  _queued.clear();
  _queuedBoxes.clear();
  _states.clear();
  _lastInStates = false;
}

bool Rasterizer::LastBatchMatches() const {
  const LastBatch& last = *_last;
  return last._valid && last._color == _color && last._depth == _depth && last._width == _width &&
         last._height == _height && last._clearPixel == _clearPixel &&
         last._clearDepthBits == std::bit_cast<std::uint32_t>(_clearDepthValue) && last._colorClear == _colorClear &&
         last._depthClear == _depthClear && last._colorEpoch == _colorClear->epoch() &&
         (_depthClear == nullptr || last._depthEpoch == _depthClear->epoch());
}

bool Rasterizer::KeepsBand(int band, int begin, int end) {
  const LastBatch& last = *_last;
  const int lastBegin = band == 0 ? 0 : last._bandEnd[static_cast<std::size_t>(band) - 1];
  const int lastEnd = last._bandEnd[static_cast<std::size_t>(band)];
  if (lastEnd - lastBegin != end - begin) return false;
  // Marks since: another writer (the interface, a single pixel) drew there after the last batch.
  const std::size_t firstStrip = static_cast<std::size_t>(band * BAND_ROWS / ColorClearRecord::STRIP_ROWS);
  const std::size_t lastStrip = static_cast<std::size_t>(
      (std::min(_height, (band + 1) * BAND_ROWS) - 1) / ColorClearRecord::STRIP_ROWS);
  for (std::size_t strip = firstStrip; strip <= lastStrip; ++strip) {
    if (_colorClear->writes()[strip] != last._colorWrites[strip]) return false;
    if (_depthClear != nullptr && _depthClear->writes()[strip] != last._depthWrites[strip]) return false;
  }
  // Bits, not values: a -0 or a NaN must not pass for another.
  auto same = [](const auto& a, const auto& b) {
    static_assert(sizeof(a) == sizeof(b));
    return std::memcmp(&a, &b, sizeof(a)) == 0;
  };
  auto samePlane = [&](const Plane& a, const Plane& b) { return same(a.at0, b.at0) && same(a.dx, b.dx) && same(a.dy, b.dy); };
  auto sameColor = [&](const Color& a, const Color& b) {
    return same(a.r, b.r) && same(a.g, b.g) && same(a.b, b.b) && same(a.a, b.a);
  };
  for (int k = 0; k < end - begin; ++k) {
    const int ia = _bandTriangles[static_cast<std::size_t>(begin + k)];
    const int ib = last._bandTriangles[static_cast<std::size_t>(lastBegin + k)];
    // A triangle over many bands meets the same one of the last batch in each.
    int& matched = _matched[static_cast<std::size_t>(ia)];
    if (matched == ib) continue;
    const Queued& a = _queued[static_cast<std::size_t>(ia)];
    const Queued& b = last._queued[static_cast<std::size_t>(ib)];
    // Texels may have changed under the same pointer: a band with a sampled draw is always drawn.
    if ((a.key & (FILL_TEXTURED | FILL_GLOW)) != 0 || a.key != b.key) return false;
    const Setup& s = a.setup;
    const Setup& t = b.setup;
    if (s.minX != t.minX || s.maxX != t.maxX || s.minY != t.minY || s.maxY != t.maxY) return false;
    for (int i = 0; i < 3; ++i)
      if (s.e[i] != t.e[i] || s.stepX[i] != t.stepX[i] || s.stepY[i] != t.stepY[i]) return false;
    if (!same(s.originX, t.originX) || !same(s.originY, t.originY) || s.flat != t.flat || !samePlane(s.z, t.z) ||
        !sameColor(a.color, b.color))
      return false;
    if ((a.key & FILL_VARYING) != 0 &&
        !(samePlane(s.r, t.r) && samePlane(s.g, t.g) && samePlane(s.b, t.b) && samePlane(s.a, t.a)))
      return false;
    if ((a.key & FILL_FOG) != 0 && !samePlane(s.fog, t.fog)) return false;
    const RasterState& x = _states[static_cast<std::size_t>(a.state)];
    const RasterState& y = last._states[static_cast<std::size_t>(b.state)];
    if (!SameStateBesidesColor(x, y) || !same(x.nearZ, y.nearZ) || !same(x.farZ, y.farZ) ||
        !sameColor(x.fogColor, y.fogColor))
      return false;
    matched = ib;
  }
  return true;
}

int Rasterizer::SkipBand(int band, int firstRow, int lastRow) {
  const LastBatch& last = *_last;
  const std::size_t at = static_cast<std::size_t>(band);
  _bandFragments[at] = last._bandFragments[at];
  _bandCovered[at] = last._bandCovered[at];
  _fragments += _bandFragments[at];
  _covered += _bandCovered[at];
  ++_keptBands;
  if (_depth != nullptr) {
    // Its blocks' bounds are measured again when a later draw asks.
    const std::size_t blocksX = static_cast<std::size_t>((_width + BLOCK - 1) / BLOCK);
    const auto first = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(firstRow / BLOCK) * blocksX);
    const auto past = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(lastRow / BLOCK + 1) * blocksX);
    std::fill(_blockFar.begin() + first, _blockFar.begin() + past, std::numeric_limits<float>::infinity());
    std::fill(_blockDirty.begin() + first, _blockDirty.begin() + past, std::uint8_t{1});
  }
  return _bandStart[at];
}

void Rasterizer::KeepBatch() {
  LastBatch& last = *_last;
  std::swap(last._queued, _queued);
  std::swap(last._states, _states);
  std::swap(last._bandEnd, _bandStart);
  std::swap(last._bandTriangles, _bandTriangles);
  std::swap(last._bandFragments, _bandFragments);
  std::swap(last._bandCovered, _bandCovered);
  last._valid = true;
  last._color = _color;
  last._depth = _depth;
  last._width = _width;
  last._height = _height;
  last._clearPixel = _clearPixel;
  last._clearDepthBits = std::bit_cast<std::uint32_t>(_clearDepthValue);
  last._colorClear = _colorClear;
  last._depthClear = _depthClear;
  last._colorEpoch = _colorClear->epoch();
  last._colorWrites = _colorClear->writes();
  if (_depthClear != nullptr) {
    last._depthEpoch = _depthClear->epoch();
    last._depthWrites = _depthClear->writes();
  }
}

void Rasterizer::LearnBlocks() {
  if (!_blocksUnset) return;
  std::fill(_blockFar.begin(), _blockFar.end(), std::numeric_limits<float>::infinity());
  std::fill(_blockDirty.begin(), _blockDirty.end(), std::uint8_t{0});
  _blocksUnset = false;
}

void Rasterizer::SettleOwed() {
  // Clears owed from before would be written over what is drawn after a written clear: out with them first.
  if (_owed != nullptr) _owed->Settle(_depth);
}

void Rasterizer::Mark(int minX, int maxX, int minY, int maxY) {
  if (_colorClear != nullptr && _depthClear != nullptr) {
    _colorClear->MarkWith(*_depthClear, minX, maxX, minY, maxY);
    return;
  }
  if (_colorClear != nullptr) _colorClear->Mark(minX, maxX, minY, maxY);
  if (_depthClear != nullptr) _depthClear->Mark(minX, maxX, minY, maxY);
}

void Rasterizer::Run(Setup& setup, int key, const Color& color, const RasterState& state, int firstRow,
                     int lastRow) {
  static constexpr auto FILLS = FillTable(std::make_integer_sequence<int, FILL_VARIANTS>());
  (this->*FILLS[static_cast<std::size_t>(key)])(setup, color, state, firstRow, lastRow);
}

bool Rasterizer::Prepare(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                         const RasterState& state, Setup& s, int& key) const {
  if (_color == nullptr || _width <= 0 || _height <= 0) return false;
  const RasterVertex* v[3] = {&a, &b, &c};
  for (const RasterVertex* p : v)
    if (!(std::fabs(p->x) < MAX_COORDINATE && std::fabs(p->y) < MAX_COORDINATE) || std::isnan(p->z)) return false;

  std::int64_t X[3], Y[3];
  for (int i = 0; i < 3; ++i) {
    X[i] = RoundScaled(v[i]->x, ONE);
    Y[i] = RoundScaled(v[i]->y, ONE);
  }
  std::int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
  if (area == 0) return false;
  if (area < 0) {  // make it counter-clockwise, so the inside is where every edge function is positive
    std::swap(v[1], v[2]);
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
    area = -area;
  }
  const float zMin = std::min({v[0]->z, v[1]->z, v[2]->z});
  const float zMax = std::max({v[0]->z, v[1]->z, v[2]->z});
  if (zMax < state.nearZ || zMin >= state.farZ) return false;

  const std::int64_t minXf = std::min({X[0], X[1], X[2]}), maxXf = std::max({X[0], X[1], X[2]});
  const std::int64_t minYf = std::min({Y[0], Y[1], Y[2]}), maxYf = std::max({Y[0], Y[1], Y[2]});
  // Pixel p's centre is p * ONE + HALF; the box holds the centres inside the vertices' extent.
  const std::int64_t bx0 = std::max<std::int64_t>(0, FloorToPixel(minXf - HALF + ONE - 1));
  const std::int64_t bx1 = std::min<std::int64_t>(_width - 1, FloorToPixel(maxXf - HALF));
  const std::int64_t by0 = std::max<std::int64_t>(0, FloorToPixel(minYf - HALF + ONE - 1));
  std::int64_t by1 = std::min<std::int64_t>(_height - 1, FloorToPixel(maxYf - HALF));
  // An edge along a row is the top or the bottom of the triangle. The bottom one owns the centres on it and
  // the top one does not, so the top one's row, when centres lie on it, is left out here: then neither bounds
  // any row of the box (EdgeWalk.h).
  for (int i = 0; i < 3; ++i) {
    const int from = (i + 1) % 3, to = (i + 2) % 3;
    if (Y[to] != Y[from] || X[to] > X[from]) continue;
    const std::int64_t row = FloorToPixel(Y[from] - HALF);
    if (row * ONE + HALF == Y[from] && row == by1) --by1;
  }
  if (bx0 > bx1 || by0 > by1) return false;
  s.minX = static_cast<int>(bx0);
  s.maxX = static_cast<int>(bx1);
  s.minY = static_cast<int>(by0);
  s.maxY = static_cast<int>(by1);

  const std::int64_t px = bx0 * ONE + HALF, py = by0 * ONE + HALF;
  for (int i = 0; i < 3; ++i) {
    const int from = (i + 1) % 3, to = (i + 2) % 3;  // edge i faces vertex i
    const std::int64_t dx = X[to] - X[from], dy = Y[to] - Y[from];
    // Of two triangles sharing an edge, exactly one owns the pixel centres lying on it.
    const bool owned = dy < 0 || (dy == 0 && dx > 0);
    s.e[i] = dx * (py - Y[from]) - dy * (px - X[from]) - (owned ? 0 : 1);
    s.stepX[i] = -dy * ONE;
    s.stepY[i] = dx * ONE;
  }
  // Any triangle with an area has a start edge and an end edge, as its edges' rises sum to nothing. When the
  // third is of a kind too, it shares the middle vertex with the other of its kind, and the lower of the two
  // bounds the rows whose centres are below that vertex (SpanWalk, EdgeWalk.h).
  int start = s.stepX[0] > 0 ? 0 : (s.stepX[1] > 0 ? 1 : 2);
  int end = s.stepX[0] < 0 ? 0 : (s.stepX[1] < 0 ? 1 : 2);
  const int third = 3 - start - end;
  s.spans.nextRow = std::numeric_limits<int>::max();
  if (s.stepX[third] != 0) {
    int& side = s.stepX[third] > 0 ? start : end;
    // Edge i runs between the two corners other than i: the pair's shared corner, and the other edge's own.
    const int lower = Y[third] < Y[side] ? side : third, upper = side + third - lower;
    const std::int64_t corner = Y[3 - side - third];
    const std::int64_t row = FloorToPixel(corner - HALF + ONE - 1);  // the first row of centres not below it
    side = lower;
    if (row <= by0) {
      side = upper;
    } else if (row <= by1) {
      const std::int64_t rows = row - by0;
      s.spans.next = EdgeWalk(s.e[upper] + rows * s.stepY[upper], s.stepX[upper], s.stepY[upper]);
      s.spans.nextRow = static_cast<int>(row);
    }
  }
  s.spans.start = EdgeWalk(s.e[start], s.stepX[start], s.stepY[start]);
  s.spans.end = EdgeWalk(s.e[end], s.stepX[end], s.stepY[end]);

  const float x0 = static_cast<float>(X[0]) / ONE, y0 = static_cast<float>(Y[0]) / ONE;
  const float x1 = static_cast<float>(X[1]) / ONE - x0, y1 = static_cast<float>(Y[1]) / ONE - y0;
  const float x2 = static_cast<float>(X[2]) / ONE - x0, y2 = static_cast<float>(Y[2]) / ONE - y0;
  const float inv = 1.0f / (x1 * y2 - x2 * y1);
  s.originX = x0;
  s.originY = y0;
  auto plane = [&](float a0, float a1, float a2) {
    Plane p;
    p.at0 = a0;
    p.dx = ((a1 - a0) * y2 - (a2 - a0) * y1) * inv;
    p.dy = ((a2 - a0) * x1 - (a1 - a0) * x2) * inv;
    return p;
  };
  s.z = plane(v[0]->z, v[1]->z, v[2]->z);
  const bool varying = state.varyingColor;
  const bool textured = state.texture.valid();
  const bool lerp = textured && state.lerpTexture.texture.valid() && state.lerpValue > 0.0f && state.lerpValue < 1.0f;
  const bool glow = state.glowOn;
  const bool fog = state.fogOn;
  if (varying) {
    s.r = plane(v[0]->r, v[1]->r, v[2]->r);
    s.g = plane(v[0]->g, v[1]->g, v[2]->g);
    s.b = plane(v[0]->b, v[1]->b, v[2]->b);
    s.a = plane(v[0]->a, v[1]->a, v[2]->a);
  }
  if (textured) {
    s.u = plane(v[0]->u, v[1]->u, v[2]->u);
    s.v = plane(v[0]->v, v[1]->v, v[2]->v);
  }
  if (lerp || glow) {
    s.s = plane(v[0]->s, v[1]->s, v[2]->s);
    s.t = plane(v[0]->t, v[1]->t, v[2]->t);
  }
  if (fog) s.fog = plane(v[0]->fog, v[1]->fog, v[2]->fog);
  // Most triangles lie wholly inside the clip range; they skip the per-pixel clip tests.
  const bool clip = zMin < state.nearZ || !(zMax < state.farZ);
  key = (clip ? FILL_CLIP : 0) | (varying ? FILL_VARYING : 0) | (textured ? FILL_TEXTURED : 0) |
        (state.blend ? FILL_BLEND : 0) | (lerp ? FILL_LERP : 0) | (glow ? FILL_GLOW : 0) | (fog ? FILL_FOG : 0);
  return true;
}

template <int FLAGS>
void Rasterizer::Fill(Setup& s, const Color& k, const RasterState& state, int firstRow, int lastRow) {
  constexpr bool CLIP = (FLAGS & FILL_CLIP) != 0;
  constexpr bool VARYING = (FLAGS & FILL_VARYING) != 0;
  constexpr bool TEXTURED = (FLAGS & FILL_TEXTURED) != 0;
  constexpr bool BLEND = (FLAGS & FILL_BLEND) != 0;
  constexpr bool LERP = TEXTURED && (FLAGS & FILL_LERP) != 0;
  constexpr bool GLOW = (FLAGS & FILL_GLOW) != 0;
  constexpr bool FOG = (FLAGS & FILL_FOG) != 0;
  constexpr bool MAPPED = LERP || GLOW;
  constexpr bool SHADED = VARYING || TEXTURED || GLOW || FOG;
  // The flat case writes one ready-made pixel.
  const std::uint32_t flat = s.flat;
  const RasterTexture tex = state.texture;
  std::uint32_t* const color = _color;
  float* const depth = _depth;
  const bool depthTest = depth != nullptr;
  const bool depthWrite = depthTest && state.depthWrite;
  const float nearZ = state.nearZ, farZ = state.farZ;
  const std::size_t width = static_cast<std::size_t>(_width);
  const float dzdx = s.z.dx, drdx = s.r.dx, dgdx = s.g.dx, dbdx = s.b.dx, dadx = s.a.dx, dudx = s.u.dx,
              dvdx = s.v.dx, dsdx = s.s.dx, dtdx = s.t.dx, dfdx = s.fog.dx;
  const RasterMappedTexture second = LERP ? state.lerpTexture : RasterMappedTexture();
  const float lerpValue = state.lerpValue;
  const RasterMappedTexture maskA = GLOW ? OrWhite(state.glowMask) : RasterMappedTexture();
  const RasterMappedTexture maskB = GLOW && state.glowMaskLerp.texture.valid() ? state.glowMaskLerp : maskA;
  const float maskMix = state.glowMaskLerpValue;
  const Color glowColor = state.glow;
  const Color fogColor = state.fogColor;
  std::uint64_t written = 0, covered = 0;

  // The values at the pixel being drawn, stepped one pixel at a time along a row: each pixel's values come from
  // the same additions whether its neighbours were drawn or skipped.
  float z = 0, r = 0, g = 0, b = 0, a = 0, u = 0, v = 0, ms = 0, mt = 0, f = 0;
  std::uint32_t* colorRow = nullptr;
  float* depthRow = nullptr;
  auto step = [&] {
    z += dzdx;
    if constexpr (VARYING) {
      r += drdx;
      g += dgdx;
      b += dbdx;
      a += dadx;
    }
    if constexpr (TEXTURED) {
      u += dudx;
      v += dvdx;
    }
    if constexpr (MAPPED) {
      ms += dsdx;
      mt += dtdx;
    }
    if constexpr (FOG) f += dfdx;
  };
  auto draw = [&](int xFrom, int xTo) {
    if constexpr (!SHADED && !BLEND) {
      // Selects instead of branches: coplanar faces make the depth test's outcome flip from pixel to pixel.
      if (depthWrite) {
        for (int x = xFrom; x <= xTo; ++x) {
          const float fz = z;
          z += dzdx;
          const bool pass = (!CLIP || !(fz < nearZ || !(fz < farZ))) & (fz < depthRow[x]);
          const std::uint32_t keep = static_cast<std::uint32_t>(pass) - 1u;  // all ones where the test failed
          colorRow[x] = (colorRow[x] & keep) | (flat & ~keep);
          depthRow[x] = std::bit_cast<float>((std::bit_cast<std::uint32_t>(depthRow[x]) & keep) |
                                             (std::bit_cast<std::uint32_t>(fz) & ~keep));
          written += pass;
        }
        return;
      }
      if (!depthTest) {
        for (int x = xFrom; x <= xTo; ++x) {
          const float fz = z;
          z += dzdx;
          const bool pass = !CLIP || !(fz < nearZ || !(fz < farZ));
          const std::uint32_t keep = static_cast<std::uint32_t>(pass) - 1u;
          colorRow[x] = (colorRow[x] & keep) | (flat & ~keep);
          written += pass;
        }
        return;
      }
    }
    for (int x = xFrom; x <= xTo; ++x) {
      const float fz = z;
      [[maybe_unused]] const float fr = r, fg = g, fb = b, fa = a, fu = u, fv = v, fs = ms, ft = mt, ff = f;
      step();
      if constexpr (CLIP) {
        if (fz < nearZ || !(fz < farZ)) continue;
      }
      if (depthTest && !(fz < depthRow[x])) continue;

      std::uint32_t out = flat;
      if constexpr (SHADED) {
        float cr = k.r, cg = k.g, cb = k.b, ca = k.a;
        if constexpr (VARYING) {
          cr *= fr;
          cg *= fg;
          cb *= fb;
          ca *= fa;
        }
        if constexpr (TEXTURED) {
          const std::uint8_t* t = Texel(tex, fu, fv);
          if constexpr (LERP) {
            const std::uint8_t* t2 = Texel(second, fs, ft);
            auto mix = [lerpValue](std::uint8_t x, std::uint8_t y) {
              return (static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * lerpValue) * INV255;
            };
            cr *= mix(t[0], t2[0]);
            cg *= mix(t[1], t2[1]);
            cb *= mix(t[2], t2[2]);
            ca *= mix(t[3], t2[3]);
          } else {
            cr *= t[0] * INV255;
            cg *= t[1] * INV255;
            cb *= t[2] * INV255;
            ca *= t[3] * INV255;
          }
        }
        if constexpr (GLOW) {
          const float m0 = Texel(maskA, fs, ft)[0] * INV255, m1 = Texel(maskB, fs, ft)[0] * INV255;
          const float mask = m0 + (m1 - m0) * maskMix;
          cr += glowColor.r * mask;
          cg += glowColor.g * mask;
          cb += glowColor.b * mask;
        }
        if constexpr (FOG) {
          const float amount = ff < 0.0f ? 0.0f : (ff > 1.0f ? 1.0f : ff);
          cr += (fogColor.r - cr) * amount;
          cg += (fogColor.g - cg) * amount;
          cb += (fogColor.b - cb) * amount;
        }
        const std::uint8_t alpha = BLEND ? ToByte(ca) : 255;
        // Blending nothing leaves the target exactly as it is (soft particles are mostly such texels).
        if constexpr (BLEND) {
          if (alpha == 0) continue;
        }
        out = PackPixel(Color32(ToByte(cr), ToByte(cg), ToByte(cb), alpha));
      }
      if constexpr (BLEND) {
        const Color32 src = UnpackPixel(out), dst = UnpackPixel(colorRow[x]);
        const int sa = src.a, ia = 255 - sa;
        // Rounded integer blend: (s * a + d * (255 - a)) / 255.
        auto mix = [sa, ia](int from, int to) {
          const int t = from * sa + to * ia + 128;
          return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
        };
        out = PackPixel(Color32(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b),
                                static_cast<std::uint8_t>(std::min(255, sa + (dst.a * ia + 127) / 255))));
      }
      colorRow[x] = out;
      if (depthWrite) depthRow[x] = fz;
      ++written;
    }
  };

  // Per block of the target, a bound no nearer than its farthest depth: where the triangle's nearest possible
  // value is at or beyond it, every pixel of the block fails the depth test and is stepped over unread.
  const bool coarse = depthTest && !_blockFar.empty();
  const int blocksX = (_width + BLOCK - 1) / BLOCK;
  static_assert(BLOCK == 1 << 3);
  const int firstBlockX = s.minX >> 3, lastBlockX = s.maxX >> 3;  // / BLOCK: the box has no column below 0
  std::uint8_t* const kinds = _hiddenScratch.data();  // BlockKind, from the triangle's first block column
  int blockRow = -1;
  int openFrom = firstBlockX, openTo = lastBlockX;  // the block columns the open block row's rows reach
  std::uint64_t writtenBefore = 0;
  // How far a computed value can stray below the exact plane over the box: a few roundings of the largest
  // term for the row's start, and one per pixel stepped along the widest row.
  const float fxLow = static_cast<float>(s.minX) + 0.5f - s.originX, fxHigh = static_cast<float>(s.maxX) + 0.5f - s.originX;
  const float fyLow = static_cast<float>(s.minY) + 0.5f - s.originY, fyHigh = static_cast<float>(s.maxY) + 0.5f - s.originY;
  const float dzdy = s.z.dy;
  const float magnitude = std::fabs(s.z.at0) + std::max(std::fabs(dzdx * fxLow), std::fabs(dzdx * fxHigh)) +
                          std::max(std::fabs(dzdy * fyLow), std::fabs(dzdy * fyHigh));
  const float margin = magnitude * static_cast<float>(s.maxX - s.minX + 17) * 0x1p-21f;
  bool allHidden = false;  // across the triangle in this row of blocks
  bool anyHidden = false;  // or written untested
  // An opaque draw that writes depth and covers a block whole leaves no value there beyond the triangle's
  // farthest, so the block's bound comes from the plane without reading the block back.
  constexpr bool OVERWRITES = !CLIP && !BLEND;
  std::uint8_t* const full = _fullScratch.data();
  BlockRun* const runs = _runScratch.data();
  int runCount = 0;
  std::uint64_t partial = 0;  // of the open block row's first 64 block columns, those drawn into in part
  auto coversBlock = [&](int x0, int x1, int y0, int y1) {
    for (int i = 0; i < 3; ++i) {  // the block corner where the edge function is least
      const std::int64_t x = s.stepX[i] >= 0 ? x0 : x1, y = s.stepY[i] >= 0 ? y0 : y1;
      if (s.e[i] + (x - s.minX) * s.stepX[i] + (y - s.minY) * s.stepY[i] < 0) return false;
    }
    return true;
  };
  // Per block column of the box, the least value the triangle can take along its columns there; rounding keeps
  // order, so that is at the nearer end, known from the slope's sign. A block row adds its least row term.
  float* nearColumns = nullptr;
  if (coarse) {
    nearColumns = _nearScratch.data();
    const int minX = s.minX, maxX = s.maxX;
    const float at0 = s.z.at0, slope = dzdx, originX = s.originX;
    const bool rising = slope >= 0.0f;
    for (int bx = firstBlockX; bx <= lastBlockX; ++bx) {
      const int xNear = rising ? std::max(bx * BLOCK, minX) : std::min(bx * BLOCK + BLOCK - 1, maxX);
      nearColumns[bx - firstBlockX] = at0 + slope * (static_cast<float>(xNear) + 0.5f - originX);
    }
  }
  // The least row term of the plane over block row `row`'s rows in the box.
  auto lowRowTerm = [&](int row) __attribute__((always_inline)) {
    const int y0 = std::max(row * BLOCK, s.minY), y1 = std::min(row * BLOCK + BLOCK - 1, s.maxY);
    const float fy0 = static_cast<float>(y0) + 0.5f - s.originY, fy1 = static_cast<float>(y1) + 0.5f - s.originY;
    return std::min(dzdy * fy0, dzdy * fy1);
  };
  // Whether the triangle lies behind every block its box reaches in block row `row` (whose least row term is
  // lowY), by the bounds as they stand: then no pixel of that block row passes, and its rows need only be counted.
  auto behindBoxRow = [&](int row, float lowY) {
    const float* const far = _blockFar.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(blocksX) + firstBlockX;
    const float* const nearAt = nearColumns;
    const float bias = margin;
    const int columns = lastBlockX - firstBlockX + 1;
    int i = 0;
#if defined(__SSE2__)
    // Four columns a step, with the same sums and test as the plain loop (a NaN lane fails it as there).
    const __m128 low = _mm_set1_ps(lowY), margins = _mm_set1_ps(bias);
    for (; i + 4 <= columns; i += 4) {
      const __m128 nearest = _mm_sub_ps(_mm_add_ps(_mm_loadu_ps(nearAt + i), low), margins);
      if (_mm_movemask_ps(_mm_cmpge_ps(nearest, _mm_loadu_ps(far + i))) != 0xF) return false;
    }
#endif
    for (; i < columns; ++i)
      if (!(nearAt[i] + lowY - bias >= far[i])) return false;
    return true;
  };
  // A target that owes no clear (as in every frame whose depth clear is written) has no block to settle.
  OwedDepthClear* const owing = _owed != nullptr && _owed->any() ? _owed : nullptr;
  // Inlined: as a call, its set-up saved and reloaded most of the fill's registers once per block row.
  auto openBlockRow = [&](int row, int from, int to, float lowY) __attribute__((always_inline)) {
    openFrom = from;
    openTo = to;
    blockRow = row;
    writtenBefore = written;
    // Locals, since the byte stores below may alias anything and would have every member and capture read again.
    const int minX = s.minX, maxX = s.maxX;
    const float at0 = s.z.at0, originX = s.originX, originY = s.originY;
    const float slope = dzdx, bias = margin;
    const int firstColumn = firstBlockX;
    std::uint8_t* const kindAt = kinds;
    const float* const nearAt = nearColumns;
    std::uint8_t* const fullAt = full;
    std::uint64_t partialAt = 0;
    float* const depthAt = depth;
    const int rowFirst = row * BLOCK, rowLast = std::min(rowFirst + BLOCK, _height) - 1;
    const float gy0 = static_cast<float>(rowFirst) + 0.5f - originY, gy1 = static_cast<float>(rowLast) + 0.5f - originY;
    const float highY = std::max(dzdy * gy0, dzdy * gy1);
    // Only an opaque draw that writes depth, over blocks wholly inside its box, can cover a block whole.
    const bool mayCover = OVERWRITES && depthWrite && rowFirst >= s.minY && rowLast <= s.maxY;
    const int innerFirst = (minX + BLOCK - 1) / BLOCK;
    const int innerLast = maxX == _width - 1 ? lastBlockX : (maxX + 1) / BLOCK - 1;
    const int lastColumn = _width - 1;
    const std::size_t rowBase = static_cast<std::size_t>(row) * static_cast<std::size_t>(blocksX);
    float* const far = _blockFar.data() + rowBase;
    std::uint8_t* const dirty = _blockDirty.data() + rowBase;
    OwedDepthClear* const owed = owing;
    const int blockRowEnd = std::min(rowFirst + BLOCK, _height);
    int hiddenCount = 0, writtenCount = 0;
    for (int bx = from; bx <= to; ++bx) {
      const float nearest = nearAt[bx - firstColumn] + lowY - bias;
      // One branch for both: apart, each followed no pattern.
      if (!(nearest >= far[bx]) & (dirty[bx] != 0)) {
        far[bx] = Farthest(depthAt, width, bx * BLOCK, std::min(bx * BLOCK + BLOCK, lastColumn + 1), rowFirst, blockRowEnd);
        dirty[bx] = 0;
      }
      const bool behind = nearest >= far[bx];
      kindAt[bx - firstColumn] = behind ? BLOCK_HIDDEN : BLOCK_TESTED;
      fullAt[bx - firstColumn] = 0;
      hiddenCount += behind ? 1 : 0;
      if (behind) continue;
      const int colFirst = bx * BLOCK, colLast = std::min(colFirst + BLOCK - 1, lastColumn);
      if (mayCover && bx >= innerFirst && bx <= innerLast && coversBlock(colFirst, colLast, rowFirst, rowLast)) {
        const float gx0 = static_cast<float>(colFirst) + 0.5f - originX, gx1 = static_cast<float>(colLast) + 0.5f - originX;
        fullAt[bx - firstColumn] = 1;
        const float farthest = at0 + std::max(slope * gx0, slope * gx1) + highY + bias;
        // Its bound is settled now: no read of it comes before the block row closes.
        far[bx] = std::min(far[bx], farthest);
        dirty[bx] = 0;
        // Nearer than the clear it owes everywhere, so every pixel passes: its values are written once, with
        // no clear before them. Only the flat fill knows such blocks.
        if constexpr (!SHADED) {
          const std::size_t block = rowBase + static_cast<std::size_t>(bx);
          if (owed != nullptr && owed->Owed(block) && farthest < owed->value()) {
            kindAt[bx - firstColumn] = BLOCK_WRITTEN;  // settled below if it stands alone
            ++writtenCount;
            continue;
          }
        }
      }
      if (!fullAt[bx - firstColumn]) partialAt |= std::uint64_t{1} << ((bx - from) & 63);
      // The fill may read or write a block it is not wholly behind: any clear it owes is written out first.
      if (owed != nullptr) SettleOwedBlock(*owed, rowBase + static_cast<std::size_t>(bx), bx, row, depthAt, _width, _height);
    }
    // A block written untested on its own splits its rows into more runs than it saves: it is tested instead.
    if constexpr (!SHADED) {
      for (int bx = from; writtenCount != 0 && bx <= to; ++bx) {
        if (kindAt[bx - firstColumn] != BLOCK_WRITTEN) continue;
        const bool alone = (bx == from || kindAt[bx - 1 - firstColumn] == BLOCK_TESTED) &&
                           (bx == to || kindAt[bx + 1 - firstColumn] == BLOCK_TESTED);
        const std::size_t block = rowBase + static_cast<std::size_t>(bx);
        if (alone) {
          kindAt[bx - firstColumn] = BLOCK_TESTED;
          --writtenCount;
          SettleOwedBlock(*owed, block, bx, row, depthAt, _width, _height);
        } else {
          owed->Forgo(block);
        }
      }
    }
    partial = partialAt;
    allHidden = hiddenCount == to - from + 1;
    anyHidden = hiddenCount + writtenCount != 0;
    // The rows of a block row share its kinds: its runs of alike blocks are found once, for all of them.
    if (anyHidden && !allHidden) {
      runCount = 0;
      for (int bx = from; bx <= to;) {
        const std::uint8_t kind = kindAt[bx - firstColumn];
        int last = bx;
        while (last < to && kindAt[last + 1 - firstColumn] == kind) ++last;
        runs[runCount++] = BlockRun{last * BLOCK + BLOCK - 1, kind};
        bx = last + 1;
      }
    }
  };
  // A row's pixels from xStart to xEnd in the runs openBlockRow listed, handed to `run(first, last, kind)`
  // from left to right; only while some of the block row's blocks are hidden and some not.
  auto forEachBlockRun = [&](int xStart, int xEnd, auto&& run) {
    int n = 0;
    while (runs[n].last < xStart) ++n;
    for (int x = xStart; x <= xEnd; ++n) {
      const int last = std::min(xEnd, runs[n].last);
      run(x, last, static_cast<std::uint8_t>(runs[n].kind));
      x = last + 1;
    }
  };
  // Depth only comes nearer, so a bound stays sound. A block drawn into in part is marked, and measured again
  // only when a later triangle's nearest value does not already lie behind its bound; a block covered whole
  // had its bound set when its block row opened.
  auto closeBlockRow = [&] {
    if (blockRow < 0 || !depthWrite || written == writtenBefore) return;
    std::uint8_t* dirty = _blockDirty.data() + static_cast<std::size_t>(blockRow) * static_cast<std::size_t>(blocksX);
    if (openTo - openFrom < 64) {
      for (std::uint64_t bits = partial; bits != 0; bits &= bits - 1) dirty[openFrom + std::countr_zero(bits)] = 1;
      return;
    }
    for (int bx = openFrom; bx <= openTo; ++bx)
      if (kinds[bx - firstBlockX] != BLOCK_HIDDEN && !full[bx - firstBlockX]) dirty[bx] = 1;
  };

  // The walks stand at firstRow: a triangle's bands are drawn in order, each going on where the last stopped.
  // Walked in place: a copy and its hand-back cost more per band than the loads it saves.
  SpanWalk& walk = s.spans;
  const std::int64_t span = s.maxX - s.minX;
  const int boxLeft = s.minX;
  if constexpr (!SHADED) {
    if (depthTest) {
      // Row by row; where the depths of a row are exactly an arithmetic run (SteppedValue.h), each pixel's depth
      // is computed on its own and the row is tested wide, with masks rather than branches. Other rows step the
      // chain into a scratch row first.
      float* const scratch = _depthScratch.data();
      [[maybe_unused]] const FlatBlend over(flat);
#if defined(__SSE2__)
      const FlatWord opaque(flat);
      [[maybe_unused]] const FlatBlendWide overWide(flat);
      [[maybe_unused]] const FlatOver blended{overWide, over};
#endif
      // Locals, which the stores of the row loops cannot alias.
      const Plane zPlane = s.z;
      const float zOriginX = s.originX, zOriginY = s.originY;
      SteppedRows rowSteps(dzdx);
      [[maybe_unused]] const bool wide = s.maxX - s.minX + 1 >= WIDE_BOX;
      // A step past a row's end stays inside the buffers unless the box reaches their last three values.
      [[maybe_unused]] const bool spare =
          static_cast<std::size_t>(s.maxY) * width + static_cast<std::size_t>(s.maxX) + 3 < width * static_cast<std::size_t>(_height);
      // Hidden rows not yet counted, from `hiddenFrom`: a run of hidden block rows is counted in one go.
      int hiddenFrom = firstRow, hiddenRows = 0;
      // A row of blocks at a time: its rows' spans first, so only the block columns they reach are set up.
      for (int groupStart = firstRow; groupStart <= lastRow; groupStart = (groupStart | (BLOCK - 1)) + 1) {
        const int groupEnd = std::min(lastRow, groupStart | (BLOCK - 1));
        // Most of a frame's block rows are hidden: told from the box before any span is kept. The block row
        // open before stays open; nothing reads its marks until it closes.
        const float lowY = coarse ? lowRowTerm(groupStart / BLOCK) : 0.0f;
        if (coarse && behindBoxRow(groupStart / BLOCK, lowY)) {
          hiddenRows += groupEnd - groupStart + 1;
          continue;
        }
        if (hiddenRows != 0) {
          covered += walk.Covered(hiddenFrom, hiddenRows, span);
          hiddenRows = 0;
        }
        hiddenFrom = groupEnd + 1;
        int starts[BLOCK], ends[BLOCK];
        int reachFrom = s.maxX + 1, reachTo = -1;
        walk.Rows(groupStart, groupEnd - groupStart + 1, span, [&](int j, std::int64_t k0, std::int64_t k1) {
          if (k0 > k1) {
            starts[j] = 0;
            ends[j] = -1;
            return;
          }
          covered += static_cast<std::uint64_t>(k1 - k0 + 1);
          starts[j] = boxLeft + static_cast<int>(k0);
          ends[j] = boxLeft + static_cast<int>(k1);
          reachFrom = std::min(reachFrom, starts[j]);
          reachTo = std::max(reachTo, ends[j]);
        });

        if (reachTo < 0) continue;
        if (coarse) {
          closeBlockRow();
          openBlockRow(groupStart / BLOCK, reachFrom / BLOCK, reachTo / BLOCK, lowY);
          if (allHidden) continue;
        }
        for (int y = groupStart; y <= groupEnd; ++y) {
          const int xStart = starts[y - groupStart], xEnd = ends[y - groupStart];
          if (xEnd < xStart) continue;
          const int count = xEnd - xStart + 1;
          const float z0 = zPlane.At(static_cast<float>(xStart) + 0.5f - zOriginX, static_cast<float>(y) + 0.5f - zOriginY);
          const std::size_t row = static_cast<std::size_t>(y) * width + static_cast<std::size_t>(xStart);
          std::uint32_t* const colorAt = color + row;
          float* const depthAt = depth + row;
          auto test = [&](auto zAt, int from, int to) {  // offsets from the row's start
            std::uint32_t passed = 0;
            if (depthWrite) {
              for (int i = from; i <= to; ++i) {
                const float fz = zAt(i);
                const std::uint32_t pass = (!CLIP || (!(fz < nearZ) & (fz < farZ))) & (fz < depthAt[i]);
                const std::uint32_t take = 0u - pass;
                const std::uint32_t source = BLEND ? over.Over(colorAt[i]) : flat;
                colorAt[i] = (colorAt[i] & ~take) | (source & take);
                depthAt[i] = std::bit_cast<float>((std::bit_cast<std::uint32_t>(depthAt[i]) & ~take) |
                                                  (std::bit_cast<std::uint32_t>(fz) & take));
                passed += pass;
              }
            } else {
              for (int i = from; i <= to; ++i) {
                const float fz = zAt(i);
                const std::uint32_t pass = (!CLIP || (!(fz < nearZ) & (fz < farZ))) & (fz < depthAt[i]);
                const std::uint32_t take = 0u - pass;
                const std::uint32_t source = BLEND ? over.Over(colorAt[i]) : flat;
                colorAt[i] = (colorAt[i] & ~take) | (source & take);
                passed += pass;
              }
            }
            written += passed;
          };
          // Every pixel of a block written untested passes: the same writes as the test would make.
          auto write = [&](auto zAt, int from, int to) {
            for (int i = from; i <= to; ++i) {
              colorAt[i] = flat;
              depthAt[i] = zAt(i);
            }
            written += static_cast<std::uint64_t>(to - from + 1);
          };
          // The row's runs of pixels in blocks not wholly hidden, as offsets from its start: those in blocks
          // written untested go to `writeRun`, the rest to `testRun`.
          auto forEachRun = [&](auto&& testRun, auto&& writeRun) {
            if (!coarse || !anyHidden) {
              testRun(0, count - 1);
              return;
            }
            forEachBlockRun(xStart, xEnd, [&](int first, int last, std::uint8_t kind) {
              if (kind == BLOCK_TESTED) testRun(first - xStart, last - xStart);
              else if (kind == BLOCK_WRITTEN) writeRun(first - xStart, last - xStart);
            });
          };
          auto testRow = [&](auto zAt) {
            forEachRun([&](int from, int to) { test(zAt, from, to); }, [&](int from, int to) { write(zAt, from, to); });
          };
          float step = 0.0f;
          if (rowSteps.Exactly(z0, count, step)) {
            const auto zAt = [z0, step](int i) { return z0 + static_cast<float>(i) * step; };
#if defined(__SSE2__)
            {
              const auto& source = [&]() -> const auto& {
                if constexpr (BLEND) return blended;
                else return opaque;
              }();
              forEachRun(
                  [&](int from, int to) {
                    if (wide && to - from >= 3) {
                      written += depthWrite ? TestLongFlatRun<CLIP, true>(colorAt, depthAt, from, to, z0, step, source, nearZ, farZ)
                                            : TestLongFlatRun<CLIP, false>(colorAt, depthAt, from, to, z0, step, source, nearZ, farZ);
                    } else {
                      written += spare ? TestFlatRun<CLIP, true>(colorAt, depthAt, from, to, z0, step, source, depthWrite, nearZ, farZ)
                                       : TestFlatRun<CLIP, false>(colorAt, depthAt, from, to, z0, step, source, depthWrite, nearZ, farZ);
                    }
                  },
                  [&](int from, int to) {
                    WriteFlatRun(colorAt, depthAt, from, to, z0, step, flat);
                    written += static_cast<std::uint64_t>(to - from + 1);
                  });
              continue;
            }
#endif
            testRow(zAt);
          } else {
            float z = z0;
            for (int i = 0; i < count; ++i, z += dzdx) scratch[i] = z;
            testRow([scratch](int i) { return scratch[i]; });
          }
        }
      }
      if (hiddenRows != 0) covered += walk.Covered(hiddenFrom, hiddenRows, span);
      if (coarse) closeBlockRow();
      _fragments += written;
      _covered += covered;
      return;
    }
  }
  for (int y = firstRow; y <= lastRow; ++y) {
    if (coarse && y / BLOCK != blockRow) {
      closeBlockRow();
      openBlockRow(y / BLOCK, firstBlockX, lastBlockX, lowRowTerm(y / BLOCK));
    }
    std::int64_t k0, k1;
    walk.Row(y, span, k0, k1);
    if (k0 > k1) continue;
    covered += static_cast<std::uint64_t>(k1 - k0 + 1);
    if (coarse && allHidden) continue;
    const int xStart = s.minX + static_cast<int>(k0), xEnd = s.minX + static_cast<int>(k1);
    const float fx = static_cast<float>(xStart) + 0.5f - s.originX;
    const float fy = static_cast<float>(y) + 0.5f - s.originY;
    z = s.z.At(fx, fy);
    if constexpr (VARYING) {
      r = s.r.At(fx, fy);
      g = s.g.At(fx, fy);
      b = s.b.At(fx, fy);
      a = s.a.At(fx, fy);
    }
    if constexpr (TEXTURED) {
      u = s.u.At(fx, fy);
      v = s.v.At(fx, fy);
    }
    if constexpr (MAPPED) {
      ms = s.s.At(fx, fy);
      mt = s.t.At(fx, fy);
    }
    if constexpr (FOG) f = s.fog.At(fx, fy);
    const std::size_t row = static_cast<std::size_t>(y) * width;
    colorRow = color + row;
    depthRow = depthTest ? depth + row : nullptr;
    if (!coarse || !anyHidden) {
      draw(xStart, xEnd);
      continue;
    }
    // Runs of blocks alike: hidden ones are stepped over, and a hidden run that ends the row ends it.
    forEachBlockRun(xStart, xEnd, [&](int first, int last, std::uint8_t kind) {
      if (kind != BLOCK_HIDDEN) {
        draw(first, last);
      } else if (last < xEnd) {
        for (int n = last - first + 1; n > 0; --n) step();
      }
    });
  }
  if (coarse) closeBlockRow();
  _fragments += written;
  _covered += covered;
}

}  // namespace engine
