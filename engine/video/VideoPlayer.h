#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// The video player's stand-in: it shows nothing, but prepares, plays, pauses and reaches the end of a clip
// on the frame clock. A clip file holds its length in seconds as text; a file that is missing or holds no
// length cannot be prepared and reports an error instead.
class VideoPlayer : public Component {
 public:
  std::string url;  // the clip file
  bool playOnAwake = false;

  using Notice = std::function<void(VideoPlayer&)>;

  void Update() override;

  // The clip becomes prepared on the next frame, or reports an error there.
  void Prepare();
  void Play();
  void Pause();
  void Stop();

  bool isPrepared() const { return _prepared; }
  bool isPlaying() const { return _playing; }
  double time() const { return _time; }
  double length() const { return _length; }

  // End-of-clip and error notices; each returns an id for removal.
  int AddLoopPointReached(Notice notice);
  void RemoveLoopPointReached(int id);
  int AddErrorReceived(std::function<void(VideoPlayer&, const std::string&)> notice);
  void RemoveErrorReceived(int id);

  // What the game asked, in order ("Prepare", "Play", "Pause", "Stop"), for tests.
  const std::vector<std::string>& calls() const { return _calls; }

 private:
  bool ReadClip();
  void RaiseError(const std::string& message);

  bool _preparing = false;
  bool _prepared = false;
  bool _playing = false;
  double _time = 0.0;
  double _length = 0.0;
  int _nextId = 1;
  std::vector<std::pair<int, Notice>> _loopPointReached;
  std::vector<std::pair<int, std::function<void(VideoPlayer&, const std::string&)>>> _errorReceived;
  std::vector<std::string> _calls;
};

// The folder of files shipped beside the content that are read as files (clips): "<content>/StreamingAssets"
// unless set.
class StreamingAssets {
 public:
  static std::string Path();
  static void SetPath(std::string folder);
};

}  // namespace engine
