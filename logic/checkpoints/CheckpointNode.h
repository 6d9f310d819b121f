#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "characters/sensors/CharacterLocator.h"
#include "logic/nodes/Bookmark.h"

class Mover;

namespace GameLogic {

// The angle a checkpoint puts a turning mover at.
struct RotatorStartAngle {
  Ref<Mover> mover;
  float angle = 0.0f;  // degrees, as SetRotationToAngle takes them
};

// The displacement a checkpoint puts a sliding mover at.
struct DraggerStartDisplacement {
  Ref<Mover> mover;
  float displacement = 0.0f;
};

// The end of a checkpoint chain. Executing it puts the level's pieces back as they stood when the checkpoint
// was reached; a resumed level runs it after its recorded scripts have been replayed.
class CheckpointNode : public Bookmark {
 public:
  static constexpr const char* defaultCheckpointName = "Checkpoint";

  bool preview = false;          // editor only
  bool useForSaveResume = true;  // only these are recorded and restored, and they end the walk up a chain
  std::vector<Ref<CharacterLocator>> characterLocators;  // characters put back at these markers, in order
  std::vector<RotatorStartAngle> rotatorAngles;
  std::vector<DraggerStartDisplacement> draggerDisplacements;
  Color _customNodeColor;

  void OnInit() override;
  std::string info() const override { return name; }
  std::string icon() const override { return useForSaveResume ? "\u2714" : ""; }
  // Movers first, so the navigation refreshed afterwards sees them where the checkpoint puts them, and the
  // characters last, onto the faces as they then lie.
  void OnExecute() override;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(RotatorStartAngle, (), (mover, angle))
BOOST_DESCRIBE_STRUCT(DraggerStartDisplacement, (), (mover, displacement))
BOOST_DESCRIBE_STRUCT(CheckpointNode, (),
                      (preview, useForSaveResume, characterLocators, rotatorAngles, draggerDisplacements, _customNodeColor))
}  // namespace GameLogic
