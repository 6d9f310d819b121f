/*
 * Builds the wheel of levels from saved progress and carries its buttons' requests to the game
 * flow. Start gathers the buttons, works out whether a level has just been completed,
 * fast-forwards the sequences of earlier progress, lays out the faces and turns the wheel, then
 * leaves the new completion to DoIntro. From there a button's sequence can call
 * ScrollToAndUnlockNextLevel, which scrolls and plays the next unlock, split or reunion. Layout
 * and rotation limit share _buttons and _lastLayoutButton, and RunFlags::FASTFORWARD decides
 * whether a scroll takes time or happens at once.
 */
#include "frontend/levelselect/LevelSelectMandalaController.h"

#include <algorithm>

#include "core/RunFlags.h"
#include "core/flow/GameFlowService.h"
#include "core/levels/LevelMap.h"
#include "core/progress/PlayerProgressService.h"
#include "frontend/levelselect/LevelSelectWheelFace.h"
#include "logic/SequencerService.h"
#include "platform/services/analytics/AnalyticsEvents.h"

namespace {

constexpr const char* kCategory = "LevelSelect";

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

LevelMap* LevelSelectMandalaController::CurrentLevelMap() {
  GameFlowService* flow = GameFlowService::Instance();
  return flow != nullptr ? flow->levelMap.get() : nullptr;
}

void LevelSelectMandalaController::Play(GameLogic::Bookmark* bookmark) {
  if (bookmark == nullptr || !GameLogic::SequencerService::IsValid()) return;
  GameLogic::SequencerService::Instance()->PlayFromBookmark(bookmark);
}

void LevelSelectMandalaController::CollectButtons() {
  _buttons.clear();
  for (LevelSelectMandalaButton* button : gameObject()->GetComponentsInChildren<LevelSelectMandalaButton>(true))
    _buttons.emplace_back(button);
}

bool LevelSelectMandalaController::IsUnlocked(const LevelSelectMandalaButton& button,
                                              const PlayerProgressService& progress) const {
  return Contains(progress.unlockedLevels, button.levelName());
}

void LevelSelectMandalaController::Start() {
  wheelController.InitWheel();
  CollectButtons();
  PlayerProgressService* progress = PlayerProgressService::Instance();
  const LevelMap* map = CurrentLevelMap();
  if (progress == nullptr || map == nullptr) {
    // Without progress or a level map there is nothing to lay out: the wheel rests at its first face.
    D::Error(kCategory, "The wheel needs", progress == nullptr ? "the player progress" : "a level map",
             "to lay its levels out", this);
    if (!_buttons.empty() && _buttons.front().get() != nullptr && _buttons.front()->face.get() != nullptr)
      wheelController.SetRotation(*_buttons.front()->face);
    return;
  }
  const std::string& lastCompleted = progress->lastCompletedLevel;
  const std::string& current = progress->currentLevel;
  const std::string& lastUnlocked = progress->lastUnlockedLevel;

  // A fresh completion: the level just finished, when the one after it is not already complete.
  std::string levelToComplete;
  std::string levelToUnlock;
  // A current level still set rules out a fresh completion. With levels A, B, C, last completed A
  // and B not complete, A is to be completed and B unlocked; if B is already complete, both names
  // stay empty. After the last level only levelToComplete is set.
  if (!lastCompleted.empty() && current.empty()) {
    const SceneList* completed = map->GetSceneListFromName(lastCompleted);
    if (completed != nullptr && map->IsPartOfMainGame(completed)) {
      const SceneList* next = map->GetNextSceneList(completed);
      if (next == nullptr || !progress->IsLevelComplete(next->levelName())) {
        levelToComplete = lastCompleted;
        levelToUnlock = next != nullptr ? next->levelName() : std::string();
      }
    }
  }
  const bool freshCompletion = !levelToComplete.empty();

  // Raised before the first sequence: a completeSequence that calls ScrollToAndUnlockNextLevel
  // during this set-up then jumps to the next face and unlocks it directly, instead of starting a
  // timed scroll for a level finished long ago.
  RunFlags::FASTFORWARD = true;
  Play(setUnsplitSequence.get());
  for (const Ref<LevelSelectMandalaButton>& button : _buttons) {
    if (button.get() == nullptr) continue;
    // Init comes before the button's first sequence, since LoadLevel and
    // ScrollToAndUnlockNextLevel on the button do nothing until it has its controller.
    button->Init(this);
    Play(button->initSequence.get());
  }

  LevelSelectMandalaButton* currentButton = nullptr;
  if (!current.empty() && !_buttons.empty()) {
    const SceneList* currentList = map->GetSceneListFromName(current);
    const std::string target = currentList != nullptr && map->IsPartOfMainGame(currentList) ? current : lastUnlocked;
    // Starts at 1 because button 0 is the fallback anyway when no other matches.
    for (std::size_t i = 1; i < _buttons.size() && currentButton == nullptr; ++i)
      if (_buttons[i].get() != nullptr && _buttons[i]->levelName() == target) currentButton = _buttons[i].get();
    if (currentButton == nullptr) currentButton = _buttons.front().get();
  }

  LevelSelectMandalaButton* buttonToComplete = nullptr;
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    LevelSelectMandalaButton* button = _buttons[i].get();
    if (button == nullptr) continue;
    const std::string name = button->levelName();
    // A match here replaces the choice made from the current level, and the later button wins:
    // with last completed at index 2, last unlocked at 3 and no fresh completion, the wheel goes
    // to 3.
    if (name == lastCompleted) currentButton = button;
    if (freshCompletion && name == levelToComplete) buttonToComplete = button;
    if (!freshCompletion && !lastUnlocked.empty() && lastUnlocked == name) currentButton = button;
    if (i == 0 && name != levelToUnlock) Play(button->unlockSequence.get());
    // The fresh completion is left out, for DoIntro to play at normal speed after the intro.
    if (Contains(progress->completedLevels, name) && name != levelToComplete) Play(button->completeSequence.get());
  }

  // Runs after the sequences above, which can set hasShownUnlock. The layout button becomes the
  // unlocked one with the highest level number; the button after the split counts only once its
  // unlock has been shown, so until then another one is kept.
  _lastLayoutButton = _buttons.empty() ? nullptr : _buttons.front().get();
  const LevelSelectMandalaButton* afterSplit = afterSplitButton.get();
  for (const Ref<LevelSelectMandalaButton>& ref : _buttons) {
    LevelSelectMandalaButton* button = ref.get();
    if (button == nullptr || !IsUnlocked(*button, *progress)) continue;
    const LevelSelectMandalaButton* held = _lastLayoutButton.get();
    const bool later = held == nullptr || GetLevelNumber(held) < GetLevelNumber(button);
    if (later && (button != afterSplit || afterSplit->hasShownUnlock())) _lastLayoutButton = button;
  }
  UpdateMaxRotation();

  if (currentButton != nullptr && currentButton->face.get() != nullptr) {
    wheelController.SetRotation(*currentButton->face);
    D::Log("currentLevel:", current);
    D::Log("lastUnlockedLevel:" + lastUnlocked + ",currentButton2 :" + currentButton->levelName());
  } else {
    D::Log("wheelController 0");
    if (!_buttons.empty() && _buttons.front().get() != nullptr && _buttons.front()->face.get() != nullptr)
      wheelController.SetRotation(*_buttons.front()->face);
  }
  // Cleared, not put back: the front end always opens at normal speed.
  RunFlags::FASTFORWARD = false;
  _intro = StartRoutine(DoIntro(buttonToComplete));
}

// The button is held in a Ref and checked again after the wait, as it may be gone by the time the
// intro ends.
Routine LevelSelectMandalaController::DoIntro(LevelSelectMandalaButton* buttonToComplete) {
  Ref<LevelSelectMandalaButton> completing = buttonToComplete;
  if (completing.get() != nullptr) {
    // Start clears the flag before it creates this routine, so the flag is raised just for the
    // preparation and put back, leaving intro and completion at normal speed.
    const bool was = RunFlags::FASTFORWARD;
    RunFlags::FASTFORWARD = true;
    Play(completing->prepareForCompleteSequence.get());
    RunFlags::FASTFORWARD = was;
  }
  if (GameLogic::Bookmark* intro = introSequence.get(); intro != nullptr && GameLogic::SequencerService::IsValid())
    co_await GameLogic::SequencerService::Instance()->RunBookmark(intro);
  if (completing.get() != nullptr) Play(completing->completeSequence.get());
}

void LevelSelectMandalaController::LoadLevel(LevelSelectMandalaButton* button) {
  GameFlowService* flow = GameFlowService::Instance();
  const SceneList* list = button != nullptr ? button->level.get() : nullptr;
  if (flow == nullptr || list == nullptr) {
    D::Error(kCategory, "Cannot start a level", flow == nullptr ? "without the game flow" : "from a button with none",
             this);
    return;
  }
  flow->StartSceneList(*list);
}

void LevelSelectMandalaController::ResumeSelectedLevel() {
  LevelSelectMandalaButton* button = _selectedButton.get();
  GameFlowService* flow = GameFlowService::Instance();
  const SceneList* list = button != nullptr ? button->level.get() : nullptr;
  if (flow == nullptr || list == nullptr) {
    D::Error(kCategory, "Nothing to resume: no level is selected", this);
    return;
  }
  const PlayerProgressService* progress = PlayerProgressService::Instance();
  if (progress == nullptr || !progress->HasLevelProgress(*list)) {
    // Offered without a record (the forced resume menu): there is nowhere to resume from, so it starts over.
    LevelFlowEvent{list->levelName(), list->levelName() + "_LevelSelect", LevelFlowEvent::EventType::StartOver}
        .PostEvent();
    flow->StartSceneList(*list);
    return;
  }
  LevelFlowEvent{list->levelName(), list->levelName() + "_LevelSelect", LevelFlowEvent::EventType::Resume}.PostEvent();
  flow->ResumeSceneList(*list);
}

// Differs from LoadLevel in using the selected button and posting a StartOver event first. For a
// level named Prelude the event carries Prelude and Prelude_LevelSelect.
void LevelSelectMandalaController::RestartSelectedLevel() {
  LevelSelectMandalaButton* button = _selectedButton.get();
  GameFlowService* flow = GameFlowService::Instance();
  const SceneList* list = button != nullptr ? button->level.get() : nullptr;
  if (flow == nullptr || list == nullptr) {
    D::Error(kCategory, "Nothing to start over: no level is selected", this);
    return;
  }
  LevelFlowEvent{list->levelName(), list->levelName() + "_LevelSelect", LevelFlowEvent::EventType::StartOver}
      .PostEvent();
  flow->StartSceneList(*list);
}

// Unlocking waits for the scroll, except in fast-forward, where the wheel jumps and the unlock
// plays within this call. A button with no next one plays the ending and moves nothing.
void LevelSelectMandalaController::ScrollToAndUnlockNextLevel(LevelSelectMandalaButton* button, float scrollTime) {
  if (button == nullptr) return;
  LevelSelectMandalaButton* next = button->nextButton.get();
  if (next == nullptr) {
    Play(endingSequence.get());
    return;
  }
  if (RunFlags::FASTFORWARD) {
    if (next->face.get() != nullptr) wheelController.SetRotation(*next->face);
    PlayUnlockSequenceForNextButton(button);
    return;
  }
  // One scroll at a time: the earlier routine is stopped, and with it an unlock it had not yet
  // reached, before the handle is overwritten.
  if (_scroll.id != 0) StopRoutine(_scroll);
  _scroll = StartRoutine(RunScrollToAndUnlockNextLevel(button, scrollTime));
}

// Plays at most one sequence. The split is recognised by the button being left, the reunion by the
// button being entered, and either replaces the next button's unlockSequence. The null check keeps
// an unset reunionButton from matching a missing next button.
void LevelSelectMandalaController::PlayUnlockSequenceForNextButton(LevelSelectMandalaButton* button) {
  if (button == nullptr) return;
  if (button == beforeSplitButton.get()) {
    Play(splitSequence.get());
  } else if (button->nextButton.get() != nullptr && button->nextButton.get() == reunionButton.get()) {
    Play(reunionSequence.get());
  } else if (LevelSelectMandalaButton* next = button->nextButton.get()) {
    Play(next->unlockSequence.get());
  }
}

Routine LevelSelectMandalaController::ScrollToButton(LevelSelectMandalaButton* button, float scrollTime) {
  if (button == nullptr) co_return;
  Routine ease = wheelController.ScrollToButton(*button, scrollTime);
  if (ease.IsValid()) co_await std::move(ease);
}

// The button must not be null, since it is read before the first wait; if it is destroyed during
// the scroll, the unlock is skipped.
Routine LevelSelectMandalaController::RunScrollToAndUnlockNextLevel(LevelSelectMandalaButton* button,
                                                                    float scrollTime) {
  Ref<LevelSelectMandalaButton> from = button;
  co_await ScrollToButton(button->nextButton.get(), scrollTime);
  if (from.get() != nullptr) PlayUnlockSequenceForNextButton(from.get());
}

// Lays the faces out first and reads their indices afterwards. With unlocked faces at 0, 3 and 5
// the limit goes to the button at 5. Without progress the limit stays as it was, although the
// layout has run.
void LevelSelectMandalaController::UpdateMaxRotation() {
  if (_buttons.empty()) return;
  LayoutToButton(_lastLayoutButton.get());
  const PlayerProgressService* progress = PlayerProgressService::Instance();
  LevelSelectMandalaButton* furthest = nullptr;
  for (const Ref<LevelSelectMandalaButton>& ref : _buttons) {
    LevelSelectMandalaButton* button = ref.get();
    if (button == nullptr || button->face.get() == nullptr || progress == nullptr || !IsUnlocked(*button, *progress))
      continue;
    if (furthest == nullptr || button->face->faceIndex > furthest->face->faceIndex) furthest = button;
  }
  if (furthest != nullptr) wheelController.SetMaxRotation(*furthest);
}

void LevelSelectMandalaController::AddFaceToBeforeAfterList(std::vector<Ref<LevelSelectWheelFace>>& before,
                                                            std::vector<Ref<LevelSelectWheelFace>>& after,
                                                            int levelNumber, LevelSelectWheelFace* faceToAdd) {
  if (faceToAdd == nullptr) return;
  const LevelSelectMandalaButton* button = GetButtonForFace(faceToAdd);
  // Strictly greater, so the layout button's own face lands in before, together with faces that
  // belong to no button.
  if (button != nullptr && GetLevelNumber(button) > levelNumber)
    after.emplace_back(faceToAdd);
  else
    before.emplace_back(faceToAdd);
}

// Builds one order: faces up to the button, the blank faces, then later levels. For button number
// 3 and faces numbered 1 to 5 that is 1, 2, 3, blanks, 4, 5. A null button gives -1, which puts
// levels numbered from 0 up after the blanks.
void LevelSelectMandalaController::LayoutToButton(LevelSelectMandalaButton* button) {
  const int k = button != nullptr ? GetLevelNumber(button) : -1;
  std::vector<Ref<LevelSelectWheelFace>> before;
  std::vector<Ref<LevelSelectWheelFace>> after;
  LevelSelectWheelController& wheel = wheelController;
  for (const Ref<LevelSelectWheelFace>& face : wheel.beforeSplitFaces)
    AddFaceToBeforeAfterList(before, after, k, face.get());
  // The two branches are interleaved: right 0, left 0, right 1, left 1.
  for (std::size_t j = 0; j < wheel.rightSplitFaces.size(); ++j) {
    AddFaceToBeforeAfterList(before, after, k, wheel.rightSplitFaces[j].get());
    if (j < wheel.leftSplitFaces.size()) AddFaceToBeforeAfterList(before, after, k, wheel.leftSplitFaces[j].get());
  }
  for (const Ref<LevelSelectWheelFace>& face : wheel.afterSplitFaces)
    AddFaceToBeforeAfterList(before, after, k, face.get());
  std::vector<Ref<LevelSelectWheelFace>> order = std::move(before);
  order.insert(order.end(), wheel.endBlankFaces.begin(), wheel.endBlankFaces.end());
  order.insert(order.end(), after.begin(), after.end());
  wheel.ArrangeFaces(order);
}

// Sets the layout button directly, without Start's check that its unlock has been shown, then
// redoes layout and limit together.
void LevelSelectMandalaController::LayoutAfterSplit() {
  _lastLayoutButton = afterSplitButton.get();
  UpdateMaxRotation();
}

int LevelSelectMandalaController::GetLevelNumber(const LevelSelectMandalaButton* button) const {
  const LevelMap* map = CurrentLevelMap();
  if (map == nullptr || button == nullptr) return -1;
  return map->GetSceneNumberFromName(button->levelName());
}

// Collects the buttons on demand, so a layout asked for before Start still finds them.
LevelSelectMandalaButton* LevelSelectMandalaController::GetButtonForFace(const LevelSelectWheelFace* face) {
  if (_buttons.empty()) CollectButtons();
  for (const Ref<LevelSelectMandalaButton>& button : _buttons)
    if (button.get() != nullptr && button->face.get() == face) return button.get();
  return nullptr;
}

#ifdef BRISEL_DEVELOPER
// Picks the first unlocked level not yet complete, or the front button when there is none. The
// reload is needed because Start is where progress becomes the wheel's state.
void LevelSelectMandalaController::CompleteCurrentLevel() {
  PlayerProgressService* progress = PlayerProgressService::Instance();
  const LevelMap* map = CurrentLevelMap();
  if (progress == nullptr || map == nullptr || _buttons.empty()) return;
  LevelSelectMandalaButton* chosen = nullptr;
  for (const Ref<LevelSelectMandalaButton>& button : _buttons) {
    if (button.get() == nullptr) continue;
    const std::string name = button->levelName();
    if (Contains(progress->unlockedLevels, name) && !progress->IsLevelComplete(name)) {
      chosen = button.get();
      break;
    }
  }
  if (chosen == nullptr) chosen = _buttons.front().get();
  const SceneList* list = chosen != nullptr ? chosen->level.get() : nullptr;
  if (list == nullptr) return;
  if (const SceneList* next = map->GetNextSceneList(list))
    progress->CompleteUpToLevel(*next);
  else
    progress->CompleteLevel(*list);
  if (GameFlowService* flow = GameFlowService::Instance()) flow->ReloadFrontEndForDebug();
}
#endif
