/*
 * Swings a needle, stops it when a rewarded ad was earned, and pays the bonus. StartMiniGame
 * starts two endless tweens, one on the slider's value and one on the needle's angle; only the
 * value decides the multiplier, which LateUpdate shows each frame. StopCursor halts both, reads
 * the zone, pays, and after a pulse of the counter hands over to the win screen through ShowBonus.
 * _phase guards the payment: it is made only from Swinging.
 */
#include "game/screens/WinMiniGame.h"

#include <algorithm>

#include "game/base/GameStates.h"
#include "game/progress/CurrencyManager.h"
#include "game/screens/AdCalls.h"
#include "game/screens/MenuWin.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Trace.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenUi.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Qorvin {

void WinMiniGame::Fields(platform::FieldVisitor& v) {
  v("cursor", cursor);
  v("slider", slider);
  v("sliderSpeed", sliderSpeed);
  v("counter", counter);
  v("tNewPrice", tNewPrice);
  v("bGetIt", bGetIt);
  v("myRed", myRed);
  v("myGreen", myGreen);
  v("myYellow", myYellow);
}

// The needle's place read as zones: the ends pay x2, the shoulders x3, the middle x5.
int WinMiniGame::MultiplierAt(float value) {
  // The limits belong to the better zone: exactly 0.25 or 0.75 pays x3, exactly 0.43 or 0.58 pays
  // x5.
  if (value < 0.25f || value > 0.75f) return 2;
  if (value < 0.43f || value > 0.58f) return 3;
  return 5;
}

std::string WinMiniGame::LabelOf(int multiplier) { return "\xC3\x97" + std::to_string(multiplier); }

// One less than the multiplier: the barrels themselves were kept with the win already.
int WinMiniGame::Payout(int barrels, int multiplier) { return std::max(barrels, 0) * std::max(multiplier - 1, 0); }

platform::Color WinMiniGame::ColorOf(int multiplier) const {
  if (multiplier >= 5) return myGreen;
  if (multiplier == 3) return myYellow;
  return myRed;
}

int WinMiniGame::CurrentMultiplier() const { return MultiplierAt(slider ? slider->value() : 0.f); }

void WinMiniGame::Start() {
  if (!bGetIt) return;
  bGetIt->onClick.AddListener(this, [this] {
    platform::Ref<WinMiniGame> self(this);
    AdCalls::ShowRewarded([self](bool earned) {
      if (self) self->OnMultiplierRewarded(earned);
    });
  });
}

void WinMiniGame::LateUpdate() {
  const int m = CurrentMultiplier();
  if (counter) {
    counter->SetText(LabelOf(m));
    counter->SetColor(ColorOf(m));
  }
  // The total with the barrels already kept: 4 barrels on x3 show 12, while Pay adds only 8.
  if (tNewPrice) tNewPrice->SetText(std::to_string(MenuWin::BarrelsWon() * m));
}

void WinMiniGame::OnDisable() {
  // A reward that arrives after the screen went away pays nothing.
  _phase = Phase::Hidden;
}

void WinMiniGame::StopTweens() {
  // Kills by target, so these must be the same objects StartCursor put its tweens on.
  if (cursor) platform::Tweens::Kill(cursor->gameObject().transform());
  if (slider) platform::Tweens::Kill(*slider);
}

void WinMiniGame::ResetCursor() {
  StopTweens();
  if (slider) slider->SetValue(0.f);
  if (cursor) cursor->gameObject().transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
  // No ad can be asked for before the needle swings: it would be watched for nothing.
  if (bGetIt) bGetIt->SetInteractable(false);
  _phase = Phase::Hidden;
  _result = 0;
}

void WinMiniGame::StartMiniGame() {
  transform().SetLocalScale(platform::Vector3(1.f));
  if (counter) counter->gameObject().transform().SetLocalScale(platform::Vector3(1.f));
  if (slider) slider->SetValue(0.f);
  if (cursor) cursor->gameObject().transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
  if (bGetIt) bGetIt->SetInteractable(true);
  _result = 0;
  StartCursor();
}

void WinMiniGame::StartCursor() {
  _phase = Phase::Swinging;
  if (slider) {
    slider->gameObject().transform().SetLocalScale(platform::Vector3(1.f));
    // Runs from 0 to half of maxValue and back: a maxValue of 2 sweeps 0 to 1, through all the
    // zones of MultiplierAt.
    platform::Tweens::SliderValue(*slider, slider->maxValue() / 2.f, sliderSpeed)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Yoyo);
  }
  if (cursor) {
    // Same duration, ease and looping as the slider's tween; if they differed, the needle would
    // point at another zone than the one paid.
    platform::Tweens::LocalRotate(cursor->gameObject().transform(), {0.f, 0.f, -90.f}, sliderSpeed)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Yoyo);
  }
}

void WinMiniGame::OnMultiplierRewarded(bool earned) {
  // Without a reward the needle swings on and the button stays usable, so the player can try
  // again.
  if (earned) StopCursor();
}

void WinMiniGame::StopCursor() {
  // One payment per game: a second reward (two ads asked for before the first answered) pays nothing.
  if (_phase != Phase::Swinging) return;
  _phase = Phase::Stopped;
  // Stopped before the zone is read, so the labels stay on the multiplier that is paid.
  StopTweens();
  const GameStates* game = GameStates::Current();
  MenuWin* menu = game ? game->menuWin.get() : nullptr;
  if (menu && menu->bNoThanks) {
    platform::Transform& t = menu->bNoThanks->gameObject().transform();
    // A tween still scaling the button would bring it back after the zero scale below.
    platform::Tweens::Kill(t);
    t.SetLocalScale(platform::Vector3(0.f));
  }
  if (bGetIt) bGetIt->SetInteractable(false);
  _result = CurrentMultiplier();
  // Paid as the reward arrives: the game killed while the counter pulses keeps what the ad earned. The screen
  // shows the bonus afterwards.
  const int bonus = Pay();
  if (!counter) {
    ShowBonus(bonus);
    return;
  }
  platform::Tweens::Kill(*counter);
  platform::Ref<WinMiniGame> self(this);
  // An even number of yoyo loops brings the counter back to the scale it started from.
  platform::Tweens::Scale(*counter, 1.2f, 0.3f)
      .SetEase(platform::Ease::Linear)
      .SetLoops(4, platform::LoopType::Yoyo)
      .OnComplete([self, bonus] {
        if (self) self->ShowBonus(bonus);
      });
}

int WinMiniGame::Pay() {
  const int barrels = MenuWin::BarrelsWon();
  const int bonus = Payout(barrels, _result);
  if (platform::Trace::Enabled())
    platform::Trace::Emit("multiplier", {{"barrels", barrels}, {"result", _result}, {"bonus", bonus}});
  if (CurrencyManager::Instance) CurrencyManager::Instance->AddCurrency(CurrencyManager::CurrencyType::Mutant, bonus);
  return bonus;
}

void WinMiniGame::ShowBonus(int bonus) {
  const GameStates* game = GameStates::Current();
  MenuWin* menu = game ? game->menuWin.get() : nullptr;
  // The bonus is already paid here, so leaving early skips only the button and the flying icons.
  if (!menu || !menu->gameObject().activeInHierarchy()) return;
  menu->ShowNext();
  menu->CreateSprites(bonus, menu->spriteDestination);
}
}  // namespace Qorvin
