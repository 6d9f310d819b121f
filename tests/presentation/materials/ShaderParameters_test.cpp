/*
 * Puts small components that write shader values into a scene, runs them and reads the values
 * back. What matters throughout is where a write lands: on a shared material, on the renderer's
 * own copy, on an instantiated copy or in a property block, so several tests also check the
 * material that must stay untouched. Timed components are checked by counting frames of 1/60 s.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/render/CameraRenderSettings.h"
#include "engine/render/MeshRenderer.h"
#include "movers/legacy/RotatorDriver.h"
#include "presentation/effects/AlphaFader.h"
#include "presentation/materials/ColorFader.h"
#include "presentation/materials/DoortemAnimateTint.h"
#include "presentation/materials/ImpossibleDoorUpdater.h"
#include "presentation/materials/MaskAnimator.h"
#include "presentation/materials/MaterialHider.h"
#include "presentation/materials/MaterialInstantiator.h"
#include "presentation/materials/MaterialLocalIlluminationFrame.h"
#include "presentation/materials/NSidedEndingMaterialController.h"
#include "presentation/materials/SetRenderQueue.h"
#include "presentation/materials/ShaderClippingPlane.h"
#include "presentation/materials/ShaderFogCenter.h"
#include "presentation/materials/ShaderOffsetPosition.h"
#include "presentation/materials/VariableDistanceShaderParameter.h"
#include "support/EngineTest.h"
#include "support/ScopedFastForward.h"

namespace {

// Compares by the length of the difference, as computed planes and positions carry rounding from
// normals and rotations.
bool Same(const Vector4& a, const Vector4& b) { return (a - b).magnitude() < 1e-4f; }

class ShaderParametersTest : public EngineTest {
 protected:
  Material* NewMaterial(const std::string& name) {
    made.push_back(std::make_unique<Material>());
    made.back()->name = name;
    return made.back().get();
  }
  // Hides the engine type of the same name inside the tests. Pass the parent when the component
  // under test searches below an object.
  MeshRenderer* Renderer(const std::string& name, Material* material, GameObject* parent = nullptr) {
    auto* renderer = Make(name, parent)->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
  }
  // Owns the materials past TearDown, since the fixture's members are destroyed after it has run.
  std::vector<std::unique_ptr<Material>> made;
};

TEST_F(ShaderParametersTest, AClippingPlaneIsWrittenOnItsFirstFrameAndThenOnlyWhenItMoves) {
  Material* cut = NewMaterial("Cut");
  GameObject* object = Make("Plane");
  object->transform()->SetPosition({0, 2, 0});
  auto* plane = object->AddComponent<ShaderClippingPlane>();
  plane->clippingPlane = ShaderClippingPlane::ClippingPlane::Plane2;
  plane->materials = {Ref<Material>(cut)};
  Frame();
  // A plane is its normal and the dot product of normal and position: up (0, 1, 0) at height 2
  // gives w = 2. The enum counts from one and the properties from zero, so Plane2 is _Plane1.
  EXPECT_TRUE(Same(cut->GetVector("_Plane1"), Vector4(0, 1, 0, 2)));
  EXPECT_TRUE(Same(cut->GetVector("_Plane0"), HIDDEN_CLIPPING_PLANE));

  cut->SetVector("_Plane1", Vector4());  // a write would put it back
  // 0.0005 is too small to count as a move, so the zeros set above survive.
  object->transform()->SetPosition({0, 2.0005f, 0});
  Frame();
  EXPECT_TRUE(Same(cut->GetVector("_Plane1"), Vector4()));
  object->transform()->SetRotation(Quaternion::Euler(0, 0, 90));  // up turns to -x
  object->transform()->SetPosition({3, 0, 0});
  Frame();
  // The normal is (-1, 0, 0) and the position (3, 0, 0), so w is -1 * 3 = -3.
  EXPECT_TRUE(Same(cut->GetVector("_Plane1"), Vector4(-1, 0, 0, -3)));

  plane->hideOtherPlane = false;
  plane->clippingPlane = ShaderClippingPlane::ClippingPlane::Plane1;
  cut->SetVector("_Plane1", Vector4(1, 2, 3, 4));
  // The switch to the other plane is written together with this move, as a plane at rest is not
  // rewritten.
  object->transform()->SetPosition({5, 0, 0});
  Frame();
  EXPECT_TRUE(Same(cut->GetVector("_Plane0"), Vector4(-1, 0, 0, -5)));
  EXPECT_TRUE(Same(cut->GetVector("_Plane1"), Vector4(1, 2, 3, 4)));  // left alone
}

TEST_F(ShaderParametersTest, FogHangsFromTheObjectForItsLengthTimesItsHeightScale) {
  Material* fogged = NewMaterial("Fog");
  GameObject* object = Make("Fog");
  object->transform()->SetPosition({0, 4, 0});
  object->transform()->SetLocalScale({1, 2, 1});
  auto* fog = object->AddComponent<ShaderFogCenter>();
  fog->fogLength = 1.5f;
  fog->materials = {Ref<Material>(fogged)};
  Frame();
  EXPECT_FLOAT_EQ(fogged->GetFloat("_YFogMin"), 4.0f);
  // 4 - 1.5 * 2 = 1: the far end lies below the object, so the value called max is the lower one.
  EXPECT_FLOAT_EQ(fogged->GetFloat("_YFogMax"), 1.0f);
}

TEST_F(ShaderParametersTest, ADistanceDrivesAFloatOfTheRenderersOwnMaterialThroughItsCurve) {
  Material* shared = NewMaterial("Lamp");
  MeshRenderer* lamp = Renderer("Lamp", shared);
  GameObject* target = Make("Target");
  auto* parameter = Make("Meter")->AddComponent<VariableDistanceShaderParameter>();
  parameter->targetRenderer = lamp;
  Frame();  // without a target nothing is written
  EXPECT_FALSE(lamp->IsOwnMaterial(lamp->sharedMaterial()));
  parameter->targetTransform = target->transform();
  // The curve falls from 1 at distance 0 to 0 at 10, and 14 shows that it holds its end value
  // instead of going negative.
  for (const auto& [distance, expected] : std::vector<std::pair<float, float>>{{0, 1}, {5, 0.5f}, {10, 0}, {14, 0}}) {
    target->transform()->SetPosition({distance, 0, 0});
    Frame();
    EXPECT_NEAR(lamp->material()->GetFloat("_GlowAmount"), expected, 1e-4f) << distance;
  }
  EXPECT_FALSE(shared->HasProperty("_GlowAmount"));
}

TEST_F(ShaderParametersTest, TheInstantiatorPutsOneCopyInPlaceOfTheMaterialBelowItsObject) {
  Material* stone = NewMaterial("Stone");
  Material* other = NewMaterial("Other");
  GameObject* root = Make("Piece");
  MeshRenderer* top = Renderer("Top", stone, root);
  MeshRenderer* side = Renderer("Side", other, root);
  // The match sits in the second slot, so the replacement has to go through the whole list and
  // leave the slot before it alone.
  side->SetSharedMaterials({other, stone});
  MeshRenderer* outside = Renderer("Outside", stone);
  Material* copy = MaterialInstantiator::InstantiateMaterial(root->transform(), stone);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Stone_MaterialInstantiator");
  EXPECT_EQ(top->sharedMaterial(), copy);
  EXPECT_EQ(side->sharedMaterials[0].get(), other);
  EXPECT_EQ(side->sharedMaterials[1].get(), copy);
  EXPECT_EQ(outside->sharedMaterial(), stone);
  EXPECT_EQ(MaterialInstantiator::InstantiateMaterial(root->transform(), nullptr), nullptr);
  EXPECT_EQ(MaterialInstantiator::InstantiateMaterial(nullptr, stone), nullptr);
}

TEST_F(ShaderParametersTest, TheDoorUpdaterCutsCopiesWithPlanesThroughItsPivots) {
  Material* wall = NewMaterial("Wall");
  GameObject* frame = Make("Frame");
  MeshRenderer* piece = Renderer("Piece", wall, frame);
  GameObject* pivotA = Make("PivotA");
  pivotA->transform()->SetPosition({0, 3, 0});
  GameObject* pivotB = Make("PivotB");
  pivotB->transform()->SetPosition({2, 0, 0});
  auto* door = Make("Door")->AddComponent<ImpossibleDoorUpdater>();
  door->transformToSearch = frame->transform();
  door->materials = {Ref<Material>(wall)};
  // The length of 2 has to be normalised away: the plane becomes (0, 1, 0) with w = 3, not (0, 2,
  // 0) with w = 6.
  door->directionA = Vector3(0, 2, 0);
  door->pivotA = pivotA->transform();
  // This direction already has length 1; with the pivot at x = 2 its w is -1 * 2 = -2.
  door->directionB = Vector3(-1, 0, 0);
  door->pivotB = pivotB->transform();
  Frame();
  ASSERT_EQ(door->copies().size(), 1u);
  const Material* copy = door->copies()[0].get();
  EXPECT_EQ(copy->name, "Wall_Instantiated");
  EXPECT_EQ(piece->sharedMaterial(), copy);
  EXPECT_TRUE(Same(copy->GetVector("_Plane0"), Vector4(0, 1, 0, 3)));
  EXPECT_TRUE(Same(copy->GetVector("_Plane1"), Vector4(-1, 0, 0, -2)));
  EXPECT_FALSE(wall->HasProperty("_Plane0"));
}

TEST_F(ShaderParametersTest, TheRenderQueueIsZeroOnWakeAndWhatSetQueueSaysAfter) {
  Material* shared = NewMaterial("Shared");
  GameObject* root = Make("Root");
  MeshRenderer* child = Renderer("Child", shared, root);
  // The child has to exist before this line, because the component writes the queue of the
  // renderers below it as it is added; no frame runs before the check.
  auto* queue = root->AddComponent<SetRenderQueue>();
  EXPECT_EQ(child->material()->renderQueue, 0);
  queue->SetQueue(3100);
  EXPECT_EQ(queue->queueValue, 3100);
  EXPECT_EQ(child->material()->renderQueue, 3100);
  EXPECT_EQ(shared->renderQueue, RenderQueue::GEOMETRY);
}

TEST_F(ShaderParametersTest, TheAlphaFaderFollowsElapsedTimeAndEndsAtOnceWhenFastForwarding) {
  Material* glass = NewMaterial("Glass");
  MeshRenderer* pane = Renderer("Pane", glass);
  auto* fader = pane->gameObject()->AddComponent<AlphaFader>();
  fader->Hide();
  EXPECT_FLOAT_EQ(pane->material()->GetFloat(AlphaFader::ALPHA), 0.0f);
  // A fade started in a frame of no time still moves with the frames after it.
  Frame(0.0f);
  fader->StartFade(0.0f, 1.0f, 1.0f);
  Frame(0.0f);
  Frames(30);
  EXPECT_NEAR(pane->material()->GetFloat(AlphaFader::ALPHA), 0.5f, 1e-3f);
  EXPECT_TRUE(fader->fading);
  // One frame more than the second needs, so rounding cannot leave the fade unfinished.
  Frames(31);
  EXPECT_FLOAT_EQ(pane->material()->GetFloat(AlphaFader::ALPHA), 1.0f);
  EXPECT_FALSE(fader->fading);

  {
    ScopedFastForward fastForward;
    Routine fade = fader->FadeToTransparent(2.0f);
    // Under fast forward the 2 s fade must write its end value and finish in this single step,
    // with no wait between.
    fade.MoveNext();
    EXPECT_TRUE(fade.IsDone());
    EXPECT_FLOAT_EQ(pane->material()->GetFloat(AlphaFader::ALPHA), 0.0f);
  }
  // A duration of 0 gives nothing to divide by; the end value is written within the call.
  fader->StartFade(0.2f, 0.7f, 0.0f);
  EXPECT_FLOAT_EQ(fader->alpha(), 0.7f);
  EXPECT_FALSE(glass->HasProperty(AlphaFader::ALPHA));
}

TEST_F(ShaderParametersTest, AHiddenRendererEnabledByAnotherIsNotSwitchedOffAgain) {
  Material* ghost = NewMaterial("Ghost");
  ghost->SetColor("_TintColor", Color(0.2f, 0.4f, 0.6f, 1.0f));
  MeshRenderer* body = Renderer("Body", ghost);
  auto* hider = Make("Hider")->AddComponent<MaterialHider>();
  hider->objectRenderer = body;
  Frame();
  hider->Hide();
  // Long enough for the fade to run out, after which the renderer is disabled and hiding() is
  // false.
  Frames(120);
  EXPECT_FALSE(body->enabled());
  EXPECT_FALSE(hider->hiding());
  const Color hidden = body->material()->GetColor("_TintColor");
  EXPECT_FLOAT_EQ(hidden.a, 0.0f);
  EXPECT_FLOAT_EQ(hidden.b, 0.6f);  // the colour stays
  // Plays the part of other code that switches the renderer on. If the hider kept disabling it
  // while hidden, the ten frames would turn it off again.
  body->SetEnabled(true);
  Frames(10);
  EXPECT_TRUE(body->enabled());
  hider->Show();
  Frames(120);
  EXPECT_FLOAT_EQ(body->material()->GetColor("_TintColor").a, 1.0f);
  EXPECT_FALSE(hider->showing());
}

TEST_F(ShaderParametersTest, TheColourFaderAndTheMaskMoveTheirValuesOverTheirTime) {
  Material* paint = NewMaterial("Paint");
  MeshRenderer* wall = Renderer("Wall", paint);
  auto* colours = wall->gameObject()->AddComponent<ColorFader>();
  colours->from = Color(0, 0, 0, 1);
  colours->to = Color(1, 0, 0, 1);
  colours->fadeTime = 1.0f;
  Frame();
  colours->StartFade();
  Frames(30);
  EXPECT_NEAR(wall->material()->color().r, 0.5f, 1e-3f);
  Frames(40);
  EXPECT_FLOAT_EQ(wall->material()->color().r, 1.0f);
  EXPECT_FALSE(colours->fading());

  auto* mask = Make("Mask")->AddComponent<MaskAnimator>();
  mask->meshRenderer = wall;
  mask->SetRadius(2.0f);
  runtime().StartRoutine(mask->GoToRadius(AnimationCurve::Linear(0, 0, 1, 1), 4.0f, 1.0f), mask);
  Frames(30);
  // Half way from 2 to 4 is 3. One frame moves the radius by 2 / 60 = 0.033, so the tolerance of
  // 0.05 allows for a frame more or less.
  EXPECT_NEAR(wall->material()->GetFloat("_Radius"), 3.0f, 0.05f);
  Frames(40);
  EXPECT_FLOAT_EQ(wall->material()->GetFloat("_Radius"), 4.0f);
}

TEST_F(ShaderParametersTest, TheEndingShowsOneColourSetPerHalfTurn) {
  Material* frameMaterial = NewMaterial("Frame");
  MeshRenderer* frame = Renderer("Frame", frameMaterial);
  GameObject* cameraObject = Make("Camera");
  auto* camera = cameraObject->AddComponent<Camera>();
  auto* rotator = Make("Rotator")->AddComponent<DEPRECATED_RotatorDriver>();
  auto* controller = Make("Ending")->AddComponent<NSidedEndingMaterialController>();
  controller->rotator = rotator;
  controller->mainCamera = camera;
  controller->frameRenderer = frame;
  for (int i = 0; i < 4; ++i) {
    auto* set = Make("Set" + std::to_string(i))->AddComponent<NSidedEndingColorSet>();
    // Red here and green below step by the same 0.25 per set, so one expected number serves for
    // both the camera and the frame.
    set->clearColor = Color(0.25f * static_cast<float>(i), 0, 0, 1);
    set->frameColorX = Color(0, 0.25f * static_cast<float>(i), 0, 1);
    controller->colorSets.emplace_back(set);
  }
  // 540 / 180 = 3 picks the last set, red 0.75. 90 is half way between sets 0 and 1, so 0.125. 900
  // / 180 = 5 is past the end and stays on set 3; wrapping round to set 1 would give 0.25.
  for (const auto& [angle, red] : std::vector<std::pair<float, float>>{{540, 0.75f}, {90, 0.125f}, {900, 0.75f}}) {
    rotator->SetCurrentAngle(angle);
    Frame();
    EXPECT_NEAR(CameraRenderSettings::Of(*camera).backgroundColor.r, red, 1e-4f) << angle;
    EXPECT_NEAR(frameMaterial->GetColor("_XColor").g, red, 1e-4f) << angle;
  }
}

TEST_F(ShaderParametersTest, OffsetPositionOverridesRenderersOfItsMaterialsRelativeToItsObject) {
  Material* gradient = NewMaterial("Gradient");
  gradient->SetVector("_YGradStart", Vector4(0, 6, 0, 1));
  gradient->SetFloat("_YFogMin", 5.0f);
  Material* other = NewMaterial("Other");
  GameObject* root = Make("Island");
  root->transform()->SetPosition({0, 2, 0});
  root->transform()->SetLocalScale({2, 2, 2});
  MeshRenderer* rock = Renderer("Rock", gradient, root);
  MaterialPropertyBlock before;
  // Values already in the block must outlive the component's write, so it has to add to the
  // existing block and not start from an empty one.
  before.SetFloat("_Kept", 3.0f);
  rock->SetPropertyBlock(before);
  MeshRenderer* tree = Renderer("Tree", other, root);
  root->AddComponent<ShaderOffsetPosition>()->materials = {Ref<Material>(gradient)};
  Frame();
  const MaterialPropertyBlock& block = rock->propertyBlock();
  EXPECT_TRUE(Same(block.GetVector("_YGradStart"), Vector4(0, 2, 0, 0)));  // (6 - 2) / 2
  // A plain height is made local the same way: (5 - 2) / 2 = 1.5.
  EXPECT_FLOAT_EQ(block.GetFloat("_YFogMin"), 1.5f);
  EXPECT_FLOAT_EQ(block.GetFloat("_OffsetScale"), 2.0f);
  EXPECT_FLOAT_EQ(block.GetFloat("_Kept"), 3.0f);  // earlier overrides stay
  EXPECT_FALSE(tree->HasPropertyBlock());
  root->transform()->SetPosition({0, 5, 0});
  Frame();
  EXPECT_TRUE(Same(rock->propertyBlock().GetVector("_OffsetPosition"), Vector4(0, 5, 0, 0)));
  EXPECT_EQ(rock->sharedMaterial(), gradient);  // still shared
}

TEST_F(ShaderParametersTest, TheTintCycleMovesToTheNextColourAfterItsLerpAndIdleTime) {
  Material* totem = NewMaterial("Totem");
  MeshRenderer* body = Renderer("Body", totem);
  auto* tint = Make("Tint")->AddComponent<DoortemAnimateTint>();
  tint->tintCycle = {Color(0, 0, 0, 1), Color(1, 0, 0, 1)};
  tint->destRenderer = body;
  Frames(5);
  EXPECT_FALSE(totem->HasProperty("_TintColor"));  // off until activated
  tint->Activate();
  Frames(15);  // a quarter second: half way, the factor runs at twice the time
  EXPECT_NEAR(totem->GetColor("_TintColor").r, 0.5f, 0.02f);
  // 76 frames bring the total to 91, about 1.52 s. The next 15 are a quarter second of the blend
  // from red to black, so red is near 0.5 again, with a wider tolerance for the frame in which the
  // entry changes.
  Frames(76);  // past lerp + idle time: the next entry, blending back to the first
  Frames(15);
  EXPECT_NEAR(totem->GetColor("_TintColor").r, 0.5f, 0.05f);
}

TEST_F(ShaderParametersTest, TheIlluminationFrameFollowsItsObjectIntoItsMaterials) {
  Material* lit = NewMaterial("Lit");
  GameObject* lamp = Make("Lamp");
  Renderer("Shade", lit, lamp);  // found below it when no materials are listed
  auto* frame = lamp->AddComponent<MaterialLocalIlluminationFrame>();
  lamp->transform()->SetPosition({1, 2, 3});
  // A turn is needed here: without one both matrices would be the identity and their product would
  // prove nothing.
  lamp->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  Frame();
  // The component fills its own empty list; the check stops the test if the search found nothing.
  ASSERT_EQ(frame->materials.size(), 1u);
  EXPECT_TRUE(Same(lit->GetVector("_IlluminationFramePosition"), Vector4(1, 2, 3, 1)));
  const Matrix4x4 product = lit->GetMatrix("_IlluminationFrameOrientation") *
                            lit->GetMatrix("_InverseIlluminationFrameOrientation");
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
}

}  // namespace
