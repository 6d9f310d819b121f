/*
 * Delivers an event to the listeners stored with it. Each entry's argument kind is turned into a
 * list of zero or one Value, and the named operation is sent to the entry's target. A failed entry
 * is logged and the loop goes on, so later listeners still run.
 */
#include "engine/ui/UIEvent.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

void UIEventBase::InvokePersistent(const Value& dynamic) const {
  for (const UIPersistentCall& call : persistentCalls) {
    GameObject* target = call.target.get();
    // Tested before the target, so an entry with no operation chosen is passed over silently.
    if (call.method.empty()) continue;
    if (target == nullptr) {
      Log::Error("UIEvent: the listener " + call.method + " has no target object; skipped");
      continue;
    }
    std::vector<Value> args;
    switch (call.argument) {
      case UICallArgument::None: break;
      case UICallArgument::Dynamic:
        // An event without a value of its own passes an empty Value; sending no argument then
        // keeps the count at zero, to match operations without parameters.
        if (!std::holds_alternative<std::monostate>(dynamic)) args.push_back(dynamic);
        break;
      case UICallArgument::Int: args.emplace_back(call.intArgument); break;
      case UICallArgument::Float: args.emplace_back(call.floatArgument); break;
      case UICallArgument::String: args.emplace_back(call.stringArgument); break;
      case UICallArgument::Bool: args.emplace_back(call.boolArgument); break;
    }
    if (!SendMessage(target, call.method, args))
      Log::Error("UIEvent: " + target->name + " has no operation " + call.method + " taking " +
                     std::to_string(args.size()) + " argument(s); skipped",
                 target);
  }
}

}  // namespace engine
