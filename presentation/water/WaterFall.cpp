/*
 * Steers the inherited fill by the state of the water source looked up through its parents, and
 * fits the sheet to the distance that source's water covers. Each update first lets the base apply
 * the rate and then picks a new one, which therefore counts from the next frame. Once the source
 * stops, the sheet keeps its last height while the fill drains.
 */
#include "presentation/water/WaterFall.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/water/WaterSource.h"

void WaterFall::ScaleHeight(float h) {
  GameObject* sheet = tile.get();
  if (sheet == nullptr) return;
  Transform* t = sheet->transform();
  Vector3 scale = t->localScale();
  scale.y = h;
  t->SetLocalScale(scale);
  Vector3 position = t->localPosition();
  // With h = 4 the sheet's centre sits at -2, so a mesh one unit tall and centred on its pivot
  // spans 0 to -4.
  position.y = -h / 2.0f;
  t->SetLocalPosition(position);
}

void WaterFall::Start() {
  WaterSection::Start();
  _waterSource = gameObject()->GetComponentInParent<WaterSource>(true);
  ScaleHeight(maxHeight);
  if (GameObject* sheet = tile.get()) _tileRenderer = sheet->GetComponent<MeshRenderer>();
  _particles = gameObject()->GetComponentInChildren<ParticleSystem>(true);
  if (ParticleSystem* particles = _particles.get()) particles->Stop();
}

void WaterFall::Update() {
  WaterSection::Update();
  WaterSource* source = _waterSource.get();
  ParticleSystem* particles = _particles.get();
  if (source == nullptr || !source->ActivateWaterFlow) {
    _fillRate = -depletionSpeed;
    if (particles != nullptr) particles->StopEmitting();
    return;
  }
  // Empty parent references are skipped. While a parent is below 0.5 the rate stays as it was, so
  // a draining fall keeps draining.
  bool parentsHalfFull = true;
  for (const Ref<WaterFall>& parent : parentWaterFall)
    if (const WaterFall* fall = parent.get()) parentsHalfFull = parentsHalfFull && fall->fillAmount >= 0.5f;
  if (parentWaterFall.empty() || parentsHalfFull) _fillRate = fillSpeed;
  if (particles != nullptr && !particles->isPlaying()) particles->Play();
  const GameObject* blocker = source->currentBlocker();
  const float h = blocker != nullptr && !doNotScale
                      ? (blocker->transform()->position() - source->transform()->position()).magnitude()
                      : maxHeight;
  ScaleHeight(h);
  if (const MeshRenderer* sheet = _tileRenderer.get())
    if (Material* material = sheet->sharedMaterial()) material->SetTextureScale(Material::MAIN_TEX_ID(), Vector2(1.0f, h));
}
