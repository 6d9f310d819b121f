#pragma once

#include <vector>

#include "characters/animation/RootMotionNotifier.h"
#include "characters/loco/LocoStep.h"
#include "characters/loco/LocoStepAnimParams.h"
#include "core/Prelude.h"
#include "world/path/AStarPathfinder.h"

namespace engine {
class Animator;
}
class BaseCharacterLocomotion;

// The queued path of a path-walking locomotion and how it turns it into steps: one LocoStep per path step
// (door steps included), the path kept behind the step in progress when more is queued, the break-off when
// the link under a step goes, and the animator parameters written ahead of each step and on stopping. Both
// path-walking locomotions hold one and walk their own current step with it; they differ only in timing
// and in the few rules below.
class StepPathFollower {
 public:
  using PathStep = AStarPathfinder::PathStep;

  // How "upwards" is judged, in the animator's frame.
  enum class Climb {
    FaceCentres,           // the destination face's centre is not lower than the origin face's
    FacesLessTheEdgeJump,  // the same, less the jump between the two linked edges
  };
  // Where the first half of a step leaving a door face ends.
  enum class DoorExit {
    ExitEdge,         // at the door face's own exit edge: the whole first half stays on the door face
    DestinationEdge,  // at the linked edge of the face beyond
  };
  // Which steps the link test may break off.
  enum class LinkTest {
    NormalSteps,         // door steps, entering or leaving, are never broken off
    AllButLeavingADoor,  // a step entering a door face is tested too
  };
  // What the halfway priming writes to "walk" for a next step.
  enum class NextWalk {
    TrueWhenFlat,  // true for a flat-to-flat step, else left as it is
    Flatness,      // whether the step is flat to flat
  };
  struct Rules {
    Climb climb;
    DoorExit doorExit;
    LinkTest linkTest;
    NextWalk nextWalk;
  };
  // The two locomotions' rules side by side: CharacterLocomotion's, then SubtractedCharacterLocomotion's.
  static constexpr Rules SIMPLE_RULES{Climb::FaceCentres, DoorExit::ExitEdge, LinkTest::NormalSteps,
                                      NextWalk::TrueWhenFlat};
  static constexpr Rules STEP_PATH_RULES{Climb::FacesLessTheEdgeJump, DoorExit::DestinationEdge,
                                         LinkTest::AllButLeavingADoor, NextWalk::Flatness};

  // Walks `step` (the locomotion's current step) and writes to `animator`; both outlive the follower.
  StepPathFollower(LocoStep& step, const Ref<Animator>& animator, const Rules& rules);

  // Hears the animator's step states until StopListening: their start, with the state's length, and their
  // end when `onEnd` is given. Nothing without an animator.
  void ListenToStepStates(RootMotionNotifier::StartDelegate onStart, RootMotionNotifier::EndDelegate onEnd = {});
  void StopListening();

  // --- the path
  const std::vector<PathStep>& path() const { return _path; }
  // Path steps from the one in progress on.
  int stepsRemaining() const { return static_cast<int>(_path.size()) - _index; }
  // The destination face of the path's last step; the face stood on when the path is empty.
  NavFace* Destination() const;
  // Empties the path; the step in progress and the parameters are untouched.
  void Clear();
  // With at least two path steps, drops every step after the one in progress.
  void RemoveStepsNotInProgress();
  void RemoveLast();
  // The next path step ends on a door's face.
  bool NextStepEndsOnDoor() const;
  bool StepInProgressEndsOn(const NavFace* face) const;
  bool NextStepStartsOn(const NavFace* face) const;
  // Copies the steps behind the one in progress. True when the path was empty: the caller starts the first
  // step at once. Queued onto a walk, the animator is re-primed at once when the step is past halfway.
  bool Queue(const std::vector<PathStep>& newPath);

  // --- the steps
  // What ending a step led to.
  enum class Next {
    Step,               // the next path step is under way
    StepAfterBreakOff,  // the same, after the path was broken off so that the walk ends on the door face
                        // this step enters: the locomotion stops, then walks it
    WalkOver,           // the step completed at once, the stopped parameters are written, the path is empty
  };
  // Ends the step in progress: sets the current step to walk the next path step, door steps included, and
  // writes its parameters; or ends the walk.
  Next ProgressPath();
  // The step's link has gone: the path is cleared and the character goes back to the centre of the face it
  // started the step from, stopped, with the "reset" trigger fired.
  void BreakOff();
  // The step's link has gone or another character blocks it, for the kinds of step the rules test.
  bool IsLinkBroken(const BaseCharacterLocomotion& walker) const;
  // At halfway: primes the animator for the step after this one, or for stopping when there is none.
  void PrepareNextStep();
  void WriteWalk(bool walk);
  bool GoingUp(const LocoStep& step) const;
  static bool IsFlatToFlat(const LocoStep& step);
  // Progress for walking at `speed` steps per second: half as much on a door half, which crosses a whole face.
  static float ProgressIncrement(const LocoStep& step, float speed, float deltaTime);
  static bool GoingUpBetweenEdges(const Animator* animator, const NavEdge* originEdge, const NavEdge* destEdge);

  const LocoStep& nextStep() const { return _nextStep; }
  const LocoStepAnimParams& stepParams() const { return _stepParams; }

 private:
  void StartStep(const PathStep& next);
  void WriteStepParams(const LocoStep& step);
  void WriteStoppedParams(const LocoStep& step);

  LocoStep& _step;
  const Ref<Animator>& _animator;
  Rules _rules;
  std::vector<PathStep> _path;
  int _index = 0;  // of the path step being walked
  LocoStep _nextStep;
  LocoWalkAnimParams _walkParams;
  LocoStepAnimParams _stepParams;
  bool _listensToStart = false;
  bool _listensToEnd = false;
};
