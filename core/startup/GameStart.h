#pragma once

#include <boost/describe/class.hpp>
#include <memory>
#include <string>

#include "core/Prelude.h"
#include "core/RunFlags.h"
#include "core/startup/AppDataVerifier.h"

// The start component of the first scene: builds the process-wide objects, sets the frame rate and
// screen sleep, and loads the first scene, once per run.
class GameStart : public Component {
 public:
  // The process-wide fast-forward flag, under the name its callers know; readers that need nothing else of
  // start-up include the ground header instead.
  static inline bool& FASTFORWARD = RunFlags::FASTFORWARD;

  // Start-up happens once per run, whatever scene holds a GameStart.
  static inline bool firstUpdateRun = false;
  static inline bool firstSceneLoaded = false;

  static constexpr const char* GLOBAL_COMPONENTS_NAME = "GlobalComponents";
  static constexpr const char* AUDIO_LISTENER_NAME = "AudioListener";

  Ref<Component> audioInitializer;  // the audio engine's initialiser in this scene
  std::unique_ptr<AppDataVerifier> appDataVerifier = std::make_unique<AppDataVerifier>();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The first-scene choice: the splash, else the login scene, else the first level when it is not
  // completed, else the front end.
  static void LoadFirstScene();
  static void SetFrameRateForDevice();
  // A native dialog's answer; nothing to do in this edition.
  void OnClickAndroidDialog(std::string text) { (void)text; }

  // Back to the state at the start of a run (tests).
  static void ResetRunState();

 private:
  static GameObject* FindOrCreateGlobalComponents();
  static void AddTextService(GameObject* global);
  void FirstGameUpdate();
};
BOOST_DESCRIBE_STRUCT(GameStart, (), (audioInitializer))
