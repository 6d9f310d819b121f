#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/render/Rasterizer.h"
#include "engine/render/RenderGeometry.h"

namespace engine {

class Camera;
class Material;
class Renderer;
class RenderTexture;

// Draws the enabled renderers a camera sees into a render texture: opaque queues first with depth writes,
// then transparent queues (from RenderQueue::TRANSPARENT) blended back to front. Buffers and lists are kept
// between frames, so a steady scene allocates nothing per frame.
//
// Material options it reads (property blocks override the material's values):
//   "_Color"         colour, multiplies everything (white when not set)
//   "_MainTex"       texture with its offset and scale, sampled by the first uv set
//   "_Cull"          float: 0 draws both sides, 1 culls front faces, 2 (the default) culls back faces
//   "UNLIT"          keyword: no face shading
//   "VERTEXCOLOR_OFF" keyword: vertex colours are ignored (meshes whose colours carry other data)
//   "_TintColor"     colour, multiplies the colour too
//   "_Alpha"         float, multiplies the alpha (which counts in transparent queues)
//   "_MainTexLerpTex" second texture (own offset and scale) faded in by "_MainTexLerpValue" (0..1)
//   "GLOW_ON"        keyword: adds "_GlowAmount" times "_GlowColor" (white when not set), through the mask
//                    "_GlowMask" faded into "_GlowMaskLerp" by "_GlowMaskLerpValue" when they are set
//   "_Plane0", "_Plane1" vectors (normal x, y, z, offset): only what lies where normal . p >= offset is drawn
//   "_YFogMin", "_YFogMax" world heights where fog begins and where it is full, in "_FogColor" (the
//                    camera's background when not set)
//   "_FillAmount"    float 0..1: the mesh is drawn lowered towards its lowest point to that share of its
//                    height (0 draws nothing)
class FrameRenderer {
 public:
  struct Stats {
    int draws = 0;
    int triangles = 0;      // submitted
    int culled = 0;         // facing away or off screen
    std::uint64_t fragments = 0;  // pixels written
    std::uint64_t covered = 0;    // pixels covered, including those hidden by depth
    std::uint64_t keptBands = 0;  // bands of rows left as the last frame drew them
  };

  // Draws at the target's size; the camera's own pixel size is used when it matches.
  void Render(const Camera& camera, RenderTexture& target);
  const Stats& stats() const { return _stats; }

 private:
  struct DrawItem {
    Renderer* renderer;
    const Mesh* mesh;  // what the renderer's FrameBounds handed out
    const Material* material;
    int slot;
    int queue;
    int sortingOrder;
    float depth;  // camera-space z of the renderer's bounds centre
    int sequence;
  };
  struct Projection {
    Matrix4x4 worldToCamera;
    // The plain orthographic view maps camera x, y straight to pixels and keeps camera z as depth; any other
    // projection goes through cameraToClip, with the clip-space depth (-1 near .. 1 far) as depth.
    bool direct = true;
    Matrix4x4 cameraToClip;
    float width, height;                     // pixels
    float scaleX, scaleY, offsetX, offsetY;  // camera x, y to pixels (direct)
    float halfWidth, halfHeight;             // of the view, world units (direct)
    float nearZ, farZ;                       // depth range kept
  };
  // A corner on its way to the screen, cut at the near plane when it lies in front of it.
  struct ClipVertex {
    Vector4 clip;
    RasterVertex raster;
  };

  void Collect(const Camera& camera, const Projection& projection);
  void Draw(const DrawItem& item, const Projection& projection, const RenderView& view);
  // A clipping plane in the mesh's own space: what it keeps has a distance of 0 or more.
  struct LocalPlane {
    Vector3 normal;
    float offset = 0.0f;
    float Distance(const Vector3& p) const { return Vector3::Dot(normal, p) + offset; }
  };

  RasterVertex ToScreen(const ClipVertex& vertex, const Projection& projection) const;
  // The triangle's colour: the draw's colour shaded by the face's orientation, with an even glow added.
  void SetTriangleColor(bool lit, std::array<int, 3> corners, const Color& color, RasterState& state) const;
  // A triangle that crosses a clipping plane, cut to the part the planes keep (and the near plane, seen
  // through a projection) and drawn as a fan.
  void DrawCut(std::array<int, 3> corners, const LocalPlane* planes, int planeCount,
               std::span<const Vector3> positions, const Projection& projection, int cull, bool lit,
               const Color& color, RasterState& state);

  // Hands a triangle to the rasteriser; after a draw's first, only the colour of its state changes.
  void Raster(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const RasterState& state);

  Rasterizer _raster;
  Rasterizer::StateChange _stateChange = Rasterizer::StateChange::ANY;
  std::vector<DrawItem> _items;
  std::vector<Vector3> _cameraSpace;
  std::vector<RasterVertex> _screen;
  std::vector<Vector4> _clip;  // per vertex, for projections other than the direct one
  std::vector<Vector3> _filled;  // positions lowered by a fill amount
  Color _background;
  std::unordered_set<int> _reportedMeshes;
  Stats _stats;
};

}  // namespace engine
