#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Options.h"
#include "engine/input/InputScript.h"
#include "engine/render/RenderPipeline.h"

// One run of the game: content, data root, the first scene of the build list, frames with scripted input,
// and the saves that focus loss and quitting make.
class GameSession {
 public:
  // False, with the reason in error, when the content cannot be used or the input script not read.
  bool Open(const Options& options, std::string& error);
  void Step(float deltaTime);
  // What losing focus does: the game writes its saves.
  void LoseFocus();
  void Quit();

  // Called after each frame with its number, before anything quits; tests read the world through it.
  void SetFrameObserver(std::function<void(int)> observer) { _observer = std::move(observer); }

  int frame() const { return _frame; }
  engine::RenderPipeline& pipeline() { return *_pipeline; }
  const std::optional<engine::InputScript>& script() const { return _script; }

 private:
  std::unique_ptr<engine::RenderPipeline> _pipeline;
  std::optional<engine::InputScript> _script;
  std::function<void(int)> _observer;
  int _frame = 0;
  bool _quit = false;
};
