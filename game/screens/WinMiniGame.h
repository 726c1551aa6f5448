#pragma once
// The multiplier game on the win screen: a needle swings over three zones (x2, x3, x5); a watched rewarded ad
// stops it and the looted barrels are paid again times the zone's multiplier minus one, in Mutant.

#include <string>

#include "game/base/QVBehaviour.h"
#include "platform/engine/Math.h"

namespace platform {
class Button;
class RectTransform;
class Slider;
class TextBase;
}  // namespace platform

namespace Qorvin {

class WinMiniGame : public QVBehaviour {
 public:
  enum class Phase { Hidden, Entering, Swinging, Stopped };

  platform::Ref<platform::RectTransform> cursor;
  platform::Ref<platform::Slider> slider;
  // Seconds of one sweep from one end to the other.
  float sliderSpeed = 1.f;
  platform::Ref<platform::TextBase> counter;
  platform::Ref<platform::TextBase> tNewPrice;
  platform::Ref<platform::Button> bGetIt;
  platform::Color myRed{1.f, 0.3234829f, 0.f, 1.f};
  platform::Color myGreen{0.f, 0.7735849f, 0.036404f, 1.f};
  platform::Color myYellow{1.f, 0.8835707f, 0.f, 1.f};

  // The multiplier fixed when the needle stopped (2, 3 or 5); 0 before.
  int result() const { return _result; }
  Phase phase() const { return _phase; }

  // The multiplier of the zone a slider value lies in.
  static int MultiplierAt(float value);
  static std::string LabelOf(int multiplier);
  // Bonus Mutant for the barrels looted when the needle stops on multiplier: each is paid (multiplier - 1) more.
  static int Payout(int barrels, int multiplier);
  platform::Color ColorOf(int multiplier) const;
  // The multiplier under the needle now.
  int CurrentMultiplier() const;

  void Start() override;
  // After the tweens moved the needle, so the labels show this frame's zone.
  void LateUpdate() override;
  void OnDisable() override;
  void Fields(platform::FieldVisitor& v) override;

  void ResetCursor();
  void StartMiniGame();
  void StartCursor();
  // Fixes the result and pays at once, then shows the bonus once the counter has pulsed; only once per game,
  // only while the needle swings.
  void StopCursor();
  void OnMultiplierRewarded(bool earned);
  // The screen is growing the game in: the needle does not swing yet.
  void MarkEntering() { _phase = Phase::Entering; }

 private:
  void StopTweens();
  // Adds the bonus for the result; returns it.
  int Pay();
  // Next and the flying icons of the bonus, while the screen is still up.
  void ShowBonus(int bonus);

  Phase _phase = Phase::Hidden;
  int _result = 0;
};

}  // namespace Qorvin
