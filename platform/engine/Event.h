#pragma once
// Ordered multi-listener events. A listener added with an owner is skipped (and dropped) once its owner is
// destroyed, so components can listen without removing themselves when they die.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Errors.h"
#include "platform/engine/Object.h"

namespace platform {

using ListenerId = uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  ListenerId AddListener(Handler handler) { return Add(nullptr, std::move(handler)); }
  ListenerId AddListener(const Object* owner, Handler handler) { return Add(owner, std::move(handler)); }
  void RemoveListener(ListenerId id) {
    for (auto& l : _listeners)
      if (l.id == id) l.removed = true;
    Compact();
  }
  // Removes every listener owned by owner.
  void RemoveListeners(const Object* owner) {
    for (auto& l : _listeners)
      if (l.hasOwner && l.owner.lock().get() == (owner ? owner->life().get() : nullptr)) l.removed = true;
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& l : _listeners) l.removed = true;
    Compact();
  }
  int listenerCount() const {
    return static_cast<int>(
        std::count_if(_listeners.begin(), _listeners.end(), [](const Listener& l) { return l.Live(); }));
  }

  // Calls every live listener in the order added. Listeners added during the call wait for the next one.
  // An error thrown by a listener is logged and the others still run.
  void Invoke(Args... args) {
    struct Depth {
      Event& e;
      explicit Depth(Event& event) : e(event) { ++e._depth; }
      ~Depth() {
        --e._depth;
        e.Compact();
      }
    } depth(*this);
    const size_t n = _listeners.size();
    for (size_t i = 0; i < n; ++i) {
      if (!_listeners[i].Live()) continue;
      Handler h = _listeners[i].handler;  // the listener may remove itself while running
      Guard([&] { h(args...); });
    }
  }
  // Entries kept, live or waiting to be dropped (tests).
  size_t storedCount() const { return _listeners.size(); }

 private:
  struct Listener {
    ListenerId id;
    bool hasOwner;
    std::weak_ptr<ObjectLife> owner;
    Handler handler;
    bool removed = false;
    bool Live() const {
      if (removed) return false;
      if (!hasOwner) return true;
      auto life = owner.lock();
      return life && life->object;
    }
  };

  ListenerId Add(const Object* owner, Handler handler) {
    Listener l{++_nextId, owner != nullptr,
               owner ? std::weak_ptr<ObjectLife>(owner->life()) : std::weak_ptr<ObjectLife>(), std::move(handler)};
    _listeners.push_back(std::move(l));
    return _nextId;
  }
  void Compact() {
    if (_depth > 0) return;
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), [](const Listener& l) { return !l.Live(); }),
                     _listeners.end());
  }

  std::vector<Listener> _listeners;
  ListenerId _nextId = 0;
  int _depth = 0;
};

// A class-wide event: declare as `static inline StaticEvent<T> onThing;` in the class.
template <class... Args>
using StaticEvent = Event<Args...>;

}  // namespace platform
