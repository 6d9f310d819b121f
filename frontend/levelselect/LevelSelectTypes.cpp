/*
 * Registers the level-select component types with the shared TypeRegistry, attaches the methods
 * that can be called by name, and fixes the start order of the faces and the wheel's controller.
 * The strings given to Method are what callers look up, so renaming a C++ member leaves the
 * callers working only while its string stays the same.
 */
#include "frontend/levelselect/LevelSelectTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "frontend/levelselect/LevelSelectDiaroma.h"
#include "frontend/levelselect/LevelSelectMandalaButton.h"
#include "frontend/levelselect/LevelSelectMandalaController.h"
#include "frontend/levelselect/LevelSelectWheelBuilder.h"
#include "frontend/levelselect/LevelSelectWheelFace.h"
#include "movers/gears/GearDriver.h"
#include "movers/mover/Mover.h"

void RegisterLevelSelectTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<LevelSelectWheelFace>();
  types.Register<LevelSelectDiaroma>();
  types.Register<LevelSelectWheelBuilder>();
  types.Register<LevelSelectMandalaButton>()
      .Method("LoadLevel", &LevelSelectMandalaButton::LoadLevel)
      .Method("ScrollToAndUnlockNextLevel", &LevelSelectMandalaButton::ScrollToAndUnlockNextLevel, {"scrollTime"})
      .Method("NotifyShownUnlock", &LevelSelectMandalaButton::NotifyShownUnlock)
      .Method("PlayCompletionAudio", &LevelSelectMandalaButton::PlayCompletionAudio);
  // The registration is kept in a variable so that a developer build can add one more method to it
  // further down.
  auto controller = types.Register<LevelSelectMandalaController>();
  controller.Method("ResumeSelectedLevel", &LevelSelectMandalaController::ResumeSelectedLevel)
      .Method("RestartSelectedLevel", &LevelSelectMandalaController::RestartSelectedLevel)
      .Method("LayoutAfterSplit", &LevelSelectMandalaController::LayoutAfterSplit)
      .Method("LayOutRotatorBeforeSplit", &LevelSelectMandalaController::LayOutRotatorBeforeSplit)
      .Method("LayOutRotatorAfterSplit", &LevelSelectMandalaController::LayOutRotatorAfterSplit)
      .Method("LayOutRotatorInALine", &LevelSelectMandalaController::LayOutRotatorInALine);
#ifdef BRISEL_DEVELOPER
  controller.Method("CompleteCurrentLevel", &LevelSelectMandalaController::CompleteCurrentLevel);
#endif
  // Faces record their first parent before the wheel's start-up arranges them, and the movers measure
  // their origins before it turns the scroll.
  Runtime::SetExecutionOrder<LevelSelectWheelFace>(-50);
  // Lower numbers run first, so the faces at -50 start before this controller at 10, and whatever
  // sits between the two values starts between them.
  Runtime::SetExecutionOrder<LevelSelectMandalaController>(10);
}
