#pragma once

#include <array>
#include <boost/describe/bases.hpp>
#include <boost/describe/members.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/Value.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {

class Asset;

enum class ReturnKind { Nothing, Value, Routine };

struct ParameterInfo {
  std::string name;
  std::string typeName;
  std::optional<Value> defaultValue;  // the declared default, when there is one
  Value emptyValue;                   // the empty value of its kind
};

// What calling an operation gave back.
struct CallResult {
  bool called = false;  // false: the arguments did not fit (logged)
  Value value;
  Routine routine;
};

// One operation that scripts and messages call by name. Its name and parameter list are part of the
// stored-data contract. A class operation (isStatic) takes no instance: call invokeStatic, not invoke.
struct MethodInfo {
  std::string name;
  std::vector<ParameterInfo> parameters;
  ReturnKind returnKind = ReturnKind::Nothing;
  std::string returnTypeName;
  bool isStatic = false;
  std::function<CallResult(Object& self, std::span<const Value> args)> invoke;
  std::function<CallResult(std::span<const Value> args)> invokeStatic;

  std::vector<std::string> ParameterTypeNames() const;
};

// One authored field, read from and written to scene and asset data by name.
struct FieldInfo {
  std::string name;
  std::function<bool(Object& self, const boost::json::value& data, FieldReadContext& context)> read;
  std::function<boost::json::value(const Object& self)> write;
};

struct TypeInfo {
  std::string name;
  std::type_index type;
  std::optional<std::type_index> base;
  std::function<std::unique_ptr<Component>()> createComponent;
  std::function<std::unique_ptr<Asset>()> createAsset;
  std::vector<FieldInfo> fields;          // own fields; base fields come from the base type
  std::vector<MethodInfo> methods;        // own operations in declaration order
  std::vector<MethodInfo> staticMethods;  // own class operations in declaration order
  std::string typeName;                   // the C++ type, for messages
};

namespace detail {

template <class Descriptor>
using DescribedBaseType = typename Descriptor::type;

// A base the type's Boost.Describe description names; true when the description names none.
template <class T, class B>
constexpr bool IsDescribedBase() {
  namespace bd = boost::describe;
  if constexpr (bd::has_describe_bases<T>::value) {
    using Bases = boost::mp11::mp_transform<DescribedBaseType, bd::describe_bases<T, bd::mod_any_access>>;
    return boost::mp11::mp_empty<Bases>::value || boost::mp11::mp_contains<Bases, B>::value;
  } else {
    return true;
  }
}

}  // namespace detail

// Per component, asset and record type: a factory, fields and the operations called by name.
class TypeRegistry {
 public:
  static TypeRegistry& Get();

  template <class T>
  class Builder {
   public:
    explicit Builder(TypeInfo& info) : _info(info) {}

    // The registered base is where base fields and operations are found, so it must be the real one:
    // a class of T, and the one T's description names when it names its bases.
    template <class B>
    Builder& Base() {
      static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "a registered base must be a base class of the type");
      static_assert(detail::IsDescribedBase<T, B>(),
                    "the registered base is not the base the type's description names");
      _info.base = std::type_index(typeid(B));
      return *this;
    }

    // parameterNames name every parameter; defaults cover the trailing ones (as declared).
    template <class R, class C, class... P>
    Builder& Method(std::string name, R (C::*fn)(P...), std::vector<std::string> parameterNames = {},
                    std::vector<Value> defaults = {}) {
      _info.methods.push_back(MakeMethod<R, P...>(std::move(name), std::move(parameterNames), std::move(defaults),
                                                  [fn](Object* self, P... args) -> R {
                                                    return (static_cast<C&>(dynamic_cast<T&>(*self)).*fn)(
                                                        std::forward<P>(args)...);
                                                  }));
      return *this;
    }
    template <class R, class C, class... P>
    Builder& Method(std::string name, R (C::*fn)(P...) const, std::vector<std::string> parameterNames = {},
                    std::vector<Value> defaults = {}) {
      _info.methods.push_back(MakeMethod<R, P...>(std::move(name), std::move(parameterNames), std::move(defaults),
                                                  [fn](Object* self, P... args) -> R {
                                                    return (static_cast<const C&>(dynamic_cast<T&>(*self)).*fn)(
                                                        std::forward<P>(args)...);
                                                  }));
      return *this;
    }
    // A class operation: called without an instance.
    template <class R, class... P>
    Builder& StaticMethod(std::string name, R (*fn)(P...), std::vector<std::string> parameterNames = {},
                          std::vector<Value> defaults = {}) {
      _info.staticMethods.push_back(MakeMethod<R, P...>(
          std::move(name), std::move(parameterNames), std::move(defaults),
          [fn](Object*, P... args) -> R { return fn(std::forward<P>(args)...); }, true));
      return *this;
    }
    // A readable property offered as an operation without parameters.
    template <class R>
    Builder& Getter(std::string name, std::function<R(const T&)> get) {
      _info.methods.push_back(MakeMethod<R>(std::move(name), {}, {}, [get](Object* self) -> R {
        return get(dynamic_cast<const T&>(*self));
      }));
      return *this;
    }

   private:
    TypeInfo& _info;
  };

  // Registers T under its stored name. Components and assets get a factory; fields come from the type's
  // Boost.Describe description (public members). A name already taken by another type is refused with an
  // error naming both; the builder then fills a description nothing finds.
  template <class T>
  Builder<T> Register(std::string name) {
    TypeInfo& info = Insert(std::move(name), typeid(T));
    if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (std::is_base_of_v<Asset, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.createAsset = [] { return std::unique_ptr<Asset>(new T()); };
    if constexpr (boost::describe::has_describe_members<T>::value) {
      info.fields.clear();
      using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
      boost::mp11::mp_for_each<Members>([&](auto member) {
        info.fields.push_back(FieldInfo{
            member.name,
            [pointer = member.pointer](Object& self, const boost::json::value& data, FieldReadContext& context) {
              return ReadField(data, dynamic_cast<T&>(self).*pointer, context);
            },
            [pointer = member.pointer](const Object& self) {
              return WriteField(dynamic_cast<const T&>(self).*pointer);
            }});
      });
    }
    return Builder<T>(info);
  }

  // Under the type's own name ("GameLogic.Bookmark"), as stored calls and scene files name it.
  template <class T>
  Builder<T> Register() {
    return Register<T>(TypeName<T>());
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(const std::type_info& type) const;
  // The registered type of an object's dynamic type.
  const TypeInfo* TypeOf(const Object& object) const { return Find(typeid(object)); }
  const TypeInfo* BaseOf(const TypeInfo& info) const;

  // A field of the type or its bases.
  const FieldInfo* FindField(const TypeInfo& info, std::string_view name) const;
  // Every field, bases first.
  std::vector<const FieldInfo*> AllFields(const TypeInfo& info) const;
  // Exact parameter types; nullptr when the type and its bases have no such operation.
  const MethodInfo* FindMethod(const TypeInfo& info, std::string_view name,
                               const std::vector<std::string>& parameterTypes) const;
  // Operations of the type and then of its bases, each in declaration order.
  std::vector<const MethodInfo*> MethodsNamed(const TypeInfo& info, std::string_view name) const;
  // The same for class operations.
  const MethodInfo* FindStaticMethod(const TypeInfo& info, std::string_view name,
                                     const std::vector<std::string>& parameterTypes) const;
  std::vector<const MethodInfo*> StaticMethodsNamed(const TypeInfo& info, std::string_view name) const;
  // The type that declares the operation; none for one the registry does not hold.
  const TypeInfo* DeclaringType(const MethodInfo& method) const;

  // Whether a stored type name names a type: a registered one, a value kind ("int", "Vector3", ...), or a type
  // that a registered operation takes or gives (enumerations are known that way).
  bool KnowsTypeName(std::string_view name) const;
  // Generic definitions that stored type records may name, with their number of type arguments.
  void RegisterGenericDefinition(std::string name, int arity);
  // 0 for a name that is no generic definition.
  int GenericArity(std::string_view name) const;

 private:
  TypeInfo& Insert(std::string name, const std::type_info& type);

  template <class R, class... P, class Fn>
  static MethodInfo MakeMethod(std::string name, std::vector<std::string> parameterNames, std::vector<Value> defaults,
                               Fn call, bool isStatic = false) {
    MethodInfo method;
    method.name = std::move(name);
    std::vector<std::string> typeNames{ValueTypeName<P>()...};
    std::vector<Value> empties{EmptyValueOf<P>()...};
    const std::size_t count = sizeof...(P);
    const std::size_t firstDefault = count >= defaults.size() ? count - defaults.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
      ParameterInfo parameter;
      parameter.name = i < parameterNames.size() ? parameterNames[i] : "arg" + std::to_string(i);
      parameter.typeName = typeNames[i];
      parameter.emptyValue = empties[i];
      if (i >= firstDefault && i - firstDefault < defaults.size()) parameter.defaultValue = defaults[i - firstDefault];
      method.parameters.push_back(std::move(parameter));
    }
    if constexpr (std::is_void_v<R>) {
      method.returnKind = ReturnKind::Nothing;
    } else if constexpr (std::is_same_v<R, Routine>) {
      method.returnKind = ReturnKind::Routine;
      method.returnTypeName = "Routine";
    } else {
      method.returnKind = ReturnKind::Value;
      method.returnTypeName = ValueTypeName<R>();
    }
    std::string label = method.name;
    method.isStatic = isStatic;
    if (isStatic)
      method.invokeStatic = [call, label](std::span<const Value> args) -> CallResult {
        return Invoke<R, P...>(call, label, nullptr, args, std::index_sequence_for<P...>{});
      };
    else
      method.invoke = [call, label](Object& self, std::span<const Value> args) -> CallResult {
        return Invoke<R, P...>(call, label, &self, args, std::index_sequence_for<P...>{});
      };
    return method;
  }

  // self is none for a class operation.
  // GCC 12 at -O3 warns that an optional holding a vector may be read uninitialised here; it is only read
  // after has_value() is checked, so the warning is a false positive.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
  template <class R, class... P, class Fn, std::size_t... I>
  static CallResult Invoke(const Fn& call, const std::string& label, Object* self, std::span<const Value> args,
                           std::index_sequence<I...>) {
    CallResult result;
    if (args.size() != sizeof...(P)) {
      Log::Error("Call of " + label + " with " + std::to_string(args.size()) + " arguments; it takes " +
                     std::to_string(sizeof...(P)),
                 self);
      return result;
    }
    std::tuple<std::optional<Bare<P>>...> converted{FromValue<P>(args[I])...};
    const std::array<bool, sizeof...(P)> fits{std::get<I>(converted).has_value()...};
    for (std::size_t i = 0; i < fits.size(); ++i)
      if (!fits[i]) {
        Log::Error("Call of " + label + ": argument " + std::to_string(i) + " (" + ValueToText(args[i]) +
                       ") does not fit its parameter",
                   self);
        return result;
      }
    result.called = true;
    if constexpr (std::is_void_v<R>) {
      call(self, std::forward<P>(*std::get<I>(converted))...);
    } else if constexpr (std::is_same_v<R, Routine>) {
      result.routine = call(self, std::forward<P>(*std::get<I>(converted))...);
    } else {
      result.value = ToValue(call(self, std::forward<P>(*std::get<I>(converted))...));
    }
    return result;
  }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

  std::vector<std::unique_ptr<TypeInfo>> _types;
  std::vector<std::unique_ptr<TypeInfo>> _refused;  // what refused registrations filled in
  std::unordered_map<std::string, TypeInfo*> _byName;
  std::unordered_map<std::type_index, TypeInfo*> _byType;
  std::unordered_map<std::string, int> _genericDefinitions;
};

// Calls the named operation on every component of the object that has it (parameters must fit the
// arguments' kinds). False, with nothing logged, when no component has it.
bool SendMessage(GameObject* target, std::string_view method, const std::vector<Value>& args = {});

}  // namespace engine
