#pragma once

#include <array>
#include <boost/describe/class.hpp>
#include <string>

#include "core/Prelude.h"
#include "core/cloud/Multicast.h"
#include "engine/video/VideoPlayer.h"

namespace Keelset {

// A splash clip chosen by the screen's ratio and orientation from the streaming-assets folder
// "SplashVideo". It cannot be skipped on its first viewing; once it has been watched to the end, a press
// skips it after 20 % has played.
class SplashVideo : public Component {
 public:
  static constexpr const char* WATCH_VIDEO_ONCE_KEY = "WATCH_VIDEO_ONCE";
  static constexpr const char* SPLASH_VIDEO_FOLDER = "SplashVideo";

  Ref<VideoPlayer> _videoPlayer;
  bool _playOnStart = true;
  // Long side over short side, index for index with the clip folders.
  std::array<float, 5> ratios{16.0f / 9.0f, 19.5f / 9.0f, 16.0f / 10.0f, 4.0f / 3.0f, 4.3f / 3.0f};
  std::array<std::string, 5> assetNames{"16x9", "19.5x9", "16x10", "4x3", "4.3x3"};

  Multicast<> OnVideoCompleted;

  void Start() override;
  void Update() override;

  void StartVideo();
  void Skip();
  bool Complete() const { return _complete; }
  bool canSkip() const { return _canSkip; }

  // The clip for a screen of that size; "" when the folder holds none for its orientation.
  std::string ChooseClip(int screenWidth, int screenHeight) const;
  // The nearest ratio's index; a later entry wins a tie.
  int ChooseRatioIndex(float ratio) const;

 private:
  Routine PrepareAndPlay();
  void OnClipEnded();
  void OnComplete();
  void Unsubscribe();

  bool _canSkip = false;
  bool _complete = false;
  int _endNotice = 0;
  int _errorNotice = 0;
};

// Described in its own namespace, where the registry's lookup finds it.
BOOST_DESCRIBE_STRUCT(SplashVideo, (), (_videoPlayer, _playOnStart))

}  // namespace Keelset

// Runs the first-scene choice once the splash clip has completed.
class SplashVideoLogic : public Component {
 public:
  Ref<Keelset::SplashVideo> _splashVideo;

  void Start() override;

 private:
  void OnVideoCompleted();
  int _subscription = 0;
  bool _done = false;
};
BOOST_DESCRIBE_STRUCT(SplashVideoLogic, (), (_splashVideo))
