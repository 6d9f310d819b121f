#pragma once

#include <string_view>
#include <vector>

#include "core/Prelude.h"
#include "logic/nodes/TaskNode.h"

// The script node kinds the flow looks for, found by their registered type names: the flow only needs to
// find and play them, so it does not depend on the node catalogue that defines them.
namespace ScriptNodeKinds {

inline constexpr std::string_view POST_TITLE_NODE = "GameLogic.PostTitleNode";
inline constexpr std::string_view POST_TITLE_FAST_FORWARD_NODE = "GameLogic.PostTitleInFastForwardNode";
inline constexpr std::string_view TOUCH_INPUT_NODE = "GameLogic.TouchInputNode";

// Registered as that kind or a kind derived from it.
bool IsKindOf(const Object& object, std::string_view typeName);
// Registered as exactly that kind.
bool IsExactly(const Object& object, std::string_view typeName);
// Every node of the kind (or derived) in the loaded scenes, in scene order.
std::vector<GameLogic::TaskNode*> FindNodes(std::string_view typeName);

}  // namespace ScriptNodeKinds
