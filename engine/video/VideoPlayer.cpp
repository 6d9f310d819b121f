/*
 * Simulates clip playback with a few flags that Update advances. Prepare only raises _preparing;
 * the next Update reads the clip's length and sets _prepared or reports an error. While playing,
 * Update adds the frame time to _time until it reaches _length, then stops and calls the end
 * notices.
 */
#include "engine/video/VideoPlayer.h"

#include <charconv>
#include <cmath>

#include "engine/content/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {
std::string& StreamingFolder() {
  static std::string folder;
  return folder;
}
}  // namespace

std::string StreamingAssets::Path() {
  return StreamingFolder().empty() ? ContentRoot::Get() + "/StreamingAssets" : StreamingFolder();
}

void StreamingAssets::SetPath(std::string folder) { StreamingFolder() = std::move(folder); }

void VideoPlayer::Prepare() {
  _calls.emplace_back("Prepare");
  if (_prepared) return;
  _preparing = true;
}

void VideoPlayer::Play() {
  // An unprepared Play leaves two entries in the call list, Play and then Prepare.
  _calls.emplace_back("Play");
  if (!_prepared) {
    // Like a real player: playing an unprepared clip prepares it first.
    Prepare();
    _playing = false;
    return;
  }
  _playing = true;
}

void VideoPlayer::Pause() {
  _calls.emplace_back("Pause");
  _playing = false;
}

void VideoPlayer::Stop() {
  _calls.emplace_back("Stop");
  _playing = false;
  // _prepared stays set, so a later Play starts from zero without reading the file again.
  _time = 0.0;
}

bool VideoPlayer::ReadClip() {
  std::string text;
  if (url.empty() || !Files::Exists(url) || !Files::ReadAllText(url, text)) return false;
  // from_chars does not skip leading white space, so it is skipped by hand. Text after the number
  // is ignored.
  const char* first = text.data();
  while (first < text.data() + text.size() && (*first == ' ' || *first == '\n' || *first == '\r')) ++first;
  double seconds = 0.0;
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), seconds);
  (void)end;
  // from_chars also accepts inf and nan, which would leave a clip without a usable end.
  if (error != std::errc() || !std::isfinite(seconds) || seconds < 0.0) return false;
  _length = seconds;
  return true;
}

void VideoPlayer::RaiseError(const std::string& message) {
  Log::Error("VideoPlayer: " + message, this);
  auto notices = _errorReceived;
  for (auto& [id, notice] : notices) notice(*this, message);
}

void VideoPlayer::Update() {
  if (_preparing) {
    _preparing = false;
    if (!ReadClip()) {
      RaiseError("cannot play clip '" + url + "'");
      return;
    }
    _prepared = true;
    _time = 0.0;
    // Without playOnAwake the clip waits for a Play made once it is prepared.
    if (playOnAwake) _playing = true;
    return;
  }
  if (!_playing) return;
  _time += static_cast<double>(Time::deltaTime());
  if (_time < _length) return;
  _time = _length;
  _playing = false;
  // State is settled and the list copied before the calls, so a notice may call Play or Stop, or
  // add and remove notices.
  auto notices = _loopPointReached;
  for (auto& [id, notice] : notices) notice(*this);
}

int VideoPlayer::AddLoopPointReached(Notice notice) {
  _loopPointReached.emplace_back(_nextId, std::move(notice));
  return _nextId++;
}

void VideoPlayer::RemoveLoopPointReached(int id) {
  std::erase_if(_loopPointReached, [id](const auto& entry) { return entry.first == id; });
}

int VideoPlayer::AddErrorReceived(std::function<void(VideoPlayer&, const std::string&)> notice) {
  _errorReceived.emplace_back(_nextId, std::move(notice));
  return _nextId++;
}

void VideoPlayer::RemoveErrorReceived(int id) {
  std::erase_if(_errorReceived, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
