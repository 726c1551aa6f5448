// The shipped rate popup: which stars go to the store, the improvement pane, closing, showOnce, and that a
// rating ends every later showing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/AppInfo.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RegisterUiTypes.h"
#include "tests/toolkit/core/ToolkitTestSupport.h"
#include "toolkit/core/ADataManager.h"
#include "toolkit/core/QVRatePopup.h"

namespace Qorvin::Tessarel {
namespace {

// Runs the popup from its shipped template and plays the user by invoking button clicks. A test
// reads the outcome from three places: `completions`, the stored shown and done flags, and the
// pages recorded by the URL opener. The UI types and the resource root are set before the template
// is loaded. The popup starts hidden until `Show`.
class RatePopupTest : public test::ToolkitTest {
 protected:
  RatePopupTest() {
    platform::RegisterUiTypes();
    platform::Resources::SetRoot(platform::test::ResourcesDir());
    platform::UrlOpener::ClearRecord();
    platform::AppInfo::SetBundleIdentifier("com.example.rated");
    popupObject = platform::Instantiate(*platform::Resources::LoadTemplate("Tessarel/RatePopup"));
    popup = popupObject->GetComponent<QVRatePopup>();
    popup->onComplete.AddListener([this](bool rated) { completions.push_back(rated); });
  }
  ~RatePopupTest() override { platform::UrlOpener::ClearRecord(); }

  platform::Button& ButtonAt(const std::string& path) {
    platform::GameObject* o = popupObject->FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<platform::Button>();
  }
  // Stars count from 0, so `Star(4)` is the fifth star.
  platform::Button& Star(int i) { return ButtonAt("StarsWindow/Stars/Star" + std::to_string(i)); }
  bool Shown() const { return popupObject->activeSelf(); }
  // Reads the pane's own flag, whatever its parent's state. A pane can therefore read as active
  // while the whole popup is hidden.
  bool Pane(const char* name) const { return popupObject->FindPath(name)->activeSelf(); }
  // A star counts as lit when its image carries the popup's `_iStar` sprite, so this checks what
  // is drawn and not a stored number.
  int Lit() const {
    int lit = 0;
    for (const auto& s : popup->_bStars) lit += s.image->sprite() == popup->_iStar;
    return lit;
  }

  platform::GameObject* popupObject = nullptr;
  QVRatePopup* popup = nullptr;
  std::vector<bool> completions;
};

TEST_F(RatePopupTest, FourStarsOrMoreGoToTheStoreFewerAskWhatToImprove) {
  // The table below rests on this shipped value. Index 3 means four stars and reaches it, while
  // index 2 means three stars and does not.
  ASSERT_EQ(popup->minValueForRedirect, 4);
  ASSERT_FALSE(Shown());
  struct Case {
    int star;
    bool toStore;
  };
  for (const Case c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
    SCOPED_TRACE("star " + std::to_string(c.star));
    // A stored rating would keep the popup closed, so the flag left by the previous row has to go
    // before `Show`.
    ADataManager::DeleteKey(QVRatePopup::RATE_POPUP_DONE);
    completions.clear();
    platform::UrlOpener::ClearRecord();
    popup->Show();
    ASSERT_TRUE(Shown());
    Star(c.star).onClick.Invoke();
    // Lighting includes the stars before the chosen one: index 2 lights three.
    EXPECT_EQ(Lit(), c.star + 1);
    if (c.toStore) {
      EXPECT_EQ(completions, std::vector<bool>{true});
      EXPECT_TRUE(QVRatePopup::GetRatePopupDone());
      EXPECT_FALSE(Shown());
      EXPECT_EQ(platform::UrlOpener::opened(),
                std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.rated"});
    } else {
      // A low rating is not reported at the click. It waits for the submit button, and until then
      // the done flag stays unset as well.
      EXPECT_TRUE(completions.empty());
      EXPECT_FALSE(QVRatePopup::GetRatePopupDone());
      EXPECT_TRUE(Pane("ImprovementWindow"));
      EXPECT_FALSE(Pane("StarsWindow"));
      ButtonAt("ImprovementWindow/bImprovementSubmit").onClick.Invoke();
      // Submitting the improvement pane counts as a rating just like the store route. The
      // difference is that no page is opened.
      EXPECT_EQ(completions, std::vector<bool>{true});
      EXPECT_TRUE(QVRatePopup::GetRatePopupDone());
      EXPECT_FALSE(Shown());
      EXPECT_TRUE(platform::UrlOpener::opened().empty());
    }
  }
}

TEST_F(RatePopupTest, OpeningLightsTheInitialStarsWithoutSubmitting) {
  // -1 stands for "use the popup's own initial value". Lighting is one more than the index, so
  // `Show(1)` below gives two stars.
  popup->Show(-1);
  EXPECT_EQ(Lit(), popup->initialValue + 1);
  popup->Show(1);
  EXPECT_EQ(Lit(), 2);
  EXPECT_TRUE(Pane("StarsWindow"));
  EXPECT_FALSE(Pane("ImprovementWindow"));
  EXPECT_TRUE(completions.empty());
  // Opening stores the shown flag but not the done flag, and it is the done flag that ends later
  // showings.
  EXPECT_TRUE(QVRatePopup::GetRatePopupShown());
  EXPECT_FALSE(QVRatePopup::GetRatePopupDone());
}

// Closing completes with false and leaves the popup free to open again, until `showOnce` is set.
TEST_F(RatePopupTest, ClosingReportsNoRatingAndOnlyShowOnceKeepsItAway) {
  popup->Show();
  ButtonAt("StarsWindow/bStarClose").onClick.Invoke();
  EXPECT_EQ(completions, std::vector<bool>{false});
  EXPECT_FALSE(Shown());
  popup->Show();
  EXPECT_TRUE(Shown());
  ButtonAt("StarsWindow/bStarClose").onClick.Invoke();

  // The flag stored by the earlier showings is what blocks this one: `showOnce` takes effect
  // although it was switched on after them.
  popup->showOnce = true;
  popup->Show();
  EXPECT_FALSE(Shown());
}

// What a listener of the completion sees: the event comes after the popup's panes are settled and before the
// done flag and the store page.
TEST_F(RatePopupTest, TheCompletionComesBeforeTheDoneFlagAndTheStorePage) {
  // A snapshot taken inside the completion event. The defaulted comparison lets whole vectors of
  // snapshots be compared.
  struct Seen {
    bool shown, starsPane, done;
    size_t links;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  popup->onComplete.AddListener([&](bool) {
    seen.push_back(
        {Shown(), Pane("StarsWindow"), QVRatePopup::GetRatePopupDone(), platform::UrlOpener::opened().size()});
  });
  struct Case {
    const char* name;
    std::vector<std::string> presses;
    Seen expected;
  };
  // Closing hides the popup but leaves the stars pane's own flag on. The five-star row has 0 links
  // although that route ends at the store, because the page opens after the event.
  const Case cases[] = {
      {"close", {"StarsWindow/bStarClose"}, {false, true, false, 0}},
      {"five stars", {"StarsWindow/Stars/Star4"}, {true, false, false, 0}},
      {"two stars, then submit",
       {"StarsWindow/Stars/Star1", "ImprovementWindow/bImprovementSubmit"},
       {false, false, false, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ADataManager::DeleteKey(QVRatePopup::RATE_POPUP_DONE);
    platform::UrlOpener::ClearRecord();
    seen.clear();
    popup->Show();
    for (const std::string& press : c.presses) ButtonAt(press).onClick.Invoke();
    // Comparing with a one-element vector also shows that the event fired once, and so not at the
    // first press of the two-step row.
    EXPECT_EQ(seen, std::vector<Seen>{c.expected});
  }
}

TEST_F(RatePopupTest, ARatedInstallNeverSeesThePopupAgain) {
  popup->Show();
  Star(4).onClick.Invoke();
  // Repeated calls on a rated install must leave no trace: no popup, no second completion and no
  // second store page.
  for (int i = 0; i < 3; ++i) popup->Show();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(completions, std::vector<bool>{true});
  EXPECT_EQ(platform::UrlOpener::opened().size(), 1u);
  // Stored under the versioned keys.
  EXPECT_EQ(platform::PlayerPrefs::GetInt("RATE_POPUP_DONE1"), 1);
  // Spelled out here and not taken from the popup's constants, so a renamed key, which would
  // forget earlier installs' answers, is caught.
  EXPECT_EQ(platform::PlayerPrefs::GetInt("RATE_POPUP_SHOWN1"), 1);
}

}  // namespace
}  // namespace Qorvin::Tessarel
