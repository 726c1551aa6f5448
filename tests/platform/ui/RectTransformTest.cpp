/*
 * Checks how anchors, pivots, offsets and the canvas scale become screen rects in pixels, and how
 * edits of the tree reach rects and canvases that were looked up before. The shared fixture builds
 * a portrait canvas from template text and runs one frame, so a test starts from a finished
 * layout. Some tests then read a rect right after an edit, with no frame between, while others run
 * another frame and read the Transform positions that frame wrote. The table-driven tests build a
 * fresh tree per case and destroy it again, because a leftover tree would show up in the next
 * case.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace platform::test {
namespace {

// Compares the four numbers separately, so a failure tells which one is off. The failure is
// reported at a line in here, so the values have to identify the calling check.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-2f);
  EXPECT_NEAR(r.y, y, 1e-2f);
  EXPECT_NEAR(r.width, w, 1e-2f);
  EXPECT_NEAR(r.height, h, 1e-2f);
}

// A badge pinned 10 px from the right and 20 px from the top, and a stretched panel inset on every side.
constexpr const char* kLayout = R"({'name': 'Canvas', 'components': [{'type': 'Canvas'},
    {'type': 'CanvasScaler', 'referenceResolution': [1080, 1920], 'matchWidthOrHeight': 0}],
  'children': [
    {'name': 'Badge', 'components': [{'type': 'RectTransform', 'anchorMin': [1, 1], 'anchorMax': [1, 1],
      'pivot': [1, 1], 'sizeDelta': [200, 100], 'anchoredPosition': [-10, -20]}]},
    {'name': 'Panel', 'components': [{'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1],
      'sizeDelta': [-40, -60], 'anchoredPosition': [-10, -10]}],
     'children': [{'name': 'Corner', 'components': [{'type': 'RectTransform', 'anchorMin': [0, 0],
       'anchorMax': [0, 0], 'pivot': [0, 0], 'sizeDelta': [50, 50], 'anchoredPosition': [5, 5]}]}]}]})";

class RectTransformTest : public UiTest {
 protected:
  void SetUp() override {
    root = &Build(kLayout);
    // The frame lays the tree out, so tests that change something start from rects that have been
    // computed once.
    Frames(1);
  }
  // Paths start below the canvas, so its own name is not part of them. A wrong path fails an
  // expectation in At and then dereferences null, which ends the run.
  RectTransform& Rt(const char* path) { return At<RectTransform>(*root, path); }
  GameObject* root = nullptr;
};

TEST_F(RectTransformTest, AnchorsPlaceElementsOnTheScreen) {
  // The anchor is the corner (1080, 1920), and the offset puts the pivot at (1070, 1900). The
  // pivot is the badge's own top right corner, so its left edge is 1070 - 200 = 870 and its bottom
  // 1900 - 100 = 1800.
  ExpectRect(Rt("Badge").screenRect(), 1080.f - 210.f, 1920.f - 120.f, 200.f, 100.f);
  // Stretched anchors add sizeDelta to the parent's size: 1080 - 40 = 1040 and 1920 - 60 = 1860.
  // The centre moves from (540, 960) to (530, 950), which puts the lower-left corner at (530 -
  // 520, 950 - 930) = (10, 20).
  ExpectRect(Rt("Panel").screenRect(), 10.f, 20.f, 1040.f, 1860.f);
  ExpectRect(Rt("Panel/Corner").screenRect(), 15.f, 25.f, 50.f, 50.f);
  // Offsets run from an anchor to the matching corner. The panel's top edge is 20 + 1860 = 1880,
  // and 1880 - 1920 = -40.
  EXPECT_NEAR(Rt("Panel").offsetMin().x, 10.f, 1e-3f);
  EXPECT_NEAR(Rt("Panel").offsetMax().y, -40.f, 1e-3f);
}

TEST_F(RectTransformTest, AnAnchoredPositionHoldsWhenTheScreenChanges) {
  Screen::SetSize(2160, 3840);  // twice the reference: scale factor 2
  Frames(1);
  // Screen rects are in pixels, so the margins double with the scale: 210 becomes 420 and 120
  // becomes 240. The anchored position checked below stays in canvas units and keeps its -10.
  ExpectRect(Rt("Badge").screenRect(), 2160.f - 420.f, 3840.f - 240.f, 400.f, 200.f);
  ExpectRect(Rt("Panel/Corner").screenRect(), 30.f, 50.f, 100.f, 100.f);
  EXPECT_NEAR(Rt("Badge").anchoredPosition().x, -10.f, 1e-4f);
  EXPECT_EQ(root->transform().position(), Vector3(1080.f, 1920.f, 0.f)) << "the canvas sits at the screen centre";
  EXPECT_NEAR(root->transform().localScale().x, 2.f, 1e-6f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  Transform& t = Rt("Badge").transform();
  const Vector3 world = t.position();
  EXPECT_NEAR(world.x, 1070.f, 1e-3f) << "world units below a screen canvas are pixels";
  // The write goes to the Transform, and the anchored position has to be derived back from it:
  // 1070 - 100 = 970, and 970 - 1080 = -110.
  t.SetPosition(world + Vector3(-100.f, 0.f, 0.f));  // as a tween would
  EXPECT_NEAR(Rt("Badge").anchoredPosition().x, -110.f, 1e-3f);
  // Now the other direction: a zero anchored position puts the pivot on the anchor, the top right
  // corner of the screen.
  Rt("Badge").SetAnchoredPosition({0.f, 0.f});
  EXPECT_NEAR(t.position().x, 1080.f, 1e-3f);
  EXPECT_NEAR(t.position().y, 1920.f, 1e-3f);
}

// No frame runs between the edits and the checks, so the rect queries themselves must take in the
// new values, for the child as well.
TEST_F(RectTransformTest, OffsetsAndSizesEditTheRect) {
  RectTransform& p = Rt("Panel");
  p.SetOffsetMin({100.f, 200.f});
  p.SetOffsetMax({-300.f, -400.f});
  // The right edge is 1080 - 300 = 780, so the width is 780 - 100 = 680. The top edge is 1920 -
  // 400 = 1520, so the height is 1520 - 200 = 1320.
  ExpectRect(p.screenRect(), 100.f, 200.f, 1080.f - 400.f, 1920.f - 600.f);
  ExpectRect(Rt("Panel/Corner").screenRect(), 105.f, 205.f, 50.f, 50.f);  // children follow their parent
  // The 500 is the resulting width, not an amount added to the 1080 the anchors span.
  p.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500.f);
  EXPECT_NEAR(p.rect().width, 500.f, 1e-3f);
}

TEST_F(RectTransformTest, ScalerMatchesWidthHeightOrABlend) {
  Screen::SetSize(1920, 1080);  // turned sideways against a portrait reference
  CanvasScaler& s = At<CanvasScaler>(*root, ".");
  // The scale factor is asked for right after the field is set, without a frame, so it must follow
  // the scaler's current values.
  s.matchWidthOrHeight = 0.f;
  EXPECT_NEAR(At<Canvas>(*root, ".").ScaleFactor(), 1920.f / 1080.f, 1e-4f);
  s.matchWidthOrHeight = 1.f;
  EXPECT_NEAR(At<Canvas>(*root, ".").ScaleFactor(), 1080.f / 1920.f, 1e-4f);
  s.matchWidthOrHeight = 0.69f;
  // The blend is made between logarithms, not between the ratios. Here (0.31 - 0.69) * 0.83 is
  // about -0.315, which gives a factor near 0.80, while a linear blend would give about 0.94.
  const float blended = std::exp2((1.f - 0.69f) * std::log2(1920.f / 1080.f) + 0.69f * std::log2(1080.f / 1920.f));
  EXPECT_NEAR(At<Canvas>(*root, ".").ScaleFactor(), blended, 1e-4f);
  s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  EXPECT_FLOAT_EQ(At<Canvas>(*root, ".").ScaleFactor(), 1.f);
}

TEST_F(RectTransformTest, CopiesKeepTheirAnchoredPositionUnderANewParent) {
  RectTransform& corner = Rt("Panel/Corner");
  // The copy keeps its offset from the anchor, not its place on the screen: it leaves the panel's
  // corner and lands in the badge's.
  GameObject* copy = engine->Instantiate(corner.gameObject(), &Rt("Badge").transform());
  ASSERT_NE(copy, nullptr);
  RectTransform* rt = copy->GetComponent<RectTransform>();
  ASSERT_NE(rt, nullptr);
  EXPECT_NEAR(rt->anchoredPosition().x, 5.f, 1e-4f);
  // The badge spans x 870..1070, y 1800..1900: its lower-left corner plus (5, 5).
  ExpectRect(rt->screenRect(), 875.f, 1805.f, 50.f, 50.f);
}

TEST_F(RectTransformTest, ObjectsWithoutLayoutPassTheirParentsRectThrough) {
  GameObject& plain = GameObject::Create("Group");
  // Group never gets a rect, so Icon has to be laid out against the canvas rect above it.
  plain.transform().SetParent(&root->transform(), false);
  GameObject& icon = GameObject::Create("Icon");
  icon.transform().SetParent(&plain.transform(), false);
  Image* image = icon.AddComponent<Image>();
  RectTransform* rt = image->rectTransform();
  ASSERT_NE(rt, nullptr) << "a graphic gets a rect when it has none";
  // Anchoring to the lower-left corner shows which rect is used. In the canvas the icon lands at
  // (50, 50); in a 100 x 100 rect around the screen centre it would land at (540, 960).
  rt->SetAnchorMin({0.f, 0.f});
  rt->SetAnchorMax({0.f, 0.f});
  rt->SetAnchoredPosition({50.f, 50.f});
  EXPECT_NEAR(rt->screenPosition().x, 50.f, 1e-3f);
  EXPECT_NEAR(rt->screenPosition().y, 50.f, 1e-3f);
}

// The frame's own layout (read from the Transforms, which no rect query has synced) after the hierarchy changed
// under rects that were laid out already: what it looked up before must not outlive the change.
TEST_F(RectTransformTest, TheFrameLayoutFollowsChangesOfTheHierarchy) {
  struct Case {
    const char* what;
    std::function<void(GameObject& root)> change;
    const char* path;
    Vector2 screen;  // where the frame puts the object's pivot
  };
  const std::vector<Case> cases = {
      {"an element moved to another parent is placed in that parent's rect",
       [](GameObject& r) {
         r.FindPath("Panel/Corner")->transform().SetParent(&r.FindPath("Badge")->transform(), false);
       },
       "Badge/Corner",
       {875.f, 1805.f}},
      {"a plain object that gains a rect passes its own rect down",
       [](GameObject& r) {
         GameObject& group = GameObject::Create("Group");
         group.transform().SetParent(&r.FindPath("Panel")->transform(), false);
         r.FindPath("Panel/Corner")->transform().SetParent(&group.transform(), false);
         // The rect is added after Corner already hangs below the group, so Corner has to switch
         // from the panel's rect to this one: (530 - 50 + 5, 950 - 50 + 5) = (485, 905).
         group.AddComponent<RectTransform>();  // 100 x 100 around the panel's centre (530, 950)
       },
       "Panel/Group/Corner",
       {485.f, 905.f}},
      {"a canvas whose scaler goes takes its own scale factor",
       [](GameObject& r) {
         Screen::SetSize(2160, 3840);
         // Without the scaler the factor is 1, so the badge's pivot is (2160 - 10, 3840 - 20). A
         // factor of 2 left over from before would give (2140, 3800).
         Engine::Current().DestroyImmediate(r.GetComponent<CanvasScaler>());
       },
       "Badge",
       {2150.f, 3820.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One case resizes the screen, so the size is put back before a tree is built.
    Screen::Reset();
    GameObject& r = Build(kLayout);
    // This frame lays the tree out before the change; without it there would be no earlier result
    // that could go stale.
    Frames(1);
    c.change(r);
    Frames(1);
    GameObject* o = r.FindPath(c.path);
    ASSERT_NE(o, nullptr);
    EXPECT_NEAR(o->transform().position().x, c.screen.x, 1e-2f);
    EXPECT_NEAR(o->transform().position().y, c.screen.y, 1e-2f);
    engine->DestroyImmediate(&r);
  }
}

// Returns names rather than pointers, so that a mismatch prints readably and the order is compared
// too.
std::vector<std::string> RootCanvasNames() {
  std::vector<std::string> names;
  for (Canvas* c : UiSystem::RootCanvases()) names.push_back(c->gameObject().name());
  return names;
}

// Two screens side by side under a plain holder, the second with a popup canvas of its own inside.
constexpr const char* kScreens = R"({'name': 'Holder', 'children': [
    {'name': 'Home', 'components': [{'type': 'Canvas'}]},
    {'name': 'Game', 'components': [{'type': 'Canvas'}],
     'children': [{'name': 'Popup', 'components': [{'type': 'Canvas'}]}]}]})";

TEST_F(RectTransformTest, RootCanvasesFollowTheHierarchyInSceneOrder) {
  struct Case {
    const char* what;
    std::function<void(GameObject& holder)> change;
    std::vector<std::string> roots;
  };
  const auto at = [](GameObject& h, const char* path) -> GameObject& { return *h.FindPath(path); };
  const std::vector<Case> cases = {
      {"as built", [](GameObject&) {}, {"Home", "Game"}},
      {"a screen brought to the front comes last",
       [&](GameObject& h) { at(h, "Home").transform().SetAsLastSibling(); },
       {"Game", "Home"}},
      {"a hidden screen is left out", [&](GameObject& h) { at(h, "Home").SetActive(false); }, {"Game"}},
      {"a disabled canvas is left out, and so is what lies below it",
       [&](GameObject& h) { at(h, "Game").GetComponent<Canvas>()->SetEnabled(false); },
       {"Home"}},
      {"a nested canvas whose parent canvas goes is a root",
       [&](GameObject& h) { Engine::Current().DestroyImmediate(at(h, "Game").GetComponent<Canvas>()); },
       {"Home", "Popup"}},
      {"a canvas moved under another one is nested",
       [&](GameObject& h) { at(h, "Home").transform().SetParent(&at(h, "Game/Popup").transform()); },
       {"Game"}},
      {"a destroyed screen is gone",
       [&](GameObject& h) { Engine::Current().DestroyImmediate(&at(h, "Game")); },
       {"Home"}},
      {"a canvas added in code joins in its place",
       [&](GameObject& h) {
         // The new canvas joins as the last child, behind Game. Moving Game to the end then leaves
         // Hud in the middle, so neither creation order nor plain appending gives the expected
         // list.
         GameObject& hud = GameObject::Create("Hud");
         hud.transform().SetParent(&h.transform());
         hud.AddComponent<Canvas>();
         at(h, "Game").transform().SetAsLastSibling();
       },
       {"Home", "Hud", "Game"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& holder = Build(kScreens);
    Frames(1);
    RootCanvasNames();  // the order is known before the change
    c.change(holder);
    std::vector<std::string> expected = {"Canvas"};  // the fixture's own, built first
    expected.insert(expected.end(), c.roots.begin(), c.roots.end());
    EXPECT_EQ(RootCanvasNames(), expected);
    // Without this the next case would also list the root canvases of this holder.
    engine->DestroyImmediate(&holder);
  }
}

}  // namespace
}  // namespace platform::test
