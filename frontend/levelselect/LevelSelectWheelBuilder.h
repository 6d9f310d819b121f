#pragma once

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "core/levels/LevelMap.h"

class LevelSelectMandalaController;
class LevelSelectMandalaButton;
class LevelSelectWheelFace;

// Puts every main level of the level map on the wheel when the front end wakes: one face and button per
// level, made from the button template, chained in the map's order, each with a miniature of its level
// made from the blocks of the level's first scene, in the level's own materials, as its camera sees them.
// So a level joins the wheel by its entry in the map.
class LevelSelectWheelBuilder : public Component {
 public:
  Ref<LevelSelectMandalaController> controller;
  Ref<LevelMap> levelMap;
  Ref<Transform> prism;  // the faces' parent; under the controller, after any blank faces
  // Blank faces that stand before the first level's: as many as the wheel counts before it (two).
  std::vector<Ref<LevelSelectWheelFace>> leadingFaces;
  // Content path of the template (".json"): {"objects": [one face object]} whose strings "$LEVEL_ASSET"
  // become the level's asset path and whose "$LEVEL" becomes its name; the face holds a button, and a child
  // of the button named "Diorama" receives the miniature.
  std::string buttonTemplate = "LevelSelect/WheelButton";
  float dioramaSize = 5.0f;  // world units the miniature spans across the face

  void Awake() override;

  // The template with one level's names put in.
  static boost::json::value FillTemplate(const boost::json::value& source, const SceneList& level);
  // The objects of a scene reduced to their blocks and looks: only the mesh, renderer and block
  // components, and the objects that hold them or lead to them; the object with the level's camera stays
  // as a bare "LevelViewpoint". Returns {"objects": [...]}.
  static boost::json::value MiniatureOf(const boost::json::value& scene);
  // Builds the level's miniature under the anchor, turned so it is seen as the level's camera sees it and
  // scaled to span `size`. None (logged) when the level's first scene cannot be read or has no blocks.
  static GameObject* BuildMiniature(SceneList& level, Transform* anchor, float size);

 private:
  LevelSelectMandalaButton* BuildButton(const boost::json::value& source, SceneList& level);
};
BOOST_DESCRIBE_STRUCT(LevelSelectWheelBuilder, (),
                      (controller, levelMap, prism, leadingFaces, buttonTemplate, dioramaSize))
