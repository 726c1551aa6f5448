#pragma once
// The win screen: counts the looted barrels with flying icons and "+N", shows the unlock progress (filled by
// UnlockManager) and, when a barrel was looted, offers the multiplier game. Both buttons go home after an
// interstitial opportunity.

#include <vector>

#include "game/screens/AMenu.h"

namespace platform {
class Button;
class GameObject;
class SpriteRenderer;
class TextBase;
}  // namespace platform

namespace Qorvin {

class WinMiniGame;

class MenuWin : public AMenu {
 public:
  platform::Ref<platform::Button> bNext;
  platform::Ref<platform::Button> bNoThanks;
  platform::Ref<platform::TextBase> textABBarrel;
  platform::Ref<platform::GameObject> newSpell;
  platform::Ref<WinMiniGame> winMiniGame;
  // Only its sprite is used, as the flying icon's picture.
  platform::Ref<platform::SpriteRenderer> barrelSprite;
  platform::Ref<platform::GameObject> spriteDestination;

  // Barrels looted in the current map; 0 without one.
  static int BarrelsWon();
  int currentIntDisplay() const { return _currentIntDisplay; }

  void Start() override;
  void Fields(platform::FieldVisitor& v) override;
  void Display() override;
  void Hide() override;

  // Launches count flying barrel icons towards destination.
  void CreateSprites(int count, platform::Ref<platform::GameObject> destination);
  // Counts one arrival.
  void IncrementText();
  // From the unlock panel to the multiplier game.
  void BeginMiniGame();
  // bNext grows in.
  void ShowNext();

 private:
  void OnNextInterstitialDone();
  void OnNoThanksInterstitialDone();
  void LaunchIcon(platform::Ref<platform::GameObject> destination);

  int _currentIntDisplay = 0;
  // Icons still flying; a new showing removes the last one's.
  std::vector<platform::Ref<platform::GameObject>> _icons;
};

}  // namespace Qorvin
