#pragma once
// What the core toolkit calls on managers that live in toolkit/online. Those managers derive from the matching
// link beside BaseManager; the core reaches them through the hub's properties with LinkOf, so it never needs
// their full classes and simply skips them while they are absent.

#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace Qorvin::Tessarel {

// The analytics manager as the hub sees it: the level bracket.
class AnalyticsLink {
 public:
  virtual ~AnalyticsLink() = default;
  virtual void OnGameStarted(int level) = 0;
  // json: the level's end data as JSON text ("{}" when there is none).
  virtual void OnGameFinished(bool levelComplete, const std::string& json) = 0;
};

// The attribution hub as the toolkit core sees it: events out, and the started notification.
class MmpLink {
 public:
  virtual ~MmpLink() = default;
  virtual void SendEvent(const std::string& eventName) = 0;
  // The manager's OnMmpsInit event, raised once attribution has started.
  virtual platform::Event<>& OnMmpsInitEvent() = 0;
};

// The link of a manager held by ref, or null while the manager is absent (works on incomplete types).
template <class Link, class T>
Link* LinkOf(const platform::Ref<T>& ref) {
  const auto& life = ref.life();
  return life && life->object ? dynamic_cast<Link*>(life->object) : nullptr;
}

}  // namespace Qorvin::Tessarel
