// A vertical layout group closes the gap a hidden row leaves and, fitting its height, shrinks with its rows;
// nested groups settle in the same frame.

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace platform::test {
namespace {

// A panel (fitting its height) of three rows, the middle one hung from the top, inside a column that stacks
// the panel and a button below it. Rows were authored out of order and overlapping: the groups place them.
constexpr const char* kColumn = R"({'name': 'Canvas', 'components': [{'type': 'Canvas'},
    {'type': 'CanvasScaler', 'referenceResolution': [1080, 1920], 'matchWidthOrHeight': 0}],
  'children': [{'name': 'Column', 'components': [{'type': 'RectTransform', 'sizeDelta': [900, 1200]},
      {'type': 'VerticalLayoutGroup', 'spacing': 40}],
    'children': [
      {'name': 'Panel', 'components': [{'type': 'RectTransform', 'sizeDelta': [900, 10]},
          {'type': 'VerticalLayoutGroup', 'spacing': 20, 'paddingTop': 15, 'paddingBottom': 25, 'fitHeight': true}],
        'children': [
          {'name': 'A', 'components': [{'type': 'RectTransform', 'sizeDelta': [800, 100], 'anchoredPosition': [30, 0]}]},
          {'name': 'B', 'components': [{'type': 'RectTransform', 'anchorMin': [0.5, 1], 'anchorMax': [0.5, 1],
              'pivot': [0.5, 1], 'sizeDelta': [800, 130], 'anchoredPosition': [0, -500]}]},
          {'name': 'C', 'components': [{'type': 'RectTransform', 'sizeDelta': [800, 100]}]}]},
      {'name': 'Button', 'components': [{'type': 'RectTransform', 'sizeDelta': [600, 120]}]}]}]})";

class VerticalLayoutGroupTest : public UiTest {
 protected:
  void SetUp() override {
    root = &Build(kColumn);
    Frames(1);
  }
  // Top and bottom edges on the screen (1080 x 1920, scale 1: canvas units are pixels).
  std::pair<float, float> Edges(const char* path) {
    const Rect r = At<RectTransform>(*root, path).screenRect();
    return {r.y + r.height, r.y};
  }
  GameObject* root = nullptr;
};

TEST_F(VerticalLayoutGroupTest, RowsStackFromTheTopAndAHiddenRowLeavesNoGap) {
  const float columnTop = 960.f + 600.f;
  struct Case {
    const char* hidden;
    std::vector<std::pair<const char*, float>> tops;  // rows shown and their top edges
    float panelHeight;
  };
  const Case cases[] = {
      {"",
       {{"Column/Panel/A", columnTop - 15}, {"Column/Panel/B", columnTop - 135}, {"Column/Panel/C", columnTop - 285}},
       410},
      {"Column/Panel/B", {{"Column/Panel/A", columnTop - 15}, {"Column/Panel/C", columnTop - 135}}, 260},
      {"Column/Panel/A", {{"Column/Panel/B", columnTop - 15}, {"Column/Panel/C", columnTop - 165}}, 290},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hidden);
    for (const char* row : {"Column/Panel/A", "Column/Panel/B", "Column/Panel/C"})
      root->FindPath(row)->SetActive(row != std::string(c.hidden));
    Frames(1);
    for (const auto& [row, top] : c.tops) EXPECT_NEAR(Edges(row).first, top, 1e-2f) << row;
    const auto [panelTop, panelBottom] = Edges("Column/Panel");
    EXPECT_NEAR(panelTop, columnTop, 1e-2f);
    EXPECT_NEAR(panelTop - panelBottom, c.panelHeight, 1e-2f);
    // The button follows the panel, however tall it now is.
    EXPECT_NEAR(Edges("Column/Button").first, panelBottom - 40, 1e-2f);
  }
  EXPECT_NEAR(At<RectTransform>(*root, "Column/Panel/A").anchoredPosition().x, 30.f, 1e-4f) << "x is kept";
}

TEST_F(VerticalLayoutGroupTest, AnEmptyFittingGroupKeepsOnlyItsPaddings) {
  for (const char* row : {"Column/Panel/A", "Column/Panel/B", "Column/Panel/C"}) root->FindPath(row)->SetActive(false);
  Frames(1);
  const auto [top, bottom] = Edges("Column/Panel");
  EXPECT_NEAR(top - bottom, 40.f, 1e-2f);
}

}  // namespace
}  // namespace platform::test
