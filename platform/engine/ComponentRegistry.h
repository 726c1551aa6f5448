#pragma once
// Component types by name, so templates can name them. Each module registers its types in one function
// (see docs/architecture.md), which the app and the tests call before loading anything.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace platform {

class Component;

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  static void Register(std::string name) {
    RegisterImpl(typeid(T), std::move(name), [] { return std::unique_ptr<Component>(new T()); });
  }
  static std::unique_ptr<Component> Create(std::string_view name);
  static bool Has(std::string_view name);
  // The registered name of a type; its C++ name when it was never registered.
  static const std::string& NameOf(std::type_index type);

 private:
  static void RegisterImpl(std::type_index type, std::string name, Factory factory);
};

}  // namespace platform
