#include <map>
#include <string>

#include "characters/ai/AIWalkerCharacter.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "core/ContentTypes.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "engine/input/InputScript.h"
#include "engine/reflect/TypeRegistry.h"
#include "presentation/camera/CameraController.h"
#include "support/EngineTest.h"
#include "world/input/NavInput.h"
#include "world/nav/NavEdgeHolder.h"
#include "world/nav/NavFaceHolder.h"
#include "world/nav/NavService.h"

namespace {

using Status = AIBehaviour::Status;

// The level in tests/fixtures/walk: two faces five units apart in the world whose edges meet on screen, a
// third face linked to nothing, the heroine on the near face and an isometric camera rig. The input
// script taps the far face, then the lone one.
class TapToWalkSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterContentTypes();
    const std::string dir = std::string(BRISEL_FIXTURES_DIR) + "/walk/";
    auto data = ContentRoot::ReadJson(dir + "ImpossibleLink.scene.json");
    ASSERT_TRUE(data);
    LogCapture capture;
    ASSERT_EQ(SceneFile::Build(*data, scene, dir + "ImpossibleLink.scene.json"), 0) << capture.Dump();
    std::string error;
    auto loaded = InputScript::Load(dir + "TapFarThenAlone.input.json", &error);
    ASSERT_TRUE(loaded) << error;
    script = *loaded;
    Frame();
    heroine = FindObjectOfType<AIWalkerCharacter>();
    ASSERT_NE(heroine, nullptr);
    loco = dynamic_cast<SubtractedCharacterLocomotion*>(heroine->baseCharLocomotion.get());
    ASSERT_NE(loco, nullptr);
    for (NavFaceHolder* holder : FindObjectsOfType<NavFaceHolder>())
      faces[holder->gameObject()->name] = holder->navFace();
  }
  // Runs the script's frames up to (not including) the given one.
  void RunUntil(int frame) {
    for (; _frame < frame; ++_frame) {
      script.Feed(_frame);
      Frame();
    }
  }
  Vector2 Screen(const NavFace* face) const {
    const Vector3 p = Camera::main()->WorldToScreenPoint(face->worldPosition);
    return {p.x, p.y};
  }

  InputScript script;
  AIWalkerCharacter* heroine = nullptr;
  SubtractedCharacterLocomotion* loco = nullptr;
  std::map<std::string, NavFace*> faces;
  int _frame = 0;
};

TEST_F(TapToWalkSceneTest, ATapOnTheFarFaceWalksAcrossTheImpossibleLinkAndATapOnTheLoneFaceDoesNothing) {
  NavFace* nearFace = faces["FaceNear"];
  NavFace* farFace = faces["FaceFar"];
  NavFace* lone = faces["FaceAlone"];
  ASSERT_TRUE(nearFace && farFace && lone);
  ASSERT_EQ(loco->currentFace(), nearFace);
  EXPECT_TRUE(NavInput::Instance()->CanCharacterReceiveNavInput(heroine));
  // The scripted taps land on the faces they mean.
  ASSERT_LT(Vector2::Distance(Screen(farFace), script.events()[0].from), 1.0f);
  ASSERT_LT(Vector2::Distance(Screen(lone), script.events()[1].from), 1.0f);
  // Far apart in the world, yet linked.
  EXPECT_GT(Vector3::Distance(nearFace->worldPosition, farFace->worldPosition), 5.0f);
  ASSERT_NE(NavService::Instance()->GetLink(nearFace, farFace), nullptr);

  RunUntil(7);  // the tap's touch-down and lift
  EXPECT_EQ(heroine->walkToBehaviour()->status(), Status::Running);
  EXPECT_EQ(loco->GetDestination(), farFace);
  RunUntil(60);
  EXPECT_EQ(loco->currentFace(), farFace);
  EXPECT_FALSE(loco->isMoving());
  EXPECT_EQ(heroine->walkToBehaviour()->status(), Status::Finished);
  const float tappedAt = NavInput::Instance()->lastInputTime();
  EXPECT_GT(tappedAt, 0.0f);

  RunUntil(script.lastFrame() + 30);
  EXPECT_EQ(NavInput::Instance()->chosenFace(), lone);
  EXPECT_GT(NavInput::Instance()->lastInputTime(), tappedAt);
  EXPECT_EQ(loco->currentFace(), farFace);
  EXPECT_EQ(loco->GetDestination(), farFace);
  EXPECT_FALSE(loco->isMoving());
  EXPECT_EQ(heroine->walkToBehaviour()->status(), Status::Finished);
}

}  // namespace
