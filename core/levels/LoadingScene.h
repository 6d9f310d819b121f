#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <memory>
#include <string>

#include "core/Prelude.h"
#include "core/levels/LevelMap.h"
#include "engine/content/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

class TextFader;

// The component of the scene "Loading": shows a colour and optionally a fading text, loads the next scene
// in the background, lets cloud work finish, and switches once the minimum wait has passed and the load
// is ready.
class LoadingScene : public Component {
 public:
  enum class LoadingSceneState { DirectLoad = 0, TextFadingIn = 1, Loading = 2 };

  // What the switch rule decides on one frame.
  enum class SwitchStep { Wait, Switch, MergeAndSwitch };

  static constexpr const char* SceneName = "Loading";

  // Carried from the scene that asks for the load; they last for one scene change (ResetState).
  static inline std::string nextSceneToLoad;
  static inline Color cameraColor = Color::black;
  static inline bool textEnabled = true;
  static inline bool attemptSignIn = false;

  Ref<LevelMap> levelMap;
  Ref<Camera> mainCamera;
  Ref<UIText> loadingText;        // carries a TextFader
  float _minimumWaitTime = 1.0f;  // seconds
  float _maximumWaitTime = 5.0f;  // seconds; bounds only the wait for cloud work

  static void ResetState();

  // No switch before the minimum wait and 90 % of the load; past that, cloud work is waited for until the
  // maximum wait.
  static SwitchStep DecideSwitch(float elapsed, float progress, float minimumWait, float maximumWait,
                                 bool cloudLoadMade, bool cloudBusy);

  void Start() override;
  void Update() override;

  LoadingSceneState state() const { return _state; }
  bool hasSwitchedToNextScene() const { return _hasSwitchedToNextScene; }
  // The colour the screen shows while loading.
  const Color& shownColor() const { return _shownColor; }

 private:
  void CloudFetch();
  void CloudLoad();
  bool CloudBusy() const;
  void CloudMerge();
  bool NextSceneIsFrontEnd() const;
  void SwitchToNextScene();

  LoadingSceneState _state = LoadingSceneState::DirectLoad;
  std::shared_ptr<AsyncOperation> _loadOperation;
  Ref<TextFader> _textFader;
  float _elapsedWaitTime = 0.0f;
  bool _hasLoadedFromCloud = false;
  bool _hasSwitchedToNextScene = false;
  Color _shownColor = Color::black;
};
BOOST_DESCRIBE_ENUM(LoadingScene::LoadingSceneState, DirectLoad, TextFadingIn, Loading)
BOOST_DESCRIBE_STRUCT(LoadingScene, (), (levelMap, mainCamera, loadingText, _minimumWaitTime, _maximumWaitTime))
