/*
 * Copies a figure's object tree in three passes that share one map from source to copy. CopyTree
 * creates the objects inactive, with their references still pointing at the source; Rewire
 * redirects those that lead into the tree; Wake restores the active states. The order matters: a
 * reference can lead to a part copied later, and nothing should wake with references to the
 * source's parts.
 */
#include "frontend/mandala/MandalaClone.h"

#include <unordered_map>

#include "frontend/mandala/MandalaFollower.h"
#include "frontend/mandala/MandalaPen.h"
#include "frontend/mandala/MandalaSymbol.h"

namespace {

// Source object or component to its copy.
using CopyMap = std::unordered_map<const Object*, Object*>;

// A reference to something outside the map, such as a shared object or a component type that is
// not copied, keeps its original target; null stays null. The cast holds because each entry pairs
// a source with a copy of the same type.
template <class T>
T* Mapped(const CopyMap& copies, const Ref<T>& ref) {
  T* source = ref.get();
  if (source == nullptr) return nullptr;
  const auto it = copies.find(source);
  return it == copies.end() ? source : static_cast<T*>(it->second);
}

GameObject* CopyTree(GameObject* source, Transform* parent, const std::string& name, CopyMap& copies) {
  GameObject* copy = GameObject::Create(name, source->scene());
  copy->layer = source->layer;
  copy->tag = source->tag;
  copy->SetActive(false);  // woken once the tree is whole
  copy->transform()->SetParent(parent, false);
  copy->transform()->SetLocalPositionAndRotation(source->transform()->localPosition(),
                                                 source->transform()->localRotation());
  copy->transform()->SetLocalScale(source->transform()->localScale());
  copies[source] = copy;
  // The transform gets its own entry, so references to it are redirected as well as those to the
  // object.
  copies[source->transform()] = copy->transform();
  for (std::size_t i = 0; i < source->componentCount(); ++i) {
    Component* component = source->componentAt(i);
    // Stays null for component types not listed below, which are left out of the copy. A new type
    // needs a branch here, and one in Rewire if it refers to parts of the figure.
    Component* made = nullptr;
    if (const auto* line = dynamic_cast<const LineRenderer*>(component)) {
      auto* to = copy->AddComponent<LineRenderer>();
      to->sharedMaterials = line->sharedMaterials;
      to->sortingOrder = line->sortingOrder;
      to->positions = line->positions;
      to->useWorldSpace = line->useWorldSpace;
      to->loop = line->loop;
      to->startWidth = line->startWidth;
      to->endWidth = line->endWidth;
      to->colorGradient = line->colorGradient;
      made = to;
    } else if (const auto* follower = dynamic_cast<const MandalaFollower*>(component)) {
      auto* to = copy->AddComponent<MandalaFollower>();
      to->followCentre = follower->followCentre;
      to->followCentreRatio = follower->followCentreRatio;
      to->layout = follower->layout;
      to->debugMe = follower->debugMe;
      // Rewire does not touch this one, so the copy follows the same controller as the source.
      to->controller = follower->controller;
      made = to;
    } else if (const auto* pen = dynamic_cast<const MandalaPen*>(component)) {
      auto* to = copy->AddComponent<MandalaPen>();
      // These references still lead to the source's parts until Rewire replaces them.
      to->mandalaFollower = pen->mandalaFollower;
      to->lineRenderer = pen->lineRenderer;
      to->touchAttractPulse = pen->touchAttractPulse;
      to->starParticleSystem = pen->starParticleSystem;
      to->touchBeginPulseParticle = pen->touchBeginPulseParticle;
      to->mandalaCompleteParticle = pen->mandalaCompleteParticle;
      to->starObject = pen->starObject;
      to->layout = pen->layout;
      made = to;
    } else if (const auto* symbol = dynamic_cast<const MandalaSymbol*>(component)) {
      auto* to = copy->AddComponent<MandalaSymbol>();
      to->symbolType = symbol->symbolType;
      to->lineRenderer = symbol->lineRenderer;
      to->centreLocator = symbol->centreLocator;
      to->radiusLocator = symbol->radiusLocator;
      to->centreToRadiusRatio = symbol->centreToRadiusRatio;
      to->segmentDiameterRatio = symbol->segmentDiameterRatio;
      to->spawnSymmetries = symbol->spawnSymmetries;
      to->angularSymmetry = symbol->angularSymmetry;
      to->mirror = symbol->mirror;
      made = to;
    }
    if (made != nullptr) {
      made->SetEnabled(component->enabled());
      copies[component] = made;
    }
  }
  // Children are made in the source's order, which Wake relies on to pair them by index, and keep
  // their own names; only the top object takes the new name.
  for (Transform* child : source->transform()->children())
    CopyTree(child->gameObject(), copy->transform(), child->gameObject()->name, copies);
  return copy;
}

// Needs the complete map: a pen may refer to a line renderer on an object copied after it.
void Rewire(GameObject* copy, const CopyMap& copies) {
  for (std::size_t i = 0; i < copy->componentCount(); ++i) {
    Component* component = copy->componentAt(i);
    if (auto* pen = dynamic_cast<MandalaPen*>(component)) {
      pen->mandalaFollower = Mapped(copies, pen->mandalaFollower);
      pen->lineRenderer = Mapped(copies, pen->lineRenderer);
      pen->touchAttractPulse = Mapped(copies, pen->touchAttractPulse);
      pen->starParticleSystem = Mapped(copies, pen->starParticleSystem);
      pen->touchBeginPulseParticle = Mapped(copies, pen->touchBeginPulseParticle);
      pen->mandalaCompleteParticle = Mapped(copies, pen->mandalaCompleteParticle);
      pen->starObject = Mapped(copies, pen->starObject);
    } else if (auto* symbol = dynamic_cast<MandalaSymbol*>(component)) {
      symbol->lineRenderer = Mapped(copies, symbol->lineRenderer);
      symbol->centreLocator = Mapped(copies, symbol->centreLocator);
      symbol->radiusLocator = Mapped(copies, symbol->radiusLocator);
    }
  }
  for (Transform* child : copy->transform()->children()) Rewire(child->gameObject(), copies);
}

void Wake(GameObject* source, GameObject* copy) {
  // Children first, so the copy's own components find them awake.
  const auto& from = source->transform()->children();
  const auto& to = copy->transform()->children();
  for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) Wake(from[i]->gameObject(), to[i]->gameObject());
  // Copies each object's own flag, so a part that was inactive in the source stays inactive.
  copy->SetActive(source->activeSelf());
}

}  // namespace

// The parent must lie outside the source's tree, or the copy would become one of the children
// still being walked.
GameObject* CloneFigureObject(GameObject* source, Transform* parent, const std::string& name) {
  CopyMap copies;
  GameObject* copy = CopyTree(source, parent, name, copies);
  Rewire(copy, copies);
  Wake(source, copy);
  return copy;
}
