// Doors and their switches: every switch toggles, leaves stop blocking while open and block again when closed,
// and each toggle is announced.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/level/DoorActivator.h"
#include "game/level/DoorBehaviour.h"
#include "game/level/Lever.h"
#include "game/level/TimerDoorActivator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "tests/game/level/LevelElementsTestSupport.h"

namespace Qorvin::test {
namespace {

class DoorBehaviourTest : public LevelElementsTest {
 protected:
  void SetUp() override {
    StartPlaying();
    // The callback captures this, so TearDown has to take it off again under the same &game() key
    // it was added with; otherwise a later toggle would write into a fixture that no longer
    // exists.
    DoorBehaviour::onDoorOpen.AddListener(&game(), [this](DoorBehaviour* d) { announced.push_back(d); });
  }
  void TearDown() override { DoorBehaviour::onDoorOpen.RemoveListeners(&game()); }

  // Every leaf collider is enabled exactly when the door is closed.
  static ::testing::AssertionResult LeavesMatch(const DoorBehaviour& door) {
    // Stops at the first leaf that disagrees. A leaf without a collider counts as a failure, while
    // a door with an empty list passes.
    for (const auto& leaf : door.doors) {
      const auto* c = leaf->GetComponent<platform::Collider>();
      if (!c) return ::testing::AssertionFailure() << leaf->name() << " has no collider";
      // Equal flags are the mismatch: an open door (true) needs a disabled collider (false), and a
      // shut door the reverse.
      if (c->enabled() == door.isOpen)
        return ::testing::AssertionFailure()
               << leaf->name() << " collider enabled=" << c->enabled() << " while open=" << door.isOpen;
    }
    return ::testing::AssertionSuccess();
  }

  // Doors in the order they were announced, repeats kept, so the size is the number of toggles
  // heard. The pointers are compared but not followed.
  std::vector<DoorBehaviour*> announced;
};

struct Step {
  // "plate", "timed" and "lever" touch that switch, "open" calls the door directly, and "wait N"
  // lets N seconds pass. Another word would do nothing, and the step would still check the door.
  const char* action;
  bool open;  // the door afterwards
};
struct ToggleCase {
  const char* name;
  bool withAnimator;
  std::vector<Step> steps;
};

// Each case wires all three switches to one new door, so a step on one switch can undo what
// another did.
TEST_F(DoorBehaviourTest, EverySwitchTogglesItsDoor) {
  // A repeated state means the touch must be ignored: the second "plate" finds the plate already
  // pressed, and the second "lever" falls within the dead time, which is over 0.3 s later.
  const std::vector<ToggleCase> cases = {
      {"plate stays pressed", true, {{"plate", true}, {"plate", true}}},
      {"plate closes a door a lever opened", true, {{"lever", true}, {"plate", false}}},
      {"timed plate toggles back after its count", true, {{"timed", true}, {"wait 5.2", false}}},
      {"lever flips both ways after its dead time",
       true,
       {{"lever", true}, {"lever", true}, {"wait 0.3", true}, {"lever", false}}},
      {"door without animator closes and blocks again", false, {{"open", true}, {"open", false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The listener stays registered for the whole test, so the previous case's announcements would
    // otherwise be counted here.
    announced.clear();
    platform::GameObject& doorObject = Element("Elements/Door", {0, 0, 4});
    // The door took its state machine at creation; once gone, its reference reads empty.
    if (!c.withAnimator) engine->DestroyImmediate(doorObject.GetComponent<platform::Animator>());
    auto& door = *doorObject.GetComponent<DoorBehaviour>();
    auto& plate = Element<DoorActivator>("Elements/Plate", {2, 0, 0});
    auto& timed = Element<TimerDoorActivator>("Elements/TimedPlate", {-2, 0, 0});
    auto& lever = Element<Lever>("Elements/Lever", {0, 0, -2});
    plate.door = &door;
    timed.door = &door;
    lever.door1 = &door;
    Frames(1);
    int toggles = 0;
    for (const auto& step : c.steps) {
      const std::string a = step.action;
      // Sampled before the action, so that a touch which changes nothing is not counted as a
      // toggle.
      const bool before = door.isOpen;
      if (a == "plate") Touch(plate);
      if (a == "timed") Touch(timed);
      if (a == "lever") Touch(lever);
      if (a == "open") door.OpenDoor();
      // rfind with position 0 matches only at the start, which makes it a prefix test. For "wait
      // 5.2", substr(5) drops "wait " and leaves "5.2" to convert.
      if (a.rfind("wait ", 0) == 0) Seconds(std::stod(a.substr(5)));
      if (door.isOpen != before) ++toggles;
      EXPECT_EQ(door.isOpen, step.open) << a;
      EXPECT_TRUE(LeavesMatch(door)) << a;
    }
    // One announcement for each real change. The lever case goes shut, open, open, open, shut over
    // four steps, which makes 2 toggles.
    EXPECT_EQ(static_cast<int>(announced.size()), toggles);
    for (auto* d : announced) EXPECT_EQ(d, &door);
    // All four elements go, and a frame passes, before the next case puts its own at the same
    // positions.
    platform::Destroy(&door.gameObject());
    platform::Destroy(&plate.gameObject());
    platform::Destroy(&timed.gameObject());
    platform::Destroy(&lever.gameObject());
    Frames(1);
  }
}

// Unlike the table's last case, where the animator is removed from a finished door, this door
// never had one.
TEST_F(DoorBehaviourTest, DoorWithoutAnimatorClosesAndIsAnnounced) {
  // A door built bare, so its Awake finds no state machine.
  platform::GameObject& o = engine->CreateObject("BareDoor");
  o.transform().SetParent(&game().map->transform(), false);
  platform::GameObject& leaf = engine->CreateObject("Leaf");
  leaf.transform().SetParent(&o.transform(), false);
  auto* box = leaf.AddComponent<platform::BoxCollider>();
  auto* door = o.AddComponent<DoorBehaviour>();
  door->doors = {&leaf};
  // Guards the premise: with a state machine present, the checks below would exercise the ordinary
  // door instead.
  ASSERT_EQ(door->doorAnimator(), nullptr);
  door->OpenDoor();
  EXPECT_FALSE(box->enabled());
  // OpenDoor is a toggle, so the second call shuts the door. onDoorOpen fires for both directions,
  // hence two announcements.
  door->OpenDoor();
  EXPECT_FALSE(door->isOpen);
  EXPECT_TRUE(box->enabled());
  EXPECT_EQ(announced.size(), 2u);
}

TEST_F(DoorBehaviourTest, LeafWithoutColliderIsLoggedOnceAndTheDoorStillToggles) {
  platform::GameObject& o = engine->CreateObject("Door");
  platform::GameObject& bare = engine->CreateObject("BareLeaf");
  bare.transform().SetParent(&o.transform(), false);
  auto* door = o.AddComponent<DoorBehaviour>();
  // One leaf has no collider and the other reference is empty; toggling must get past both.
  door->doors = {&bare, platform::Ref<platform::GameObject>()};
  // Three toggles from shut give open, shut, open. The warning could therefore appear three times,
  // but only the first toggle may log it.
  door->OpenDoor();
  door->OpenDoor();
  door->OpenDoor();
  EXPECT_TRUE(door->isOpen);
  EXPECT_EQ(announced.size(), 3u);
  int warnings = 0;
  for (const auto& t : log.texts(platform::LogLevel::Warning))
    if (t.find("has no collider") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

TEST_F(DoorBehaviourTest, DoorSetOpenInItsDataOpensAtCreationLikeASwitch) {
  platform::GameObject* source = platform::Resources::LoadTemplate("Elements/Door");
  ASSERT_NE(source, nullptr);
  // The flag is set on the template so that the copy is created with it, and is put back straight
  // after, which keeps the change from reaching doors made from this template later.
  source->GetComponent<DoorBehaviour>()->isOpen = true;
  platform::GameObject* copy = engine->Instantiate(*source, &game().map->transform());
  source->GetComponent<DoorBehaviour>()->isOpen = false;
  auto& door = *copy->GetComponent<DoorBehaviour>();
  // No frame has run since Instantiate, so the state, the colliders and the announcement must all
  // be settled during creation.
  EXPECT_TRUE(door.isOpen);
  EXPECT_TRUE(LeavesMatch(door));
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], &door);
  // The state machine shows it opening: the left leaf slides away from the middle.
  const float closedX = door.doors[0]->transform().localPosition().x;
  Seconds(0.8);
  EXPECT_LT(door.doors[0]->transform().localPosition().x, closedX - 0.5f);
  // And back into the middle when it closes.
  door.OpenDoor();
  Seconds(0.8);
  EXPECT_NEAR(door.doors[0]->transform().localPosition().x, closedX, 1e-2f);
  EXPECT_TRUE(LeavesMatch(door));
}

TEST_F(DoorBehaviourTest, SwitchesReactOnlyWhileAndToWhomTheyShould) {
  auto& door = Element<DoorBehaviour>("Elements/Door", {0, 0, 4});
  auto& plate = Element<DoorActivator>("Elements/Plate", {2, 0, 0});
  auto& lever = Element<Lever>("Elements/Lever", {0, 0, -2});
  plate.door = &door;
  lever.door1 = &door;
  Frames(1);

  // An untagged player (a power's disguise) still presses plates but not levers.
  playerObject->SetTag("Untagged");
  Touch(lever);
  EXPECT_FALSE(door.isOpen);
  EXPECT_FALSE(lever.isFlipped());
  // Lets any dead time from the untagged touch run out, so that the refusal further down can only
  // come from the guard's brush.
  Seconds(0.3);
  Touch(plate);
  EXPECT_TRUE(door.isOpen);
  playerObject->SetTag("Player");

  // A guard brushing the lever keeps the player off it for its dead time.
  platform::GameObject& guard = engine->CreateObject("Guard");
  auto* guardBody = guard.AddComponent<platform::BoxCollider>();
  // The handler is called directly, so the guard needs a collider but no particular position.
  lever.OnTriggerEnter(*guardBody);
  Touch(lever);
  EXPECT_TRUE(door.isOpen);
  Seconds(0.3);
  Touch(lever);
  // The plate opened this door and the lever shuts it: a switch flips the current state and does
  // not impose one of its own.
  EXPECT_FALSE(door.isOpen);
  EXPECT_TRUE(lever.isFlipped());

  // Outside Playing nothing reacts.
  game().Lose();
  // Outlasts the dead time of the last flip, which leaves the lost game as the only reason for the
  // lever to stay still.
  Seconds(0.3);
  Touch(lever);
  EXPECT_FALSE(door.isOpen);
}

TEST_F(DoorBehaviourTest, ALeverWithoutDoorsStillFlipsItsHandleAndShowsItsEffect) {
  auto& lever = Element<Lever>("Elements/Lever", {3, 0, -2});
  Frames(1);
  platform::GameObject* handle = lever.gameObject().FindChild("Lever");
  ASSERT_NE(handle, nullptr);
  const platform::Quaternion rest = handle->transform().localRotation();
  // Counted before the touch, so the effect can be recognised as the one new child, the last in
  // the list.
  const size_t before = game().map->gameObject().children().size();
  Touch(lever);
  EXPECT_TRUE(lever.isFlipped());
  // The effect rises half a unit above the lever, under the map.
  ASSERT_EQ(game().map->gameObject().children().size(), before + 1);
  const platform::Vector3 fx = game().map->gameObject().children().back()->transform().position();
  EXPECT_LT(platform::Distance(fx, lever.transform().position() + platform::Vector3(0, 0.5f, 0)), 1e-4f);
  // Time for the handle to finish turning; it must end a quarter turn from the rest pose taken
  // before the touch.
  Seconds(0.4);
  EXPECT_NEAR(platform::Quat::Angle(rest, handle->transform().localRotation()), 90.f, 0.5f);
}

TEST_F(DoorBehaviourTest, TimedPlateCountsDownThenRestoresItsLabel) {
  auto& door = Element<DoorBehaviour>("Elements/Door", {0, 0, 4});
  auto& timed = Element<TimerDoorActivator>("Elements/TimedPlate", {-2, 0, 0});
  timed.door = &door;
  Frames(1);
  platform::TextBase& label = *timed.tTimer;
  const platform::Color resting = label.color();
  EXPECT_EQ(label.text(), "5");
  Touch(timed);
  Seconds(0.25);
  EXPECT_NEAR(label.color().g, TimerDoorActivator::kCountingColor.g, 1e-3);
  std::vector<std::string> shown;
  // 60 x 5 + 6 is 306 frames, or 5.1 s at 60 a second. With the 0.25 s already spent, this runs
  // just past the five-second count.
  for (int i = 0; i < 60 * 5 + 6; ++i) {
    Frames(1);
    // Keeps a text only when it differs from the last one kept, so hundreds of frames shrink to
    // one entry per number shown.
    if (shown.empty() || shown.back() != label.text()) shown.push_back(label.text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_FALSE(door.isOpen);
  EXPECT_FALSE(timed.isOpen);
  EXPECT_FALSE(timed.selfAnimator()->GetBool(DoorActivator::OPEN));
  // The label stays at "0" for a moment after the door shuts; text and colour are back only after
  // this wait.
  Seconds(1.3);
  EXPECT_EQ(label.text(), "5");
  EXPECT_NEAR(label.color().g, resting.g, 1e-3);
}

}  // namespace
}  // namespace Qorvin::test

namespace Qorvin::test {
namespace {

TEST_F(DoorBehaviourTest, HalfOpenCracksOnlyAClosedDoor) {
  auto& door = Element<DoorBehaviour>("Elements/Door", {0, 0, 4});
  Frames(1);
  platform::Transform& first = door.doors[0]->transform();
  const float z = first.localPosition().z;
  door.HalfOpenDoor(true);
  // The animator is off while the door is cracked, so it cannot move the leaf at the same time.
  // Ending the crack switches it on again.
  EXPECT_FALSE(door.doorAnimator()->enabled());
  Seconds(0.6);
  EXPECT_NEAR(first.localPosition().z, z + 0.15f, 1e-3);
  door.HalfOpenDoor(false);
  Seconds(0.6);
  EXPECT_NEAR(first.localPosition().z, z, 1e-3);
  EXPECT_TRUE(door.doorAnimator()->enabled());
  EXPECT_FALSE(door.isOpen);

  door.OpenDoor();
  Seconds(0.6);
  const platform::Vector3 opened = first.localPosition();
  // On an open door the call must change nothing: the animator stays on and the leaf stays where
  // opening left it.
  door.HalfOpenDoor(true);
  Seconds(0.6);
  EXPECT_TRUE(door.doorAnimator()->enabled());
  EXPECT_LT(platform::Distance(first.localPosition(), opened), 1e-4f);
}

}  // namespace
}  // namespace Qorvin::test
