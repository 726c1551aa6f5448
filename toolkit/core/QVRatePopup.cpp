/*
 * Runs the rating dialog from opening to outcome. Show checks two saved flags, activates the
 * object and resets it through InitPopup; star clicks then go through SelectStar, which repaints
 * the row and either swaps to the improvement pane or finishes through Submit and the store page.
 * The close button ends it with onComplete(false) and leaves the done flag alone, so a closed
 * popup may be offered again. The flags live in ADataManager, outside the object, and are shared
 * by all instances.
 */
#include "toolkit/core/QVRatePopup.h"

#include <string>

#include "platform/device/AppInfo.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Fields.h"
#include "toolkit/core/ADataManager.h"

namespace Qorvin::Tessarel {

void QVRatePopup::StarButton::Fields(platform::FieldVisitor& v) {
  v("image", image);
  v("button", button);
}

void QVRatePopup::Fields(platform::FieldVisitor& v) {
  v("_starsWindow", _starsWindow);
  v("_bStars", _bStars);
  v("_bStarClose", _bStarClose);
  v("_improvementWindow", _improvementWindow);
  v("_bImprovementSubmit", _bImprovementSubmit);
  v("_iEmptyStar", _iEmptyStar);
  v("_iStar", _iStar);
  v("initialValue", initialValue);
  v("minValueForRedirect", minValueForRedirect);
  v("showOnce", showOnce);
}

void QVRatePopup::Awake() {
  InitPopup(-1);
  InitButtons();
}

void QVRatePopup::InitButtons() {
  // A copy of the popup is bound by its own creation step; never bind the same buttons twice.
  if (_buttonsBound) return;
  _buttonsBound = true;
  // Listeners are tied to this popup as owner, and the lambdas capture it by raw pointer.
  if (_bStarClose) _bStarClose->onClick.AddListener(this, [this] { Close(); });
  if (_bImprovementSubmit)
    _bImprovementSubmit->onClick.AddListener(this, [this] {
      gameObject().SetActive(false);
      Submit();
    });
  for (size_t j = 0; j < _bStars.size(); ++j)
    if (_bStars[j].button)
      _bStars[j].button->onClick.AddListener(this, [this, j] { SelectStar(static_cast<int>(j), true); });
}

void QVRatePopup::Close() {
  gameObject().SetActive(false);
  onComplete.Invoke(false);
}

void QVRatePopup::InitPopup(int value) {
  if (_starsWindow) _starsWindow->SetActive(true);
  if (_improvementWindow) _improvementWindow->SetActive(false);
  // The value is an index, not a star count: the default 4 lights indexes 0 to 4, five stars.
  // Passing false only paints, so opening never submits.
  SelectStar(value < 0 ? initialValue : value, false);
}

void QVRatePopup::Show(int value) {
  if (GetRatePopupDone()) return;
  if (showOnce && GetRatePopupShown()) return;
  gameObject().SetActive(true);
  // Comes after activation, so that if activating runs Awake, its default selection is replaced by
  // the requested one.
  InitPopup(value);
  SetRatePopupShown(true);
}

void QVRatePopup::SelectStar(int index, bool submit) {
  for (size_t j = 0; j < _bStars.size(); ++j)
    if (_bStars[j].image) _bStars[j].image->SetSprite(static_cast<int>(j) > index ? _iEmptyStar : _iStar);
  if (!submit) return;
  // index counts from 0, minValueForRedirect in stars: below it the player is asked what to improve instead.
  if (index < minValueForRedirect - 1) {
    if (_improvementWindow) _improvementWindow->SetActive(true);
    if (_starsWindow) _starsWindow->SetActive(false);
    return;
  }
  Submit();
  gameObject().SetActive(false);
  OpenStorePage();
}

void QVRatePopup::Submit() {
  if (_starsWindow) _starsWindow->SetActive(false);
  // Listeners run before the done flag is saved, so one that reads GetRatePopupDone here still
  // sees the earlier value.
  onComplete.Invoke(true);
  SetRatePopupDone(true);
}

void QVRatePopup::OpenStorePage() { platform::UrlOpener::Open(STORE_PAGE + platform::AppInfo::bundleIdentifier()); }

bool QVRatePopup::GetRatePopupShown() { return ADataManager::GetBool(RATE_POPUP_SHOWN); }
void QVRatePopup::SetRatePopupShown(bool shown) { ADataManager::SetBool(RATE_POPUP_SHOWN, shown); }
bool QVRatePopup::GetRatePopupDone() { return ADataManager::GetBool(RATE_POPUP_DONE); }
void QVRatePopup::SetRatePopupDone(bool done) { ADataManager::SetBool(RATE_POPUP_DONE, done); }

}  // namespace Qorvin::Tessarel
