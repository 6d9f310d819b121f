#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "frontend/mandala/MandalaFollower.h"
#include "frontend/mandala/MandalaInputHistory.h"
#include "frontend/mandala/MandalaLayout.h"
#include "frontend/mandala/MandalaPen.h"
#include "frontend/mandala/PolarCoordinates.h"
#include "logic/nodes/Bookmark.h"
#include "movers/input/ITouchDriver.h"

// The mandala: one finger drags a point round a centre and the figure's followers repeat it into a
// symmetric drawing; lifting early rewinds the stroke ever faster, reaching the full length completes and
// remembers it under the level's name. In display use it replays a saved or generated stroke. Keeps the
// process-wide dictionary of saved drawings.
class MandalaController : public Component, public ITouchDriver {
 public:
  enum class Usage { Create = 0, Display = 1 };
  enum class LoopMode { Wrap = 0, NoLoop = 1, PingPong = 2 };
  enum class HistoryGenerator { None = 0, Spiral = 1, Circle = 2 };

  static constexpr const char* AUDIO_EVENT_DRAWSTART = "mandala_draw_start";
  static constexpr const char* AUDIO_EVENT_DRAWSTOP = "mandala_draw_stop";
  static constexpr const char* AUDIO_EVENT_REVERSESTART = "mandala_draw_reverse_start";
  static constexpr const char* AUDIO_EVENT_REVERSESTOP = "mandala_draw_reverse_stop";
  static constexpr const char* AUDIO_EVENT_COMPLETE = "mandala_complete";
  static constexpr const char* AUDIO_EVENT_COMPLETE_RELEASE = "mandala_complete_release";
  static constexpr const char* AUDIO_PARAM_DISTANCEFROMCENTRE = "mandala_distance_from_centre";
  static constexpr const char* AUDIO_PARAM_COMPLETIONAMOUNT = "mandala_completion_amount";
  static constexpr const char* AUDIO_PARAM_DRAWSPEED = "mandala_draw_speed";
  static constexpr float AUDIO_PARAM_DRAWSPEED_FACTOR = 3.0f;

  // Every saved drawing of the run, by level name.
  static inline MandalaDictionary _savedMandalas;

  // Settings.
  std::string mandalaName;
  Ref<Transform> mandalaParent;
  Ref<MandalaLayout> layout;
  bool hideWhenBackface = true;
  Ref<GameObject> mandalaDepthMask;
  float visibleLength = 20.0f;
  float completionLength = 80.0f;
  float minFollowDistance = 1.0f;
  float maxFollowDistance = 6.0f;
  Usage usage = Usage::Create;
  float maxInputSpeed = 50.0f;
  float initialFollowDistance = 5.0f;
  float touchDownPushDistance = 0.4f;
  float touchProxyRadius = 3.0f;
  float lineRewindSpeed = 8.0f;
  float lineRewindSpeedExponent = 2.0f;
  Ref<Animation> progressAnimation;
  Ref<AnimationClip> progressAnimationClip;
  bool continueDrawingAfterCompletion = false;
  Ref<GameLogic::Bookmark> onCompletedBookmark;
  Ref<GameLogic::Bookmark> endSceneBookmark;
  Color initialLineColor = Color::white;
  Color starDoneLineColor = Color::white;
  Color completeLineColor = Color::white;
  bool playOnStart = false;
  float displaySpeed = 10.0f;
  float displayStartLength = 0.0f;
  LoopMode loopMode = LoopMode::Wrap;
  float pingPongEndLength = 5.0f;
  HistoryGenerator generateHistory = HistoryGenerator::None;
  // The stroke; shared with the dictionary once saved.
  MandalaHistoryRef lineHistory = std::make_shared<MandalaInputHistory>();
  bool saveMandalaHistory = true;

  // State read by the followers.
  float displayScale = 1.0f;
  float minSegmentLength = 0.2f;
  bool drawMandalaInThreeDee = false;
  bool isAnimatingMandalaPoints = false;
  float mandalaAnimationAbsoluteElapsedTime = 0.0f;
  float mandalaAnimationElapsedTime = 0.0f;
  bool hasInput = false;

  static bool SaveMandalasToDisk();
  static void LoadMandalasFromDisk();
  static MandalaDictionary& GetSavedMandalas() { return _savedMandalas; }

  void OnEnable() override;
  void Start() override;
  void Update() override;

  // Touch driver.
  void TouchBegan(GameTouch& touch) override;
  void TouchStationary(GameTouch&) override {}
  void TouchMoved(GameTouch& touch) override;
  void TouchEnded(GameTouch& touch) override;
  void OnTap(GameTouch&) override {}
  bool Enabled() override { return usage == Usage::Create; }
  bool CanHandleTap(GameTouch&) override { return false; }
  bool CanHandleDrag(GameTouch&) override { return usage == Usage::Create; }
  std::string GetDriverName() override { return gameObject()->name; }
  bool CanHandleMultiTouch() const { return false; }

  // For scripts.
  void EndScene();
  void StartPulse();
  void StopPulse();
  void UpdateLinesAndFollowers();

  // Replay and presentation.
  void ThreeDimensionaliseMandala();
  void NormaliseMandalaSizeBasedOnVisiblePoints();
  float GetNormalizedDisplayScale() const;
  Routine ScaleMandala(float startScale, float targetScale, float duration, AnimationCurve scaleCurve);
  void SetPenScale(float newScale);
  Routine PlayMandala(float normalisedStart, float speed, LoopMode mode, bool waitToFinish);
  Routine DrawOn(float time, float fromMaxDistance, bool scaleWithNormalisedDistance);
  void ShowMandala() { SetShowMandala(true); }
  void HideMandala() { SetShowMandala(false); }
  void SetShowMandala(bool value);
  bool FacingCamera() const;

  // Available; nothing calls them.
  Vector3 ConvertInputDeltaToDriverDelta(const Vector3& currentInputPos, const Vector3& lastInputPos) const;
  static float GetFollowAngle(const Vector3& position) { return PolarCoordinates::GetAngleFromPos(position); }
  static float GetFollowDistance(const Vector3& position) { return position.magnitude(); }

  // Read by tests and the figure.
  bool isComplete() const { return _isComplete; }
  bool isCompleteAndReleased() const { return _isCompleteAndReleased; }
  bool hasStartedDrawing() const { return _hasStarted; }
  float completionParam() const { return _completionParam; }
  const std::vector<MandalaFollower*>& followers() const { return _followers; }
  const std::vector<MandalaPen*>& pens() const { return _pens; }
  const MandalaInputPoint& tipInputPoint() const { return _tipInputPoint; }
  float tipParam() const { return _tipParam; }
  Material* lineMaterial() const { return _lineMaterial.get(); }
  Material* completeMaterial() const { return _completeMaterial.get(); }
  Transform* parentTransform() const;

 private:
  void AddPoint(const Vector3& position);
  void UpdateLastPoint(const Vector3& position);
  void SetPointFromInputPosition(MandalaInputPoint& point, const Vector3& position) const;
  void ApplyInputDelta(const Vector3& toLocalPos, const Vector3& fromLocalPos);
  Vector3 RayToInteractionPlane(const Ray& ray) const;
  Vector3 TouchToLocal(const Vector2& screen) const;
  void UpdateLines();
  void UpdateFollowers();
  void ShowLineIsComplete();
  void EndDrawing();
  void StartRewind();
  void InitMaterials(const Material* baseLineMaterial);
  void InitPen(MandalaPen* pen);
  void BuildFromLayout();
  void StartDisplay();
  void UpdateCreate();
  void UpdateDisplay();
  void UpdateAnimation();
  void UpdateMandalaVisibility();
  void SetLineTint(const Color& color);
  Routine DrawOnSteps(float time, float fromMaxDistance, bool scaleWithNormalisedDistance);
  Routine ScaleSteps(float startScale, float targetScale, float duration, AnimationCurve scaleCurve);
  Routine WaitForCompletion();

  Ref<Transform> mandalaParentBackProjection;
  MandalaInputPoint _prevInputPoint;
  MandalaInputPoint _tipInputPoint;
  MandalaInputPoint _behindTipInputPoint;
  float _tipParam = 1.0f;
  std::unique_ptr<Material> _lineMaterial;
  std::unique_ptr<Material> _starDoneMaterial;
  std::unique_ptr<Material> _completeMaterial;
  bool _hasStarted = false;
  bool _isComplete = false;
  bool _isCompleteAndReleased = false;
  std::vector<MandalaFollower*> _followers;
  std::vector<MandalaFollower*> _followersBackThreeDee;
  std::vector<MandalaPen*> _pens;
  std::vector<MandalaPen*> _pensBackThreeDee;
  PolarCoordinates _inputPolar;
  Vector3 _smoothedInputPos;
  float _rewindStartTime = 0.0f;
  float _completionParam = 0.0f;
  bool _showMandala = true;
  Ref<Transform> _normalFollowerGroup;
  Ref<Transform> _mirroredFollowerGroup;
};
BOOST_DESCRIBE_ENUM(MandalaController::Usage, Create, Display)
BOOST_DESCRIBE_ENUM(MandalaController::LoopMode, Wrap, NoLoop, PingPong)
BOOST_DESCRIBE_ENUM(MandalaController::HistoryGenerator, None, Spiral, Circle)
BOOST_DESCRIBE_STRUCT(MandalaController, (),
                      (mandalaName, mandalaParent, layout, hideWhenBackface, mandalaDepthMask, visibleLength,
                       completionLength, minFollowDistance, maxFollowDistance, usage, maxInputSpeed,
                       initialFollowDistance, touchDownPushDistance, touchProxyRadius, lineRewindSpeed,
                       lineRewindSpeedExponent, progressAnimation, progressAnimationClip,
                       continueDrawingAfterCompletion, onCompletedBookmark, endSceneBookmark, initialLineColor,
                       starDoneLineColor, completeLineColor, playOnStart, displaySpeed, displayStartLength, loopMode,
                       pingPongEndLength, generateHistory, saveMandalaHistory))
