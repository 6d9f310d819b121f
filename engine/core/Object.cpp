/*
 * Gives each object its instance id and the shared life cell that its destructor clears for
 * handles outliving it.
 */
#include "engine/core/Object.h"

#include "engine/core/TypeName.h"

namespace engine {

namespace {
int g_nextInstanceId = 1;
}

Object::Object() : _cell(std::make_shared<LifeCell>()), _instanceId(g_nextInstanceId++) { _cell->target = this; }

Object::~Object() { _cell->target = nullptr; }

std::string Object::ToString() const { return GetName() + " (" + TypeNameOf(*this) + ")"; }

}  // namespace engine
