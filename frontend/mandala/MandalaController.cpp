#include "frontend/mandala/MandalaController.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "core/RunFlags.h"
#include "core/flow/GameFlowService.h"
#include "core/logging/D.h"
#include "core/services/InterfaceCollectorService.h"
#include "core/startup/DisplaySettings.h"
#include "engine/content/SceneManager.h"
#include "engine/physics/Physics.h"
#include "frontend/mandala/MandalaClone.h"
#include "frontend/mandala/MandalaSerializer.h"
#include "frontend/mandala/MandalaSymbol.h"
#include "logic/SequencerService.h"
#include "movers/drivers/TouchCamera.h"
#include "movers/input/GameTouch.h"
#include "movers/input/TouchDrivers.h"
#include "presentation/audio/AudioEventManager.h"

namespace {

// The local wall-clock reading in seconds since 1970-01-01, taken as it reads (no conversion to UTC).
double LocalWallClockSeconds() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const double fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds)).count();
  return static_cast<double>(timegm(&local)) + fraction;
}

void PlayBookmark(GameLogic::Bookmark* bookmark) {
  if (bookmark == nullptr || !GameLogic::SequencerService::IsValid()) return;
  GameLogic::SequencerService::Instance()->PlayFromBookmark(bookmark);
}

template <class T>
std::vector<T*> Below(const Component* root) {
  return root->gameObject()->GetComponentsInChildren<T>(true);
}

}  // namespace

bool MandalaController::SaveMandalasToDisk() { return MandalaSerializer::SaveAllMandalas(_savedMandalas); }

void MandalaController::LoadMandalasFromDisk() { MandalaSerializer::LoadAllMandalas(_savedMandalas); }

Transform* MandalaController::parentTransform() const { return mandalaParent.get(); }

void MandalaController::OnEnable() {
  if (InterfaceCollectorService::IsValid())
    InterfaceCollectorService::Instance()->RegisterInterface<ITouchDriver>(static_cast<ITouchDriver*>(this));
}

// ---- Start-up -------------------------------------------------------------------------------------------

void MandalaController::InitMaterials(const Material* baseLineMaterial) {
  const auto make = [&](const Color& tint) {
    auto made = baseLineMaterial != nullptr ? std::make_unique<Material>(*baseLineMaterial) : std::make_unique<Material>();
    made->SetColor(tint);
    return made;
  };
  _lineMaterial = make(initialLineColor);
  _starDoneMaterial = make(starDoneLineColor);
  _completeMaterial = make(completeLineColor);
}

void MandalaController::InitPen(MandalaPen* pen) {
  pen->InitWithController(this);
  if (LineRenderer* line = pen->lineRenderer.get()) {
    if (!_lineMaterial) InitMaterials(line->sharedMaterial());
    line->SetSharedMaterial(_lineMaterial.get());
  }
  if (pen->layout.showTouchAttractPulse) {
    // A touch on the star starts a drag on the controller.
    auto* box = pen->gameObject()->AddComponent<BoxCollider>();
    box->size = Vector3::one * (2.0f * touchProxyRadius);
    auto* proxy = pen->gameObject()->AddComponent<ProxyTouchDriver>();
    proxy->proxyTarget = this;
    if (InterfaceCollectorService::IsValid())
      InterfaceCollectorService::Instance()->RegisterInterface<ITouchDriver>(static_cast<ITouchDriver*>(proxy));
  }
}

void MandalaController::BuildFromLayout() {
  const MandalaLayout* recipe = layout.get();
  // At once, so the followers below it are not collected with the new figure's.
  if (Transform* old = mandalaParent.get(); old != nullptr && old != transform()) DestroyImmediate(old->gameObject());
  const auto makeRoot = [&](const char* name) {
    GameObject* root = GameObject::Create(name, gameObject()->scene());
    root->transform()->SetParent(transform(), false);
    root->transform()->SetLocalPositionAndRotation(Vector3::zero, Quaternion::identity);
    return root->transform();
  };
  const auto spawn = [&](Transform* root, const std::string& suffix) {
    for (const MandalaLayout::PointDefinition& point : recipe->points) {
      GameObject* source = point.templateToSpawn.get();
      if (source == nullptr) continue;
      GameObject* made = CloneFigureObject(source, root, source->name + suffix);
      made->SetActive(true);
      made->transform()->SetLocalRotation(Quaternion::identity);
      if (auto* follower = made->GetComponent<MandalaFollower>()) follower->layout = point.follower;
      if (auto* pen = made->GetComponent<MandalaPen>()) pen->layout = point.pen;
    }
  };
  mandalaParent = makeRoot("MandalaParent");
  spawn(mandalaParent.get(), "");
  if (recipe->threeDeeParams.useBackProjection) {
    mandalaParentBackProjection = makeRoot("MandalaParent_BackProjections");
    spawn(mandalaParentBackProjection.get(), "_BackProjection");
  }
}

void MandalaController::Start() {
  if (mandalaParent.get() == nullptr) mandalaParent = transform();
  displayScale = 1.0f;
  _prevInputPoint = MandalaInputPoint{};
  _tipInputPoint = MandalaInputPoint{};
  _behindTipInputPoint = _tipInputPoint;
  _inputPolar = {initialFollowDistance, 0.0f};
  if (!lineHistory) lineHistory = std::make_shared<MandalaInputHistory>();

  const bool withLayout = layout.get() != nullptr;
  const bool backProjection = withLayout && layout->threeDeeParams.useBackProjection;
  if (withLayout) BuildFromLayout();
  if (Transform* root = mandalaParent.get(); root != transform()) {
    root->SetParent(transform(), false);
    root->SetLocalPosition(Vector3::zero);
  }
  const auto isBack = [&](const Component* c) {
    const Transform* back = mandalaParentBackProjection.get();
    return back != nullptr && c->transform()->IsChildOf(back);
  };
  for (MandalaSymbol* symbol : Below<MandalaSymbol>(this)) symbol->SpawnSymmetries();

  const auto collectFollowers = [&](bool back) {
    std::vector<MandalaFollower*> found;
    for (MandalaFollower* f : Below<MandalaFollower>(this))
      if (isBack(f) == back) found.push_back(f);
    return found;
  };
  for (MandalaFollower* follower : collectFollowers(false)) {
    follower->InitWithController(this);
    follower->SpawnSymmetries();
  }
  _followers = collectFollowers(false);
  for (MandalaPen* pen : Below<MandalaPen>(this))
    if (!isBack(pen)) {
      InitPen(pen);
      _pens.push_back(pen);
    }
  if (backProjection) {
    for (MandalaFollower* follower : collectFollowers(true)) {
      follower->InitWithController(this);
      follower->SpawnSymmetries();
    }
    _followersBackThreeDee = collectFollowers(true);
    for (MandalaPen* pen : Below<MandalaPen>(this))
      if (isBack(pen)) {
        InitPen(pen);
        if (LineRenderer* line = pen->lineRenderer.get()) line->gameObject()->SetActive(false);
        _pensBackThreeDee.push_back(pen);
      }
  }

  if (usage == Usage::Display) StartDisplay();
  if (usage == Usage::Create) {
    lineHistory->points.clear();
    AddPoint(Vector3::up * initialFollowDistance);
    const Scene* active = SceneManager::GetActiveScene();
    if (GameFlowService* flow = GameFlowService::Instance(); flow != nullptr && active != nullptr) {
      const std::string level = flow->GetLevelNameFromScenePath(active->path());
      if (!level.empty()) mandalaName = level;
    }
  }
  UpdateLinesAndFollowers();

  if (withLayout && layout->fourDeeParams.animationMode == MandalaLayout::FourDeeAnimationMode::KALEIDOSCOPE) {
    Transform* root = mandalaParent.get();
    const auto makeGroup = [&](const char* name) {
      GameObject* group = GameObject::Create(name, gameObject()->scene());
      group->transform()->SetParent(root, false);
      group->transform()->SetLocalPositionAndRotation(Vector3::zero, Quaternion::identity);
      return group->transform();
    };
    _normalFollowerGroup = makeGroup("NormalFollowers");
    _mirroredFollowerGroup = makeGroup("MirroredFollowers");
    const auto groupFor = [&](const MandalaFollower* f) {
      return f->layout.angleRatio < 0.0f ? _mirroredFollowerGroup.get() : _normalFollowerGroup.get();
    };
    for (MandalaFollower* follower : _followers) follower->transform()->SetParent(groupFor(follower), true);
    for (MandalaPen* pen : _pens)
      if (LineRenderer* line = pen->lineRenderer.get(); line != nullptr && pen->mandalaFollower.get() != nullptr)
        line->transform()->SetParent(groupFor(pen->mandalaFollower.get()), true);
  }
}

void MandalaController::StartDisplay() {
  MandalaHistoryRef saved;
  if (_savedMandalas.TryGetValue(mandalaName, saved) && saved) lineHistory = saved;
  if (lineHistory->points.empty()) {
    if (generateHistory == HistoryGenerator::Circle) {
      const int count = Mathf::CeilToInt(maxFollowDistance * 2.0f * Mathf::PI / minSegmentLength);
      for (int i = 0; i < count; ++i) {
        const float a = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        AddPoint(maxFollowDistance * (Quaternion::AngleAxis(a * 360.0f, Vector3::forward) * Vector3::up));
        lineHistory->points.back().lineLength = completionLength * a;
      }
    } else if (generateHistory == HistoryGenerator::Spiral) {
      for (int i = 0; i < 45; ++i) {
        const float a = static_cast<float>(i) / 44.0f;
        AddPoint(a * maxFollowDistance * (Quaternion::AngleAxis(a * 360.0f, Vector3::forward) * Vector3::up));
      }
    }
    // The two bounds in increasing order: a stroke shorter than twice the visible length reverses them.
    const float low = visibleLength;
    const float high = lineHistory->lastPoint().lineLength - visibleLength;
    displayStartLength = Random::Range(std::min(low, high), std::max(low, high));
  }
  if (!playOnStart) displaySpeed = 0.0f;
}

// ---- Stroke samples -------------------------------------------------------------------------------------

void MandalaController::SetPointFromInputPosition(MandalaInputPoint& point, const Vector3& position) const {
  point.inputPosition = position;
  // An outer radius of 0 would make every normalised value NaN.
  point.normalisedPosition = maxFollowDistance != 0.0f ? position / maxFollowDistance : Vector3::zero;
  point.polarAngle = PolarCoordinates::GetAngleFromPos(position);
  point.polarDistance = point.normalisedPosition.magnitude();
}

void MandalaController::AddPoint(const Vector3& position) {
  MandalaInputPoint point;
  SetPointFromInputPosition(point, position);
  point.lineLength = 0.0f;
  lineHistory->AddPoint(point);
  UpdateLinesAndFollowers();
}

void MandalaController::UpdateLastPoint(const Vector3& position) {
  if (lineHistory->points.empty()) return AddPoint(position);
  MandalaInputPoint point = lineHistory->lastPoint();
  SetPointFromInputPosition(point, position);
  lineHistory->UpdateLastPoint(point);
  UpdateLinesAndFollowers();
}

void MandalaController::ApplyInputDelta(const Vector3& toLocalPos, const Vector3& fromLocalPos) {
  _inputPolar = _inputPolar + (PolarCoordinates::PosToPolar(toLocalPos) - PolarCoordinates::PosToPolar(fromLocalPos));
  _smoothedInputPos = Vector3::MoveTowards(_smoothedInputPos, _inputPolar.ToPosition(), maxInputSpeed * Time::deltaTime());
  const Vector3 q = _inputPolar.ToPosition();
  const std::vector<MandalaInputPoint>& points = lineHistory->points;
  if (points.size() >= 2 && Vector3::Distance(q, points[points.size() - 2].inputPosition) <= minSegmentLength)
    UpdateLastPoint(q);
  else
    AddPoint(q);
}

Vector3 MandalaController::RayToInteractionPlane(const Ray& ray) const {
  const Vector3 origin = transform()->InverseTransformPoint(ray.origin);
  return transform()->InverseTransformPoint(ray.origin + ray.direction * -origin.z);
}

Vector3 MandalaController::TouchToLocal(const Vector2& screen) const {
  Camera* camera = CurrentTouchCamera();
  if (camera == nullptr) return Vector3::zero;
  return RayToInteractionPlane(camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0.0f)));
}

Vector3 MandalaController::ConvertInputDeltaToDriverDelta(const Vector3& currentInputPos,
                                                          const Vector3& lastInputPos) const {
  const PolarCoordinates current = PolarCoordinates::PosToPolar(currentInputPos);
  const PolarCoordinates last = PolarCoordinates::PosToPolar(lastInputPos);
  float angle = std::fmod(current.angle - last.angle, 360.0f);
  if (angle > 180.0f) angle -= 360.0f;
  if (angle < -180.0f) angle += 360.0f;
  const Vector3 from = lineHistory->lastPoint().inputPosition;
  const PolarCoordinates moved = PolarCoordinates::PosToPolar(from) + PolarCoordinates{current.distance - last.distance, angle};
  return moved.ToPosition() - from;
}

// ---- Touch ----------------------------------------------------------------------------------------------

void MandalaController::TouchBegan(GameTouch& touch) {
  if (_isComplete || usage == Usage::Display) return;
  hasInput = true;
  AudioEventManager::PostEvent(AUDIO_EVENT_DRAWSTART);
  const Vector3 p = TouchToLocal(touch.position);
  _smoothedInputPos = _inputPolar.ToPosition();
  for (MandalaPen* pen : _pens) pen->SetStatus(MandalaPen::Status::Drawing);
  StopPulse();
  ApplyInputDelta(p + touchDownPushDistance * Vector3::up, p);
}

void MandalaController::TouchMoved(GameTouch& touch) {
  if (!hasInput || usage == Usage::Display) return;
  ApplyInputDelta(TouchToLocal(touch.position), TouchToLocal(touch.previousPosition()));
}

void MandalaController::TouchEnded(GameTouch& /*touch*/) {
  AudioEventManager::PostEvent(AUDIO_EVENT_DRAWSTOP);
  if (!hasInput || usage == Usage::Display) return;
  hasInput = false;
  if (!_isComplete) {
    StartRewind();
    for (MandalaPen* pen : _pens) pen->SetStatus(MandalaPen::Status::Waiting);
    StartPulse();
  } else if (continueDrawingAfterCompletion) {
    EndDrawing();
    AudioEventManager::PostEvent(AUDIO_EVENT_COMPLETE_RELEASE);
    _isCompleteAndReleased = true;
  }
}

void MandalaController::StartRewind() {
  AudioEventManager::PostEvent(AUDIO_EVENT_REVERSESTART);
  _rewindStartTime = Time::time();
}

// ---- Lines and followers --------------------------------------------------------------------------------

void MandalaController::UpdateLines() {
  const std::vector<MandalaInputPoint>& points = lineHistory->points;
  const int count = static_cast<int>(points.size());
  int start = -1;
  int end = -1;
  if (usage == Usage::Create) {
    _tipParam = 1.0f;
    end = count - 1;
    start = 0;
    if (end > 0) {
      const float limit = lineHistory->lastPoint().lineLength - visibleLength;
      for (int i = end; i >= 1; --i)
        if (points[static_cast<std::size_t>(i)].lineLength <= limit) {
          start = i;
          break;
        }
    }
  } else if (usage == Usage::Display) {
    const float shown = displayStartLength;
    _tipParam = 0.0f;
    start = 0;
    for (int i = 0; i < count; ++i) {
      const float length = points[static_cast<std::size_t>(i)].lineLength;
      if (length >= shown) {
        end = i;
        if (i > 0) _tipParam = Mathf::InverseLerp(points[static_cast<std::size_t>(i - 1)].lineLength, length, shown);
        break;
      }
      if (length < shown - visibleLength) start = i;
    }
  }
  for (MandalaPen* pen : _pens) pen->UpdatePoints(points, start, end, _tipParam, false);
  for (MandalaPen* pen : _pensBackThreeDee) pen->UpdatePoints(points, start, end, _tipParam, true);
  _behindTipInputPoint = _tipInputPoint = count > 0 ? points.front() : MandalaInputPoint{};
  if (end >= 0 && end < count) {
    if (end > 0) _behindTipInputPoint = points[static_cast<std::size_t>(end - 1)];
    _tipInputPoint = points[static_cast<std::size_t>(end)];
  }
}

void MandalaController::UpdateFollowers() {
  for (MandalaFollower* follower : _followers) follower->UpdatePosition(_tipInputPoint, _behindTipInputPoint, _tipParam);
  for (MandalaFollower* follower : _followersBackThreeDee)
    follower->UpdatePosition(_tipInputPoint, _behindTipInputPoint, _tipParam);
}

void MandalaController::UpdateLinesAndFollowers() {
  UpdateLines();
  UpdateFollowers();
}

void MandalaController::SetLineTint(const Color& color) {
  if (_lineMaterial) _lineMaterial->SetColor(color);
}

void MandalaController::ShowLineIsComplete() {
  for (MandalaPen* pen : _pens) {
    pen->SetStatus(continueDrawingAfterCompletion ? MandalaPen::Status::CompleteDrawing
                                                  : MandalaPen::Status::MandalaComplete);
    if (LineRenderer* line = pen->lineRenderer.get(); line != nullptr && _completeMaterial)
      line->SetSharedMaterial(_completeMaterial.get());
  }
}

void MandalaController::EndDrawing() {
  PlayBookmark(onCompletedBookmark.get());
  for (MandalaPen* pen : _pens) pen->SetStatus(MandalaPen::Status::MandalaComplete);
  hasInput = false;
  // The picture for sharing is taken by photo mode, which this edition does not have yet.
}

// ---- Frames ---------------------------------------------------------------------------------------------

void MandalaController::Update() {
  if (mandalaParent.get() == nullptr) return;
  if (usage == Usage::Create)
    UpdateCreate();
  else if (usage == Usage::Display)
    UpdateDisplay();
  UpdateAnimation();
  if (hideWhenBackface) UpdateMandalaVisibility();
}

void MandalaController::UpdateCreate() {
  std::vector<MandalaInputPoint>& points = lineHistory->points;
  if (!hasInput) {
    const bool skip = !_hasStarted;
    if (!_isComplete && points.size() > 1) {
      const float t = Time::time() - _rewindStartTime;
      lineHistory->RemovePointsForLength(Time::deltaTime() * lineRewindSpeed * std::exp(t * lineRewindSpeedExponent));
      _inputPolar = PolarCoordinates::PosToPolar(lineHistory->lastPoint().inputPosition);
      _smoothedInputPos = lineHistory->lastPoint().inputPosition;
      UpdateLinesAndFollowers();
      if (points.size() == 1) {
        AudioEventManager::PostEvent(AUDIO_EVENT_REVERSESTOP);
        _hasStarted = false;
      }
    }
    if (skip) return;
  } else {
    _hasStarted = true;
  }

  if (completionLength > 0.0f && !_isComplete) {
    _completionParam = Mathf::Clamp01(lineHistory->lastPoint().lineLength / completionLength);
    if (AnimationClip* clip = progressAnimationClip.get(); clip != nullptr && progressAnimation.get() != nullptr)
      clip->SampleAnimation(progressAnimation->gameObject(), _completionParam);
    SetLineTint(Color::Lerp(initialLineColor, starDoneLineColor, _completionParam));
    AudioEventManager::PostRTPCGlobal(AUDIO_PARAM_COMPLETIONAMOUNT, _completionParam);
    if (_completionParam >= 1.0f) {
      _isComplete = true;
      ShowLineIsComplete();
      lineHistory->creationTimestamp = LocalWallClockSeconds();
      if (!mandalaName.empty() && saveMandalaHistory) _savedMandalas.Set(mandalaName, lineHistory);
      AudioEventManager::PostEvent(AUDIO_EVENT_COMPLETE);
      if (!continueDrawingAfterCompletion) {
        EndDrawing();
        _isCompleteAndReleased = true;
      }
    }
  }
  if (_isCompleteAndReleased) return;
  AudioEventManager::PostRTPCGlobal(AUDIO_PARAM_DISTANCEFROMCENTRE, Mathf::Clamp01(_tipInputPoint.polarDistance));
  if (points.size() > 1) {
    const float v = Vector3::Distance(_tipInputPoint.inputPosition, _prevInputPoint.inputPosition);
    _prevInputPoint = _tipInputPoint;
    // No speed from a frame without time or without a target rate: it would reach the sound as NaN.
    const float frameTime = Time::deltaTime();
    const int targetRate = DisplaySettings::targetFrameRate;
    if (frameTime > 0.0f && targetRate > 0)
      AudioEventManager::PostRTPCGlobal(
          AUDIO_PARAM_DRAWSPEED,
          Mathf::Clamp01(v / frameTime / static_cast<float>(targetRate) * AUDIO_PARAM_DRAWSPEED_FACTOR));
  }
}

void MandalaController::UpdateDisplay() {
  if (displaySpeed == 0.0f) return;
  const float last = lineHistory->lastPoint().lineLength;
  if (loopMode == LoopMode::PingPong) {
    displayStartLength += Time::deltaTime() * displaySpeed;
    if (displayStartLength >= pingPongEndLength) {
      displaySpeed = -displaySpeed;
      displayStartLength = pingPongEndLength;
    } else if (displayStartLength <= 0.0f) {
      displaySpeed = -displaySpeed;
      displayStartLength = 0.0f;
    }
    UpdateLinesAndFollowers();
    return;
  }
  if (_isComplete) return;
  displayStartLength += Time::deltaTime() * displaySpeed;
  if (displayStartLength > last) {
    if (loopMode == LoopMode::Wrap) {
      displayStartLength = 0.0f;
      UpdateLinesAndFollowers();
    } else {
      displaySpeed = 0.0f;
      ShowLineIsComplete();
      EndDrawing();
      _isComplete = true;
    }
    return;
  }
  UpdateLinesAndFollowers();
}

void MandalaController::UpdateAnimation() {
  if (!isAnimatingMandalaPoints) return;
  const MandalaLayout* recipe = layout.get();
  mandalaAnimationElapsedTime = mandalaAnimationAbsoluteElapsedTime;
  if (recipe != nullptr && recipe->fourDeeParams.animationMode == MandalaLayout::FourDeeAnimationMode::KALEIDOSCOPE &&
      recipe->fourDeeParams.kaleidoscopeAnimationCurveDuration > 0.0f) {
    const float duration = recipe->fourDeeParams.kaleidoscopeAnimationCurveDuration;
    mandalaAnimationElapsedTime =
        mandalaAnimationAbsoluteElapsedTime *
        recipe->fourDeeParams.kaleidoscopeAnimationCurve.Evaluate(Mathf::Clamp01(mandalaAnimationAbsoluteElapsedTime / duration));
  }
  mandalaAnimationAbsoluteElapsedTime += Time::deltaTime();
  const float period = recipe != nullptr ? recipe->fourDeeParams.animationPeriod : 3.0f;
  const float turn = period != 0.0f ? mandalaAnimationElapsedTime / period * 360.0f : 0.0f;
  if (Transform* group = _normalFollowerGroup.get()) group->SetLocalRotation(Quaternion::AngleAxis(-turn, Vector3::forward));
  if (Transform* group = _mirroredFollowerGroup.get()) group->SetLocalRotation(Quaternion::AngleAxis(turn, Vector3::forward));
}

// ---- Presentation ---------------------------------------------------------------------------------------

bool MandalaController::FacingCamera() const {
  Camera* camera = CameraService::IsValid() ? CameraService::Instance()->GetCurrentCamera() : Camera::main();
  if (camera == nullptr) return true;
  return Vector3::Dot(transform()->forward(), camera->forward()) > 0.0f;
}

void MandalaController::UpdateMandalaVisibility() {
  Transform* root = mandalaParent.get();
  // Switching the controller's own object off would stop the frames that switch it back on.
  if (root == nullptr || root == transform()) return;
  const bool visible = _showMandala && (!hideWhenBackface || FacingCamera());
  if (root->gameObject()->activeSelf() != visible) root->gameObject()->SetActive(visible);
}

void MandalaController::SetShowMandala(bool value) {
  if (value == _showMandala) return;
  _showMandala = value;
  if (Transform* root = mandalaParent.get(); root != nullptr && root != transform()) root->gameObject()->SetActive(value);
  UpdateMandalaVisibility();
}

void MandalaController::EndScene() { PlayBookmark(endSceneBookmark.get()); }

void MandalaController::StartPulse() {
  for (MandalaPen* pen : _pens) pen->StartPulse();
}

void MandalaController::StopPulse() {
  for (MandalaPen* pen : _pens) pen->StopPulse();
}

void MandalaController::ThreeDimensionaliseMandala() {
  drawMandalaInThreeDee = true;
  using Hide = MandalaPenLayout::HideTiming;
  for (MandalaPen* pen : _pensBackThreeDee) {
    LineRenderer* line = pen->lineRenderer.get();
    if (line != nullptr && pen->layout.hideLine != Hide::Never) line->SetEnabled(false);
    if (pen->layout.hideStar != Hide::Never) pen->HideStar();
    if (line != nullptr) line->gameObject()->SetActive(true);
  }
  UpdateLinesAndFollowers();
  if (GameObject* mask = mandalaDepthMask.get()) mask->SetActive(true);
  if (layout.get() != nullptr && layout->fourDeeParams.enabled) {
    mandalaAnimationAbsoluteElapsedTime = 0.0f;
    mandalaAnimationElapsedTime = 0.0f;
    isAnimatingMandalaPoints = true;
  }
}

float MandalaController::GetNormalizedDisplayScale() const {
  const std::vector<MandalaInputPoint>& points = lineHistory->points;
  if (points.empty()) return 1.0f;
  const float from = points.back().lineLength - visibleLength;
  float widest = 0.0f;
  for (auto it = points.rbegin(); it != points.rend() && it->lineLength >= from; ++it)
    widest = std::max(widest, std::fabs(it->polarDistance));
  const float radius = Mathf::Lerp(minFollowDistance, maxFollowDistance, widest);
  return radius != 0.0f ? maxFollowDistance / radius : 1.0f;
}

void MandalaController::NormaliseMandalaSizeBasedOnVisiblePoints() {
  displayScale = GetNormalizedDisplayScale();
  UpdateLinesAndFollowers();
}

void MandalaController::SetPenScale(float newScale) {
  for (MandalaPen* pen : _pens) pen->SetTrailWidth(newScale);
  for (MandalaPen* pen : _pensBackThreeDee) pen->SetTrailWidth(newScale);
}

Routine MandalaController::ScaleMandala(float startScale, float targetScale, float duration, AnimationCurve scaleCurve) {
  return ScaleSteps(startScale, targetScale, duration, std::move(scaleCurve));
}

Routine MandalaController::ScaleSteps(float startScale, float targetScale, float duration, AnimationCurve scaleCurve) {
  if (RunFlags::FASTFORWARD) {
    SetPenScale(targetScale);
    co_return;
  }
  float t = duration <= 0.0f ? 1.0f : 0.0f;
  while (t < 1.0f) {
    SetPenScale(Mathf::LerpUnclamped(startScale, targetScale, scaleCurve.Evaluate(t)));
    t += Time::deltaTime() / duration;
    co_await NextFrame{};
  }
  SetPenScale(targetScale);
}

Routine MandalaController::PlayMandala(float normalisedStart, float speed, LoopMode mode, bool waitToFinish) {
  if (lineHistory->points.empty() || usage != Usage::Display) co_return;
  displayStartLength =
      std::floor(Mathf::Clamp01(normalisedStart) * static_cast<float>(lineHistory->points.size()));
  displaySpeed = speed;
  loopMode = mode;
  if (waitToFinish && mode == LoopMode::NoLoop && !RunFlags::FASTFORWARD)
    while (!_isComplete) co_await NextFrame{};
}

Routine MandalaController::DrawOn(float time, float fromMaxDistance, bool scaleWithNormalisedDistance) {
  return DrawOnSteps(time, fromMaxDistance, scaleWithNormalisedDistance);
}

Routine MandalaController::DrawOnSteps(float time, float fromMaxDistance, bool scaleWithNormalisedDistance) {
  const float last = lineHistory->lastPoint().lineLength;
  if (RunFlags::FASTFORWARD) {
    displayScale = GetNormalizedDisplayScale();
    displayStartLength = last;
    UpdateLinesAndFollowers();
    ShowLineIsComplete();
    EndDrawing();
    co_return;
  }
  const float targetRadius = maxFollowDistance;
  if (scaleWithNormalisedDistance) displayScale = GetNormalizedDisplayScale();
  displayStartLength = std::max(0.0f, last - visibleLength);
  const float distance = last - displayStartLength;
  float u = 0.0f;
  while (true) {
    // A time of 0 or less reveals at once (the share would be NaN on a frame without time).
    const float share = time > 0.0f ? Time::deltaTime() / time : 1.0f;
    u = Mathf::Clamp01(u + share);
    displayStartLength += time > 0.0f ? distance * share : distance;
    maxFollowDistance = Mathf::Lerp(fromMaxDistance, targetRadius, u);
    Color tint = initialLineColor;
    tint.a = 1.0f;
    SetLineTint(tint);
    if (displayStartLength >= last) {
      maxFollowDistance = targetRadius;
      displayStartLength = last;
      ShowLineIsComplete();
      EndDrawing();
      co_return;
    }
    UpdateLinesAndFollowers();
    co_await NextFrame{};
  }
}
