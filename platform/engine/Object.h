#pragma once
// Base of everything the engine owns (objects and components), and the weak reference to it.

#include <cstdint>
#include <memory>
#include <type_traits>

namespace platform {

class Object;

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct ObjectLife {
  Object* object = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t instanceId() const { return _instanceId; }
  const std::shared_ptr<ObjectLife>& life() const { return _life; }

 private:
  uint64_t _instanceId;
  std::shared_ptr<ObjectLife> _life;
};

// Weak reference to an object or component: reads as empty once its target is destroyed.
// Two Refs are equal when they point to the same live target (all empty Refs are equal).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _life(target ? target->life() : nullptr) {}
  Ref(T& target) : _life(target.life()) {}
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : _life(other.life()) {}

  T* get() const { return _life && _life->object ? static_cast<T*>(_life->object) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // The target as another type, or empty when it is not one.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

  const std::shared_ptr<ObjectLife>& life() const { return _life; }
  void Reset() { _life.reset(); }

 private:
  std::shared_ptr<ObjectLife> _life;
};

}  // namespace platform
