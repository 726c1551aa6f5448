#pragma once
// Named operations that animation events call on the components of the animator's object. A component type
// exposes its operations once, where the game registers its types:
//
//   platform::AnimationEvents::Register<PlayerAnimation>("Fly", &PlayerAnimation::Fly);
//
// An event then calls that operation on every component of the object that is (or derives from) the type.

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

namespace platform {

class Component;
class GameObject;

class AnimationEvents {
 public:
  template <class T>
  static void Register(std::string name, void (T::*operation)()) {
    RegisterImpl(std::move(name), typeid(T), [operation](Component& c) {
      auto* t = dynamic_cast<T*>(&c);
      if (t) (t->*operation)();
      return t != nullptr;
    });
  }
  template <class T>
  static void Register(std::string name, std::function<void(T&)> operation) {
    RegisterImpl(std::move(name), typeid(T), [operation = std::move(operation)](Component& c) {
      auto* t = dynamic_cast<T*>(&c);
      if (t) operation(*t);
      return t != nullptr;
    });
  }

  // Calls the operation on every component of object that answers it, in component order; the number called.
  static int Send(GameObject& object, std::string_view name);
  static bool IsRegistered(std::string_view name);

 private:
  // Returns whether the component was of the registered type (and so was called).
  using Handler = std::function<bool(Component&)>;
  // Registering the same name for the same type again replaces the operation.
  static void RegisterImpl(std::string name, std::type_index type, Handler handler);
};

}  // namespace platform
