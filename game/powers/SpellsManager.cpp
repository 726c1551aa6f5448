/*
 * Builds the catalogue of power templates, copies templates into buttons on the bar and answers
 * lookups about both. Awake fills the catalogue from the fixed references followed by
 * listOfNewSpell, and entering Home empties the bar. Placed buttons are tracked in two parallel
 * lists, the buttons and their types, which must grow and be cleared together. Lookups by type go
 * through GetSpellTemplate for the catalogue and GetSpellButton for the bar.
 */
#include "game/powers/SpellsManager.h"

#include <stdexcept>
#include <string>

#include "game/base/GameExecutionOrders.h"
#include "game/base/GameStates.h"
#include "game/powers/PlayerAnimation.h"
#include "game/powers/SpellBase.h"
#include "game/powers/SpellBone.h"
#include "game/powers/SpellBuffaloSpawn.h"
#include "game/powers/SpellChameleon.h"
#include "game/powers/SpellCop.h"
#include "game/powers/SpellGhost.h"
#include "game/powers/SpellLightning.h"
#include "game/powers/SpellRock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace Qorvin {

int SpellsManager::ExecutionOrder() const { return GameExecutionOrders::SpellsManager; }

void SpellsManager::Fields(platform::FieldVisitor& v) {
  v("rootSpellButtons", rootSpellButtons);
  v("pSpellButtonGhost", pSpellButtonGhost);
  v("pSpellButtonRock", pSpellButtonRock);
  v("pSpellButtonLightning", pSpellButtonLightning);
  v("pSpellButtonBone", pSpellButtonBone);
  v("pSpellChameleon", pSpellChameleon);
  v("pSpellBuffaloSpawn", pSpellBuffaloSpawn);
  v("pSpellCop", pSpellCop);
  v("listOfNewSpell", listOfNewSpell);
  v("bSwap", bSwap);
}

void SpellsManager::Awake() {
  QVBehaviour::Awake();
  SetupAllSpellsTemplates();
  if (GameStates* game = GameStates::Current())
    game->onStateChange.AddListener(this, [this](GameStates::States s) { OnStateChange(static_cast<int>(s)); });
  // The first manager to wake keeps the Instance role; a later one destroys its own object.
  if (!Instance) {
    Instance = this;
  } else {
    platform::Destroy(&gameObject());
  }
}

void SpellsManager::OnDestroy() {
  QVBehaviour::OnDestroy();
  // Only the holder clears Instance, so the end of a duplicate leaves the real manager in place.
  if (Instance.get() == this) Instance = nullptr;
}

// The order matters: RandomSpell leaves out the last two entries by position, so listOfNewSpell
// must be appended last and must itself end with Random and Glove. The list is cleared first, so a
// repeated call does not double it.
void SpellsManager::SetupAllSpellsTemplates() {
  listOfAllSpell.clear();
  const platform::Ref<SpellBase> fixed[] = {pSpellButtonGhost, pSpellButtonRock, pSpellButtonLightning,
                                            pSpellButtonBone,  pSpellChameleon,  pSpellBuffaloSpawn,
                                            pSpellCop};
  for (const auto& t : fixed) listOfAllSpell.push_back(t);
  for (const auto& t : listOfNewSpell) listOfAllSpell.push_back(t);
}

void SpellsManager::OnStateChange(int state) {
  switch (static_cast<GameStates::States>(state)) {
    case GameStates::States::Home:
      ResetSpellsButtons();
      break;
    case GameStates::States::None:
    case GameStates::States::Playing:
    case GameStates::States::Lose:
    case GameStates::States::Win:
    case GameStates::States::SelectPower:
      break;
    // A state not named above throws, so a new game state must be added to this switch even if
    // nothing is to happen in it.
    default:
      throw std::out_of_range("states: " + std::to_string(state));
  }
}

platform::Ref<SpellBase> SpellsManager::GetSpellTemplate(TypeOfSpell type) const {
  // The newer powers are found by their position in listOfNewSpell, so reordering that list
  // changes which power a type yields. An index past its end gives an empty reference.
  auto newSpell = [this](size_t i) { return i < listOfNewSpell.size() ? listOfNewSpell[i] : nullptr; };
  switch (type) {
    case TypeOfSpell::None:
      return nullptr;
    case TypeOfSpell::Ghost:
      return pSpellButtonGhost;
    case TypeOfSpell::Rock:
      return pSpellButtonRock;
    case TypeOfSpell::Lighting:
      return pSpellButtonLightning;
    case TypeOfSpell::Bone:
      return pSpellButtonBone;
    case TypeOfSpell::Chameleon:
      return pSpellChameleon;
    case TypeOfSpell::BuffaloSpawn:
      return pSpellBuffaloSpawn;
    case TypeOfSpell::Cop:
      return pSpellCop;
    case TypeOfSpell::Fly:
      return newSpell(0);
    case TypeOfSpell::Telekinesis:
      return newSpell(1);
    case TypeOfSpell::Slime:
      return newSpell(2);
    case TypeOfSpell::Random:
      return newSpell(3);
    case TypeOfSpell::Glove:
      return newSpell(4);
    default:  // Fake1..Fake7 and values past Random
      return pSpellButtonGhost;
  }
}

void SpellsManager::CreateSpell(TypeOfSpell type) {
  if (type == TypeOfSpell::None) return;
  CreateSpell(GetSpellTemplate(type));
  // count follows the requests made by type; placing a template directly through the other
  // overload does not change it.
  ++count;
}

void SpellsManager::CreateSpell(platform::Ref<SpellBase> spellTemplate) {
  // Glove has no template: nothing to place.
  if (!spellTemplate || !rootSpellButtons) return;
  SpellBase* copy = platform::InstantiateComponent(*spellTemplate, &rootSpellButtons->transform());
  if (!copy) return;
  // The copy must be given its type before the lines below read it, since _usedTypes would
  // otherwise record the wrong one.
  copy->SetTypeOfSpell();
  // The blasts read their radius from the player's effects, which would otherwise name the level-less templates.
  if (PlayerAnimation* effects = SpellBase::playerAnimation()) effects->UseBlastButton(*copy);
  // Both lists are appended together so that one index means the same button in each; RemoveSpell
  // depends on it.
  listOfSpellUsed.push_back(copy);
  _usedTypes.push_back(copy->typeOfSpell());
}

void SpellsManager::ResetSpellsButtons() {
  count = 0;
  listOfSpellUsed.clear();
  _usedTypes.clear();
  if (!rootSpellButtons) return;
  // Every descendant, not the bar itself.
  std::vector<platform::GameObject*> below;
  // The descendants are gathered first with an explicit stack and destroyed afterwards, so no
  // child list is changed while it is being walked.
  std::vector<platform::GameObject*> stack{rootSpellButtons.get()};
  while (!stack.empty()) {
    platform::GameObject* o = stack.back();
    stack.pop_back();
    for (const auto& c : o->children()) {
      below.push_back(c.get());
      stack.push_back(c.get());
    }
  }
  for (platform::GameObject* o : below) platform::Destroy(o);
}

void SpellsManager::RemoveSpell(TypeOfSpell type) {
  // A removed button keeps its place and its type, so removing the same type twice removes one button.
  for (size_t i = 0; i < _usedTypes.size() && i < listOfSpellUsed.size(); ++i) {
    if (_usedTypes[i] != type) continue;
    // The reference reads as empty once the button is gone, which is why the type is matched
    // through _usedTypes and not through the button.
    if (SpellBase* s = listOfSpellUsed[i].get()) platform::Destroy(&s->gameObject());
    break;
  }
  count = 0;
}

// Returns the first placed button of the type that still exists; removed ones read as empty and
// are passed over.
platform::Ref<SpellBase> SpellsManager::GetSpellButton(TypeOfSpell type) const {
  for (const auto& s : listOfSpellUsed)
    if (s && s->typeOfSpell() == type) return s;
  return nullptr;
}

// Level 1 costs 2 * 3 = 6 and level 4 costs 5 * 6 = 30.
int SpellsManager::SpellCostForLevel(int level) { return (level + 1) * (level + 2); }

int SpellsManager::SpellCost(TypeOfSpell type) const {
  platform::Ref<SpellBase> t = GetSpellTemplate(type);
  // A type without a template is priced as level 1, which is 6.
  return SpellCostForLevel(t ? t->levelOfSpell() : 1);
}

// The list ends with Random itself and Glove, which has no template: the draw stops short of both.
platform::Ref<SpellBase> SpellsManager::RandomSpell() const {
  // With seven fixed and five newer entries the list holds 12, so the draw covers the first 10.
  // Two entries or fewer leave nothing to draw.
  const int drawable = static_cast<int>(listOfAllSpell.size()) - 2;
  if (drawable <= 0) return nullptr;
  return listOfAllSpell[static_cast<size_t>(platform::Random::Range(0, drawable))];
}

SpellBase* SpellsManager::RunningSpell() const {
  SpellBase* s = currentSpellUse.get();
  // A button marked for destruction can still be reached until the frame ends, so it is filtered
  // out here.
  return s && !s->gameObject().isDestroyPending() ? s : nullptr;
}

void SpellsManager::CreateSwap() {
  // The swap button is not entered in listOfSpellUsed; as a child of the bar it is still removed
  // by ResetSpellsButtons.
  if (bSwap && rootSpellButtons) platform::Instantiate(*bSwap, &rootSpellButtons->transform());
}

}  // namespace Qorvin
