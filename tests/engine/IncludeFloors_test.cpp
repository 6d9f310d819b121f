/*
 * Holds the source tree to a layering of its folders. The sources are scanned once for quoted
 * includes, each is resolved to a path from the source root, and both ends are placed on a floor
 * by their leading folder. An include on the same floor or downwards passes; one that goes up
 * needs a row in the table of reverse includes. The tests check the tree against the table, the
 * table against the tree, so that rows no longer needed come to light, and the rules themselves on
 * made-up paths.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#ifndef BRISEL_SOURCE_DIR
#error "BRISEL_SOURCE_DIR must name the source tree"
#endif

// Which top folders may include which (docs/ARCHITECTURE.md tells why each folder stands where it does).
namespace {

namespace fs = std::filesystem;

// The floors, lowest first. A source includes headers of its own floor and of the floors below it; the
// platform layer, lowest of all, includes only itself. tests/ and bench/ stand outside and include anything.
constexpr std::array<std::string_view, 12> kFloors = {
    "engine",       "core",     "world",        "movers",            "characters", "logic",
    "presentation", "frontend", "platform/sdk", "platform/services", "devtools",   "apps"};

// An include of a higher floor that a lower floor's operations need, with what needs it. `from` and `to` are
// path prefixes: a folder ends in "/", and a header with its source share a prefix ending in ".".
struct ReverseInclude {
  // Compared with the start of the including file's path. "core/save/SaveService." covers the
  // header and the source, "core/levels/SceneLoader.cpp" the source alone, and
  // "world/doors/Doortem", with no dot, also DoortemDoor.
  std::string_view from;
  // Compared with the start of the included header's path, so a full header name narrows the row
  // to that header and a folder opens everything below it.
  std::string_view to;
  // Must not be empty; a test goes through the rows and asks for it.
  std::string_view reason;
};

// Check takes the first row that fits and marks no other. A row whose includes are all covered by
// rows above it therefore counts as unused and fails the test, so widening a row may mean removing
// narrower ones below it. Each row must lead from a lower floor to a higher one; an include that
// goes down needs none.
constexpr ReverseInclude kReverseIncludes[] = {
    // Start-up and the flow between scenes and levels run everything: they stand on the ground floor only
    // for what the others read of them.
    {"core/flow/", "frontend/", "the title and end cards fade the screen, block input and hide the pause menu"},
    {"core/flow/", "logic/", "the flow plays the title, end and post-title scripts"},
    {"core/flow/", "movers/input/InputService.h", "the title and end cards switch touch input off and on"},
    {"core/flow/", "platform/services/", "level flow posts its analytics and keeps the play time"},
    {"core/flow/", "presentation/audio/", "the title and end cards and the end of a level post their sounds"},
    {"core/levels/LoadingScene.", "frontend/text/TextFader.h", "the loading screen fades its text"},
    {"core/levels/SceneList.h", "platform/services/analytics/AnalyticsEventMap.h",
     "a level's scene list carries its analytics map"},
    {"core/levels/SceneList.h", "presentation/audio/AudioEventLinkMap.h",
     "a level's scene list carries its audio event links"},
    {"core/levels/SceneLoader.cpp", "presentation/audio/", "a scene switch stops the level's sounds"},
    {"core/progress/", "frontend/mandala/", "every progress save writes the saved mandalas"},
    {"core/progress/", "platform/services/", "progress is flushed to the cloud profile with the play time"},
    {"core/cloud/", "frontend/mandala/", "the cloud-save front merges the saved mandalas"},
    {"core/save/SaveService.", "logic/", "the save service owns the scene's logic recorder and its checkpoint graph"},
    {"core/services/FinalUpdateService.cpp", "movers/mover/Mover.h",
     "the final-update pass tells every registered mover"},
    {"core/startup/GameStart.cpp", "frontend/text/GameTextService.h", "start-up keeps the text service"},
    {"core/startup/GameStart.cpp", "platform/services/", "start-up keeps the analytics, play time and sharing"},
    {"core/startup/SceneStart.cpp", "presentation/audio/", "a scene's first frame starts its sound and mute state"},
    {"core/startup/RunState.cpp", "frontend/mandala/", "a fresh run forgets the saved mandalas"},
    {"core/startup/RunState.cpp", "frontend/text/GameTextService.h", "a fresh run starts in the default language"},
    {"core/startup/RunState.cpp", "platform/services/cloud/", "a fresh run resets the cloud-profile adapter"},
    {"core/startup/RunState.cpp", "presentation/audio/", "a fresh run resets the audio facade"},
    {"core/startup/RunState.cpp", "presentation/camera/CameraTarget.h", "a fresh run forgets the camera targets"},
    {"core/startup/GameStart.cpp", "presentation/camera/CameraListener.h",
     "start-up keeps the audio listener on the level camera"},

    // Navigation: faces live in the camera's space, and taps, teleports and queries deal in characters.
    {"world/", "presentation/camera/", "faces are linked, meshed and tapped in the current camera's space"},
    {"world/input/NavIndicator.cpp", "presentation/audio/", "the tap ping posts its sound"},
    {"world/input/", "movers/input/", "tap-to-walk takes the taps that touch input hands on"},
    {"world/input/", "characters/", "tap-to-walk sends the registered characters walking, pinging at a face's depth"},
    {"world/nav/NavQueries.cpp", "characters/locomotion/", "the character queries read each locomotion's step"},
    {"world/teleport/", "characters/", "teleporters and world wrapping move characters"},
    {"world/WorldTypes.cpp", "characters/", "the teleporters' settings and operations name characters"},
    {"world/WorldTypes.cpp", "logic/sensors/AIWalkerCharacterInVolume.h", "the totem door's settings name its volume sensor"},
    {"world/doors/Door.", "logic/", "a door is a trigger: it plays its entry and exit bookmarks"},
    {"world/doors/Door.cpp", "characters/", "doors take characters in and walk them out of the connected door"},
    {"world/doors/Door.cpp", "presentation/audio/", "doors post their opening and closing sounds"},
    {"world/doors/Doortem", "characters/", "the totem's door follows the totem block and sends walkers back"},
    {"world/doors/Doortem.cpp", "logic/sensors/AIWalkerCharacterInVolume.h",
     "the totem locks while a walker stands in its volume"},
    {"world/doors/DoortemDoor.cpp", "presentation/audio/", "the totem's door posts its portal sounds"},

    // Movers: read through the camera, heard, standing under characters, watched by sensors.
    {"movers/", "presentation/camera/", "touches are read through the current camera"},
    {"movers/feedback/", "presentation/audio/", "movers post their sounds"},
    {"movers/magnets/MagnetMaterialChanger.cpp", "presentation/effects/MaterialBlendService.h",
     "a magnet's lamp blends its material"},
    {"movers/swappers/SwapperMaterialChanger.cpp", "presentation/",
     "a swapper block blends its material and posts its sounds"},
    {"movers/mover/MoverCharacterDetector.cpp", "characters/locomotion/BaseCharacterLocomotion.h",
     "a mover records whether a character stands on it"},
    {"movers/sensors/", "logic/sensors/Sensor.h", "mover sensors are sensors of the level logic"},
    {"movers/legacy/", "presentation/audio/", "legacy pieces and their handles post their sounds"},
    {"movers/legacy/", "presentation/materials/MaterialInstantiator.h",
     "a legacy piece glows in its own material copy"},
    {"movers/legacy/LegacySensors.h", "logic/sensors/Sensor.h", "legacy piece sensors are sensors of the level logic"},
    {"movers/legacy/LegacyTouchDrivers.cpp", "characters/sensors/CharacterNavDetector.h",
     "a legacy rotator retracts its handles while a character stands on it"},
    {"movers/legacy/LegacyTypes.cpp", "characters/locomotion/CharacterLocomotion.h",
     "the legacy actuators' settings name the character they grow"},
    {"movers/legacy/LegacyActuators.cpp", "characters/locomotion/CharacterLocomotion.h",
     "legacy actuators put a stranded character back on a face and grow the one standing on them"},
    {"movers/legacy/LegacyRecords.cpp", "presentation/effects/LeafGrowthBehaviour.h",
     "the legacy growing props grow their leaves"},
    {"movers/legacy/LegacyTypes.cpp", "presentation/effects/LeafGrowthBehaviour.h",
     "the legacy growing props' settings name their leaves"},
    {"movers/props/", "presentation/effects/", "props grow leaves and blend materials"},
    {"movers/props/", "characters/", "the seesaw and the multistable piece read who stands on them"},
    {"movers/props/OrganLock.h", "logic/sensors/Sensor.h", "an organ key's bar rises with its sensors"},
    {"movers/hex/EndingHex.", "logic/", "the ending's ring is a sensor and plays a bookmark on the first touch"},

    // Characters: their sensors and the walker's bookmark belong to the level logic.
    {"characters/ai/AIWalkToDestinationBehaviour.", "logic/", "the walker plays its bookmark in place of walking"},
    {"characters/sensors/", "logic/sensors/Sensor.h", "character sensors are sensors of the level logic"},
    {"characters/locomotion/CharacterLocomotionUtil.cpp", "presentation/camera/", "depth offsets follow the view"},
    {"characters/presentation/", "presentation/audio/", "footsteps post their sounds"},
    {"characters/totem/", "presentation/camera/", "the totem is dragged and pushed in depth through the current camera"},
    {"characters/totem/TotemCharacter.cpp", "presentation/audio/", "the totem posts its moving sounds"},

    // Level logic: script nodes and triggers reach the camera, effects, sound, interface and analytics.
    {"logic/nodes/", "frontend/", "the fade, input-switch and pause-menu nodes drive the interface layer"},
    {"logic/nodes/general/MaterialBlendAction.cpp", "presentation/effects/MaterialBlendService.h",
     "the material blend node starts blends"},
    {"logic/nodes/general/CameraShakeNode.", "presentation/camera/CameraShake.h", "the shake node drives the camera's shake"},
    {"logic/sensors/ProximitySensor.cpp", "presentation/camera/", "proximity is measured in the camera rig's frame"},
    {"logic/triggers/", "presentation/", "triggers fade their glyphs and post their sounds"},
    {"logic/triggers/BaseTrigger.cpp", "platform/services/", "a trigger's first firing posts its analytics event"},
    {"logic/tweens/", "presentation/", "tweens post their sounds and size the camera"},

    // Sound: the facade's developer log hooks and the audio toggle's analytics.
    {"presentation/audio/AudioEventManager.cpp", "devtools/DebugSettings.h",
     "the facade's developer log hooks read their switches"},
    {"presentation/audio/AudioSettingTextController.cpp", "platform/services/analytics/AnalyticsEvents.h",
     "the audio toggle posts its analytics record"},
    {"presentation/audio/AudioSettingTextController.", "frontend/text/GameText.h",
     "the audio toggle's label is a localised label"},
    {"frontend/ui/UIService.cpp", "platform/services/cloud/QuarnAdapter.h",
     "the account notices answer the multi-account prompt and sign out of the cloud profile"},
    {"frontend/levelselect/LevelSelectMandalaController.cpp", "platform/services/analytics/AnalyticsEvents.h",
     "resuming or starting a level over from the wheel posts its level-flow record"},
};

// Gives the index in kFloors of the folder a path lies in, so a larger number is a higher floor:
// "core/flow/X.h" gives 1 and "platform/sdk/X.h" gives 8. It works on the text alone, so the path
// need not exist and may be a table row's prefix. A path under no listed folder, such as
// "platform/Bridge.cpp", gives nothing.
std::optional<std::size_t> FloorOf(std::string_view path) {
  std::optional<std::size_t> floor;
  // Length of the longest name matched so far. No two names of the present list fit the same path;
  // the length would decide if a folder and one of its subfolders were both floors.
  std::size_t matched = 0;
  for (std::size_t i = 0; i < kFloors.size(); ++i) {
    const std::string_view name = kFloors[i];
    // The size test comes first because path[name.size()] is read last and must lie within the
    // path. The slash keeps a folder such as "corelib/" from passing as "core".
    if (name.size() > matched && path.size() > name.size() && path.starts_with(name) && path[name.size()] == '/') {
      floor = i;
      matched = name.size();
    }
  }
  return floor;
}

// What is wrong with the include, "" when the table allows it; `row` names the reverse include that did.
std::string Check(std::string_view file, std::string_view header, std::optional<std::size_t>* row = nullptr) {
  // The row is written only when a reverse include is what allowed the header. For an include that
  // needs no row, or is refused, the caller's value stays as it was, so callers pass an empty one.
  const std::optional<std::size_t> from = FloorOf(file);
  const std::optional<std::size_t> to = FloorOf(header);
  // Both floors must be known before they are dereferenced below. A new top folder thus fails here
  // until it is given a place in kFloors.
  if (!from) return std::string(file) + " lies on no floor";
  if (!to) return std::string(header) + " lies on no floor";
  // Equal indexes are one floor and a smaller one lies below. For engine, at index 0, this leaves
  // only engine itself.
  if (*to <= *from) return "";
  for (std::size_t i = 0; i < std::size(kReverseIncludes); ++i) {
    const ReverseInclude& reverse = kReverseIncludes[i];
    // Both ends must fit the same row: a file allowed one higher folder gains no other by it.
    if (file.starts_with(reverse.from) && header.starts_with(reverse.to)) {
      // The index is what lets the test of the table tell which rows are still in use.
      if (row != nullptr) *row = i;
      return "";
    }
  }
  // Reached when the header is on a higher floor and no row fits; the text names the two floors,
  // and the caller adds the file and line.
  return std::string(kFloors[*from]) + " includes " + std::string(kFloors[*to]) +
         ", a higher floor, for no listed reason";
}

// One quoted include as found in the tree. ReadIncludes fills the members by position, so their
// order matters there.
struct Include {
  std::string file;  // from the source root
  // Counted from 1, as editors do, for the failure message.
  int line = 0;
  std::string text;    // the line as written
  std::string header;  // from the source root; empty when no file of the tree has that name
};

// Goes by the extension, compared with its case, so "X.CPP" is not read.
bool IsSource(const fs::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".inl";
}

// Every quoted include of the sources outside tests/, bench/, build folders and hidden ones. Quoted names are
// read from the source root, else beside the including file.
std::vector<Include> ReadIncludes(const fs::path& root) {
  // The backslash before the last quote keeps the raw string from ending early, since a closing
  // parenthesis followed by a quote is its end mark; to the regex it is still a plain quote.
  // Includes in angle brackets do not match, nor do lines where anything but blanks precedes the
  // #.
  static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> includes;
  // Written with the iterator in hand, not as a range-based for, because skipping a folder is a
  // call on the iterator itself.
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    // Generic form, with forward slashes on each platform, as the prefixes in the tables are
    // written.
    const std::string relative = fs::relative(it->path(), root).generic_string();
    const std::string name = it->path().filename().string();
    if (it->is_directory()) {
      // The first three tests look at the path from the root, so they skip top folders, such as
      // "tests" or "build-debug"; a folder "core/tests" is still read. The dot test looks at the
      // last name and holds at any depth.
      if (relative == "tests" || relative == "bench" || relative.starts_with("build") || name.starts_with("."))
        it.disable_recursion_pending();
      // A folder has no lines of its own; the walk goes into it next unless that was just called
      // off.
      continue;
    }
    if (!it->is_regular_file() || !IsSource(it->path())) continue;
    std::ifstream in(it->path());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch match;
      if (!std::regex_search(text, match, quoted)) continue;
      // Copied out of the match, whose parts point into the text that the next getline overwrites.
      const std::string named = match[1].str();
      std::string header;
      // The root wins when both places have the file. Normalising folds steps such as
      // "core/flow/../save/X.h" into "core/save/X.h"; left as they were, the prefix tests would
      // take that header for part of core/flow. If neither place has the file, the header stays
      // empty and the caller decides.
      if (fs::is_regular_file(root / named))
        header = fs::path(named).lexically_normal().generic_string();
      else if (fs::is_regular_file(it->path().parent_path() / named))
        header = fs::relative(it->path().parent_path() / named, root).lexically_normal().generic_string();
      includes.push_back({relative, line, text, header});
    }
  }
  return includes;
}

// Reads the tree on the first call and hands the same list to later ones, so two tests share a
// single scan and either may run first or alone.
const std::vector<Include>& TreeIncludes() {
  static const std::vector<Include> includes = ReadIncludes(fs::path(BRISEL_SOURCE_DIR));
  return includes;
}

TEST(IncludeFloors, EverySourceIncludesItsOwnFloorAndThoseBelowOrAListedReverseInclude) {
  // With no includes found the loop below would check nothing and the test would pass, so an empty
  // scan is a failure.
  ASSERT_FALSE(TreeIncludes().empty());
  std::string offenders;
  for (const Include& include : TreeIncludes()) {
    // An unresolved header is reported before Check sees it, which could say no more than that an
    // empty path lies on no floor.
    const std::string problem =
        include.header.empty() ? "names no file of the tree" : Check(include.file, include.header);
    // Offenders are gathered and shown together at the end, so one run lists each of them with
    // file, line and cause.
    if (!problem.empty())
      offenders += include.file + ":" + std::to_string(include.line) + ": " + include.text + "\n    " + problem + "\n";
  }
  EXPECT_TRUE(offenders.empty()) << offenders;
}

TEST(IncludeFloors, EveryReverseIncludeGoesUpWithAReasonAndIsStillNeeded) {
  // One flag per row, under the row's own index, set when an include of the tree is allowed by
  // that row.
  std::vector<bool> used(std::size(kReverseIncludes), false);
  for (const Include& include : TreeIncludes()) {
    // Made anew for each include: a row left over from the one before would be marked again for an
    // include that needs none.
    std::optional<std::size_t> row;
    // The order counts: Check fills the row as a side effect, and && makes sure that it has run
    // before the row is looked at. An include that stays on its floor or goes down passes Check
    // too, but leaves the row empty.
    if (!include.header.empty() && Check(include.file, include.header, &row).empty() && row) used[*row] = true;
  }
  for (std::size_t i = 0; i < std::size(kReverseIncludes); ++i) {
    const ReverseInclude& reverse = kReverseIncludes[i];
    const std::string row = std::string(reverse.from) + " -> " + std::string(reverse.to);
    EXPECT_FALSE(reverse.reason.empty()) << row;
    // Works on the row's prefixes because a folder prefix ends in a slash; written as "movers"
    // alone it would lie on no floor and fail here.
    const std::optional<std::size_t> from = FloorOf(reverse.from);
    const std::optional<std::size_t> to = FloorOf(reverse.to);
    // A row that goes down or stays on its floor would permit nothing new, since Check passes such
    // includes before it reads the table.
    EXPECT_TRUE(from && to && *from < *to) << row << ": not an include of a higher floor";
    // Fails when the include is gone from the tree, and also when a row further up already allows
    // all that this one does.
    EXPECT_TRUE(used[i]) << row << ": no source includes it any more";
  }
}

TEST(IncludeFloors, TheTableRefusesWhatItDoesNotAllow) {
  struct Case {
    std::string_view file;
    std::string_view header;
    bool allowed;
  };
  // Check looks at the text of the paths alone, so these need not be files of the tree. The cases
  // come mostly in pairs, one allowed and a near neighbour refused: "core/flowchart/" shares
  // letters with the row "core/flow/" but not its slash, and the Helper file lacks the dot its row
  // ends in. The last one is refused because platform/ itself is no floor.
  const Case cases[] = {
      {"engine/core/Log.cpp", "engine/core/Log.h", true},
      {"engine/core/Log.cpp", "core/Prelude.h", false},
      {"world/nav/NavService.cpp", "core/services/Service.h", true},
      {"core/services/FinalUpdateService.cpp", "world/nav/NavService.h", false},
      {"platform/services/cloud/QuarnAdapter.cpp", "platform/sdk/JxPlatform.h", true},
      {"platform/sdk/JxPlatform.cpp", "platform/services/cloud/QuarnAdapter.h", false},
      {"apps/brisel/main.cpp", "devtools/DebugSettings.h", true},
      {"devtools/DebugSettings.cpp", "apps/brisel/Options.h", false},
      // A folder row covers that folder only; a stem row covers the header and its source only.
      {"core/flow/EndSequence.cpp", "frontend/ui/UIService.h", true},
      {"core/flowchart/Chart.cpp", "frontend/ui/UIService.h", false},
      {"logic/triggers/ContinueButton.h", "presentation/effects/AlphaFader.h", true},
      {"characters/ai/AIWalkToDestinationBehaviour.cpp", "logic/SequencerService.h", true},
      {"characters/ai/AIWalkToDestinationBehaviourHelper.cpp", "logic/SequencerService.h", false},
      // The target of a row is as narrow as the row says.
      {"movers/sensors/MoverSensors.h", "logic/sensors/Sensor.h", true},
      {"movers/sensors/MoverSensors.h", "logic/SequencerService.h", false},
      {"platform/Bridge.cpp", "core/Prelude.h", false},
  };
  // Passes no row, as only the verdict matters here; an empty text means allowed.
  for (const Case& c : cases)
    EXPECT_EQ(Check(c.file, c.header).empty(), c.allowed) << c.file << " -> " << c.header;
}

}  // namespace
