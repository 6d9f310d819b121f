/*
 * Checks when a diorama hides its reward, and how a wheel button shows the picture of a diorama's
 * camera on its icon. The fixture supplies one shared level and a progress service, and a diorama
 * settles its reward from the levels completed by the time it first runs. The button test
 * therefore prepares progress, diorama, camera and render target before Init, then turns the
 * button to see the miniature camera switch off and keep its size.
 */
#include "frontend/levelselect/LevelSelectDiaroma.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/ContentTypes.h"
#include "core/progress/PlayerProgressService.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/levelselect/LevelSelectMandalaButton.h"
#include "frontend/levelselect/LevelSelectMandalaController.h"
#include "support/EngineTest.h"
#include "support/TempDataRoot.h"

namespace {

class DiaromaTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterContentTypes();
    progress = Make("GlobalComponents")->AddComponent<PlayerProgressService>();
    level.name = "Level4";
  }
  LevelSelectDiaroma* MakeDiaroma(const std::string& name) {
    GameObject* object = Make(name);
    auto* diaroma = object->AddComponent<LevelSelectDiaroma>();
    diaroma->level = &level;
    diaroma->disableIfLevelIncomplete = Make(name + "Reward", object)->transform();
    return diaroma;
  }

  TempDataRoot data;
  // Dioramas and button refer to this one object by address, while the progress service knows the
  // level by its name.
  SceneList level;
  PlayerProgressService* progress = nullptr;
};

TEST_F(DiaromaTest, ItsRewardIsHiddenWhileTheLevelIsIncompleteAndNeverShownAgain) {
  LevelSelectDiaroma* incomplete = MakeDiaroma("Incomplete");
  Frame();
  EXPECT_FALSE(incomplete->disableIfLevelIncomplete->gameObject()->activeSelf());
  // The first diorama has already had its frame, so this completion reaches only the one made
  // next; the last check shows the first reward staying hidden.
  progress->completedLevels.push_back("Level4");
  LevelSelectDiaroma* complete = MakeDiaroma("Complete");
  Frame();
  EXPECT_TRUE(complete->disableIfLevelIncomplete->gameObject()->activeSelf());
  EXPECT_FALSE(incomplete->disableIfLevelIncomplete->gameObject()->activeSelf());
}

TEST_F(DiaromaTest, AButtonPutsItsDioramaCamerasPictureOnItsIconAndSizesTheCamera) {
  progress->completedLevels.push_back("Level4");
  GameObject* eye = Make("Eye");
  eye->transform()->SetLocalPosition(Vector3(0, 0, -20));
  eye->tag = "MainCamera";
  eye->AddComponent<Camera>()->orthographicSize = 10.0f;
  LevelSelectDiaroma* diaroma = MakeDiaroma("Miniature");
  auto* miniatureCamera = Make("MiniatureCamera")->AddComponent<Camera>();
  miniatureCamera->orthographicSize = 3.0f;
  RenderTexture picture(64, 64);
  // The target has to be set before Init, since the icon is expected to carry the picture straight
  // afterwards, with no frame in between.
  CameraRenderSettings::For(*miniatureCamera)->targetTexture = &picture;
  diaroma->diaromaCamera = miniatureCamera;

  GameObject* controllerObject = Make("Wheel");
  auto* controller = controllerObject->AddComponent<LevelSelectMandalaController>();
  GameObject* buttonObject = Make("Button", controllerObject);
  auto* button = buttonObject->AddComponent<LevelSelectMandalaButton>();
  button->level = &level;
  auto* icon = buttonObject->AddComponent<MeshRenderer>();
  button->iconRenderer = icon;
  button->Init(controller);
  // Nothing hands the diorama to the button: the level they share is the link between them.
  EXPECT_EQ(button->diaroma(), diaroma);
  // The picture is 64 by 64, so the aspect is 64 / 64 = 1.
  EXPECT_FLOAT_EQ(miniatureCamera->aspect(), 1.0f);
  EXPECT_FLOAT_EQ(button->initialCameraSize(), 3.0f);
  ASSERT_NE(icon->material(), nullptr);
  EXPECT_EQ(icon->material()->mainTexture(), &picture);
  // Facing the camera, the miniature is drawn; a face on the wheel's back does not draw it.
  EXPECT_TRUE(miniatureCamera->enabled());
  buttonObject->transform()->SetLocalRotation(Quaternion::AngleAxis(180.0f, Vector3::up));
  // Called directly, so the camera's state changes without waiting for a frame.
  button->UpdateVisibility(false);
  EXPECT_FALSE(miniatureCamera->enabled());
  // Seen edge-on the face has no width on screen: the camera keeps its last size instead of an infinite one.
  buttonObject->transform()->SetLocalRotation(Quaternion::identity);
  Frame();
  // The face-on size is taken first, as the value the edge-on frame below must leave untouched.
  const float faceOnSize = miniatureCamera->orthographicSize;
  EXPECT_TRUE(std::isfinite(faceOnSize));
  buttonObject->transform()->SetLocalRotation(Quaternion::AngleAxis(90.0f, Vector3::up));
  Frame();
  EXPECT_FLOAT_EQ(miniatureCamera->orthographicSize, faceOnSize);
  // A second set-up changes nothing.
  button->Init(nullptr);
  // This Init was given null, so a set-up that ran again would have lost the controller.
  EXPECT_EQ(button->controller(), controller);
}

}  // namespace
