#pragma once
// Asks the player for a star rating. A rating at or above minValueForRedirect completes the popup and opens
// the app's store page; a lower one shows the improvement pane, whose submit also completes it. Once rated the
// popup never shows again; with showOnce it shows only the first time. It lives in the game scene and does not
// register on the hub.

#include <memory>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "toolkit/core/BaseManager.h"

namespace Qorvin::Tessarel {

class QVRatePopup : public BaseManager {
 public:
  struct StarButton {
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Button> button;
    void Fields(platform::FieldVisitor& v);
  };

  static constexpr const char* RATE_POPUP_SHOWN = "RATE_POPUP_SHOWN";
  static constexpr const char* RATE_POPUP_DONE = "RATE_POPUP_DONE";
  // The store page of an app, followed by its bundle identifier.
  static constexpr const char* STORE_PAGE = "https://play.google.com/store/apps/details?id=";

  platform::Ref<platform::GameObject> _starsWindow;
  // Left to right; index 0 is one star.
  std::vector<StarButton> _bStars;
  platform::Ref<platform::Button> _bStarClose;
  platform::Ref<platform::GameObject> _improvementWindow;
  platform::Ref<platform::Button> _bImprovementSubmit;
  std::shared_ptr<platform::Sprite> _iEmptyStar;
  std::shared_ptr<platform::Sprite> _iStar;
  // The star lit when the popup opens with a negative request.
  int initialValue = 4;
  // Ratings with at least this many stars go to the store page.
  int minValueForRedirect = 4;
  bool showOnce = false;
  // True: a rating was submitted; false: closed without rating.
  platform::Event<bool> onComplete;

  void Awake() override;
  virtual void InitPopup(int initialValue = -1);
  virtual void InitButtons();
  // Shows the popup unless it was rated (or, with showOnce, ever shown).
  virtual void Show(int initialValue = -1);
  virtual void SelectStar(int index, bool submit = true);
  virtual void Submit();
  virtual void OpenStorePage();

  static bool GetRatePopupShown();
  static void SetRatePopupShown(bool shown);
  static bool GetRatePopupDone();
  static void SetRatePopupDone(bool done);

  void Fields(platform::FieldVisitor& v) override;

 private:
  void Close();
  bool _buttonsBound = false;
};

}  // namespace Qorvin::Tessarel
