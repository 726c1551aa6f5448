/*
 * Checks how Event calls its listeners when owners are destroyed, when the list changes during a
 * call and when a listener throws, and also checks the seeded Random. Listeners append to local
 * variables, which the tests compare after each Invoke. EngineTest supplies the frames that carry
 * out a pending Destroy and the log that receives listener errors.
 */
#include <gtest/gtest.h>

#include "platform/engine/Event.h"
#include "platform/engine/Random.h"
#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

class EventTest : public EngineTest {};

// Has no behavior of its own; it only serves as an owner whose lifetime a listener can be tied to.
struct Listener : Component {};

TEST_F(EventTest, ListenersRunInOrderAndDestroyedOwnersAreSkipped) {
  Event<int> onChange;
  std::vector<std::string> calls;
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B");
  auto* la = a.AddComponent<Listener>();
  auto* lb = b.AddComponent<Listener>();
  onChange.AddListener(la, [&](int v) { calls.push_back("a" + std::to_string(v)); });
  const ListenerId id = onChange.AddListener([&](int v) { calls.push_back("free" + std::to_string(v)); });
  onChange.AddListener(lb, [&](int v) { calls.push_back("b" + std::to_string(v)); });
  onChange.Invoke(1);
  Destroy(&a);
  // Destroy takes effect at the end of a frame, so one has to pass before the owner counts as
  // gone.
  Frames(1);
  onChange.RemoveListener(id);
  onChange.Invoke(2);
  // The second Invoke reaches only b: the owner of the first listener is destroyed and the free
  // one was removed by its id.
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "free1", "b1", "b2"}));
  EXPECT_EQ(onChange.listenerCount(), 1);
}

TEST_F(EventTest, ListenerAddedOrRemovedDuringInvokeWaitsForTheNextOne) {
  Event<> e;
  int first = 0, late = 0;
  // Captured by reference, because the id is known only after AddListener has returned, while the
  // listener needs it later to remove itself.
  ListenerId self = 0;
  self = e.AddListener([&] {
    ++first;
    e.RemoveListener(self);
    e.AddListener([&] { ++late; });
  });
  e.Invoke();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(late, 0);
  // The first listener is gone by now, so first stays at 1, and the one added during the previous
  // call runs for the first time.
  e.Invoke();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(late, 1);
}

TEST_F(EventTest, SeededRandomRepeatsAndStaysInRange) {
  Random::InitState(7);
  std::vector<int> a;
  for (int i = 0; i < 50; ++i) a.push_back(Random::Range(0, 3));
  Random::InitState(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 3), a[static_cast<size_t>(i)]);
  for (int i = 0; i < 1000; ++i) {
    // For floats both ends belong to the range, so the upper check is "less or equal".
    const float f = Random::Range(-2.f, 2.f);
    EXPECT_GE(f, -2.f);
    EXPECT_LE(f, 2.f);
    EXPECT_LE(glm::length(Random::insideUnitCircle()), 1.f);
  }
  // An empty integer range gives back its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace platform::test

namespace platform::test {
namespace {

TEST_F(EventTest, ThrowingListenerIsLoggedAndTheOthersStillRunAndCompact) {
  Event<int> e;
  std::vector<std::string> calls;
  e.AddListener([&](int) { calls.push_back("first"); });
  // Placed between two working listeners, so that "last" appears only if the loop continues after
  // the error.
  e.AddListener([&](int) -> void { throw ArgumentOutOfRangeError("level"); });
  e.AddListener([&](int) { calls.push_back("last"); });
  e.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
  EXPECT_TRUE(log.Contains("(Parameter 'level')"));
  // Removed listeners are still dropped after the error.
  for (int i = 0; i < 1000; ++i) e.RemoveListener(e.AddListener([](int) {}));
  // A thousand listeners were added and removed at once, yet storage holds just the three that
  // remain.
  EXPECT_EQ(e.storedCount(), 3u);
  e.Invoke(2);
  // Two working listeners over two calls make four entries.
  EXPECT_EQ(calls.size(), 4u);
}

}  // namespace
}  // namespace platform::test
