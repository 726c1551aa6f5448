/*
 * Checks positions, rotations, scales and change signals of transforms in a parent tree. World
 * values follow from the local ones up the chain of parents, and a transform keeps its world pose
 * until something above it changes. The tests compare kept poses with ones composed afresh by the
 * helper functions. They also check the two ways to notice a change: a version number to compare
 * and a watcher that is called. The watcher is told of a move once, then not again until the pose
 * or version is read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "tests/support/TestSupport.h"

namespace platform::test {
namespace {

class TransformTest : public EngineTest {};

// A failure is reported at these lines and not at the caller's, so the values in the message are
// what tell the calls apart.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, EulerAnglesRoundTripInto0To360) {
  // The -90 cannot come back as written, because results have to lie from 0 up to but not
  // including 360.
  const Vector3 cases[] = {{0, 90, 0}, {30, 200, 10}, {350, 45, 300}, {10, -90, 0}, {0, 0, 0}};
  for (const auto& e : cases) {
    const Vector3 back = Quat::ToEuler(Quat::Euler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.f);
      EXPECT_LT(back[i], 360.f);
    }
    // Compared as rotations, since different angle triples can describe the same turn.
    EXPECT_LT(Quat::Angle(Quat::Euler(back), Quat::Euler(e)), 0.01f) << e.x << "," << e.y << "," << e.z;
  }
  // +90 about y turns forward (+z) to the right (+x).
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::forward, Vec3::right);
}

TEST_F(TransformTest, WorldAndLocalThroughAParent) {
  GameObject& parent = GameObject::Create("P");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetRotation(Quat::Euler(0, 90, 0));
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = GameObject::Create("C");
  child.transform().SetParent(&parent.transform(), false);
  child.transform().SetLocalPosition({0, 0, 1});
  // The local point (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by (10, 0,
  // 0), which gives (12, 0, 0).
  ExpectNear(child.transform().position(), {12, 0, 0});
  ExpectNear(child.transform().forward(), Vec3::right);
  ExpectNear(child.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 0});
  // The same steps undone: 12 - 10 leaves (2, 0, 0), turning back gives (0, 0, 2), and dividing by
  // the scale gives (0, 0, 1).
  ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  child.transform().SetPosition({0, 5, 0});
  ExpectNear(child.transform().position(), {0, 5, 0});

  // Re-parenting keeps the world pose when asked, and the local one otherwise.
  child.transform().SetParent(nullptr, true);
  ExpectNear(child.transform().position(), {0, 5, 0});
  // The child's own scale was 1 under a parent of scale 2, so keeping the world pose has to move
  // that factor into the child.
  ExpectNear(child.transform().lossyScale(), {2, 2, 2});
  child.transform().SetParent(&parent.transform(), false);
  EXPECT_EQ(parent.transform().Find("C"), &child.transform());
  EXPECT_EQ(parent.FindChild("C"), &child);
}

TEST_F(TransformTest, DeactivatingAParentHidesChildrenFromQueries) {
  struct Marker : Component {};
  GameObject& parent = GameObject::Create("P");
  GameObject& child = GameObject::Create("C");
  child.transform().SetParent(&parent.transform());
  child.AddComponent<Marker>();
  EXPECT_NE(parent.GetComponentInChildren<Marker>(), nullptr);
  parent.SetActive(false);
  // The child's own flag stays set; only the combined state changes, so activating the parent
  // again is enough to bring the child back.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(parent.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_NE(parent.GetComponentInChildren<Marker>(true), nullptr);
  // The search upwards starts at the object itself and finds the marker although the object is
  // inactive in the tree.
  EXPECT_EQ(child.GetComponentInParent<Marker>(), child.GetComponent<Marker>());
}

TEST_F(TransformTest, VersionGrowsWhenAnAncestorMoves) {
  GameObject& parent = GameObject::Create("P");
  GameObject& child = GameObject::Create("C");
  child.transform().SetParent(&parent.transform());
  const uint64_t v = child.transform().version();
  parent.transform().SetPosition({1, 0, 0});
  // Versions are compared for inequality only, so nothing here relies on the size of the step.
  EXPECT_NE(child.transform().version(), v);

  // A move to another parent changes it too, even when the touch counts of the two chains agree.
  GameObject& other = GameObject::Create("O");
  for (int i = 0; i < 3; ++i) other.transform().SetPosition({0, 0, float(i)});
  // Read after the other object's moves, so any difference below comes from the change of parent
  // alone.
  const uint64_t before = child.transform().version();
  child.transform().SetParent(&other.transform(), false);
  EXPECT_NE(child.transform().version(), before);
  const uint64_t settled = child.transform().version();
  GameObject& grand = GameObject::Create("G");
  // The new grandparent has never been moved, so the child's world pose stays the same, yet the
  // version must change because the chain above it did.
  other.transform().SetParent(&grand.transform(), false);
  EXPECT_NE(child.transform().version(), settled);
}

// The world pose worked out afresh from the local values up the chain, with the same sums a kept pose uses.
Matrix4 ComposedMatrix(const Transform& t) {
  // The rightmost factor applies first: scale, then rotation, then translation. The parent's
  // matrix goes on the left for the same reason.
  const Matrix4 local = glm::translate(Matrix4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                        glm::scale(Matrix4(1.f), t.localScale());
  return t.parent() ? ComposedMatrix(*t.parent()) * local : local;
}
Quaternion ComposedRotation(const Transform& t) {
  // Normalised at every level and not once at the end, because the result is compared bit for bit
  // with the kept rotation.
  return t.parent() ? glm::normalize(ComposedRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}
Vector3 ComposedScale(const Transform& t) {
  // A product member by member that ignores rotation, so under a turned parent with uneven scale
  // it is not the true extent along the world axes.
  return t.parent() ? ComposedScale(*t.parent()) * t.localScale() : t.localScale();
}

TEST_F(TransformTest, KeptWorldPoseFollowsEveryChangeAboveIt) {
  GameObject& root = GameObject::Create("R");
  GameObject& mid = GameObject::Create("M");
  GameObject& leaf = GameObject::Create("L");
  GameObject& other = GameObject::Create("O");
  mid.transform().SetParent(&root.transform(), false);
  leaf.transform().SetParent(&mid.transform(), false);
  leaf.transform().SetLocalPosition({0, 1, 2});
  other.transform().SetPosition({-3, 0, 1});
  other.transform().SetRotation(Quat::Euler(0, 30, 0));
  Transform &r = root.transform(), &m = mid.transform(), &l = leaf.transform();
  struct Change {
    const char* what;
    std::function<void()> act;
    // Whether the leaf's version must change; false demands that it stays as it was.
    bool movesLeaf;
  };
  // The order matters, as each change acts on the tree the last one left. The middle object has to
  // return under the root before the root itself is moved under the other object, or that last
  // move would not touch the leaf.
  const std::vector<Change> changes = {
      {"root moves",
       [&] {
         r.SetPosition({4, 0, -1});
       },
       true},
      {"root turns", [&] { r.SetRotation(Quat::Euler(10, 70, 0)); }, true},
      {"root grows",
       [&] {
         r.SetLocalScale({2, 1, 0.5f});
       },
       true},
      {"middle moves",
       [&] {
         m.SetLocalPosition({1, 0, 0});
       },
       true},
      {"middle turns",
       [&] {
         m.Rotate({0, 45, 0});
       },
       true},
      {"leaf moves itself",
       [&] {
         l.Translate({0, 0, 1});
       },
       true},
      {"middle under another parent, world pose kept", [&] { m.SetParent(&other.transform(), true); }, true},
      {"the new parent moves",
       [&] {
         other.transform().SetPosition({5, 5, 5});
       },
       true},
      {"middle back under the root, local pose kept", [&] { m.SetParent(&r, false); }, true},
      {"the old parent moves: nothing of the leaf's now",
       [&] {
         other.transform().SetPosition({9, 0, 0});
       },
       false},
      {"root under the leaf's old parent", [&] { r.SetParent(&other.transform(), false); }, true},
  };
  for (const auto& [what, change, movesLeaf] : changes) {
    SCOPED_TRACE(what);
    // Read everything first, so that every pose is kept when the change comes.
    (void)l.position(), (void)l.rotation(), (void)l.lossyScale(), (void)l.worldToLocalMatrix();
    const uint64_t version = l.version();
    change();
    // Checks both directions: a missed change would leave a stale pose in use, and a needless one
    // would make readers work again for nothing.
    EXPECT_EQ(l.version() != version, movesLeaf);
    // Exact equality is meant here and in the next checks, so the helpers must keep the same
    // operations in the same order as the transform; even an equivalent formula may round
    // differently.
    EXPECT_EQ(l.localToWorldMatrix(), ComposedMatrix(l));
    // The leaf has a parent throughout the list, so the dereference holds; w = 1 makes the
    // parent's translation count.
    EXPECT_EQ(l.position(), Vector3(ComposedMatrix(*l.parent()) * Vector4(l.localPosition(), 1.f)));
    EXPECT_EQ(l.rotation(), ComposedRotation(l));
    EXPECT_EQ(l.lossyScale(), ComposedScale(l));
    EXPECT_EQ(l.worldToLocalMatrix(), glm::inverse(ComposedMatrix(l)));
    // Only near zero, as going through an inverse matrix leaves rounding errors.
    ExpectNear(l.InverseTransformPoint(l.position()), Vec3::zero);
  }
}

// Records what a watcher hears.
struct Listener final : TransformWatcher {
  std::vector<std::pair<std::string, TransformChange>> heard;
  void TransformChanged(Transform& t, TransformChange change) override {
    heard.emplace_back(t.gameObject().name(), change);
  }
};

TEST_F(TransformTest, WatcherHearsAMoveOnceUntilThePoseIsReadAndEveryNewParent) {
  GameObject& parent = GameObject::Create("P");
  GameObject& child = GameObject::Create("C");
  GameObject& other = GameObject::Create("O");
  child.transform().SetParent(&parent.transform());
  Listener listener;
  child.transform().SetWatcher(&listener, 7);
  EXPECT_EQ(child.transform().watchTag(), 7);
  using Heard = std::vector<std::pair<std::string, TransformChange>>;
  // Forgets earlier calls first, so each step is compared with just the signals it caused itself.
  const auto hears = [&](const std::function<void()>& act, const Heard& expected, const char* what) {
    listener.heard.clear();
    act();
    EXPECT_EQ(listener.heard, expected) << what;
  };
  (void)child.transform().position();
  // The parent moves but the signal names the child, since that is the transform being watched.
  hears([&] { parent.transform().SetPosition({1, 0, 0}); }, {{"C", TransformChange::Moved}}, "parent moves");
  hears([&] { parent.transform().SetPosition({2, 0, 0}); }, {}, "moves again before anyone looked");
  (void)child.transform().version();
  // Reading the version counts as looking, just as reading the position does, and makes the next
  // move heard again.
  hears([&] { child.transform().SetLocalPosition({0, 1, 0}); }, {{"C", TransformChange::Moved}}, "read, then moved");
  hears([&] { child.transform().SetParent(&other.transform()); }, {{"C", TransformChange::Reparented}},
        "a new parent, though not read since");
  // The child left this parent in the step before, so what happens to it no longer concerns the
  // child.
  hears([&] { parent.transform().SetParent(&other.transform()); }, {}, "a move elsewhere in the tree");
  hears([&] { child.SetLayer(5); }, {{"C", TransformChange::Layer}}, "another layer");
  hears([&] { child.SetLayer(5); }, {}, "the same layer");
  child.transform().SetWatcher(nullptr);
  EXPECT_EQ(child.transform().watchTag(), -1);
  (void)child.transform().position();
  // The position was read just before, so the silence comes from the removed watcher and not from
  // an unread pose.
  hears([&] { other.transform().SetPosition({0, 0, 3}); }, {}, "no longer watched");
}

}  // namespace
}  // namespace platform::test
