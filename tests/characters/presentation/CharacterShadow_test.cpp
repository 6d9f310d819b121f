/*
 * Checks a character's ground shadow: where its mesh lies, how strongly it shows, and what happens
 * when a reference is missing. The fixture puts one walker with two feet and a shadow mesh over
 * three hand-linked faces. The fading test writes the walker's current step directly instead of
 * walking it, so the expected strength rests on a known progress, and then runs a frame to see
 * that strength reach the material's alpha.
 */
#include "characters/presentation/CharacterShadow.h"
#include "support/Near.h"

#include "characters/locomotion/CharacterLocomotionUtil.h"
#include "characters/support/CharacterFixture.h"

namespace {

using engine::test::ExpectNear;

using Link = NavEdgeLink::NavLinkType;

// A flat face a with a ladder up from its front edge and stairs off its back edge. The walker stands on a
// with its feet a little above the ground; its shadow's material starts at alpha 0.8.
class ShadowTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    AddNav();
    a = Flat({0, 0, 0});
    ladder = Add({0, 0.5f, 0.5f}, Quaternion::identity);
    ladder->SetupAsLadder();
    stairs = Add({0, -0.5f, -1.0f}, Quaternion::identity);
    stairs->SetupAsStairs();
    walker = AddWalker("Walker", {0, 0, 0});
    GameObject* body = walker->gameObject();
    left = Make("LeftFoot", body)->transform();
    right = Make("RightFoot", body)->transform();
    // The feet mirror each other, so their middle is (0, 0.05, 0): x and z cancel, which lets the
    // flat-ground test expect the shadow at the face's centre.
    left->SetLocalPosition({-0.1f, 0.05f, 0.02f});
    right->SetLocalPosition({0.1f, 0.05f, -0.02f});
    GameObject* blob = Make("Shadow", body);
    mesh = blob->AddComponent<MeshRenderer>();
    material.SetColor(Color(0, 0, 0, 0.8f));
    mesh->sharedMaterials = {&material};
    shadow = body->AddComponent<CharacterShadow>();
    shadow->characterLocomotion = walker;
    shadow->leftFoot = left;
    shadow->rightFoot = right;
    shadow->shadowMesh = mesh;
    Frame();
    HandLink(*nav, a->edges[kFront], ladder->edges[1], Link::Ladder);
    HandLink(*nav, a->edges[kBack], stairs->edges[0], Link::Stairs);
  }
  NavFace* Add(const Vector3& at, const Quaternion& rotation) {
    NavFace* face = faces.emplace_back(std::make_unique<NavFace>()).get();
    face->UpdatePositionAndRotation(at, rotation);
    return face;
  }
  float Alpha() { return mesh->material()->color().a; }

  NavFace *a, *ladder, *stairs;
  SubtractedCharacterLocomotion* walker = nullptr;
  Transform *left, *right;
  MeshRenderer* mesh = nullptr;
  Material material;
  CharacterShadow* shadow = nullptr;
};

TEST_F(ShadowTest, OnFlatGroundItLiesUnderTheFeetJustInFrontOfTheSurface) {
  EXPECT_FLOAT_EQ(shadow->maxAlpha(), 0.8f);
  EXPECT_FLOAT_EQ(Alpha(), 0.8f);
  // Going against the camera's forward brings the mesh 0.001 nearer the viewer, so it does not
  // share a plane with the face it darkens.
  const Vector3 camera = CharacterLocomotionUtil::CameraForward();
  ExpectNear(mesh->transform()->position(), Vector3(0, 0, 0) - 0.001f * camera, 1e-3f);
  // Laid on the plane: the mesh's forward along the face's up, its up against the walking direction.
  ExpectNear(mesh->transform()->forward(), Vector3::up, 1e-3f);
  ExpectNear(mesh->transform()->up(), -walker->transform()->forward(), 1e-3f);
}

TEST_F(ShadowTest, ItFadesOutOntoALadderAndBackInOffIt) {
  struct Row {
    bool ontoLadder;
    float progress;
    float strength;
  };
  walker->QueuePath({{a->edges[kFront], ladder->edges[1]}});
  // Going on, the strength is 1 - 2 * progress and stays at 0 from halfway: 0.25 gives 0.5. Coming
  // off mirrors this with 2 * progress - 1: 0.75 gives 0.5.
  for (const Row& row : {Row{true, 0.0f, 1.0f}, Row{true, 0.25f, 0.5f}, Row{true, 0.5f, 0.0f}, Row{true, 0.8f, 0.0f},
                         Row{false, 0.5f, 0.0f}, Row{false, 0.75f, 0.5f}, Row{false, 1.0f, 1.0f}}) {
    if (!row.ontoLadder) walker->currentStep().SetStep(ladder, ladder->edges[1], a, a->edges[kFront], 0, 0.5f);
    walker->currentStep().SetProgress(row.progress);
    EXPECT_NEAR(shadow->GetStrength(), row.strength, 1e-5f) << row.progress;
  }
  // With the ladder at both ends the progress no longer counts; the rule for stepping on would
  // give 0.4 at 0.3.
  walker->currentStep().SetStep(ladder, ladder->edges[0], ladder, ladder->edges[1], 0.3f, 0.5f);
  EXPECT_EQ(shadow->GetStrength(), 0.0f);
  // The pass writes the faded alpha.
  walker->currentStep().SetStep(a, a->edges[kFront], ladder, ladder->edges[1], 0.25f, 0.5f);
  // Without speed the step stays at 0.25 during the frame, so the strength is 0.5 and the alpha
  // 0.8 * 0.5 = 0.4.
  walker->moveSpeed = 0.0f;
  Frame();
  EXPECT_NEAR(Alpha(), 0.4f, 1e-4f);
}

TEST_F(ShadowTest, OnStairsThePlaneSlantsAndLiftsOffTheFace) {
  walker->Teleport(stairs, Quaternion::identity);
  const Plane plane = shadow->GetShadowPlane();
  const Vector3 normal = Vector3(0, 1, 1).normalized();
  ExpectNear(plane.normal, normal, 1e-3f);
  // The value is -0.125 / sqrt(2). A plane through the face's centre would give 0; the negative
  // sign puts the centre behind the plane, so the shadow lies in front of the stairs.
  EXPECT_NEAR(plane.GetDistanceToPoint(stairs->worldPosition), -0.088388346f, 1e-5f);
}

TEST_F(ShadowTest, WithoutItsReferencesItLogsOnceAndLeavesTheMeshAlone) {
  LogCapture capture;
  shadow->characterLocomotion = nullptr;
  const Vector3 before = mesh->transform()->position();
  walker->transform()->SetPosition({5, 0, 0});
  Frames(3);
  // Three frames without the reference still give one message, so the error is not repeated per
  // frame.
  EXPECT_EQ(capture.Count(LogLevel::Error, "shadow"), 1u);
  ExpectNear(mesh->transform()->position(), before, 1e-3f);
}

}  // namespace
