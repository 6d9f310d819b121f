#pragma once

#include <boost/describe.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "logic/calls/ParameterValue.h"
#include "logic/calls/SerializableMethodInfo.h"
#include "logic/nodes/TaskNode.h"

namespace engine {
struct MethodInfo;
}

namespace GameLogic {

// The older call node: an operation of a scene component found by its name alone, called with stored
// arguments; kept so that older scenes still run. An operation that gives a routine keeps the node running
// until the routine ends. The operation itself is not stored: it is looked up by name when the scene loads.
class Action : public TaskNode {
 public:
  Ref<GameObject> targetObject;
  Ref<Component> objComponent;
  std::string methodName;
  std::vector<ParameterValue> methodParams;

  // Finds the operation by name once (when the object, component and name are all set), then makes the
  // argument values again from the stored entries.
  virtual void SetMethodInfo();
  void SetParameterObjects();

  void OnInit() override;
  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override;

  const engine::MethodInfo* targetMethod() const { return _targetMethod; }
  const std::vector<Value>& parameterObjects() const { return _parameterObjects; }

 protected:
  // Resolves the kinds of the stored arguments against the operations of the type, once.
  void ResolveParameterKinds(const engine::TypeInfo* type);

  const engine::MethodInfo* _targetMethod = nullptr;
  std::vector<Value> _parameterObjects;
  bool _resolvedParameterKinds = false;
};

// Calls a class operation, which needs no instance; the operation is stored in serializableMethodInfo.
class StaticAction : public Action {
 public:
  SerializableMethodInfo serializableMethodInfo;

  // The operation to call (the editor's choice).
  void SetStaticMethod(const engine::MethodInfo* method);
  // Before the node is stored: the description is made from the operation.
  void OnBeforeSerialize();
  // After it is loaded: the operation is taken from the description.
  void OnAfterDeserialize() override;

  void SetMethodInfo() override;
  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override;
};

// Calls an operation on the scene's own instance of its component's class: the authored component only names
// the class, and the instance is found when the graph initialises.
class ServiceAction : public Action {
 public:
  void OnInit() override;
  std::string info() const override;

 private:
  std::optional<std::type_index> _serviceType;
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(Action, (), (targetObject, objComponent, methodName, methodParams))
BOOST_DESCRIBE_STRUCT(StaticAction, (), (serializableMethodInfo))
BOOST_DESCRIBE_STRUCT(ServiceAction, (), ())
}  // namespace GameLogic
