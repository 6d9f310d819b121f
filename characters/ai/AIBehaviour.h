#pragma once

#include <vector>

class AICharacter;

// One thing a character can be doing. Behaviours never walk by themselves: they hand paths, stops, facing
// and animation triggers to the character's locomotion and decide when they are done. Owned by their
// character, which outlives them.
class AIBehaviour {
 public:
  enum class Status { Running = 0, Paused = 1, Error = 2, Finished = 3 };

  int priority = 0;  // set by the character that registers the behaviour

  explicit AIBehaviour(AICharacter* character, Status initialStatus = Status::Finished)
      : _status(initialStatus), _character(character) {}
  virtual ~AIBehaviour() = default;
  AIBehaviour(const AIBehaviour&) = delete;
  AIBehaviour& operator=(const AIBehaviour&) = delete;

  Status status() const { return _status; }
  AICharacter* character() const { return _character; }

  virtual void StepFrame() {}
  // Running, Paused or Error become Paused; Finished stays.
  virtual void OnPauseBehaviour();
  // Anything but Finished becomes Running.
  virtual void OnResumeBehaviour();
  virtual void OnTeleported() {}

 protected:
  void SetStatus(Status status) { _status = status; }

 private:
  Status _status;
  AICharacter* _character;
};

// Each frame, steps only the registered behaviour with the highest priority that has not finished. On
// equal priority a Running current behaviour keeps its place; otherwise the earliest registered wins.
class AIBehaviourSelector : public AIBehaviour {
 public:
  explicit AIBehaviourSelector(AICharacter* character) : AIBehaviour(character, Status::Running) {
    _behaviours.reserve(8);
  }

  void StepFrame() override;
  void OnTeleported() override;

  // A behaviour added twice stands twice. The selector does not own what it holds.
  void AddBehaviour(AIBehaviour* behaviour);
  void RemoveBehaviour(AIBehaviour* behaviour);

  const std::vector<AIBehaviour*>& behaviours() const { return _behaviours; }
  AIBehaviour* currentBehaviour() const { return _currentBehaviour; }

 private:
  std::vector<AIBehaviour*> _behaviours;
  AIBehaviour* _currentBehaviour = nullptr;
};
