/*
 * Runs the in-game screen: the floor label, the way back home and the row of card icons. The back
 * button shows an interstitial first, and its callback takes back the barrels won before switching
 * to the home state. Card icons and _cards are matched by position alone, so additions and
 * removals have to change both in the same order.
 */
#include "game/ui/MenuGame.h"

#include <string>

#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/Map.h"
#include "game/core/QvObjectExtensions.h"
#include "game/ui/AdCalls.h"
#include "game/ui/CurrencyManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Qorvin {

namespace {
// Ref equality without needing the card's full type.
bool SameTarget(const platform::Ref<PassCard>& a, const platform::Ref<PassCard>& b) {
  const platform::Object* x = a.life() ? a.life()->object : nullptr;
  const platform::Object* y = b.life() ? b.life()->object : nullptr;
  // Two empty references do not count as the same card.
  return x && x == y;
}
constexpr float kCardIconSize = 110.f;
}  // namespace

void MenuGame::Fields(platform::FieldVisitor& v) {
  v("bBack", bBack);
  v("levelIndicator", levelIndicator);
  v("levelText", levelText);
}

void MenuGame::Awake() {
  AMenu::Awake();
  _cardListUI = QvObjectExtensions::GetChildObjectByName(gameObject(), "CardListUI");
  _cards.clear();
  _created = true;
  if (levelIndicator) levelIndicator->SetActive(true);
}

void MenuGame::Start() {
  if (!bBack) return;
  bBack->onClick.AddListener(this, [this] {
    platform::Ref<MenuGame> self(this);
    AdCalls::ShowInterstitial([self] {
      if (self) self->OnBackInterstitialDone();
    });
  });
}

void MenuGame::Display() {
  AMenu::Display();
  // Without a data manager the label falls back to the default level.
  const int level = DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL;
  if (levelText) levelText->SetText("Floor " + std::to_string(level));
}

void MenuGame::OnBackInterstitialDone() {
  if (!GAME) return;
  Map* map = GAME->map.get();
  if (CurrencyManager::Instance && map)
    CurrencyManager::Instance->AddCurrency(CurrencyManager::CurrencyType::Mutant, -map->mutantBarrelWon);
  // Cleared after the subtraction so the same winnings are not taken twice: with 3 won, a balance
  // of 10 drops to 7 and stays there.
  if (map) map->mutantBarrelWon = 0;
  GAME->SetState(Game::States::Home);
}

void MenuGame::AddCardToUI(platform::Ref<PassCard> card, std::shared_ptr<platform::Sprite> icon) {
  // Nothing is recorded without the list object, since a card without an icon would shift the
  // later positions.
  if (!_cardListUI) return;
  platform::GameObject& o = platform::GameObject::Create("CardIcon");
  o.transform().SetParent(&_cardListUI->transform(), false);
  o.SetLayer(_cardListUI->layer());
  if (auto* rt = platform::RectTransform::Of(o)) rt->SetSizeDelta({kCardIconSize, kCardIconSize * 1.4f});
  o.transform().SetEulerAngles({0.f, 0.f, 20.f});
  auto* image = o.AddComponent<platform::Image>();
  image->SetSprite(std::move(icon));
  // The icon is display only and must not catch taps meant for what lies beneath it.
  image->raycastTarget = false;
  _cards.push_back(card);
}

int MenuGame::GetIndexOfCard(const platform::Ref<PassCard>& card) const {
  for (size_t i = 0; i < _cards.size(); ++i)
    if (SameTarget(_cards[i], card)) return static_cast<int>(i);
  return -1;
}

void MenuGame::RemoveCardToUI(platform::Ref<PassCard> card) {
  const int index = GetIndexOfCard(card);
  if (index < 0) return;
  if (_cardListUI) {
    // Icons already on their way out this frame do not count, so positions stay aligned with _cards.
    int live = -1;
    // With children A (being destroyed), B and C and _cards holding B and C, removing C looks for
    // index 1: A is skipped, B counts as 0 and C as 1. The list object must therefore hold nothing
    // but card icons.
    for (const auto& child : _cardListUI->children()) {
      if (child->isDestroyPending()) continue;
      if (++live == index) {
        platform::Destroy(child.get());
        break;
      }
    }
  }
  _cards.erase(_cards.begin() + index);
}

void MenuGame::ClearCards() {
  // Before Awake the list object has not been looked up, so there is nothing to clear.
  if (!_created) return;
  if (_cardListUI)
    for (const auto& child : _cardListUI->children()) platform::Destroy(child.get());
  _cards.clear();
}

}  // namespace Qorvin
