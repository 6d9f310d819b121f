/*
 * Fills triangles into a Target held in plain vectors, as the expected picture for tests. A caller
 * makes the buffers with Filled, wipes them with Clear and calls Draw once per triangle, in the
 * order the rasteriser gets them, since depth tests and blending read what earlier draws left.
 * Draw decides coverage in integers and works out depth, colour, texture coordinates and fog in
 * float. The order of those float operations is part of the result: an algebraically equal rewrite
 * can change the last bits.
 */
#pragma once

// The rasteriser's rules written plainly, pixel by pixel: every pixel of the triangle's box tests the three edge
// functions itself, and a row's values start at its first covered pixel and step by one pixel's change from
// there. The fast fills must match it bit for bit.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/PixelFormat.h"
#include "engine/render/Rasterizer.h"

namespace plain {

struct Target {
  int width = 0, height = 0;
  std::vector<std::uint32_t> color;
  std::vector<float> depth;  // empty: no depth
  // Both add up over draws and Clear leaves them alone. covered counts pixels inside a triangle
  // before any depth test, fragments only those written.
  std::uint64_t fragments = 0, covered = 0;
};

// A target of one colour and one depth everywhere.
inline Target Filled(int width, int height, std::uint32_t color, float depth) {
  Target target;
  target.width = width;
  target.height = height;
  target.color.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), color);
  target.depth.assign(target.color.size(), depth);
  return target;
}

// Rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. The clamp comes before the cast, as converting
// an out-of-range float to an integer is undefined.
inline std::uint8_t ToByte(float v) {
  v = v * 255.0f + 0.5f;
  v = v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v);
  return static_cast<std::uint8_t>(v);
}

inline int FloorToTexel(float v) {
  // Written as a negation so NaN gives 0 too. The cast below truncates towards zero, so -0.25
  // first becomes 0 and is then stepped down to -1.
  if (!(v > -1.0e9f && v < 1.0e9f)) return 0;
  const int i = static_cast<int>(v);
  return static_cast<float>(i) > v ? i - 1 : i;
}

inline const std::uint8_t* Texel(const engine::RasterTexture& tex, float u, float v) {
  // At size 4, index 5 becomes 1 when repeating and 3 when clamping. % keeps the sign, so -1 stays
  // -1 and needs size added to reach 3. size must not be 0.
  auto wrap = [&](int i, int size) {
    if (tex.repeat) {
      i %= size;
      return i < 0 ? i + size : i;
    }
    return std::clamp(i, 0, size - 1);
  };
  const int tx = wrap(FloorToTexel(u * static_cast<float>(tex.width)), tex.width);
  const int ty = wrap(FloorToTexel(v * static_cast<float>(tex.height)), tex.height);
  return tex.pixels + 4 * (static_cast<std::size_t>(ty) * static_cast<std::size_t>(tex.width) + static_cast<std::size_t>(tx));
}

inline const std::uint8_t* Texel(const engine::RasterMappedTexture& m, float s, float t) {
  return Texel(m.texture, s * m.scaleU + m.offsetU, t * m.scaleV + m.offsetV);
}

inline void Clear(Target& target, engine::Color32 color, bool clearColor, float depth, bool clearDepth) {
  if (clearColor) std::fill(target.color.begin(), target.color.end(), engine::PackPixel(color));
  if (clearDepth) std::fill(target.depth.begin(), target.depth.end(), depth);
}

inline void Draw(Target& target, const engine::RasterVertex& va, const engine::RasterVertex& vb,
                 const engine::RasterVertex& vc, const engine::RasterState& state) {
  using engine::Color;
  using engine::Color32;
  constexpr std::int64_t ONE = 256, HALF = 128;
  const engine::RasterVertex* v[3] = {&va, &vb, &vc};
  // NaN x or y fails the comparison as well. The limit is 2^22 pixels, 2^30 in 1/256 units, so
  // corner differences stay below 2^31, their products below 2^62, and the area fits 64 bits.
  for (const auto* p : v)
    if (!(std::fabs(p->x) < 4194304.0f && std::fabs(p->y) < 4194304.0f) || std::isnan(p->z)) return;
  std::int64_t X[3], Y[3];
  for (int i = 0; i < 3; ++i) {
    X[i] = std::llround(static_cast<double>(v[i]->x) * ONE);
    Y[i] = std::llround(static_cast<double>(v[i]->y) * ONE);
  }
  const std::int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
  if (area == 0) return;
  // Either winding is drawn; the swap makes the area positive so that inside means the same sign
  // for all three edges. v moves with X and Y to keep each corner's values with its position.
  if (area < 0) {
    std::swap(v[1], v[2]);
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
  }
  const float zMin = std::min({v[0]->z, v[1]->z, v[2]->z}), zMax = std::max({v[0]->z, v[1]->z, v[2]->z});
  if (zMax < state.nearZ || zMin >= state.farZ) return;
  auto floorDiv = [](std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
  // First and last pixel whose centre lies within the corners' extent. From 2.75 to 6.25 pixels:
  // (704 - 128 + 255) / 256 gives 3 and (1600 - 128) / 256 gives 5, with centres 3.5 and 5.5.
  // floorDiv matters left of zero, where plain division would round up.
  const std::int64_t bx0 = std::max<std::int64_t>(0, floorDiv(std::min({X[0], X[1], X[2]}) - HALF + ONE - 1, ONE));
  const std::int64_t bx1 = std::min<std::int64_t>(target.width - 1, floorDiv(std::max({X[0], X[1], X[2]}) - HALF, ONE));
  const std::int64_t by0 = std::max<std::int64_t>(0, floorDiv(std::min({Y[0], Y[1], Y[2]}) - HALF + ONE - 1, ONE));
  const std::int64_t by1 = std::min<std::int64_t>(target.height - 1, floorDiv(std::max({Y[0], Y[1], Y[2]}) - HALF, ONE));
  if (bx0 > bx1 || by0 > by1) return;

  const float x0 = static_cast<float>(X[0]) / ONE, y0 = static_cast<float>(Y[0]) / ONE;
  const float x1 = static_cast<float>(X[1]) / ONE - x0, y1 = static_cast<float>(Y[1]) / ONE - y0;
  const float x2 = static_cast<float>(X[2]) / ONE - x0, y2 = static_cast<float>(Y[2]) / ONE - y0;
  const float inv = 1.0f / (x1 * y2 - x2 * y1);
  struct Plane {
    float at0, dx, dy;
  };
  // Value at corner 0 plus its change per pixel in x and y. Corners (0,0), (4,0), (0,4) with
  // values 0, 8, 4 give dx = 8 * 4 / 16 = 2 and dy = 4 * 4 / 16 = 1.
  auto plane = [&](float a0, float a1, float a2) {
    return Plane{a0, ((a1 - a0) * y2 - (a2 - a0) * y1) * inv, ((a2 - a0) * x1 - (a1 - a0) * x2) * inv};
  };
  auto at = [](const Plane& p, float fx, float fy) { return p.at0 + p.dx * fx + p.dy * fy; };
  const Plane pz = plane(v[0]->z, v[1]->z, v[2]->z), pr = plane(v[0]->r, v[1]->r, v[2]->r),
              pg = plane(v[0]->g, v[1]->g, v[2]->g), pb = plane(v[0]->b, v[1]->b, v[2]->b),
              pa = plane(v[0]->a, v[1]->a, v[2]->a), pu = plane(v[0]->u, v[1]->u, v[2]->u),
              pv = plane(v[0]->v, v[1]->v, v[2]->v), ps = plane(v[0]->s, v[1]->s, v[2]->s),
              pt = plane(v[0]->t, v[1]->t, v[2]->t), pf = plane(v[0]->fog, v[1]->fog, v[2]->fog);

  const bool varying = state.varyingColor, textured = state.texture.valid();
  const bool lerp = textured && state.lerpTexture.texture.valid() && state.lerpValue > 0.0f && state.lerpValue < 1.0f;
  const bool glow = state.glowOn, fog = state.fogOn, blend = state.blend;
  // With all corners inside the range no pixel is tested against it, so rounding while stepping z
  // cannot drop one.
  const bool clip = zMin < state.nearZ || !(zMax < state.farZ);
  const bool shaded = varying || textured || glow || fog;
  static const std::uint8_t white[4] = {255, 255, 255, 255};
  engine::RasterMappedTexture maskA = state.glowMask;
  // Without a mask, one white texel makes the glow apply in full. Without a second mask maskB
  // equals maskA, and glowMaskLerpValue has no effect.
  if (!maskA.texture.valid()) {
    maskA = engine::RasterMappedTexture();
    maskA.texture.pixels = white;
    maskA.texture.width = maskA.texture.height = 1;
  }
  const engine::RasterMappedTexture maskB = state.glowMaskLerp.texture.valid() ? state.glowMaskLerp : maskA;
  const Color k = state.color;
  const std::uint32_t flat = engine::PackPixel(Color32(Color(k.r, k.g, k.b, blend ? k.a : 1.0f)));
  const bool hasDepth = !target.depth.empty();

  for (std::int64_t y = by0; y <= by1; ++y) {
    bool started = false;
    float z = 0, r = 0, g = 0, b = 0, a = 0, u = 0, vv = 0, s = 0, t = 0, f = 0;
    for (std::int64_t x = bx0; x <= bx1; ++x) {
      bool inside = true;
      const std::int64_t px = x * ONE + HALF, py = y * ONE + HALF;
      for (int i = 0; i < 3; ++i) {
        const int from = (i + 1) % 3, to = (i + 2) % 3;
        const std::int64_t dx = X[to] - X[from], dy = Y[to] - Y[from];
        // A centre exactly on an edge scores 0 and counts only if the edge is owned; otherwise the
        // 1 taken off makes it negative. Two triangles on either side of a shared edge walk it in
        // opposite directions, so just one owns it and no pixel is drawn twice or left out.
        const bool owned = dy < 0 || (dy == 0 && dx > 0);
        inside = inside && dx * (py - Y[from]) - dy * (px - X[from]) - (owned ? 0 : 1) >= 0;
      }
      if (!inside) continue;
      ++target.covered;
      if (!started) {
        started = true;
        const float fx = static_cast<float>(x) + 0.5f - x0, fy = static_cast<float>(y) + 0.5f - y0;
        z = at(pz, fx, fy), r = at(pr, fx, fy), g = at(pg, fx, fy), b = at(pb, fx, fy), a = at(pa, fx, fy);
        u = at(pu, fx, fy), vv = at(pv, fx, fy), s = at(ps, fx, fy), t = at(pt, fx, fy), f = at(pf, fx, fy);
      }
      // Copied and stepped before any continue, or a rejected pixel would leave the rest of the
      // row one step behind.
      const float fz = z, fr = r, fg = g, fb = b, fa = a, fu = u, fv = vv, fs = s, ft = t, ff = f;
      z += pz.dx, r += pr.dx, g += pg.dx, b += pb.dx, a += pa.dx;
      u += pu.dx, vv += pv.dx, s += ps.dx, t += pt.dx, f += pf.dx;
      if (clip && (fz < state.nearZ || !(fz < state.farZ))) continue;
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width) + static_cast<std::size_t>(x);
      // Strictly nearer: a tie keeps what is there, and NaN fails.
      if (hasDepth && !(fz < target.depth[at])) continue;
      std::uint32_t out = flat;
      if (shaded) {
        float cr = k.r, cg = k.g, cb = k.b, ca = k.a;
        if (varying) cr *= fr, cg *= fg, cb *= fb, ca *= fa;
        if (textured) {
          const std::uint8_t* tx = Texel(state.texture, fu, fv);
          if (lerp) {
            const std::uint8_t* t2 = Texel(state.lerpTexture, fs, ft);
            auto mix = [&](std::uint8_t p, std::uint8_t q) {
              return (static_cast<float>(p) + (static_cast<float>(q) - static_cast<float>(p)) * state.lerpValue) *
                     (1.0f / 255.0f);
            };
            cr *= mix(tx[0], t2[0]), cg *= mix(tx[1], t2[1]), cb *= mix(tx[2], t2[2]), ca *= mix(tx[3], t2[3]);
          } else {
            cr *= tx[0] * (1.0f / 255.0f), cg *= tx[1] * (1.0f / 255.0f), cb *= tx[2] * (1.0f / 255.0f);
            ca *= tx[3] * (1.0f / 255.0f);
          }
        }
        if (glow) {
          const float m0 = Texel(maskA, fs, ft)[0] * (1.0f / 255.0f), m1 = Texel(maskB, fs, ft)[0] * (1.0f / 255.0f);
          const float mask = m0 + (m1 - m0) * state.glowMaskLerpValue;
          cr += state.glow.r * mask, cg += state.glow.g * mask, cb += state.glow.b * mask;
        }
        if (fog) {
          const float amount = ff < 0.0f ? 0.0f : (ff > 1.0f ? 1.0f : ff);
          cr += (state.fogColor.r - cr) * amount, cg += (state.fogColor.g - cg) * amount;
          cb += (state.fogColor.b - cb) * amount;
        }
        const std::uint8_t alpha = blend ? ToByte(ca) : 255;
        // Alpha that rounds to 0, such as 0.001 * 255 + 0.5 = 0.755, writes no colour or depth and
        // is not counted as a fragment.
        if (blend && alpha == 0) continue;
        out = engine::PackPixel(Color32(ToByte(cr), ToByte(cg), ToByte(cb), alpha));
      }
      if (blend) {
        const Color32 src = engine::UnpackPixel(out), dst = engine::UnpackPixel(target.color[at]);
        const int sa = src.a, ia = 255 - sa;
        auto mix = [&](int p, int q) {
          // Division by 255 with rounding, in integers. 200 over 100 at alpha 128: 25600 + 12700 +
          // 128 = 38428, plus 150, shifted by 8, gives 150.
          const int m = p * sa + q * ia + 128;
          return static_cast<std::uint8_t>((m + (m >> 8)) >> 8);
        };
        out = engine::PackPixel(Color32(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b),
                                        static_cast<std::uint8_t>(std::min(255, sa + (dst.a * ia + 127) / 255))));
      }
      target.color[at] = out;
      if (hasDepth && state.depthWrite) target.depth[at] = fz;
      ++target.fragments;
    }
  }
}

}  // namespace plain
