#pragma once
// The level screen shown while playing: floor label, pass-card icons, back button and the power bar.

#include <vector>

#include "game/player/HandDisplay.h"
#include "game/screens/AMenu.h"

namespace platform {
class Button;
class GameObject;
class TextBase;
}  // namespace platform

namespace Qorvin {

class PassCard;

class MenuGame : public AMenu, public HandDisplay {
 public:
  platform::Ref<platform::Button> bBack;
  platform::Ref<platform::GameObject> levelIndicator;
  platform::Ref<platform::TextBase> levelText;

  platform::Ref<platform::GameObject> cardListUI() const { return _cardListUI; }
  const std::vector<platform::Ref<PassCard>>& cards() const { return _cards; }

  void Awake() override;
  void Start() override;
  void Fields(platform::FieldVisitor& v) override;
  void Display() override;

  // One tilted icon per held card, in pickup order, showing the card's own icon.
  void AddCardToUI(platform::Ref<PassCard> card) override;
  void RemoveCardToUI(platform::Ref<PassCard> card) override;
  int GetIndexOfCard(const platform::Ref<PassCard>& card) const;
  void ClearCards();

 private:
  void OnBackInterstitialDone();

  std::vector<platform::Ref<PassCard>> _cards;
  platform::Ref<platform::GameObject> _cardListUI;
  bool _created = false;
};

}  // namespace Qorvin
