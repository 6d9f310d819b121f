// The drawing and replaying controller in a small scene made in code: a camera looking along the figure's
// forward axis, and one petal point of six turned copies with mirrored twins.
#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "frontend/mandala/MandalaController.h"
#include "frontend/mandala/MandalaSerializer.h"
#include "movers/input/GameTouch.h"
#include "core/startup/DisplaySettings.h"
#include "presentation/audio/SoundTestSupport.h"

namespace {

using Usage = MandalaController::Usage;
using LoopMode = MandalaController::LoopMode;

// Each call scans the whole record, so the result is a running total. A later check in a test
// compares against the sum so far, not against what happened since the previous check.
int TimesPosted(const char* event) {
  int count = 0;
  for (const AudioCall& call : AudioEngine::CallsOf(AudioCall::Kind::PostEvent)) count += call.name == event ? 1 : 0;
  return count;
}

// A test builds the figure, sets what differs, and then runs one frame so that the controller
// starts with those settings. After that, Down, Circle and Up stand in for the finger.
class MandalaControllerTest : public sound_test::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    Screen::SetSize(1080, 1920);
    Make("SceneAudio")->AddComponent<SceneAudio>();
    GameObject* eye = Make("Camera");
    eye->tag = "MainCamera";
    eye->transform()->SetPosition(Vector3(0, 0, -40));
    camera = eye->AddComponent<Camera>();
    // Half the view height is 12 units, so 1920 pixels span 24 units, or 80 pixels a unit. Half
    // the width is then 540 / 80 = 6.75 units, which keeps a figure of outer radius 6 on the
    // screen.
    camera->orthographicSize = 12.0f;
  }

  // The figure, not yet started.
  MandalaController* Build(Usage usage, int symmetry = 6, bool mirror = true) {
    // Each call adds another figure and points the fixture's members at it. A test that builds in
    // a loop must destroy the previous figure itself, or leave it standing beside the new one.
    GameObject* root = Make("Mandala");
    controller = root->AddComponent<MandalaController>();
    controller->usage = usage;
    controller->mandalaName = "Garden";
    GameObject* figure = Make("Figure", root);
    controller->mandalaParent = figure->transform();
    GameObject* point = Make("Petal", figure);
    petal = point->AddComponent<MandalaFollower>();
    petal->layout.degreeOfSymmetry = symmetry;
    petal->layout.createMirror = mirror;
    pen = point->AddComponent<MandalaPen>();
    pen->mandalaFollower = petal;
    line = Make("PetalLine", point)->AddComponent<LineRenderer>();
    pen->lineRenderer = line;
    return controller;
  }

  Vector2 ScreenOf(const Vector3& world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return Vector2(s.x, s.y);
  }
  // Where the finger is on the wavy circle round the centre, theta degrees from +y.
  Vector2 Finger(float theta) const {
    // The radius swings between 5.17 and 3.37 five times a turn: 5.17 at 0 degrees, 3.37 at 36,
    // 5.17 again at 72. It stays inside the outer radius of 6.
    const float r = 4.27f + 0.9f * std::cos(5.0f * theta * Mathf::Deg2Rad);
    return ScreenOf(PolarCoordinates::PolarToPos(r, theta));
  }
  // No frame runs here, so what a test checks straight after it was done by TouchBegan itself. It
  // also sets the position from which Circle measures its first delta, so it has to come before
  // Circle.
  void Down(float theta) {
    touch.position = Finger(theta);
    touch.deltaPosition = Vector2::zero;
    controller->TouchBegan(touch);
  }
  // Moves the finger on by `degrees` in steps of two, a frame each.
  void Circle(float& theta, float degrees) {
    // The caller's theta is advanced too, so successive calls continue the same path. An amount
    // that is not a multiple of two is rounded up: 3 degrees takes two steps and moves the finger
    // by 4.
    for (float moved = 0.0f; moved < degrees; moved += 2.0f) {
      const Vector2 before = touch.position;
      theta += 2.0f;
      touch.position = Finger(theta);
      touch.deltaPosition = touch.position - before;
      controller->TouchMoved(touch);
      Frame();
    }
  }
  // Lifts at the last position without running a frame, so the checks that follow see the state as
  // TouchEnded leaves it.
  void Up() { controller->TouchEnded(touch); }
  // Each sample holds the length accumulated up to it, so the last one gives the length of the
  // whole stroke.
  float Length() const { return controller->lineHistory->lastPoint().lineLength; }

  Camera* camera = nullptr;
  // These point into the current scene objects. Once the figure is destroyed they must not be used
  // until Build has set them again.
  MandalaController* controller = nullptr;
  MandalaFollower* petal = nullptr;
  MandalaPen* pen = nullptr;
  LineRenderer* line = nullptr;
  GameTouch touch;
};

TEST_F(MandalaControllerTest, ADragDrawsASymmetricFigureAndLiftingEarlyRewindsEverFaster) {
  Build(Usage::Create);
  Frame();
  // Six turned positions, each with a mirrored twin, make 12 followers, the source petal among
  // them.
  ASSERT_EQ(controller->followers().size(), 12u);
  // The history starts with one seed sample, before there is any touch. The rewind later stops at
  // this sample, so a single sample means that nothing is drawn.
  ASSERT_EQ(controller->lineHistory->points.size(), 1u);
  EXPECT_EQ(controller->lineHistory->points[0].inputPosition, Vector3(0, 5, 0));
  float theta = 0.0f;
  Down(theta);
  EXPECT_EQ(TimesPosted(MandalaController::AUDIO_EVENT_DRAWSTART), 1);
  ASSERT_EQ(controller->lineHistory->points.size(), 2u);  // the push as the finger lands
  EXPECT_NEAR(controller->lineHistory->points[1].inputPosition.y, 5.4f, 1e-3f);
  EXPECT_EQ(pen->status(), MandalaPen::Status::Drawing);
  Circle(theta, 200.0f);  // across the downward axis, where the angle jumps
  // A plain circle of radius 4.27 would give 14.9 units over 200 degrees, and the waves make the
  // finger's path longer than that.
  EXPECT_GT(Length(), 15.0f);
  // The finger moves about 0.2 units a step, and the push on landing is 0.4, from 5 to 5.4. An
  // angle blended the long way round at the jump from 180 to -180 would give a far longer gap.
  for (std::size_t i = 1; i < controller->lineHistory->points.size(); ++i)
    EXPECT_LT(Vector3::Distance(controller->lineHistory->points[i].inputPosition,
                                controller->lineHistory->points[i - 1].inputPosition),
              0.6f)
        << "the stroke stays continuous at sample " << i;

  // Every copy draws the source's line turned by its angle, each twin the mirror image.
  ASSERT_GT(line->positionCount(), 10);
  // The copies are numbered turn by turn with the twin after its original: Petal1 mirrors the
  // source, Petal2 is the 60 degree turn and Petal3 would be the mirror of Petal2.
  const auto lineOf = [](const char* name) { return GameObject::Find(name)->GetComponent<MandalaPen>()->lineRenderer.get(); };
  const LineRenderer* turned = lineOf("Petal2");  // 60 degrees on
  const LineRenderer* twin = lineOf("Petal1");
  ASSERT_EQ(turned->positionCount(), line->positionCount());
  for (int i = 0; i < line->positionCount(); ++i) {
    const Vector3 p = line->positions[static_cast<std::size_t>(i)];
    // Polar angles run clockwise from +y, so that (3, 0) is at 90, while a positive turn about
    // forward runs counterclockwise. A copy 60 degrees on is therefore a rotation by -60.
    const Vector3 expected = Quaternion::AngleAxis(-60.0f, Vector3::forward) * p;
    EXPECT_NEAR(Vector3::Distance(turned->positions[static_cast<std::size_t>(i)], expected), 0.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(twin->positions[static_cast<std::size_t>(i)], Vector3(-p.x, p.y, p.z)), 0.0f, 1e-3f);
  }

  Up();
  EXPECT_EQ(TimesPosted(MandalaController::AUDIO_EVENT_DRAWSTOP), 1);
  EXPECT_EQ(TimesPosted(MandalaController::AUDIO_EVENT_REVERSESTART), 1);
  EXPECT_EQ(pen->status(), MandalaPen::Status::Waiting);
  // The stroke's length is compared frame by frame, so a step is what one frame of rewinding took
  // away.
  float before = Length();
  float firstStep = 0.0f;
  float lastStep = 0.0f;
  int frames = 0;
  // The frame limit ends the loop if the rewind never reaches the seed sample; the size check
  // after it then fails instead of the test hanging.
  while (controller->lineHistory->points.size() > 1 && frames < 600) {
    Frame();
    ++frames;
    const float step = before - Length();
    // A frame that removes nothing leaves firstStep at zero, so the first step recorded is the
    // first real one.
    if (firstStep == 0.0f) firstStep = step;
    // The step that arrives at the seed sample is cut short by what is left of the stroke, so it
    // is not taken as the final speed.
    if (controller->lineHistory->points.size() > 1) lastStep = step;
    before = Length();
  }
  EXPECT_EQ(controller->lineHistory->points.size(), 1u);
  EXPECT_GT(lastStep, 3.0f * firstStep) << "the rewind speeds up";
  EXPECT_LT(frames, 90);
  // The extra frames would expose a stop event that is posted again while the figure stands idle.
  Frames(10);
  EXPECT_EQ(TimesPosted(MandalaController::AUDIO_EVENT_REVERSESTOP), 1);
  EXPECT_FALSE(controller->hasStartedDrawing());
  EXPECT_FALSE(controller->isComplete());
}

TEST_F(MandalaControllerTest, ReachingTheFullLengthCompletesAndSavesTheControllersOwnStroke) {
  Build(Usage::Create);
  Frame();
  float theta = 0.0f;
  // One turn at radius 4.27 is 26.8 units, so 80 units take less than about three turns, or 1073
  // degrees. The limit of 2000 leaves ample room and still ends the loop if completion never
  // comes.
  Down(theta);
  while (!controller->isComplete() && theta < 2000.0f) Circle(theta, 2.0f);
  ASSERT_TRUE(controller->isComplete());
  EXPECT_GE(Length(), 80.0f);
  // The finger is still down here. Without continueDrawingAfterCompletion the controller drops the
  // input as it completes, so being complete and being released come together.
  EXPECT_TRUE(controller->isCompleteAndReleased());
  EXPECT_FALSE(controller->hasInput);
  EXPECT_EQ(TimesPosted(MandalaController::AUDIO_EVENT_COMPLETE), 1);
  EXPECT_EQ(pen->status(), MandalaPen::Status::MandalaComplete);
  EXPECT_EQ(line->sharedMaterial(), controller->completeMaterial());
  MandalaHistoryRef saved = MandalaController::GetSavedMandalas().GetValue(std::string("Garden"));
  ASSERT_EQ(saved, controller->lineHistory);  // the same object, not a copy
  EXPECT_GT(saved->creationTimestamp, 1.6e9);
  const std::size_t samples = saved->points.size();
  Circle(theta, 20.0f);  // moves after completion are ignored
  EXPECT_EQ(saved->points.size(), samples);
  // A rewind started by this lift would eat into the saved drawing, because the dictionary holds
  // the very stroke the controller works on.
  Up();
  EXPECT_EQ(TimesPosted(MandalaController::AUDIO_EVENT_REVERSESTART), 0);

  // The stroke outlives the scene that drew it, and reaches the file.
  Destroy(controller->gameObject());
  Frame();
  // One reference is the local variable here and the other is the dictionary's. A third would mean
  // that something of the destroyed scene still holds the stroke.
  EXPECT_EQ(saved.use_count(), 2);
  EXPECT_EQ(MandalaController::GetSavedMandalas().GetValue(std::string("Garden"))->points.size(), samples);
  ASSERT_TRUE(MandalaController::SaveMandalasToDisk());
  // Loading replaces what the dictionary holds, so the count checked next comes from the file and
  // not from the stroke still in memory.
  MandalaController::LoadMandalasFromDisk();
  EXPECT_EQ(MandalaController::GetSavedMandalas().GetValue(std::string("Garden"))->points.size(), samples);
}

TEST_F(MandalaControllerTest, TheSoundParametersStayFiniteWithoutFrameTimeOrTargetRate) {
  Build(Usage::Create);
  controller->maxFollowDistance = 0.0f;  // every sample would divide by it
  Frame();
  float theta = 0.0f;
  Down(theta);
  // The target rate is a global that outlasts this test, so it is kept here and put back once the
  // frames have run.
  const int targetRate = DisplaySettings::targetFrameRate;
  DisplaySettings::targetFrameRate = -1;
  Circle(theta, 20.0f);
  // Makes sure that some parameters were sent at all; otherwise the loop below would pass with
  // nothing to look at.
  EXPECT_TRUE(AudioEngine::CallsOf(AudioCall::Kind::SetGlobalParameter).size() > 0);
  for (const AudioCall& call : AudioEngine::CallsOf(AudioCall::Kind::SetGlobalParameter))
    EXPECT_NE(call.name, MandalaController::AUDIO_PARAM_DRAWSPEED) << "no target rate";
  DisplaySettings::targetFrameRate = 60;
  for (int i = 0; i < 5; ++i) {
    theta += 2.0f;
    touch.position = Finger(theta);
    controller->TouchMoved(touch);
    // Frames 0, 2 and 4 pass no time and frames 1 and 3 a sixtieth of a second, so a speed worked
    // out as distance over time meets both a zero and a normal divisor.
    Frame(i % 2 == 0 ? 0.0f : 1.0f / 60.0f);
  }
  DisplaySettings::targetFrameRate = targetRate;
  int speeds = 0;
  for (const AudioCall& call : AudioEngine::CallsOf(AudioCall::Kind::SetGlobalParameter)) {
    EXPECT_TRUE(std::isfinite(call.value)) << call.name;
    speeds += call.name == MandalaController::AUDIO_PARAM_DRAWSPEED ? 1 : 0;
  }
  // Proves that the draw speed was sent again once there was a target rate, so the finiteness
  // check above really covered it.
  EXPECT_GT(speeds, 0);
  for (const MandalaInputPoint& p : controller->lineHistory->points) {
    EXPECT_TRUE(std::isfinite(p.polarDistance));
    EXPECT_TRUE(std::isfinite(p.normalisedPosition.x) && std::isfinite(p.normalisedPosition.y));
  }
}

TEST_F(MandalaControllerTest, ADisplayWithoutASavedDrawingGeneratesOneAndStartsInsideIt) {
  Build(Usage::Display);
  controller->mandalaName = "Nowhere";
  controller->generateHistory = MandalaController::HistoryGenerator::Circle;
  Frame();
  const auto& points = controller->lineHistory->points;
  ASSERT_EQ(points.size(), 189u);
  EXPECT_FLOAT_EQ(points.front().lineLength, 0.0f);
  EXPECT_FLOAT_EQ(points.back().lineLength, 80.0f);
  // Sample 94 is the middle one of 189, with 94 gaps on either side, so evenly spaced samples put
  // it at half of 80.
  EXPECT_NEAR(points[94].lineLength, 40.0f, 1e-3f);
  for (const MandalaInputPoint& p : points) EXPECT_NEAR(p.inputPosition.magnitude(), 6.0f, 1e-3f);
  // The start is kept one visible length of 20 away from both ends: from 20 up to 80 - 20 = 60.
  EXPECT_GE(controller->displayStartLength, 20.0f);
  EXPECT_LE(controller->displayStartLength, 60.0f);
  EXPECT_EQ(controller->displaySpeed, 0.0f);  // not playing on start

  // The spiral is shorter than twice the visible length: its bounds come reversed and are put in order.
  for (int run = 0; run < 20; ++run) {
    // The settings made after Build still count, because the controller reads them when it starts
    // in the frame below. For a length of 20.3 the bounds are 20 and 0.3, which in order allow a
    // start from 0.3 to 20.
    Build(Usage::Display)->generateHistory = MandalaController::HistoryGenerator::Spiral;
    controller->mandalaName = "Nowhere";
    Frame();
    const float length = controller->lineHistory->lastPoint().lineLength;
    ASSERT_EQ(controller->lineHistory->points.size(), 45u);
    EXPECT_NEAR(length, 20.3f, 0.2f);
    EXPECT_GE(controller->displayStartLength, length - 20.0f);
    EXPECT_LE(controller->displayStartLength, 20.0f);
  }
}

// A display controller replaying the saved drawing, read back frame by frame: where the shown tip is and
// that every pen's line ends on its follower.
TEST_F(MandalaControllerTest, ASavedDrawingReplaysInEachLoopMode) {
  auto stroke = std::make_shared<MandalaInputHistory>();
  for (int i = 0; i < 300; ++i) {
    MandalaInputPoint p;
    // Neighbours 3 degrees apart at radius 4 are 0.209 units apart, and 299 such gaps give the
    // 62.6 below. AddPoint fills in the lengths.
    p.inputPosition = PolarCoordinates::PolarToPos(4.0f, static_cast<float>(i) * 3.0f);
    p.polarDistance = 4.0f / 6.0f;
    p.polarAngle = PolarCoordinates::GetAngleFromPos(p.inputPosition);
    stroke->AddPoint(p);
  }
  const float length = stroke->lastPoint().lineLength;  // about 62.6
  // The stroke has to be in the dictionary under the name Build gives the controller before the
  // first frame, where the controller looks it up.
  MandalaController::GetSavedMandalas().Set("Garden", stroke);

  struct Case {
    LoopMode mode;
    float start;  // normalised
    int frames;
  };
  // A start of 0.95 becomes 0.95 * 300 = 285, which lies beyond the stroke's length of 62.6, so
  // Wrap and NoLoop both meet the end of the stroke. PingPong starts from 0.
  const Case cases[] = {{LoopMode::Wrap, 0.95f, 60}, {LoopMode::NoLoop, 0.95f, 60}, {LoopMode::PingPong, 0.0f, 90}};
  for (const Case& c : cases) {
    Build(Usage::Display);
    Frame();
    ASSERT_EQ(controller->lineHistory, stroke) << "the dictionary's own stroke";
    Routine play = controller->PlayMandala(c.start, 10.0f, c.mode, false);
    // One step by hand sets up the replay. The routine is not handed to the controller, so what
    // moves in the frames below is driven by the controller's own update.
    play.MoveNext();
    EXPECT_FLOAT_EQ(controller->displayStartLength, std::floor(c.start * 300.0f));  // by samples, not length
    float lowest = 1e9f;
    float highest = -1e9f;
    bool wrapped = false;
    float previous = controller->displayStartLength;
    for (int f = 0; f < c.frames; ++f) {
      Frame();
      const float shown = controller->displayStartLength;
      // At speed 10 a frame moves the tip by about 0.17, so a drop of more than one unit is a jump
      // back to the start and not a step in reverse.
      wrapped = wrapped || shown < previous - 1.0f;
      previous = shown;
      lowest = std::min(lowest, shown);
      highest = std::max(highest, shown);
      // An empty line has no last position to read, and a completed figure is left out of the
      // comparison.
      if (line->positionCount() > 1 && !controller->isComplete()) {
        const Vector3 tip = line->positions.back();
        EXPECT_NEAR(Vector3::Distance(tip, petal->transform()->localPosition()), 0.0f, 1e-3f) << f;
      }
    }
    switch (c.mode) {
      case LoopMode::Wrap:
        EXPECT_TRUE(wrapped);
        EXPECT_FALSE(controller->isComplete());
        break;
      case LoopMode::NoLoop:
        EXPECT_TRUE(controller->isComplete());
        EXPECT_EQ(controller->displaySpeed, 0.0f);
        EXPECT_GT(highest, length);
        EXPECT_EQ(pen->status(), MandalaPen::Status::MandalaComplete);
        break;
      case LoopMode::PingPong:
        // Both limits are met exactly, so the tip is held at the turning point and does not
        // overshoot by part of a frame's step.
        EXPECT_FLOAT_EQ(highest, controller->pingPongEndLength);
        EXPECT_FLOAT_EQ(lowest, 0.0f);
        break;
    }
    // The figure goes before the next case builds its own; the stroke stays in the dictionary and
    // serves all three cases.
    Destroy(controller->gameObject());
    Frame();
  }
}

TEST_F(MandalaControllerTest, PresentationScalesRevealsAndHidesTheFigure) {
  Build(Usage::Display);
  controller->generateHistory = MandalaController::HistoryGenerator::Circle;
  controller->mandalaName = "Nowhere";
  line->startWidth = 0.1f;
  line->endWidth = 0.2f;
  Frame();
  // With a duration of zero a single step finishes the scaling. The widths set before the first
  // frame are the base, so a scale of 3 turns 0.1 into 0.3 and 0.2 into 0.6.
  Routine scale = controller->ScaleMandala(1.0f, 3.0f, 0.0f, AnimationCurve::Linear(0, 0, 1, 1));
  scale.MoveNext();
  EXPECT_TRUE(scale.IsDone());
  EXPECT_FLOAT_EQ(line->startWidth, 0.3f);
  EXPECT_FLOAT_EQ(line->endWidth, 0.6f);
  // A circle at the outer radius already fills it.
  EXPECT_FLOAT_EQ(controller->GetNormalizedDisplayScale(), 1.0f);

  // The routine runs up to its first wait as it is started, so the follow distance is already
  // reduced before a frame has passed.
  controller->StartRoutine(controller->DrawOn(0.5f, 2.0f, true));
  EXPECT_LT(controller->maxFollowDistance, 6.0f);
  Frames(40);
  EXPECT_FLOAT_EQ(controller->maxFollowDistance, 6.0f);
  EXPECT_FLOAT_EQ(controller->displayStartLength, 80.0f);
  EXPECT_EQ(pen->status(), MandalaPen::Status::MandalaComplete);

  GameObject* figure = controller->parentTransform()->gameObject();
  EXPECT_TRUE(controller->FacingCamera());
  // Turned away from the camera, the controller switches off the child figure and not its own
  // object, so it keeps updating and can switch the figure on again when it turns back.
  controller->transform()->SetRotation(Quaternion::AngleAxis(180.0f, Vector3::up));
  Frame();
  EXPECT_FALSE(figure->activeSelf());
  controller->transform()->SetRotation(Quaternion::identity);
  Frame();
  EXPECT_TRUE(figure->activeSelf());
  controller->HideMandala();
  // The figure faces the camera in this frame, which shows that the facing check does not bring
  // back a figure hidden on purpose.
  Frame();
  EXPECT_FALSE(figure->activeSelf());
  controller->ShowMandala();
  EXPECT_TRUE(figure->activeSelf());
}

TEST_F(MandalaControllerTest, CompletingWithTheFingerHeldKeepsGrowingTheSavedStrokeUntilItLifts) {
  // The flag separates two moments that otherwise fall together: the stroke completes at full
  // length, but is released when the finger lifts.
  Build(Usage::Create)->continueDrawingAfterCompletion = true;
  Frame();
  float theta = 0.0f;
  Down(theta);
  while (!controller->isComplete() && theta < 2000.0f) Circle(theta, 2.0f);
  ASSERT_TRUE(controller->isComplete());
  EXPECT_FALSE(controller->isCompleteAndReleased());
  EXPECT_EQ(pen->status(), MandalaPen::Status::CompleteDrawing);
  const MandalaHistoryRef saved = MandalaController::GetSavedMandalas().GetValue(std::string("Garden"));
  const double stamp = saved->creationTimestamp;
  // Kept as a plain number because saved is the live stroke and goes on growing.
  const float atCompletion = saved->lastPoint().lineLength;
  // A quarter turn at radius 4.27 is about 6.7 units, so the 3 units asked for below leave a wide
  // margin.
  Circle(theta, 90.0f);
  EXPECT_GT(saved->lastPoint().lineLength, atCompletion + 3.0f);  // in the dictionary too
  EXPECT_EQ(saved->creationTimestamp, stamp);
  Up();
  EXPECT_TRUE(controller->isCompleteAndReleased());
  EXPECT_EQ(TimesPosted(MandalaController::AUDIO_EVENT_COMPLETE_RELEASE), 1);
  EXPECT_EQ(pen->status(), MandalaPen::Status::MandalaComplete);
  const float released = saved->lastPoint().lineLength;
  Frames(30);
  EXPECT_EQ(saved->lastPoint().lineLength, released);  // no rewind after completion
}

// A figure built from a layout's recipe: its points from a template, a back projection, depth from a
// sphere once three-dimensional, and the kaleidoscope's two groups turning in opposite senses.
TEST_F(MandalaControllerTest, ALayoutBuildsTheFigureWithABackProjectionAndAKaleidoscope) {
  // Under an inactive parent the template is itself inactive in the hierarchy, so it serves for
  // copying without joining the scene.
  GameObject* templates = Make("Templates");
  templates->SetActive(false);
  GameObject* point = Make("Point", templates);
  auto* follower = point->AddComponent<MandalaFollower>();
  auto* templatePen = point->AddComponent<MandalaPen>();
  templatePen->mandalaFollower = follower;
  templatePen->lineRenderer = Make("PointLine", point)->AddComponent<LineRenderer>();

  GameObject* root = Make("Mandala");
  auto* recipe = root->AddComponent<MandalaLayout>();
  MandalaLayout::PointDefinition petalPoint;
  petalPoint.templateToSpawn = point;
  // Three turns with twins make six followers, and the back projection holds another six of its
  // own, which the controller's list does not include.
  petalPoint.follower.degreeOfSymmetry = 3;
  petalPoint.follower.createMirror = true;
  petalPoint.pen.showTouchAttractPulse = false;
  recipe->points = {petalPoint};
  recipe->threeDeeParams.enabled = true;
  recipe->threeDeeParams.shapeType = MandalaLayout::ThreeDeeShapeType::SPHERE;
  recipe->threeDeeParams.useBackProjection = true;
  recipe->fourDeeParams.enabled = true;
  recipe->fourDeeParams.animationMode = MandalaLayout::FourDeeAnimationMode::KALEIDOSCOPE;
  controller = root->AddComponent<MandalaController>();
  controller->layout = recipe;
  controller->usage = Usage::Display;
  controller->generateHistory = MandalaController::HistoryGenerator::Spiral;
  controller->displayStartLength = 10.0f;
  Frame();

  Transform* front = root->transform()->Find("MandalaParent");
  Transform* back = root->transform()->Find("MandalaParent_BackProjections");
  ASSERT_NE(front, nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(controller->parentTransform(), front);
  EXPECT_EQ(controller->followers().size(), 6u);
  EXPECT_NE(back->Find("Point_BackProjection"), nullptr);
  EXPECT_EQ(back->gameObject()->GetComponentsInChildren<MandalaFollower>(true).size(), 6u);
  EXPECT_NE(front->Find("NormalFollowers"), nullptr);
  EXPECT_EQ(front->Find("MirroredFollowers")->childCount(), 6);  // three points and their lines
  // The back projection is built along with the figure but stays switched off while the figure is
  // flat; making it three-dimensional below switches it on.
  const LineRenderer* backLine = back->gameObject()->GetComponentsInChildren<MandalaPen>(true)[0]->lineRenderer.get();
  EXPECT_FALSE(backLine->gameObject()->activeSelf());
  EXPECT_TRUE(point->activeInHierarchy() == false);  // the template itself stays put

  // The largest distance from the flat plane on either side, so zero means that all the followers
  // lie in it.
  const auto depth = [&] {
    float most = 0.0f;
    for (const MandalaFollower* f : controller->followers()) most = std::max(most, std::fabs(f->transform()->localPosition().z));
    return most;
  };
  EXPECT_FLOAT_EQ(depth(), 0.0f);
  controller->ThreeDimensionaliseMandala();
  EXPECT_GT(depth(), 0.1f);
  EXPECT_TRUE(backLine->gameObject()->activeSelf());
  EXPECT_TRUE(controller->isAnimatingMandalaPoints);
  Frames(30);
  // Angles are read back between 0 and 360, so equal and opposite turns add up to 360. After 29
  // frames of a sixtieth, mirrored is at 58 degrees and normal at 302. One frame is 2 degrees, so
  // the tolerance of 0.5 would notice a frame too many.
  const float normal = front->Find("NormalFollowers")->localEulerAngles().z;
  const float mirrored = front->Find("MirroredFollowers")->localEulerAngles().z;
  EXPECT_NEAR(normal, 360.0f - mirrored, 0.01f);
  EXPECT_NEAR(mirrored, 29.0f / 60.0f / 3.0f * 360.0f, 0.5f);  // a turn per three seconds
}

}  // namespace
