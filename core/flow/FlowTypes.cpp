// Registers the types of levels, flow, progress, start-up and the cloud-save front.
#include "core/ContentTypes.h"
#include "core/cloud/CloudStoragePluginCallbacks.h"
#include "core/cloud/SaveGameButton.h"
#include "core/cloud/SocialGamingNetwork.h"
#include "core/flow/GameFlowService.h"
#include "core/levels/LevelMap.h"
#include "core/levels/LoadingScene.h"
#include "core/progress/PlayerProgressService.h"
#include "core/startup/SplashVideo.h"
#include "core/startup/BuildInfo.h"
#include "core/startup/GameStart.h"
#include "core/startup/SceneObjectHelpers.h"
#include "core/startup/SceneStart.h"
#include "engine/json/MathFields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/video/VideoPlayer.h"

namespace engine {
// Placed in the engine namespace because Boost.Describe finds a description by argument-dependent
// lookup, so it must stand in the namespace of the type it describes.
BOOST_DESCRIBE_STRUCT(VideoPlayer, (), (url, playOnAwake))
}  // namespace engine

// Each Method call pairs a text name with a member pointer. The compiler checks the pointer but
// not the text, so a misspelt name still builds, and renaming a C++ method leaves its registered
// name as it was.
void RegisterFlowTypes() {
  // Held by reference, so the registrations reach the shared registry and not a local copy.
  TypeRegistry& types = TypeRegistry::Get();

  types.Register<SceneList>();
  types.Register<LevelMap>();
  types.Register<LoadingScene>();
  // EndLevel and EndCurrentScene are both exposed and are not interchangeable: the first may play
  // the end card before moving on, the second moves on at once.
  types.Register<GameFlowService>()
      .Method("EndLevel", &GameFlowService::EndLevel)
      .Method("EndCurrentScene", &GameFlowService::EndCurrentScene)
      .Method("QuitCurrentScene", &GameFlowService::QuitCurrentScene)
      .Method("OnContinuePressed", &GameFlowService::OnContinuePressed)
      .Method("ForceStartSequence", &GameFlowService::ForceStartSequence)
      .Method("ReloadFrontEndForDebug", &GameFlowService::ReloadFrontEndForDebug);
  types.Register<PlayerProgressService>();

  // The list in braces names the bound method's arguments, here just one.
  types.Register<GameStart>().Method("OnClickAndroidDialog", &GameStart::OnClickAndroidDialog, {"text"});
  types.Register<SceneStart>();
  types.Register<Keelset::BuildInfo>();
  types.Register<Keelset::VersionInfo>();
  // Registered apart from SplashVideoLogic below, which exposes no methods here.
  types.Register<Keelset::SplashVideo>()
      .Method("StartVideo", &Keelset::SplashVideo::StartVideo)
      .Method("Skip", &Keelset::SplashVideo::Skip);
  types.Register<SplashVideoLogic>();
  types.Register<DoNotDestroy>();
  types.Register<SetFps>().Method("SetFpsTo", &SetFps::SetFpsTo, {"fps"});
  // A registered type, not the SetActive function that the end sequence calls to show and hide its
  // groups.
  types.Register<SetActive>().Method("Set", &SetActive::Set, {"active"});
  types.Register<CopyTransform>();
  // The one registration here that passes its type name explicitly. The fields it offers, url and
  // playOnAwake, are those described at the top.
  types.Register<VideoPlayer>("VideoPlayer");

  // Outcomes come in success and failure pairs, except the conflict, which has a single entry. The
  // argument is called `json` throughout, apart from the two fetch results, where it is
  // `response`; keep that difference when adding entries.
  types.Register<CloudStoragePluginCallbacks>()
      .Method("CloudSave_SavedSuccess", &CloudStoragePluginCallbacks::CloudSave_SavedSuccess, {"json"})
      .Method("CloudSave_SavedFailed", &CloudStoragePluginCallbacks::CloudSave_SavedFailed, {"json"})
      .Method("CloudSave_LoadSuccess", &CloudStoragePluginCallbacks::CloudSave_LoadSuccess, {"json"})
      .Method("CloudSave_LoadFailed", &CloudStoragePluginCallbacks::CloudSave_LoadFailed, {"json"})
      .Method("CloudSave_FetchSavedGamesSuccess", &CloudStoragePluginCallbacks::CloudSave_FetchSavedGamesSuccess,
              {"response"})
      .Method("CloudSave_FetchSavedGamesFailed", &CloudStoragePluginCallbacks::CloudSave_FetchSavedGamesFailed,
              {"response"})
      .Method("CloudSave_ConflictSavedGames", &CloudStoragePluginCallbacks::CloudSave_ConflictSavedGames, {"json"})
      .Method("CloudSave_ResolvedConflictsSuccess", &CloudStoragePluginCallbacks::CloudSave_ResolvedConflictsSuccess,
              {"json"})
      .Method("CloudSave_ResolvedConflictsFailed", &CloudStoragePluginCallbacks::CloudSave_ResolvedConflictsFailed,
              {"json"})
      .Method("CloudSave_DeletedSavedGameSuccess", &CloudStoragePluginCallbacks::CloudSave_DeletedSavedGameSuccess,
              {"json"})
      .Method("CloudSave_DeletedSavedGameFailed", &CloudStoragePluginCallbacks::CloudSave_DeletedSavedGameFailed,
              {"json"});
  types.Register<SocialGamingNetwork>();
  // Both methods are registered without argument names, unlike the cloud callbacks above.
  types.Register<SaveGameButton>()
      .Method("LoadSavedGame", &SaveGameButton::LoadSavedGame)
      .Method("Delete", &SaveGameButton::Delete);

  // A scene's first frame is prepared before its game-flow service reads the post-title mark.
  Runtime::SetExecutionOrder<SceneStart>(-100);
}
