/*
 * Draws the enabled renderers a camera can see into a render texture, as flat-shaded triangles.
 * Render sets up the projection, clears the target and lets Collect cull and sort the work into
 * _items. Draw then takes the items in order: it resolves material values and per-renderer
 * overrides into a RasterState, transforms the vertices into shared buffers, and clips, culls and
 * shades triangle by triangle. DrawCut takes over the triangles that cross a clipping plane, and
 * both paths end in Raster. The buffers _cameraSpace, _screen, _clip and _filled hold one draw's
 * vertices and are overwritten by the next, so nothing may keep references into them.
 */
#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/FaceShading.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WorldBounds.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// The numbers are the values a material stores under _Cull; Draw clamps that float to 0..2 and
// casts it straight to this type, so they must not be renumbered.
enum class Cull { Off = 0, Front = 1, Back = 2 };

// The name is looked up on the first call and the id kept in a static, so draws don't pay for a
// string lookup.
int CullId() {
  static const int id = Shader::PropertyToID("_Cull");
  return id;
}

// The material properties the fill reads besides colour, texture and culling.
struct LookIds {
  int plane0 = Shader::PropertyToID("_Plane0");
  int plane1 = Shader::PropertyToID("_Plane1");
  int fillAmount = Shader::PropertyToID("_FillAmount");
  int fogMin = Shader::PropertyToID("_YFogMin");
  int fogMax = Shader::PropertyToID("_YFogMax");
  int fogColor = Shader::PropertyToID("_FogColor");
  int tintColor = Shader::PropertyToID("_TintColor");
  int alpha = Shader::PropertyToID("_Alpha");
  int lerpTex = Shader::PropertyToID("_MainTexLerpTex");
  int lerpValue = Shader::PropertyToID("_MainTexLerpValue");
  int glowAmount = Shader::PropertyToID("_GlowAmount");
  int glowColor = Shader::PropertyToID("_GlowColor");
  int glowMask = Shader::PropertyToID("_GlowMask");
  int glowMaskLerp = Shader::PropertyToID("_GlowMaskLerp");
  int glowMaskLerpValue = Shader::PropertyToID("_GlowMaskLerpValue");
};

// Built once on first use, which runs the lookups in LookIds a single time for the whole program.
const LookIds& Ids() {
  static const LookIds ids;
  return ids;
}

// A value from the renderer's overrides, else its material; false when neither has it.
bool FindFloat(const MaterialPropertyBlock& block, const Material& material, int id, float& out) {
  // The override wins over the material. When neither has the value, out is left untouched, so
  // callers set their default in it beforehand and may ignore the result.
  if (block.HasFloat(id)) {
    out = block.GetFloat(id);
    return true;
  }
  if (const float* value = material.properties.FindFloat(id)) {
    out = *value;
    return true;
  }
  return false;
}

bool FindVector(const MaterialPropertyBlock& block, const Material& material, int id, Vector4& out) {
  if (block.HasVector(id)) {
    out = block.GetVector(id);
    return true;
  }
  if (const Vector4* value = material.properties.FindVector(id)) {
    out = *value;
    return true;
  }
  return false;
}

bool FindColor(const MaterialPropertyBlock& block, const Material& material, int id, Color& out) {
  if (block.HasColor(id)) {
    out = block.GetColor(id);
    return true;
  }
  if (const Color* value = material.properties.FindColor(id)) {
    out = *value;
    return true;
  }
  return false;
}

// Matrix4x4::MultiplyPoint3x4's sums in its order, here where the compiler can keep the matrix in registers.
Vector3 TransformPoint(const Matrix4x4& t, const Vector3& p) {
  // The matrix is stored by columns, with the translation in m[12] to m[14]. The bottom row is
  // ignored, so this suits affine matrices; projections go through the Vector4 product instead.
  const float* m = t.m;
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Blends every attribute linearly, for a corner made where an edge is cut. x, y and z are blended
// too, but under a projection they mean nothing there, and ToScreen replaces them from the blended
// clip position.
RasterVertex LerpRaster(const RasterVertex& a, const RasterVertex& b, float t) {
  RasterVertex m;
  m.x = a.x + (b.x - a.x) * t;
  m.y = a.y + (b.y - a.y) * t;
  m.z = a.z + (b.z - a.z) * t;
  m.r = a.r + (b.r - a.r) * t;
  m.g = a.g + (b.g - a.g) * t;
  m.b = a.b + (b.b - a.b) * t;
  m.a = a.a + (b.a - a.a) * t;
  m.u = a.u + (b.u - a.u) * t;
  m.v = a.v + (b.v - a.v) * t;
  m.s = a.s + (b.s - a.s) * t;
  m.t = a.t + (b.t - a.t) * t;
  m.fog = a.fog + (b.fog - a.fog) * t;
  return m;
}

// Asks for the lines of an object about to be read. Inlined always: as a call, the compiler takes it for one
// without effects and drops it.
[[gnu::always_inline]] inline void PrefetchObject(const void* object, std::size_t size) {
  if (object == nullptr) return;
  // Steps by 64 bytes, one cache line on common processors: a 200-byte object is asked for at
  // offsets 0, 64, 128 and 192.
  for (std::size_t line = 0; line < size; line += 64) __builtin_prefetch(static_cast<const char*>(object) + line);
}

// Borrows the texture's pixels without copying, so the texture must outlive the triangles drawn
// with the view. A null texture fails both casts and gives the empty view, which Draw treats as
// untextured.
RasterTexture ViewOf(const Texture* texture) {
  RasterTexture view;
  if (const auto* t2 = dynamic_cast<const Texture2D*>(texture)) {
    view.pixels = reinterpret_cast<const std::uint8_t*>(t2->data());
    view.width = t2->width();
    view.height = t2->height();
  } else if (const auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
    view.pixels = reinterpret_cast<const std::uint8_t*>(rt->colorBuffer());
    view.width = rt->width();
    view.height = rt->height();
  }
  if (texture != nullptr) view.repeat = texture->wrapMode == TextureWrapMode::Repeat;
  return view;
}

// Reads the material alone, not the renderer's overrides. An unset property gives a mapping whose
// texture is not valid, which is how Draw tells that a second texture or a mask is absent.
RasterMappedTexture MappedViewOf(const Material& material, int id) {
  RasterMappedTexture mapped;
  const TextureProperty* found = material.properties.FindTexture(id);
  if (found == nullptr || found->value.get() == nullptr) return mapped;
  mapped.texture = ViewOf(found->value.get());
  mapped.scaleU = found->scale.x;
  mapped.scaleV = found->scale.y;
  mapped.offsetU = found->offset.x;
  mapped.offsetV = found->offset.y;
  return mapped;
}

}  // namespace

void FrameRenderer::Render(const Camera& camera, RenderTexture& target) {
  _stats = Stats();
  const int width = target.width(), height = target.height();
  // The camera's own aspect holds for a target of its pixel size; for another size the ratio comes
  // from the target, so that the picture isn't stretched.
  const bool ownSize = width == camera.pixelWidth() && height == camera.pixelHeight();
  const float aspect = ownSize ? camera.aspect() : static_cast<float>(width) / static_cast<float>(height);

  Projection projection;
  projection.worldToCamera = camera.worldToCameraMatrix();
  projection.width = static_cast<float>(width);
  projection.height = static_cast<float>(height);
  // A default orthographic camera skips clip space: camera-space x and y are scaled straight to
  // pixels and z serves as depth. _clip is neither sized nor filled in that mode.
  projection.direct = camera.isDefaultOrthographic();
  // The floor keeps the divisions below finite when the size is zero. With size 5 and a 1920 by
  // 1080 target, halfHeight is 5, scaleY is 108 pixels per unit and unitsPerPixel is 1/108.
  projection.halfHeight = std::max(1e-6f, std::fabs(camera.orthographicSize));
  projection.halfWidth = projection.halfHeight * aspect;
  projection.scaleX = static_cast<float>(width) / (2.0f * projection.halfWidth);
  projection.scaleY = static_cast<float>(height) / (2.0f * projection.halfHeight);
  projection.offsetX = static_cast<float>(width) * 0.5f;
  projection.offsetY = static_cast<float>(height) * 0.5f;
  projection.nearZ = camera.nearClipPlane;
  projection.farZ = camera.farClipPlane;
  float unitsPerPixel = 1.0f / projection.scaleY;
  if (!projection.direct) {
    const Matrix4x4 matrix =
        camera.hasCustomProjection()
            ? camera.projectionMatrix()
            : Matrix4x4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane);
    // Camera space here has +z pointing away from the viewer, while the projection matrix expects
    // to look along -z, so z is flipped before projecting.
    projection.cameraToClip = matrix * Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f));
    // Clip-space depth; a corner cut at the near plane lands a rounding error either side of -1.
    projection.nearZ = -1.0f - 1e-4f;
    projection.farZ = 1.0f;
    // The size of a pixel one unit in front of the camera (exact for orthographic matrices).
    const float scale = std::fabs(matrix(1, 1));
    // Clip space is 2 units high: with matrix(1, 1) equal to 1 and a height of 1000, a pixel at
    // distance 1 covers 2 / 1000 = 0.002 units. A zero scale falls back to a finite value.
    unitsPerPixel = scale > 0.0f ? 2.0f / (scale * static_cast<float>(height)) : 1.0f / static_cast<float>(height);
  }

  RenderView view;
  view.worldToCamera = projection.worldToCamera;
  view.cameraForward = camera.forward();
  view.cameraPosition = camera.transform()->position();
  view.unitsPerPixel = unitsPerPixel;

  const CameraRenderSettings& settings = CameraRenderSettings::Of(camera);
  // Kept for Draw, which uses it as the fog colour of materials that turn on fog without naming a
  // colour.
  _background = settings.backgroundColor;
  _raster.SetTarget(target.markedColor(), target.markedDepth(), width, height, target.owedDepthClear(),
                    target.colorClearRecord(), target.depthClearRecord(), target.lastBatch());
  _raster.BeginBatch();
  // Colour is cleared for SolidColor alone, depth for everything except Nothing. Depth starts at
  // projection.farZ, which is the far plane in camera units in direct mode and 1 in clip space.
  _raster.Clear(Color32(settings.backgroundColor), settings.clearFlags == CameraClearFlags::SolidColor,
                projection.farZ, settings.clearFlags != CameraClearFlags::Nothing);

  Collect(camera, projection);
  // Sorted, the draws reach their renderers, objects and transforms in no order the cache can guess: each is
  // asked for a few draws ahead, a step of the chain at a time, once the line holding its pointer is in.
  const std::size_t items = _items.size();
  for (std::size_t i = 0; i < items; ++i) {
    if (i + 3 < items) PrefetchObject(_items[i + 3].renderer, sizeof(Renderer));
    // No null check is needed on the renderer here, because Collect queues none that are null.
    if (i + 2 < items) PrefetchObject(_items[i + 2].renderer->gameObject(), sizeof(GameObject));
    if (i + 1 < items) {
      if (const GameObject* object = _items[i + 1].renderer->gameObject())
        PrefetchObject(object->transform(), sizeof(Transform));
    }
    Draw(_items[i], projection, view);
  }
  _raster.EndBatch();
  _stats.fragments = _raster.fragments();
  _stats.covered = _raster.coveredPixels();
  _stats.keptBands = _raster.keptBands();
}

// Rebuilds _items from scratch: one item per geometry slot of each renderer that is active, on a
// layer the camera draws and not outside the view, then sorted into drawing order.
void FrameRenderer::Collect(const Camera& camera, const Projection& projection) {
  _items.clear();
  const CameraRenderSettings& settings = CameraRenderSettings::Of(camera);
  // Breaks ties in the sort. std::sort doesn't keep equal elements in order, so without it draws
  // with equal keys could swap places.
  int sequence = 0;
  const std::vector<Ref<Renderer>>& renderers = Renderer::enabledRenderers();
  const std::size_t count = renderers.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The renderers, their objects and transforms lie apart in memory: each is asked for a few renderers
    // ahead, a step of the chain at a time, once the line holding its pointer is in.
    if (i + 4 < count) PrefetchObject(renderers[i + 4].get(), sizeof(Renderer));
    if (i + 2 < count) {
      if (const Renderer* ahead = renderers[i + 2].get()) PrefetchObject(ahead->gameObject(), sizeof(GameObject));
    }
    if (i + 1 < count) {
      const Renderer* ahead = renderers[i + 1].get();
      if (const GameObject* object = ahead != nullptr ? ahead->gameObject() : nullptr)
        PrefetchObject(object->transform(), sizeof(Transform));
    }
    Renderer* renderer = renderers[i].get();
    if (renderer == nullptr || !renderer->isActiveAndEnabled()) continue;
    if (!settings.DrawsLayer(renderer->gameObject()->layer)) continue;
    const Mesh* mesh = nullptr;
    // The bounds are taken to camera space, so one box can be tested against the view's sides and
    // against near and far. mesh passes through this call first, then to FrameGeometryCount and,
    // by way of the item, to GetFrameGeometry.
    const Bounds box = TransformBounds(renderer->FrameBounds(mesh), projection.worldToCamera);
    const Vector3 lo = box.min(), hi = box.max();
    // Other projections are culled by depth alone; the rasteriser drops what falls off the sides.
    const bool offSides = projection.direct && (lo.x > projection.halfWidth || hi.x < -projection.halfWidth ||
                                                lo.y > projection.halfHeight || hi.y < -projection.halfHeight);
    // Something is skipped only when its box lies wholly outside. With a halfWidth of 8, a box
    // from x = 9 to 10 goes, while one from 7 to 10 stays and loses its overhang in the
    // rasteriser.
    if (offSides || hi.z < camera.nearClipPlane || lo.z >= camera.farClipPlane) continue;
    const int slots = renderer->FrameGeometryCount(mesh);
    for (int slot = 0; slot < slots; ++slot) {
      const Material* material = nullptr;
      // A renderer may have fewer materials than slots; the slots beyond the list take the same
      // path as a null entry.
      if (static_cast<std::size_t>(slot) < renderer->sharedMaterials.size())
        material = renderer->sharedMaterials[static_cast<std::size_t>(slot)].get();
      if (material == nullptr) {
        // The flag lives on the renderer, so several empty slots, or many frames, give one
        // message. The fallback material is used whether or not anything is logged.
        if (renderer->needsMaterial() && !renderer->reportedMissingMaterial) {
          Log::Error("Renderer on " + renderer->gameObject()->GetName() + " has no material for slot " +
                         std::to_string(slot) + "; drawn with the missing-material colour",
                     renderer);
          renderer->reportedMissingMaterial = true;
        }
        material = &renderer->fallbackMaterial();
      }
      // The sort depth is the centre of the renderer's whole box, so its slots share it and, with
      // queue and sorting order equal too, keep their slot order through sequence.
      _items.push_back({renderer, mesh, material, slot, material->renderQueue, renderer->sortingOrder, box.center.z,
                        sequence++});
    }
  }
  std::sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // Of two draws at depths 4 and 9, the transparent queues draw 9 first and the opaque ones 4
    // first. The queue was compared above, so both items belong to the same kind here.
    if (a.depth != b.depth) {
      // Transparent: far to near so blending layers correctly; opaque: near to far so depth rejects early.
      return a.queue >= RenderQueue::TRANSPARENT ? a.depth > b.depth : a.depth < b.depth;
    }
    return a.sequence < b.sequence;
  });
}

// Draws one item in three stages: the look is resolved into state, the vertices are transformed
// once into the shared buffers, and the triangles are then tested and sent on. The first stage
// must be complete before the vertex loop, which reads its flags to decide which attributes to
// write.
void FrameRenderer::Draw(const DrawItem& item, const Projection& projection, const RenderView& view) {
  _stateChange = Rasterizer::StateChange::ANY;  // a new draw, a new state
  RenderGeometry geometry;
  if (!item.renderer->GetFrameGeometry(item.slot, view, item.mesh, geometry)) return;
  ++_stats.draws;
  const Material& material = *item.material;
  const MaterialPropertyBlock& block = item.renderer->propertyBlock();

  const bool transparent = item.queue >= RenderQueue::TRANSPARENT;
  Color color = block.HasColor(Material::COLOR_ID()) ? block.GetColor(Material::COLOR_ID()) : material.color();
  color = color * geometry.tint;
  // Without an override or a material property the value is 2, which culls back faces. Values out
  // of range are clamped, so 5 also means Back, and two-sided geometry overrules them all.
  const float cullValue = block.HasFloat(CullId())
                              ? block.GetFloat(CullId())
                              : (material.HasProperty(CullId()) ? material.GetFloat(CullId()) : 2.0f);
  const Cull cull = geometry.twoSided ? Cull::Off : static_cast<Cull>(std::clamp(static_cast<int>(cullValue), 0, 2));
  const bool lit = geometry.lit && !material.IsKeywordEnabled("UNLIT");
  const bool varying = !geometry.colors.empty() && !material.IsKeywordEnabled("VERTEXCOLOR_OFF");

  // A texture supplied by the geometry is used with its uvs unscaled. Otherwise the override's
  // texture comes before the material's, but offset and scale are the material's in either case.
  const Texture* texture = geometry.texture;
  Vector2 texOffset(0.0f, 0.0f), texScale(1.0f, 1.0f);
  if (texture == nullptr) {
    texture = block.GetTexture(Material::MAIN_TEX_ID());
    if (texture == nullptr) texture = material.mainTexture();
    texOffset = material.GetTextureOffset(Material::MAIN_TEX_ID());
    texScale = material.GetTextureScale(Material::MAIN_TEX_ID());
  }
  const LookIds& ids = Ids();
  Color tint;
  if (FindColor(block, material, ids.tintColor, tint)) color = color * tint;
  float alpha = 1.0f;
  if (FindFloat(block, material, ids.alpha, alpha)) color.a *= alpha;

  RasterState state;
  // Without uvs there is nothing to sample by, so the texture is dropped and the geometry is drawn
  // in its colours alone.
  state.texture = geometry.uvs.empty() ? RasterTexture() : ViewOf(texture);
  const bool textured = state.texture.pixels != nullptr;
  if (textured && geometry.texture == nullptr && FindFloat(block, material, ids.lerpValue, state.lerpValue)) {
    state.lerpTexture = MappedViewOf(material, ids.lerpTex);
    // Faded all the way, the second texture is simply the one shown.
    if (state.lerpTexture.texture.valid() && state.lerpValue >= 1.0f) {
      state.texture = state.lerpTexture.texture;
      texOffset = Vector2(state.lerpTexture.offsetU, state.lerpTexture.offsetV);
      texScale = Vector2(state.lerpTexture.scaleU, state.lerpTexture.scaleV);
      // Clearing the second texture has to follow the three copies above, which read from it. It
      // saves the blend per pixel, as one texture now gives the same result.
      state.lerpTexture = RasterMappedTexture();
    }
  }
  float glowAmount = 0.0f;
  Color glow(0.0f, 0.0f, 0.0f, 0.0f);
  if (material.IsKeywordEnabled("GLOW_ON") && FindFloat(block, material, ids.glowAmount, glowAmount) &&
      glowAmount > 0.0f) {
    Color glowColor = Color::white;
    FindColor(block, material, ids.glowColor, glowColor);
    // Alpha stays 0, so that adding the glow brightens the colour without changing its opacity.
    glow = Color(glowColor.r * glowAmount, glowColor.g * glowAmount, glowColor.b * glowAmount, 0.0f);
    state.glowMask = MappedViewOf(material, ids.glowMask);
    state.glowMaskLerp = MappedViewOf(material, ids.glowMaskLerp);
    FindFloat(block, material, ids.glowMaskLerpValue, state.glowMaskLerpValue);
    // An even glow on a flat colour is part of that colour; masks and other shading glow per pixel.
    const bool masked = state.glowMask.texture.valid() || state.glowMaskLerp.texture.valid();
    state.glowOn = masked || varying || textured;
    // Masks can't be sampled without uvs, so such a glow is left out altogether. The colour must
    // be zeroed as well as the flag, or SetTriangleColor would add it as an even glow.
    if (masked && geometry.uvs.empty()) state.glowOn = false, glow = Color(0.0f, 0.0f, 0.0f, 0.0f);
    state.glow = glow;
  }
  float fogTop = 0.0f, fogBottom = 0.0f;
  // Fog needs both heights, and they must differ, because the vertex loop divides by their
  // difference.
  state.fogOn = FindFloat(block, material, ids.fogMin, fogTop) && FindFloat(block, material, ids.fogMax, fogBottom) &&
                fogTop != fogBottom;
  if (state.fogOn && !FindColor(block, material, ids.fogColor, state.fogColor)) state.fogColor = _background;
  // Clipping planes (normal, offset) keep what lies on the normal's side, brought into the mesh's own space.
  LocalPlane planes[2];
  int planeCount = 0;
  for (int id : {ids.plane0, ids.plane1}) {
    Vector4 p;
    if (!FindVector(block, material, id, p)) continue;
    const Matrix4x4& m = geometry.localToWorld;
    LocalPlane& local = planes[planeCount++];
    // A world point Mp is kept while n·(Mp) - w is at least 0, so the normal goes through the
    // transposed upper 3x3 and the translation joins the offset. For normal (0, 1, 0), w = 2 and a
    // mesh raised by 5, the offset is 3: local points with y of -3 or more stay. This needs no
    // inverse and holds under uneven scale.
    local.normal = Vector3(m(0, 0) * p.x + m(1, 0) * p.y + m(2, 0) * p.z, m(0, 1) * p.x + m(1, 1) * p.y + m(2, 1) * p.z,
                           m(0, 2) * p.x + m(1, 2) * p.y + m(2, 2) * p.z);
    local.offset = m(0, 3) * p.x + m(1, 3) * p.y + m(2, 3) * p.z - p.w;
  }
  // A fill amount below 1 lowers the mesh towards its lowest point, as water sinks in its basin.
  std::span<const Vector3> positions = geometry.positions;
  float fill = 1.0f;
  if (FindFloat(block, material, ids.fillAmount, fill) && fill < 1.0f) {
    // At zero or below, nothing is left to show. The draw has already been counted in _stats by
    // then.
    if (!(fill > 0.0f)) return;
    float low = 0.0f, high = 0.0f;
    for (std::size_t i = 0; i < positions.size(); ++i) {
      low = i == 0 ? positions[i].y : std::min(low, positions[i].y);
      high = i == 0 ? positions[i].y : std::max(high, positions[i].y);
    }
    _filled.assign(positions.begin(), positions.end());
    // With a lowest point of -1 and a fill of 0.25, a vertex at y = 3 moves to -1 + 4 * 0.25 = 0.
    // The work is done on a copy because the geometry's positions are read-only; planes, fog and
    // shading all see the lowered copy.
    for (Vector3& p : _filled) p.y = low + (p.y - low) * fill;
    positions = _filled;
  }
  // The second texture and the glow masks have their own scales and offsets, so they need the raw
  // uvs in s and t besides the main texture's transformed ones in u and v.
  const bool mapped = (state.lerpTexture.texture.valid() || state.glowOn) && !geometry.uvs.empty();
  state.varyingColor = varying;
  state.blend = transparent;
  // Transparent draws leave depth alone, so that one surface doesn't hide another that is blended
  // after it.
  state.depthWrite = !transparent;
  state.nearZ = projection.nearZ;
  state.farZ = projection.farZ;

  const Matrix4x4 toCamera = projection.worldToCamera * geometry.localToWorld;
  const std::size_t count = positions.size();
  // The buffers are members so that their memory is reused between draws. Resizing doesn't reset
  // old entries: an attribute of _screen is meaningful only if this draw's flags had it written in
  // the loop below.
  _cameraSpace.resize(count);
  _screen.resize(count);
  if (!projection.direct) _clip.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Vector3 c = TransformPoint(toCamera, positions[i]);
    _cameraSpace[i] = c;
    RasterVertex& s = _screen[i];
    if (projection.direct) {
      s.x = c.x * projection.scaleX + projection.offsetX;
      s.y = c.y * projection.scaleY + projection.offsetY;
      s.z = c.z;
    } else {
      _clip[i] = projection.cameraToClip * Vector4(c.x, c.y, c.z, 1.0f);
    }
    if (varying) {
      // Colours and uvs are read by vertex index without a check, so when present they must cover
      // every position.
      const Color& vc = geometry.colors[i];
      s.r = vc.r;
      s.g = vc.g;
      s.b = vc.b;
      s.a = vc.a;
    }
    if (textured) {
      s.u = geometry.uvs[i].x * texScale.x + texOffset.x;
      s.v = geometry.uvs[i].y * texScale.y + texOffset.y;
    }
    if (mapped) {
      s.s = geometry.uvs[i].x;
      s.t = geometry.uvs[i].y;
    }
    if (state.fogOn) {
      // Fog follows world height, not distance. The value is 0 at fogTop and 1 at fogBottom: with
      // 2 and -2, a vertex at y = -1 gets 3 / 4 = 0.75.
      const float y = TransformPoint(geometry.localToWorld, positions[i]).y;
      s.fog = (fogTop - y) / (fogTop - fogBottom);
    }
    if (!projection.direct) {
      // Vertices behind the near plane are projected here too, with meaningless results. These are
      // not drawn: the triangle loop tests _clip first and replaces such corners by cut ones.
      const RasterVertex projected = ToScreen(ClipVertex{_clip[i], s}, projection);
      s.x = projected.x;
      s.y = projected.y;
      s.z = projected.z;
    }
  }

  const std::span<const int> indices = geometry.indices;
  const int vertexCount = static_cast<int>(count);
  bool badIndex = indices.size() % 3 != 0;
  // A triangle cut at the near plane; made once per draw, since clearing it costs more than most triangles do.
  ClipVertex polygon[4];
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
    ++_stats.triangles;
    // The buffers are indexed unchecked further on, so this test is what keeps a bad index from
    // reading outside them. The rest of the mesh is still drawn, and the error is reported once
    // the loop is done.
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) {
      badIndex = true;
      continue;
    }
    // Clipping planes: a triangle wholly kept draws as it is, one wholly cut goes, one across a plane is cut.
    if (planeCount > 0) {
      bool gone = false, across = false;
      // A corner exactly on a plane counts as kept. The loop stops at the first plane that keeps
      // no corner, since the triangle is then gone whatever the other plane says.
      for (int p = 0; p < planeCount && !gone; ++p) {
        int kept = 0;
        for (int corner : {i0, i1, i2}) kept += planes[p].Distance(positions[static_cast<std::size_t>(corner)]) >= 0.0f;
        gone = kept == 0;
        across = across || kept < 3;
      }
      if (gone) {
        ++_stats.culled;
        continue;
      }
      // DrawCut also does the near-plane cut, the culling and the shading for this triangle, hence
      // the continue.
      if (across) {
        DrawCut({i0, i1, i2}, planes, planeCount, positions, projection, static_cast<int>(cull), lit, color, state);
        continue;
      }
    }
    // Corners in front of the near plane (or behind the camera) are cut away first.
    int corners = 3;
    bool cut = false;
    if (!projection.direct) {
      const int ids[3] = {i0, i1, i2};
      ClipVertex in[3];
      int inside = 0;
      for (int k = 0; k < 3; ++k) {
        const std::size_t at = static_cast<std::size_t>(ids[k]);
        in[k] = ClipVertex{_clip[at], _screen[at]};
        // z + w >= 0 is the near-plane test z / w >= -1 without the division, which would give
        // wrong answers where w is zero or negative.
        inside += in[k].clip.z + in[k].clip.w >= 0.0f ? 1 : 0;
      }
      if (inside == 0) {
        ++_stats.culled;
        continue;
      }
      if (inside < 3) {
        cut = true;
        corners = 0;
        // Walks the edges in order, keeping inside corners and adding one where an edge crosses,
        // so the winding survives. One corner inside gives 3 corners, two inside give 4, which is
        // the size of polygon.
        for (int k = 0; k < 3; ++k) {
          const ClipVertex& p = in[k];
          const ClipVertex& q = in[(k + 1) % 3];
          const float dp = p.clip.z + p.clip.w, dq = q.clip.z + q.clip.w;
          if (dp >= 0.0f) polygon[corners++] = p;
          if ((dp >= 0.0f) != (dq >= 0.0f)) {
            // The signs differ here, so the divisor isn't zero. With dp = 3 and dq = -1, t is
            // 0.75, three quarters of the way from p to q.
            const float t = dp / (dp - dq);
            ClipVertex m;
            m.clip = p.clip + (q.clip - p.clip) * t;
            // Attributes are blended first, then ToScreen overwrites the position from the cut
            // clip corner, the one valid source for it when an end of the edge lies behind the
            // camera.
            m.raster = ToScreen(ClipVertex{m.clip, LerpRaster(p.raster, q.raster, t)}, projection);
            polygon[corners++] = m;
          }
        }
      }
    }
    const RasterVertex& a = cut ? polygon[0].raster : _screen[static_cast<std::size_t>(i0)];
    const RasterVertex& b = cut ? polygon[1].raster : _screen[static_cast<std::size_t>(i1)];
    const RasterVertex& c = cut ? polygon[2].raster : _screen[static_cast<std::size_t>(i2)];
    // Negative in this y-up frame means clockwise on screen: a front face.
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    // With a = (0, 0), b = (0, 1) and c = (1, 0) the area is 0 * 0 - 1 * 1 = -1, a front face. A
    // triangle of zero area counts as a back face.
    const bool front = area < 0.0f;
    if ((cull == Cull::Back && !front) || (cull == Cull::Front && front)) {
      ++_stats.culled;
      continue;
    }
    // The original corners are passed even after a cut: the cut piece lies in the same plane, so
    // its normal is the same, and _cameraSpace is indexed by mesh vertex.
    SetTriangleColor(lit, {i0, i1, i2}, color, state);
    Raster(a, b, c, state);
    if (cut && corners == 4) Raster(a, c, polygon[3].raster, state);
  }
  // insert reports true only the first time an id is added, so a broken mesh is logged once
  // however many renderers and frames draw it.
  if (badIndex && geometry.source != nullptr && _reportedMeshes.insert(geometry.source->GetInstanceID()).second) {
    std::string detail;
    geometry.source->Validate(&detail);
    Log::Error("Mesh " + geometry.source->name + " has bad triangles (" + detail + "); they are skipped",
               item.renderer);
  }
}

// Sets state.color for one triangle and must run before its Raster calls. The normal is taken from
// the camera-space corners rather than from the mesh, which gives each triangle one even shade.
void FrameRenderer::SetTriangleColor(bool lit, std::array<int, 3> corners, const Color& color, RasterState& state) const {
  float shade = 1.0f;
  if (lit) {
    const Vector3& p0 = _cameraSpace[static_cast<std::size_t>(corners[0])];
    Vector3 normal = Vector3::Cross(_cameraSpace[static_cast<std::size_t>(corners[1])] - p0,
                                    _cameraSpace[static_cast<std::size_t>(corners[2])] - p0)
                         .normalized();
    if (normal.z > 0.0f) normal = -normal;  // a back face drawn two-sided is lit as seen
    // The factor lies between 0.5 and 1. A face square to the camera, with normal (0, 0, -1), gets
    // about 0.5 + 0.5 * 0.56 = 0.78.
    shade = FaceShading::Shade(normal);
  }
  state.color = Color(color.r * shade, color.g * shade, color.b * shade, color.a);
  // An even glow over a flat colour is simply added to it.
  if (!state.glowOn) {
    state.color.r += state.glow.r;
    state.color.g += state.glow.g;
    state.color.b += state.glow.b;
  }
}

// Cuts one triangle by the clipping planes and, under a projection, by the near plane, then culls,
// shades and draws what is left as a fan. Draw calls it for triangles that cross a plane, after
// the shared vertex buffers are filled.
void FrameRenderer::DrawCut(std::array<int, 3> corners, const LocalPlane* planes, int planeCount,
                            std::span<const Vector3> positions, const Projection& projection, int cull, bool lit,
                            const Color& color, RasterState& state) {
  // Each corner carries its distances to the planes (and, seen through a projection, to the near plane).
  struct Corner {
    ClipVertex vertex;
    // Slots 0 and 1 belong to the clipping planes, as far as planeCount goes, and slot 2 to the
    // near plane. Distances change linearly along an edge, so a new corner's can be blended from
    // its neighbours' for the cuts still to come.
    float distance[3];
  };
  constexpr int MAX_CORNERS = 3 + 3;  // a convex polygon gains at most one corner per cut
  Corner polygon[MAX_CORNERS], next[MAX_CORNERS];
  int count = 3;
  for (int k = 0; k < 3; ++k) {
    const std::size_t at = static_cast<std::size_t>(corners[static_cast<std::size_t>(k)]);
    Corner& c = polygon[k];
    c.vertex.raster = _screen[at];
    // _clip holds nothing for this draw in direct mode, so it must not be read there.
    c.vertex.clip = projection.direct ? Vector4() : _clip[at];
    for (int p = 0; p < planeCount; ++p) c.distance[p] = planes[p].Distance(positions[at]);
    c.distance[2] = projection.direct ? 1.0f : c.vertex.clip.z + c.vertex.clip.w;
  }
  for (int p = 0; p < 3 && count >= 3; ++p) {
    // Skips the slots not in use: clipping planes past planeCount, and the near plane in direct
    // mode, where depth limits are left to the rasteriser's nearZ and farZ.
    if (p < 2 ? p >= planeCount : projection.direct) continue;
    int made = 0;
    for (int k = 0; k < count; ++k) {
      const Corner& a = polygon[k];
      const Corner& b = polygon[(k + 1) % count];
      const float da = a.distance[p], db = b.distance[p];
      // Kept corners and crossings are written in walking order, so the polygon stays convex and
      // keeps its winding for the facing test below.
      if (da >= 0.0f) next[made++] = a;
      if ((da >= 0.0f) != (db >= 0.0f)) {
        const float t = da / (da - db);
        Corner& m = next[made++];
        m.vertex.raster = LerpRaster(a.vertex.raster, b.vertex.raster, t);
        m.vertex.clip = a.vertex.clip + (b.vertex.clip - a.vertex.clip) * t;
        for (int q = 0; q < 3; ++q) m.distance[q] = a.distance[q] + (b.distance[q] - a.distance[q]) * t;
      }
    }
    // The result becomes the input of the next cut. If fewer than 3 corners are left, the outer
    // loop ends at its own condition.
    count = made;
    std::copy(next, next + made, polygon);
  }
  // Reached when the planes together leave nothing, even though Draw found corners on the kept
  // side of each plane taken alone.
  if (count < 3) {
    ++_stats.culled;
    return;
  }
  // Projection waits until the cuts are done, so that corners behind the near plane are gone
  // before anything is divided by w.
  RasterVertex screen[MAX_CORNERS];
  for (int k = 0; k < count; ++k)
    screen[k] = projection.direct ? polygon[k].vertex.raster : ToScreen(polygon[k].vertex, projection);
  const RasterVertex &a = screen[0], &b = screen[1], &c = screen[2];
  const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  const bool front = area < 0.0f;
  if ((cull == static_cast<int>(Cull::Back) && !front) || (cull == static_cast<int>(Cull::Front) && front)) {
    ++_stats.culled;
    return;
  }
  SetTriangleColor(lit, corners, color, state);
  // A fan from corner 0 covers a convex polygon: 5 corners give the triangles 0-1-2, 0-2-3 and
  // 0-3-4.
  for (int k = 1; k + 1 < count; ++k) Raster(screen[0], screen[k], screen[k + 1], state);
}

void FrameRenderer::Raster(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                           const RasterState& state) {
  // The first triangle that gets here in a draw announces a wholly new state, and later ones just
  // a new colour, since SetTriangleColor changes nothing else. Code that alters another field of
  // state between triangles must set _stateChange back to ANY.
  _raster.DrawTriangle(a, b, c, state, _stateChange);
  _stateChange = Rasterizer::StateChange::COLOR_ONLY;
}

RasterVertex FrameRenderer::ToScreen(const ClipVertex& vertex, const Projection& projection) const {
  // Starts from the given raster vertex so that colour, uvs and fog carry over; only x, y and z
  // are replaced.
  RasterVertex out = vertex.raster;
  const Vector4& c = vertex.clip;
  // Only corners on or past the near plane get here, where w is positive for any sensible projection.
  const float w = c.w > 1e-12f ? c.w : 1e-12f;
  // Maps -1..1 to 0..width: for x = 1, w = 2 and a width of 800 this is (0.5 * 0.5 + 0.5) * 800 =
  // 600. y is mapped without a flip, so rows count upwards as in direct mode.
  out.x = (c.x / w * 0.5f + 0.5f) * projection.width;
  out.y = (c.y / w * 0.5f + 0.5f) * projection.height;
  out.z = c.z / w;
  return out;
}

}  // namespace engine
