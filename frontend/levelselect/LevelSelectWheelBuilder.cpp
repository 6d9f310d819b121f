/*
 * Turns JSON into wheel faces: Awake reads the button template once, then builds one button for
 * each level of the map and appends its face to the controller's beforeSplitFaces. For each level
 * the template is copied and filled in, built into the scene, and moved under the prism. The
 * level's first scene is then reduced to its blocks, built as a second small tree, measured in the
 * camera's frame and fitted to the button's anchor. The face list has to be complete before the
 * wheel is laid out, because the layouts read it as it stands.
 */
#include "frontend/levelselect/LevelSelectWheelBuilder.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "frontend/levelselect/LevelSelectDiaroma.h"
#include "frontend/levelselect/LevelSelectMandalaController.h"
#include "frontend/levelselect/LevelSelectWheelFace.h"
#include "world/blocks/GeoChunk.h"

namespace json = boost::json;

namespace {

constexpr const char* kCategory = "LevelSelect";
constexpr std::string_view kAssetToken = "$LEVEL_ASSET";
constexpr std::string_view kNameToken = "$LEVEL";
constexpr const char* kViewpoint = "LevelViewpoint";

// Walks arrays and objects recursively and rewrites string values in place; member names are left
// as they are.
void Fill(json::value& value, const std::string& assetPath, const std::string& name) {
  if (value.is_string()) {
    std::string text(value.as_string());
    // The whole-string test comes first because "$LEVEL" is also the start of "$LEVEL_ASSET"; the
    // loop below would turn that string into the level's name followed by "_ASSET".
    if (text == kAssetToken) {
      value = assetPath;
      return;
    }
    // The search resumes after the inserted name, so a name that itself contains "$LEVEL" is not
    // expanded again and the loop ends. With the name "Intro", "Play $LEVEL" becomes "Play Intro".
    for (std::size_t at = text.find(kNameToken); at != std::string::npos; at = text.find(kNameToken, at + name.size()))
      text.replace(at, kNameToken.size(), name);
    value = text;
  } else if (value.is_array()) {
    for (json::value& element : value.as_array()) Fill(element, assetPath, name);
  } else if (value.is_object()) {
    for (auto& member : value.as_object()) Fill(member.value(), assetPath, name);
  }
}

// A component without a string "type" is dropped, so a caller that gets true may treat the value
// as an object.
bool KeptComponent(const json::value& component) {
  const json::object* fields = component.if_object();
  const json::value* type = fields != nullptr ? fields->if_contains("type") : nullptr;
  if (type == nullptr || !type->is_string()) return false;
  const std::string_view name = type->as_string();
  return name == "MeshFilter" || name == "MeshRenderer" || name == "GeoChunk";
}

// Looks at the object's own components only; cameras on its children are found when Reduce reaches
// those children.
bool HasCamera(const json::object& object) {
  const json::value* components = object.if_contains("components");
  if (components == nullptr || !components->is_array()) return false;
  for (const json::value& component : components->as_array())
    if (const json::object* fields = component.if_object())
      if (const json::value* type = fields->if_contains("type");
          type != nullptr && type->is_string() && type->as_string() == "Camera")
        return true;
  return false;
}

// The reduced object, or null when nothing in it is kept. Only the first camera becomes the viewpoint.
json::value Reduce(const json::value& source, bool& cameraTaken) {
  const json::object* object = source.if_object();
  if (object == nullptr) return nullptr;
  json::object out;
  if (const json::value* name = object->if_contains("name")) out["name"] = *name;
  if (const json::value* pose = object->if_contains("transform")) out["transform"] = *pose;
  if (const json::value* active = object->if_contains("active")) out["active"] = *active;
  json::array components;
  if (const json::value* list = object->if_contains("components"); list != nullptr && list->is_array())
    for (const json::value& component : list->as_array()) {
      if (!KeptComponent(component)) continue;
      json::object copy = component.as_object();
      // Without its id the copy cannot clash with the original or with another miniature of the
      // same scene.
      copy.erase("id");  // nothing refers to the copies
      components.push_back(std::move(copy));
    }
  // Children are reduced before this object's own camera is considered, so a camera deeper in the
  // tree wins over one on its ancestor. That also keeps the ancestor from becoming the viewpoint
  // and clearing the child that holds it.
  json::array children;
  if (const json::value* list = object->if_contains("children"); list != nullptr && list->is_array())
    for (const json::value& child : list->as_array()) {
      json::value reduced = Reduce(child, cameraTaken);
      if (!reduced.is_null()) children.push_back(std::move(reduced));
    }
  const bool viewpoint = !cameraTaken && HasCamera(*object);
  if (viewpoint) {
    cameraTaken = true;
    // Replaces the name copied above, since BuildMiniature finds the viewpoint by this name after
    // the build.
    out["name"] = kViewpoint;
    // The viewpoint is a pose only; what hangs from the camera is not part of the level's look.
    components.clear();
    children.clear();
  }
  // An object with no kept component survives only as the parent of something kept, whose pose
  // depends on it, or as the viewpoint.
  if (components.empty() && children.empty() && !viewpoint) return nullptr;
  if (!components.empty()) out["components"] = std::move(components);
  if (!children.empty()) out["children"] = std::move(children);
  return out;
}

// Searches depth first and tests each child before its descendants; the root itself is not tested.
// Returns null when no name matches.
Transform* FindBelow(Transform* root, std::string_view name) {
  for (int i = 0; i < root->childCount(); ++i) {
    Transform* child = root->GetChild(i);
    if (child->gameObject()->name == name) return child;
    if (Transform* found = FindBelow(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

json::value LevelSelectWheelBuilder::FillTemplate(const json::value& source, const SceneList& level) {
  // Works on a deep copy, so the one template that Awake read stays unfilled for the next level.
  json::value copy = source;
  Fill(copy, level.path, level.levelName());
  return copy;
}

json::value LevelSelectWheelBuilder::MiniatureOf(const json::value& scene) {
  json::array objects;
  // One flag serves all root objects, so a scene with several cameras still yields a single
  // viewpoint.
  bool cameraTaken = false;
  const json::object* root = scene.if_object();
  const json::value* list = root != nullptr ? root->if_contains("objects") : nullptr;
  if (list != nullptr && list->is_array())
    for (const json::value& object : list->as_array()) {
      json::value reduced = Reduce(object, cameraTaken);
      if (!reduced.is_null()) objects.push_back(std::move(reduced));
    }
  json::object out;
  out["objects"] = std::move(objects);
  return out;
}

GameObject* LevelSelectWheelBuilder::BuildMiniature(SceneList& level, Transform* anchor, float size) {
  if (level.scenes.empty() || anchor == nullptr) return nullptr;
  const std::string file = ContentRoot::FileOf(level.scenes.front(), ".scene.json");
  const std::optional<json::value> scene = ContentRoot::ReadJson(file);
  if (!scene) {
    D::Error(kCategory, "No miniature of", level.levelName(), ": its first scene cannot be read");
    return nullptr;
  }
  GameObject* root = GameObject::Create("Miniature_" + level.levelName(), anchor->gameObject()->scene());
  auto* diaroma = root->AddComponent<LevelSelectDiaroma>();
  diaroma->level = &level;
  const json::value miniature = MiniatureOf(*scene);
  // Built at the origin, so world poses are poses in the miniature's own frame.
  Scene* into = root->scene();
  // Counted after the miniature's root was created, so the range below holds only what Build adds
  // and the root is not parented to itself.
  const int before = into->rootCount();
  SceneFile::Build(miniature, into, file);
  // The new objects are collected before any is moved, because an object given a parent stops
  // being a scene root and would shift the indices being walked.
  std::vector<GameObject*> built;
  for (int i = before; i < into->rootCount(); ++i)
    built.push_back(into->GetRootGameObjects()[static_cast<std::size_t>(i)]);
  for (GameObject* object : built) object->transform()->SetParent(root->transform(), false);

  Quaternion view = Quaternion::identity;
  if (Transform* viewpoint = FindBelow(root->transform(), kViewpoint)) {
    view = viewpoint->rotation();
    // The viewpoint has served its purpose once its rotation is read; without one the view stays
    // the identity and the level is seen along its own axes.
    DestroyImmediate(viewpoint->gameObject());
  }
  // Undoing the camera's rotation gives a frame where x and y run across the view and z runs away
  // from the viewer.
  const Quaternion turn = Quaternion::Inverse(view);
  constexpr float kBig = std::numeric_limits<float>::max();
  // The bounds start inside out, so the first block sets both; they mean nothing while count is 0.
  Vector3 lo(kBig, kBig, kBig);
  Vector3 hi(-kBig, -kBig, -kBig);
  int count = 0;
  for (GeoChunk* chunk : root->GetComponentsInChildren<GeoChunk>(true))
    for (const GeoBlock& block : chunk->blocks) {
      const Vector3 p = turn * chunk->GetWorldPositionOfBlock(block);
      lo = Vector3::Min(lo, p);
      hi = Vector3::Max(hi, p);
      ++count;
    }
  if (count == 0) {
    D::Error(kCategory, "No miniature of", level.levelName(), ": its first scene has no blocks");
    // The root already stands in the scene by now, so it is removed before giving up.
    DestroyImmediate(root);
    return nullptr;
  }
  // A block spans one unit about its position; the corners of the view pad the extent by half a block each way.
  const float extent = std::max(hi.x - lo.x, hi.y - lo.y) + 1.0f;
  // Blocks from x 0 to 9 and y 0 to 4 give an extent of 10, so a size of 5 scales by 0.5. Even a
  // single block has an extent of 1, so there is no division by zero. Depth does not affect the
  // scale.
  const float scale = size / extent;
  const Vector3 centre = (lo + hi) * 0.5f;
  // Parenting waits until the blocks are measured, since the anchor's own pose and scale would
  // otherwise enter their world positions.
  root->transform()->SetParent(anchor, false);
  root->transform()->SetLocalScale(Vector3(scale, scale, scale));
  root->transform()->SetLocalRotation(turn);
  // The deepest block rests on the anchor; the rest stands out toward the viewer.
  root->transform()->SetLocalPosition(-scale * Vector3(centre.x, centre.y, hi.z + 0.5f));
  return root;
}

LevelSelectMandalaButton* LevelSelectWheelBuilder::BuildButton(const json::value& source, SceneList& level) {
  const std::string file = ContentRoot::FileOf(buttonTemplate, ".json");
  Scene* into = gameObject()->scene();
  const int before = into->rootCount();
  SceneFile::Build(FillTemplate(source, level), into, file);
  LevelSelectMandalaButton* button = nullptr;
  // Only roots added by this build are searched, so a button made for an earlier level cannot be
  // picked up.
  for (int i = before; i < into->rootCount() && button == nullptr; ++i)
    button =
        into->GetRootGameObjects()[static_cast<std::size_t>(i)]->GetComponentInChildren<LevelSelectMandalaButton>(true);
  if (button == nullptr || button->face.get() == nullptr) {
    D::Error(kCategory, "The button template", buttonTemplate, "made no button on a face for", level.levelName());
    return nullptr;
  }
  button->level = &level;
  button->face->transform()->SetParent(prism.get(), false);
  // The result is not needed: a level whose miniature fails still gets a working place on the
  // wheel.
  if (Transform* anchor = FindBelow(button->transform(), "Diorama")) BuildMiniature(level, anchor, dioramaSize);
  return button;
}

void LevelSelectWheelBuilder::Awake() {
  LevelSelectMandalaController* owner = controller.get();
  const LevelMap* map = levelMap.get();
  if (owner == nullptr || map == nullptr || prism.get() == nullptr) {
    D::Error(kCategory, "The wheel builder needs its controller, level map and prism", this);
    return;
  }
  const std::optional<json::value> source = ContentRoot::ReadJson(ContentRoot::FileOf(buttonTemplate, ".json"));
  if (!source) return;  // logged by the reader
  // Replaces whatever the list held, so the blank faces take the first slots and the levels
  // follow.
  owner->wheelController.beforeSplitFaces = leadingFaces;
  LevelSelectMandalaButton* previous = nullptr;
  for (const Ref<SceneList>& ref : map->sceneLists) {
    SceneList* level = ref.get();
    if (level == nullptr) continue;
    LevelSelectMandalaButton* button = BuildButton(*source, *level);
    if (button == nullptr) continue;
    owner->wheelController.beforeSplitFaces.emplace_back(button->face.get());
    // Levels that were skipped leave no gap in the chain: if the second of three fails, the first
    // button's next is the third.
    if (previous != nullptr) previous->nextButton = button;
    previous = button;
  }
}
