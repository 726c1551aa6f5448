#include "game/screens/MenuGame.h"

#include <string>

#include "game/base/GameStates.h"
#include "game/level/Map.h"
#include "game/level/PassCard.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/DataManager.h"
#include "game/screens/AdCalls.h"
#include "game/screens/ChildGrid.h"
#include "game/toolbox/QvObjectExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Qorvin {

namespace {
constexpr float kCardIconSize = 110.f;

// The icon leaves the list at once and is destroyed at the end of the frame, so a second removal in the same
// frame finds the icons still aligned with the cards.
void DropIcon(platform::GameObject& icon) {
  icon.SetActive(false);
  icon.transform().SetParent(nullptr, false);
  platform::Destroy(&icon);
}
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
  const int level = DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL;
  if (levelText) levelText->SetText("Floor " + std::to_string(level));
}

void MenuGame::OnBackInterstitialDone() {
  GameStates* game = GameStates::Current();
  if (!game) return;
  // Leaving mid-level gives back the barrels it picked up, as a loss does.
  Map* map = game->map.get();
  if (CurrencyManager::Instance && map)
    CurrencyManager::Instance->AddCurrency(CurrencyManager::CurrencyType::Mutant, -map->mutantBarrelWon);
  if (map) map->mutantBarrelWon = 0;
  game->SetState(GameStates::States::Home);
}

void MenuGame::AddCardToUI(platform::Ref<PassCard> card) {
  if (!_cardListUI) return;
  platform::GameObject& o = platform::GameObject::Create("CardIcon");
  o.transform().SetParent(&_cardListUI->transform(), false);
  o.SetLayer(_cardListUI->layer());
  // An icon fills a cell of the list's grid, which the layout sizes to its place on screen.
  const auto* grid = _cardListUI->GetComponent<ChildGrid>();
  const platform::Vector2 size = grid ? grid->cellSize : platform::Vector2(kCardIconSize, kCardIconSize * 1.4f);
  if (auto* rt = platform::RectTransform::Of(o)) rt->SetSizeDelta(size);
  o.transform().SetEulerAngles({0.f, 0.f, 20.f});
  auto* image = o.AddComponent<platform::Image>();
  if (card) image->SetSprite(card->cardIcon);
  image->raycastTarget = false;
  _cards.push_back(card);
}

int MenuGame::GetIndexOfCard(const platform::Ref<PassCard>& card) const {
  for (size_t i = 0; i < _cards.size(); ++i)
    // By identity of the reference's life record: a used card's object is gone by now.
    if (_cards[i].life() && _cards[i].life() == card.life()) return static_cast<int>(i);
  return -1;
}

void MenuGame::RemoveCardToUI(platform::Ref<PassCard> card) {
  const int index = GetIndexOfCard(card);
  if (index < 0) return;
  if (_cardListUI && static_cast<size_t>(index) < _cardListUI->children().size())
    DropIcon(*_cardListUI->children()[static_cast<size_t>(index)]);
  _cards.erase(_cards.begin() + index);
}

void MenuGame::ClearCards() {
  if (!_created) return;
  if (_cardListUI)
    while (!_cardListUI->children().empty()) DropIcon(*_cardListUI->children().back());
  _cards.clear();
}

}  // namespace Qorvin
