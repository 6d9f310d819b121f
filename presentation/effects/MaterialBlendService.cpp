/*
 * Blends materials, either once for a given t or over time in a fixed set of slots. A timed blend
 * takes a slot holding its own start material, a handle to the end material and a start time;
 * Update steps the unfinished slots, and progress is worked out from the clock rather than summed.
 * A renderer has at most one running slot, so asking again while it blends redirects that slot.
 * Callers keep the returned index to ask about progress.
 */
#include "presentation/effects/MaterialBlendService.h"

namespace {

constexpr std::string_view TEXTURE_ON = "TEXTURE_ON";
constexpr std::string_view GLOW_ON = "GLOW_ON";
constexpr std::string_view MAIN_TEX = "_MainTex";
constexpr std::string_view MAIN_TEX_LERP_TEX = "_MainTexLerpTex";
constexpr std::string_view MAIN_TEX_LERP_VALUE = "_MainTexLerpValue";
constexpr std::string_view GLOW_MASK = "_GlowMask";
constexpr std::string_view GLOW_MASK_LERP = "_GlowMaskLerp";
constexpr std::string_view GLOW_MASK_LERP_VALUE = "_GlowMaskLerpValue";

// Not clamped: a value past 1 is how Step sees that the time is up. A duration that is zero,
// negative or not a number counts as done.
float Progress(float now, float timeStart, float duration) {
  if (!(duration > 0.0f)) return 1.0f;
  return (now - timeStart) / duration;
}

}  // namespace

MaterialBlendService* MaterialBlendService::Instance() {
  if (MaterialBlendService* service = Slot()) return service;
  // A failed search is not remembered, so the next call looks again.
  MaterialBlendService* found = FindObjectOfType<MaterialBlendService>();
  if (found != nullptr) SetSlot(found);
  return found;
}

void MaterialBlendService::ReplaceTexture(Material& target, std::string_view targetTextureName,
                                          const Material& origin, std::string_view originTextureName) {
  // Read first: target and origin may be one material.
  Texture* texture = origin.GetTexture(originTextureName);
  const Vector2 offset = origin.GetTextureOffset(originTextureName);
  const Vector2 scale = origin.GetTextureScale(originTextureName);
  target.SetTexture(targetTextureName, texture);
  target.SetTextureOffset(targetTextureName, offset);
  target.SetTextureScale(targetTextureName, scale);
}

void MaterialBlendService::BlendMaterial(Material& destination, const Material& start, const Material& end,
                                         float t) {
  // The plain lerp comes first, so that the textures and lerp values written below have the last
  // word.
  destination.Lerp(start, end, t);
  // A texture pair cannot be averaged into one, so the start's goes into the main slot, the end's
  // into the lerp slot, and t is stored beside them. Both materials must have the keyword on,
  // otherwise this part is left out.
  if (start.IsKeywordEnabled(TEXTURE_ON) && end.IsKeywordEnabled(TEXTURE_ON)) {
    ReplaceTexture(destination, MAIN_TEX_LERP_TEX, end, MAIN_TEX);
    ReplaceTexture(destination, MAIN_TEX, start, MAIN_TEX);
    destination.SetFloat(MAIN_TEX_LERP_VALUE, t);
  }
  if (start.IsKeywordEnabled(GLOW_ON) && end.IsKeywordEnabled(GLOW_ON)) {
    ReplaceTexture(destination, GLOW_MASK_LERP, end, GLOW_MASK);
    ReplaceTexture(destination, GLOW_MASK, start, GLOW_MASK);
    destination.SetFloat(GLOW_MASK_LERP_VALUE, t);
  }
}

void MaterialBlendService::BlendMaterial(Renderer& renderer, const Material& start, const Material& end, float t) {
  BlendMaterial(*renderer.material(), start, end, t);
}

void MaterialBlendService::CreateSlots() {
  // Reached from Start and from the timed blend, so a blend asked for before Start finds its slots
  // ready.
  if (_created) return;
  _created = true;
  const Shader* uber = Shader::Find(UBER_SHADER);
  for (BlendOperation& slot : _slots) {
    slot.startMaterial = std::make_unique<Material>(uber);
    slot.startMaterial->name = "MaterialBlendStart";
  }
}

void MaterialBlendService::Start() { CreateSlots(); }

// The caller has ruled out null, so a slot whose renderer was destroyed cannot match.
int MaterialBlendService::RunningSlotOf(const Renderer* renderer) const {
  for (int i = 0; i < MAX_NUM_BLENDERS; ++i) {
    const BlendOperation& slot = _slots[static_cast<std::size_t>(i)];
    if (!slot.hasFinished && slot.renderer.get() == renderer) return i;
  }
  return -1;
}

int MaterialBlendService::BlendMaterial(Renderer* renderer, Material* endMaterial, float duration) {
  if (renderer == nullptr || endMaterial == nullptr) {
    D::Error("MaterialBlend", "A blend needs a renderer and an end material; it was not started", this);
    return -1;
  }
  CreateSlots();
  const float now = Time::time();
  int index = RunningSlotOf(renderer);
  if (index >= 0) {
    BlendOperation& slot = _slots[static_cast<std::size_t>(index)];
    // A blend of 4 seconds begun at time 10 has reached 0.25 at time 11. Asked for the same end
    // over 2 seconds, its start is dated back 0.5, so it stays at 0.25 and needs 1.5 seconds more.
    const float reached = Mathf::Clamp01(Progress(now, slot.timeStart, slot.duration));
    // A negative duration would put the start time in the future.
    const float newDuration = duration > 0.0f ? duration : 0.0f;
    if (slot.endMaterial.get() == endMaterial) {
      // The same end again: the blend goes on from where it stands, at the new pace.
      slot.timeStart = now - reached * newDuration;
    } else {
      // Turned towards another end: the old end becomes the start, with its remaining share already spent.
      slot.startMaterial->CopyPropertiesFromMaterial(*slot.endMaterial);
      // Suits turning back: a quarter of the way from A to B, the new blend from B to A begins at
      // 0.75, which is the same mix.
      slot.timeStart = now - (1.0f - reached) * newDuration;
    }
  } else {
    for (int i = 0; i < MAX_NUM_BLENDERS && index < 0; ++i)
      if (_slots[static_cast<std::size_t>(i)].hasFinished) index = i;
    if (index < 0) {
      D::Error("MaterialBlend",
               "All " + std::to_string(MAX_NUM_BLENDERS) + " blend slots are busy; " + renderer->gameObject()->GetName() +
                   " takes its end material at once",
               renderer);
      // With t at 1 the renderer shows the end material straight away, and the -1 returned below
      // reads as finished.
      BlendMaterial(*renderer, *renderer->material(), *endMaterial, 1.0f);
      return -1;
    }
    BlendOperation& slot = _slots[static_cast<std::size_t>(index)];
    const Material& shown = *renderer->material();
    // Needs to be a copy, because the steps write the renderer's own material while reading the
    // start. After a finished blend from A to B that material still has A's texture in the main
    // slot and B's in the lerp slot at 1; without the swap below, the next blend would begin from
    // A's.
    slot.startMaterial->CopyPropertiesFromMaterial(shown);
    // A material showing its second texture fully starts from that texture.
    if (std::fabs(shown.GetFloat(MAIN_TEX_LERP_VALUE) - 1.0f) <= 0.01f)
      ReplaceTexture(*slot.startMaterial, MAIN_TEX, shown, MAIN_TEX_LERP_TEX);
    if (std::fabs(shown.GetFloat(GLOW_MASK_LERP_VALUE) - 1.0f) <= 0.01f)
      ReplaceTexture(*slot.startMaterial, GLOW_MASK, shown, GLOW_MASK_LERP);
    slot.timeStart = now;
  }
  BlendOperation& slot = _slots[static_cast<std::size_t>(index)];
  slot.duration = duration;
  slot.renderer = renderer;
  slot.endMaterial = endMaterial;
  slot.hasFinished = false;
  // Finishes the blend within this call, so the returned index already reports finished.
  if (!(duration > 0.0f)) Step(slot);
  return index;
}

// Out-of-range indexes, -1 among them, count as finished, so a caller waiting on a blend that was
// not started goes straight on. Slots are reused: an old index reports on whichever blend holds
// the slot now.
bool MaterialBlendService::HasBlendOperationFinished(int slot) const {
  if (slot < 0 || slot >= MAX_NUM_BLENDERS) return true;
  return _slots[static_cast<std::size_t>(slot)].hasFinished;
}

float MaterialBlendService::SlotProgress(int slot) const {
  if (slot < 0 || slot >= MAX_NUM_BLENDERS) return 1.0f;
  const BlendOperation& s = _slots[static_cast<std::size_t>(slot)];
  if (s.hasFinished) return 1.0f;
  return Mathf::Clamp01(Progress(Time::time(), s.timeStart, s.duration));
}

bool MaterialBlendService::Step(BlendOperation& slot) {
  const float progress = Progress(Time::time(), slot.timeStart, slot.duration);
  Renderer* renderer = slot.renderer.get();
  const Material* end = slot.endMaterial.get();
  // Clamping makes the last step land exactly on the end material, however late the frame is.
  if (renderer != nullptr && end != nullptr) BlendMaterial(*renderer, *slot.startMaterial, *end, Mathf::Clamp01(progress));
  // A renderer or end material destroyed mid-blend frees the slot.
  slot.hasFinished = progress >= 1.0f || renderer == nullptr || end == nullptr;
  // Lets go of the renderer, while the start material stays for the slot's next blend.
  if (slot.hasFinished) slot.renderer = nullptr;
  return slot.hasFinished;
}

void MaterialBlendService::Update() {
  for (BlendOperation& slot : _slots)
    if (!slot.hasFinished) Step(slot);
}
