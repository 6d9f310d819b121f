/*
 * Plays a splash clip suited to the screen and reports when it is over. StartVideo picks the file,
 * subscribes to the player and starts PrepareAndPlay, which waits across frames and decides when a
 * press may skip. A clip's end, a player error, a skip and having nothing to play all lead to
 * OnComplete, which acts once per start. SplashVideoLogic listens for that and goes on to the
 * first scene.
 */
#include "core/startup/SplashVideo.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "core/logging/D.h"
#include "core/startup/DisplaySettings.h"
#include "core/startup/GameStart.h"
#include "engine/input/Input.h"
#include "engine/storage/Files.h"
#include "engine/storage/StoredSettings.h"

namespace Keelset {

namespace {

std::string Lower(std::string text) {
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF,
  // which a plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool AnyPress() {
  // Relies on the order of KeyCode: only keys whose values lie from Escape to DownArrow count,
  // along with three mouse buttons.
  for (int key = static_cast<int>(KeyCode::Escape); key <= static_cast<int>(KeyCode::DownArrow); ++key)
    if (Input::GetKeyDown(static_cast<KeyCode>(key))) return true;
  for (int button = 0; button < 3; ++button)
    if (Input::GetMouseButtonDown(button)) return true;
  return false;
}

}  // namespace

// A 1080 by 1920 screen gives about 1.78 and keeps index 0, \"16x9\"; 1080 by 2340 gives about
// 2.17 and moves to index 1.
int SplashVideo::ChooseRatioIndex(float ratio) const {
  int best = 0;
  for (int i = 1; i < static_cast<int>(ratios.size()); ++i)
    if (std::fabs(ratio - ratios[static_cast<std::size_t>(i)]) <=
        std::fabs(ratio - ratios[static_cast<std::size_t>(best)]))
      best = i;
  return best;
}

std::string SplashVideo::ChooseClip(int screenWidth, int screenHeight) const {
  namespace fs = std::filesystem;
  const float longSide = static_cast<float>(std::max(screenWidth, screenHeight));
  // The lower bound of 1 keeps a zero screen size from dividing by zero.
  const float shortSide = static_cast<float>(std::max(1, std::min(screenWidth, screenHeight)));
  const std::string& name = assetNames[static_cast<std::size_t>(ChooseRatioIndex(longSide / shortSide))];
  const std::string orientation = screenWidth < screenHeight ? "Portrait" : "Landscape";
  const fs::path folder = fs::path(StreamingAssets::Path()) / SPLASH_VIDEO_FOLDER / name;
  // For 1080 by 1920 this is 16x9_Portrait.mp4 in the folder 16x9. A square screen counts as
  // landscape.
  const fs::path exact = folder / (name + "_" + orientation + ".mp4");
  if (Files::Exists(exact)) return exact.string();

  std::vector<fs::path> candidates;
  for (const fs::path& file : Files::ListFiles(folder))
    if (file.extension() == ".mp4" && Lower(file.stem().string()).find(Lower(orientation)) != std::string::npos)
      candidates.push_back(file);
  if (candidates.empty()) return {};
  // Takes the first file, in listing order, whose name ends in a number at least the screen
  // height: 16x9_Portrait_1920.mp4 suits a height of 1920. The part after the last underscore must
  // be a number throughout, so 1920p does not count. If none fits, the last candidate is used.
  for (const fs::path& file : candidates) {
    const std::string stem = file.stem().string();
    const std::string last = stem.substr(stem.rfind('_') == std::string::npos ? 0 : stem.rfind('_') + 1);
    int height = 0;
    const auto [end, error] = std::from_chars(last.data(), last.data() + last.size(), height);
    if (error == std::errc() && end == last.data() + last.size() && height >= screenHeight) return file.string();
  }
  return candidates.back().string();
}

void SplashVideo::Start() {
  if (_playOnStart) StartVideo();
}

void SplashVideo::StartVideo() {
  _complete = false;
  VideoPlayer* player = _videoPlayer.get();
  const std::string clip = ChooseClip(DisplaySettings::screenWidth, DisplaySettings::screenHeight);
  if (player == nullptr || clip.empty() || GameStart::FASTFORWARD) {
    // Nothing to show: the splash must not hold start-up.
    if (player == nullptr || clip.empty()) D::Error("Startup", "No splash clip to play; skipping the splash", this);
    OnComplete();
    return;
  }
  // The callbacks hold a Ref and test it, since the player may call after this component has gone.
  Ref<SplashVideo> self = this;
  _endNotice = player->AddLoopPointReached([self](VideoPlayer&) {
    if (SplashVideo* video = self.get()) video->OnClipEnded();
  });
  _errorNotice = player->AddErrorReceived([self](VideoPlayer&, const std::string&) {
    if (SplashVideo* video = self.get()) video->OnComplete();
  });
  player->url = clip;
  StartRoutine(PrepareAndPlay());
}

// Each wait gives up a frame, during which the player may go away, so _videoPlayer is tested again
// after every one.
Routine SplashVideo::PrepareAndPlay() {
  VideoPlayer* player = _videoPlayer.get();
  player->Prepare();
  while (_videoPlayer != nullptr && !_videoPlayer->isPrepared()) co_await NextFrame{};
  if (_videoPlayer == nullptr) co_return;
  _videoPlayer->Play();
  _canSkip = false;
  // The key is stored when a clip reaches its end. Without it the routine stops here and _canSkip
  // stays false for the whole viewing.
  if (!StoredSettings::HasKey(WATCH_VIDEO_ONCE_KEY)) co_return;
  // A 10 second clip can be skipped after 2 seconds.
  while (_videoPlayer != nullptr && _videoPlayer->isPlaying() && _videoPlayer->time() < 0.2 * _videoPlayer->length())
    co_await NextFrame{};
  _canSkip = true;
}

void SplashVideo::Update() {
  if (!_complete && AnyPress()) Skip();
}

void SplashVideo::Skip() {
  if (!_canSkip) return;
  if (VideoPlayer* player = _videoPlayer.get(); player != nullptr && player->isPlaying()) player->Pause();
  OnComplete();
}

void SplashVideo::OnClipEnded() {
  _canSkip = false;
  // Saved before OnComplete, whose listeners may load another scene.
  StoredSettings::SetInt(WATCH_VIDEO_ONCE_KEY, 1);
  StoredSettings::Save();
  OnComplete();
}

void SplashVideo::Unsubscribe() {
  if (VideoPlayer* player = _videoPlayer.get()) {
    player->RemoveLoopPointReached(_endNotice);
    player->RemoveErrorReceived(_errorNotice);
  }
  _endNotice = _errorNotice = 0;
}

void SplashVideo::OnComplete() {
  // Several paths can lead here for one clip; only the first gets through, so listeners are told
  // once.
  if (_complete) return;
  _canSkip = false;
  _complete = true;
  Unsubscribe();
  gameObject()->SetActive(false);
  // Comes last, so listeners already find Complete() true, the player unsubscribed and the object
  // inactive.
  OnVideoCompleted.Invoke();
}

}  // namespace Keelset

void SplashVideoLogic::Start() {
  Keelset::SplashVideo* video = _splashVideo.get();
  if (video == nullptr) return;
  // The clip may already have completed (nothing to play) before this component started.
  if (video->Complete()) {
    OnVideoCompleted();
    return;
  }
  Ref<SplashVideoLogic> self = this;
  _subscription = video->OnVideoCompleted.Subscribe([self] {
    if (SplashVideoLogic* logic = self.get()) logic->OnVideoCompleted();
  });
}

void SplashVideoLogic::OnVideoCompleted() {
  // Keeps the first scene from being chosen twice, whether the call comes from Start or from the
  // event.
  if (_done) return;
  _done = true;
  if (Keelset::SplashVideo* video = _splashVideo.get()) video->OnVideoCompleted.Unsubscribe(_subscription);
  GameStart::LoadFirstScene();
}
