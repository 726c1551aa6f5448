/*
 * Checks the queue that delivers platform answers on later frames, and the advertising id request
 * that answers through it. Work is posted to the current engine's CallbackQueue, either for the
 * next frame or for a due time in real time, and runs when Frames advances the engine. Tests
 * record what ran in the shared order list or in locals captured by reference, so the assertions
 * come after the frames that should have run the work.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/device/AdvertisingId.h"
#include "platform/device/CallbackQueue.h"
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

class CallbackQueueTest : public test::EngineTest {
 protected:
  CallbackQueueTest() { Application::SetPersistentDataPath(dir.str()); }
  ~CallbackQueueTest() override { AdvertisingId::ResetAnswer(); }
  test::TempDir dir;
  std::vector<std::string> order;
};

// Posts from its Awake (while the scene is built, before any frame) and notes its Start.
class EarlyCaller : public Component {
 public:
  explicit EarlyCaller(std::vector<std::string>& order) : _order(order) {}
  void Awake() override {
    // The callback holds the component's this pointer, so the component has to live until the
    // frame that runs it.
    CallbackQueue::Current().Post([this] { _order.push_back("answer"); });
  }
  void Start() override { _order.push_back("start"); }

 private:
  std::vector<std::string>& _order;
};

TEST_F(CallbackQueueTest, AnswersComeOnALaterFrameNeverInsideTheCall) {
  auto& queue = CallbackQueue::Current();
  Frames(1);
  // -1 is no frame number, so it marks work that has not run yet.
  int64_t postedIn = -1, ranIn = -1;
  queue.Post([&] { ranIn = Time::frameCount(); });
  postedIn = Time::frameCount();
  EXPECT_EQ(ranIn, -1);  // not inside the call
  Frames(1);
  EXPECT_EQ(ranIn, postedIn + 1);

  // Work posted by an answer waits for the next frame too, so a chain of answers advances one frame a step.
  std::vector<int64_t> frames;
  queue.Post([&] {
    frames.push_back(Time::frameCount());
    queue.Post([&] { frames.push_back(Time::frameCount()); });
  });
  // The chain needs two frames; the third shows that neither step runs a second time.
  Frames(3);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(CallbackQueueTest, AnAnswerToACallMadeWhileTheSceneLoadsComesAfterStart) {
  engine->CreateObject("caller").AddComponent<EarlyCaller>(order);
  Frames(2);
  // Awake posted before Start was called, yet Start comes first: the first frame starts components
  // before posted work gets its turn.
  EXPECT_EQ(order, (std::vector<std::string>{"start", "answer"}));
}

TEST_F(CallbackQueueTest, TimedWorkWaitsForRealTimeAndRunsInDueOrder) {
  auto& queue = CallbackQueue::Current();
  Time::SetTimeScale(0.f);  // game time frozen: real time still moves
  // The later one is posted first, so running in posting order would give the wrong result.
  queue.PostAt(queue.now() + 0.5, [&] { order.push_back("late"); });
  queue.PostAt(queue.now() + 0.2, [&] { order.push_back("early"); });
  // 0.3 s lies between the due times 0.2 and 0.5, so just one of the two may have run.
  Frames(6, 0.05);  // 0.3 s
  EXPECT_EQ(order, (std::vector<std::string>{"early"}));
  Frames(6, 0.05);  // 0.6 s
  EXPECT_EQ(order, (std::vector<std::string>{"early", "late"}));

  // One long frame that passes both due times still runs them in due order.
  order.clear();
  queue.PostAt(queue.now() + 2.0, [&] { order.push_back("second"); });
  queue.PostAt(queue.now() + 1.0, [&] { order.push_back("first"); });
  // Both due times, 1 s and 2 s, fall within this single 3 s step, and again the later one was
  // posted first.
  Frames(1, 3.0);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(CallbackQueueTest, PostsFromOtherThreadsRunOnTheFrameThread) {
  auto& queue = CallbackQueue::Current();
  Frames(1);
  const auto frameThread = std::this_thread::get_id();
  std::thread::id ranOn;
  // Joined at once, so the post is complete before pending() is read, and the thread that posted
  // is gone when the work runs.
  std::thread([&] { queue.Post([&] { ranOn = std::this_thread::get_id(); }); }).join();
  EXPECT_EQ(queue.pending(), 1u);
  Frames(1);
  EXPECT_EQ(ranOn, frameThread);
}

TEST_F(CallbackQueueTest, AThrowingAnswerIsLoggedAndTheRestStillRun) {
  auto& queue = CallbackQueue::Current();
  // The throwing entry is posted first, so the second one runs only if the queue catches the
  // exception per entry and goes on.
  queue.Post([] { throw std::runtime_error("boom"); });
  queue.Post([&] { order.push_back("after"); });
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"after"}));
  EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(CallbackQueueTest, AdvertisingIdArrivesLaterWithAStableDefaultOrTheScriptedAnswer) {
  std::vector<std::string> ids;
  bool tracking = false;
  auto record = [&](const std::string& id, bool enabled, const std::string& error) {
    ids.push_back(id);
    tracking = enabled;
    EXPECT_EQ(error, "");
  };
  ASSERT_TRUE(AdvertisingId::Request(record));
  // The request was accepted, but the answer has to wait for a frame even though the default needs
  // no outside reply.
  EXPECT_TRUE(ids.empty());
  Frames(1);
  ASSERT_EQ(ids.size(), 1u);
  // 36 characters are the length of a UUID written with its hyphens.
  EXPECT_EQ(ids[0].size(), 36u);
  EXPECT_TRUE(tracking);
  AdvertisingId::Request(record);
  Frames(1);
  ASSERT_EQ(ids.size(), 2u);
  // The default id is the same for repeated requests; a fresh one per call would fail here.
  EXPECT_EQ(ids[1], ids[0]);

  // A failure is an answer as well: the callback still comes a frame later, with an empty id,
  // tracking off and the error text.
  AdvertisingId::SetAnswer({"", false, "not available"});
  std::string error;
  AdvertisingId::Request([&](const std::string& id, bool enabled, const std::string& e) {
    ids.push_back(id);
    tracking = enabled;
    error = e;
  });
  Frames(1);
  EXPECT_EQ(ids.back(), "");
  EXPECT_FALSE(tracking);
  EXPECT_EQ(error, "not available");
  // Without a callback there is nobody to answer, so the request is refused by its return value.
  EXPECT_FALSE(AdvertisingId::Request(nullptr));
}

TEST_F(CallbackQueueTest, PendingAnswersDieWithTheirEngine) {
  bool ran = false;
  CallbackQueue::Current().Post([&] { ran = true; });
  // The new engine is built before the old one is released, so for a moment both exist. The queued
  // work must go with the old one and not move to the new queue.
  engine = std::make_unique<Engine>();
  Frames(2);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace platform
