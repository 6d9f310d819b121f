/*
 * Checks the two JSON steps behind the level wheel: filling a face template with a level's name
 * and asset path, and cutting a whole scene down to a miniature. Both take a JSON value and return
 * a new one, and the tests compare the serialized text, so the order of the keys counts as well as
 * their values.
 */
#include "frontend/levelselect/LevelSelectWheelBuilder.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "core/levels/SceneList.h"

namespace {

namespace json = boost::json;

TEST(WheelBuilderTemplate, TheLevelsAssetAndNameGoWhereTheTemplateAsks) {
  SceneList level;
  level.name = "Level4";
  level.path = "Levels/Level4";
  // "$LEVEL" is also the start of "$LEVEL_ASSET", so the longer token must be recognised as a
  // whole; otherwise the asset would come out as "Level4_ASSET". The id holds the short token
  // twice to show that each occurrence is filled, and n must stay a number.
  const json::value source = json::parse(R"({"objects": [{"name": "Face_$LEVEL", "components": [
      {"type": "B", "level": {"asset": "$LEVEL_ASSET"}, "_id": "wheel-$LEVEL-$LEVEL-x", "n": 3}]}]})");
  const json::value filled = LevelSelectWheelBuilder::FillTemplate(source, level);
  EXPECT_EQ(json::serialize(filled),
            R"({"objects":[{"name":"Face_Level4","components":[{"type":"B","level":{"asset":"Levels/Level4"},)"
            R"("_id":"wheel-Level4-Level4-x","n":3}]}]})");
  // A name holding the token itself is put in once, not again and again.
  level.name = "$LEVEL";
  // The template may be a bare string too, and here the token is replaced by itself, so the text
  // comes back as it was.
  EXPECT_EQ(json::serialize(LevelSelectWheelBuilder::FillTemplate(json::value("a$LEVEL"), level)), R"("a$LEVEL")");
}

TEST(WheelBuilderMiniature, KeepsOnlyTheBlocksTheirLooksAndTheCamerasPose) {
  const json::value scene = json::parse(R"({"objects": [
    {"name": "Services", "components": [{"type": "NavService"}]},
    {"name": "Rig", "transform": {"position": [1, 2, 3]}, "children": [
      {"name": "Eye", "transform": {"rotation": {"euler": [30, 45, 0]}}, "components": [{"type": "Camera"}],
       "children": [{"name": "Lens", "components": [{"type": "MeshFilter"}]}]}]},
    {"name": "Tower", "transform": {"position": [0, 1, 0]}, "components": [
      {"type": "MeshFilter"}, {"type": "MeshRenderer", "id": "look", "sharedMaterials": [{"asset": "Materials/Stone"}]},
      {"type": "GeoChunk", "blocks": [{"blockId": 10, "localPosition": [0, 0, 0]}]},
      {"type": "BoxCollider"}, {"type": "DragTouchDriver"}],
     "children": [{"name": "Sensor", "components": [{"type": "GameLogic.Trigger"}]},
                  {"name": "Cap", "active": false, "components": [{"type": "GeoChunk", "blocks": []}]}]},
    {"name": "Heroine", "components": [{"type": "CharacterBody"}]}
  ]})");
  // Rig has no blocks but stays, with its position, because the camera below it needs that pose.
  // Eye becomes a bare LevelViewpoint and loses Lens, whose mesh filter comes without blocks.
  // Tower drops its collider, driver and the renderer's id, while Cap keeps its inactive flag and
  // even an empty block list. Services, Sensor and Heroine have neither blocks nor camera and
  // disappear.
  EXPECT_EQ(json::serialize(LevelSelectWheelBuilder::MiniatureOf(scene)),
            R"({"objects":[)"
            R"({"name":"Rig","transform":{"position":[1,2,3]},"children":[)"
            R"({"name":"LevelViewpoint","transform":{"rotation":{"euler":[30,45,0]}}}]},)"
            R"({"name":"Tower","transform":{"position":[0,1,0]},"components":[{"type":"MeshFilter"},)"
            R"({"type":"MeshRenderer","sharedMaterials":[{"asset":"Materials/Stone"}]},)"
            R"({"type":"GeoChunk","blocks":[{"blockId":10,"localPosition":[0,0,0]}]}],)"
            R"("children":[{"name":"Cap","active":false,"components":[{"type":"GeoChunk","blocks":[]}]}]}]})");
  // Nothing that is not a scene gives nothing.
  EXPECT_EQ(json::serialize(LevelSelectWheelBuilder::MiniatureOf(json::value(3))), R"({"objects":[]})");
}

}  // namespace
