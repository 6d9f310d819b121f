#pragma once

#include <boost/json/value.hpp>
#include <string>

namespace engine {

class Scene;

// Builds a scene from its data:
// {"objects": [{"name", "id", "active", "layer", "tag",
//               "transform": {"position": [x,y,z], "rotation": {"euler": [x,y,z]} | [x,y,z,w], "scale": [x,y,z]},
//               "components": [{"type": "<registered type>", "id", "enabled", <field>: <value>, ...}],
//               "children": [...]}]}
// Fields refer to objects and components with {"ref": "<id>"} (an object's id stands for its transform or
// first component of the wanted type) and to data assets with {"asset": "<path>"}. Unknown types, unknown
// fields and dangling references are logged with the file and the object; the rest still loads.
class SceneFile {
 public:
  // Everything wakes together once the whole scene exists. Returns the number of problems logged.
  static int Build(const boost::json::value& data, Scene* scene, const std::string& file);
};

}  // namespace engine
