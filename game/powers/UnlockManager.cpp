/*
 * Ties powers to level floors and shows the progress toward the next one. On Playing, the buttons
 * of powers whose floor is above the stored level are removed from the bar. On Win, the next power
 * is looked up, which also stores the two floors around the level, and then its icon and fill are
 * shown. The fill is computed from those stored floors, so the lookup has to come first.
 */
#include "game/powers/UnlockManager.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "game/base/GameExecutionOrders.h"
#include "game/base/GameStates.h"
#include "game/powers/SpellBase.h"
#include "game/progress/DataManager.h"
#include "game/toolbox/ExtensionMethods.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenUi.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Qorvin {

namespace {
// Without a data manager the default level stands in, so the lookups still work.
int StoredLevel() {
  return QVBehaviour::DATAMANAGER ? QVBehaviour::DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL;
}
}  // namespace

int UnlockManager::ExecutionOrder() const { return GameExecutionOrders::UnlockManager; }

void UnlockManager::Fields(platform::FieldVisitor& v) {
  v("currentSpell", currentSpell);
  v("fillImageMask", fillImageMask);
  v("iconCard", iconCard);
  v("iconCardShadow", iconCardShadow);
  v("percentTxt", percentTxt);
  v("previousLevelToUnlock", previousLevelToUnlock);
  v("levelToUnlock", levelToUnlock);
  v("unlockUI", unlockUI);
}

void UnlockManager::Awake() {
  QVBehaviour::Awake();
  if (Instance) {
    platform::Destroy(&gameObject());
    // A duplicate leaves before it subscribes, so it does not react to state changes.
    return;
  }
  Instance = this;
  if (unlockUI) unlockUI->SetActive(true);
  if (GameStates* game = GameStates::Current())
    game->onStateChange.AddListener(this, [this](GameStates::States s) { OnStateChange(static_cast<int>(s)); });
  gameUnlockDic = unlockDicAbNewSpell;
}

void UnlockManager::OnDestroy() {
  QVBehaviour::OnDestroy();
  if (Instance.get() == this) Instance = nullptr;
}

void UnlockManager::OnStateChange(int state) {
  // Checked before the switch because its default branch quietly accepts the states that need no
  // work here.
  if (state < 0 || state > static_cast<int>(GameStates::States::SelectPower))
    throw std::out_of_range("states: " + std::to_string(state));
  switch (static_cast<GameStates::States>(state)) {
    case GameStates::States::Playing:
      RemoveSpell();
      break;
    case GameStates::States::Win:
      UnlockProcess();
      break;
    default:
      break;
  }
}

// True while the power is still locked, whatever the name says: its floor is not yet behind the level.
bool UnlockManager::SpellIsUnlockAt(TypeOfSpell type, int level) const { return SpellUnlockLevel(type) >= level; }

bool UnlockManager::SpellIsUnlock(TypeOfSpell type) const { return SpellIsUnlockAt(type, StoredLevel()); }

int UnlockManager::SpellUnlockLevel(TypeOfSpell type) const {
  for (const auto& [floor, t] : table())
    if (t == type) return floor;
  // A type missing from the table gets floor 0, so SpellIsUnlockAt returns false for it at level 1
  // and above.
  return 0;
}

void UnlockManager::RemoveSpell() {
  const int level = StoredLevel();
  // A power with floor 5 loses its button at level 4 and keeps it at level 5.
  for (const auto& [floor, type] : table())
    if (level < floor && SpellsManager::Instance) SpellsManager::Instance->RemoveSpell(type);
}

// Picks the first entry whose floor is at or above the level, so the table must be in ascending
// order. With floors 3 and 7, level 5 gives the second entry and stores 7 and 3; level 3 gives the
// first and stores 3 and 0. Past the last floor it returns None and leaves the stored floors as
// they were.
UnlockManager::TypeOfSpell UnlockManager::GetCurrentTypeOfSpellAt(int level) {
  const UnlockTable& t = table();
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].first < level) continue;
    levelToUnlock = t[i].first;
    previousLevelToUnlock = i == 0 ? 0 : t[i - 1].first;
    return t[i].second;
  }
  return TypeOfSpell::None;
}

UnlockManager::TypeOfSpell UnlockManager::GetCurrentTypeOfSpell() { return GetCurrentTypeOfSpellAt(StoredLevel()); }

void UnlockManager::UnlockProcess() {
  const TypeOfSpell type = GetCurrentTypeOfSpell();
  // With no power left, or a placeholder type next, there is nothing to show and the panel is
  // hidden.
  if (type == TypeOfSpell::None || IsFakeSpell(type)) {
    HideUnlock();
    return;
  }
  currentSpell = SpellsManager::Instance ? SpellsManager::Instance->GetSpellTemplate(type) : nullptr;
  SetupSpell();
  FillPercent();
}

void UnlockManager::SetupSpell() {
  if (!currentSpell) return;
  auto icon = currentSpell->MenuIcon();
  if (iconCard) iconCard->SetSprite(icon);
  if (iconCardShadow) iconCardShadow->SetSprite(icon);
}

// Gives the fill before and after the level just played, as shares of the way between the two
// floors. With floors 3 and 7 at level 5, it runs from (4 - 3) / 4 = 0.25 to (5 - 3) / 4 = 0.5.
std::pair<float, float> UnlockManager::FillRange(int level) const {
  const auto p = static_cast<float>(previousLevelToUnlock);
  const auto k = static_cast<float>(levelToUnlock);
  // Equal floors would divide by zero; the table never has them.
  if (p == k) return {1.f, 1.f};
  return {ExtensionMethods::Remap(static_cast<float>(level - 1), p, k, 0.f, 1.f),
          ExtensionMethods::Remap(static_cast<float>(level), p, k, 0.f, 1.f)};
}

void UnlockManager::FillPercent() {
  const auto [from, to] = FillRange(StoredLevel());
  if (fillImageMask) {
    // The fill is set to its old share first so that the animation starts there and not from the
    // last value shown.
    fillImageMask->SetFillAmount(from);
    platform::Tweens::FillAmount(*fillImageMask, to, 1.f);
  }
  if (percentTxt) {
    // Rounding down keeps the text from reading 100 before the floor is reached: a share of 0.999
    // shows 99.
    platform::Tweens::Counter(*percentTxt, static_cast<int>(std::floor(from * 100.f)),
                              static_cast<int>(std::floor(to * 100.f)), 0.35f, true);
  }
}

void UnlockManager::HideUnlock() {
  if (unlockUI) unlockUI->SetActive(false);
}

void UnlockManager::UnlockAllSpell() {
  if (!DATAMANAGER) return;
  // Goes through the level because the locks are worked out from it alone; this class keeps no
  // flag per power.
  for (int i = 0; i < 50; ++i) DATAMANAGER->NextLevel();
}

}  // namespace Qorvin
