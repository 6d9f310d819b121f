/*
 * Builds the objects of a scene from parsed JSON in two passes. The first walks the tree, creating
 * each object with its components and children, and records ids and the references that fields ask
 * for. The second resolves those references once all ids are known, so a field may point to an
 * object further down the file. Components then get their OnAfterDeserialize call, still inside
 * the runtime's wake batch. A faulty entry is logged and counted while the rest goes on loading,
 * and the count is the result.
 */
#include "engine/content/SceneFile.h"

#include <boost/json.hpp>
#include <unordered_map>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace {

// A reference waiting for its target: assign tries to store the object in the field and returns
// false if the type does not suit.
struct Fixup {
  std::string id;
  std::string where;
  const std::type_info* wanted;
  std::function<bool(Object*)> assign;
};

// Holds the state of one build. The calls must come in the order BuildObject for each root,
// Resolve, NotifyLoaded, and the file name passed in must outlive the builder, which keeps only a
// reference to it.
class Builder {
 public:
  Builder(Scene* scene, const std::string& file) : _scene(scene), _file(file) {}

  void BuildObject(const boost::json::value& data, Transform* parent, const std::string& parentPath) {
    if (!data.is_object()) {
      Problem(parentPath, "an entry of \"objects\" or \"children\" is not an object");
      return;
    }
    const auto& object = data.as_object();
    std::string name = "GameObject";
    if (const auto* n = object.if_contains("name"); n && n->is_string()) name = std::string(n->get_string());
    // The path serves messages only: a child "Door" of "House" is reported as "House/Door". Names
    // may repeat; references go by id.
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;

    GameObject* go = _scene->CreateGameObject(name);
    if (parent != nullptr) go->transform()->SetParent(parent, false);
    for (const auto& [key, value] : object) {
      // These three are handled outside the loop, so the order of keys in the file does not
      // matter: components and children come after the object's own settings.
      if (key == "name" || key == "components" || key == "children") continue;
      if (key == "id") {
        Remember(value, go, path);
      } else if (key == "active") {
        if (value.is_bool()) go->SetActive(value.get_bool());
        else Problem(path, "\"active\" must be true or false");
      } else if (key == "layer") {
        if (value.is_int64()) go->layer = static_cast<int>(value.get_int64());
        else Problem(path, "\"layer\" must be a whole number");
      } else if (key == "tag") {
        if (value.is_string()) go->tag = std::string(value.get_string());
        else Problem(path, "\"tag\" must be a string");
      } else if (key == "transform") {
        ReadTransform(value, go->transform(), path);
      } else {
        Problem(path, "unknown object key \"" + std::string(key) + "\"");
      }
    }
    if (const auto* components = object.if_contains("components")) {
      if (components->is_array())
        for (const auto& component : components->as_array()) BuildComponent(component, go, path);
      else
        Problem(path, "\"components\" must be a list");
    }
    if (const auto* children = object.if_contains("children")) {
      if (children->is_array())
        for (const auto& child : children->as_array()) BuildObject(child, go->transform(), path);
      else
        Problem(path, "\"children\" must be a list");
    }
  }

  void Resolve() {
    for (Fixup& fixup : _fixups) {
      auto it = _ids.find(fixup.id);
      // The ids hold Refs, so a target that has gone since it was recorded counts as dangling too.
      if (it == _ids.end() || !it->second.get()) {
        Problem(fixup.where, "dangling reference \"" + fixup.id + "\"");
        continue;
      }
      Object* target = it->second.get();
      if (fixup.assign(target)) continue;
      // An object's id also stands for its transform and its components.
      bool taken = false;
      if (auto* go = dynamic_cast<GameObject*>(target)) {
        // Components are tried in order and the first that fits is taken, so with two of the
        // wanted type the earlier one wins.
        for (std::size_t i = 0; i < go->componentCount() && !taken; ++i) taken = fixup.assign(go->componentAt(i));
      } else if (auto* component = dynamic_cast<Component*>(target)) {
        // The other direction: a component's id given to a field that wants an object yields the
        // object it sits on.
        taken = fixup.assign(component->gameObject());
      }
      if (!taken) Problem(fixup.where, "reference \"" + fixup.id + "\" is not of the type the field wants");
    }
  }

  // Must follow Resolve, so that components see their references already assigned.
  void NotifyLoaded() {
    for (const Ref<Component>& component : _created)
      if (Component* c = component.get()) c->OnAfterDeserialize();
  }

  int problems() const { return _problems; }

 private:
  void Problem(const std::string& where, const std::string& message) {
    ++_problems;
    Log::Error(_file + ": " + (where.empty() ? "" : "object \"" + where + "\": ") + message);
  }

  void Remember(const boost::json::value& id, Object* target, const std::string& where) {
    if (!id.is_string()) {
      Problem(where, "\"id\" must be a string");
      return;
    }
    const std::string key(id.get_string());
    // The first holder keeps a duplicate id, so references go to the object built earlier.
    if (!_ids.emplace(key, Ref<Object>(target)).second) Problem(where, "duplicate id \"" + key + "\"");
  }

  void ReadTransform(const boost::json::value& data, Transform* transform, const std::string& path) {
    if (!data.is_object()) {
      Problem(path, "\"transform\" must be an object");
      return;
    }
    FieldReadContext context = Context(path + " Transform");
    for (const auto& [key, value] : data.as_object()) {
      context.field = std::string(key);
      if (key == "position") {
        // Starts from the current value and sets it only after a good read, so a broken entry
        // leaves the transform as it was.
        Vector3 p = transform->localPosition();
        if (ReadField(value, p, context)) transform->SetLocalPosition(p);
      } else if (key == "rotation") {
        Quaternion q = transform->localRotation();
        if (ReadField(value, q, context)) transform->SetLocalRotation(q);
      } else if (key == "scale") {
        Vector3 s = transform->localScale();
        if (ReadField(value, s, context)) transform->SetLocalScale(s);
      } else {
        context.Error("is not a transform key");
      }
    }
    // Field errors are counted in the context, not by Problem, so they are added here to reach the
    // total.
    _problems += context.errors;
  }

  void BuildComponent(const boost::json::value& data, GameObject* go, const std::string& path) {
    if (!data.is_object()) {
      Problem(path, "a component entry is not an object");
      return;
    }
    const auto& object = data.as_object();
    const auto* typeName = object.if_contains("type");
    if (typeName == nullptr || !typeName->is_string()) {
      Problem(path, "a component has no \"type\"");
      return;
    }
    const std::string type(typeName->get_string());
    const TypeRegistry& registry = TypeRegistry::Get();
    const TypeInfo* info = registry.Find(type);
    if (info == nullptr || !info->createComponent) {
      Problem(path, "unknown component type \"" + type + "\"");
      return;
    }
    Component* component = go->AddComponent(info->createComponent());
    // Recorded before the fields are read, so a component with broken fields is still notified.
    _created.emplace_back(component);
    FieldReadContext context = Context(path + " " + type);
    for (const auto& [key, value] : object) {
      if (key == "type") continue;
      if (key == "id") {
        Remember(value, component, path);
        continue;
      }
      if (key == "enabled") {
        if (value.is_bool()) component->SetEnabled(value.get_bool());
        else Problem(path, "\"enabled\" must be true or false");
        continue;
      }
      context.field = std::string(key);
      const FieldInfo* field = registry.FindField(*info, key);
      if (field == nullptr) {
        context.Error("is not a field of " + type);
        continue;
      }
      field->read(*component, value, context);
    }
    _problems += context.errors;
  }

  FieldReadContext Context(const std::string& location) {
    FieldReadContext context;
    context.file = _file;
    context.location = "object \"" + location + "\"";
    // Only queues the request, since the target may not be built yet. The location is copied
    // because the fixup outlives this call, and a pointer to the type_info is enough because such
    // objects last for the whole program.
    context.requestReference = [this, location](const std::string& id, const std::type_info& wanted,
                                                std::function<bool(Object*)> assign) {
      _fixups.push_back(Fixup{id, location, &wanted, std::move(assign)});
    };
    context.loadAsset = [](const std::string& path, const std::type_info&) { return Assets::LoadAny(path); };
    return context;
  }

  Scene* _scene;
  const std::string& _file;
  std::unordered_map<std::string, Ref<Object>> _ids;
  std::vector<Fixup> _fixups;
  std::vector<Ref<Component>> _created;
  int _problems = 0;
};

}  // namespace

int SceneFile::Build(const boost::json::value& data, Scene* scene, const std::string& file) {
  Runtime& runtime = Runtime::Current();
  Builder builder(scene, file);
  runtime.BeginWakeBatch();
  const boost::json::value* objects = data.is_object() ? data.as_object().if_contains("objects") : nullptr;
  if (objects == nullptr || !objects->is_array()) {
    Log::Error(file + ": a scene file holds {\"objects\": [...]}");
  } else {
    for (const auto& object : objects->as_array()) builder.BuildObject(object, nullptr, "");
  }
  // Both steps run before the batch ends and also when the object list is missing; they then have
  // nothing to do.
  builder.Resolve();
  builder.NotifyLoaded();
  runtime.EndWakeBatch();
  // The missing list was logged directly, without passing through the builder's count, so it adds
  // 1 here; a file without "objects" returns 1.
  return builder.problems() + (objects == nullptr || !objects->is_array() ? 1 : 0);
}

}  // namespace engine
