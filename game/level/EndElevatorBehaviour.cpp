#include "game/level/EndElevatorBehaviour.h"

#include <stdexcept>
#include <string>

#include "game/level/EntryElevatorBehaviour.h"
#include "game/level/LevelHelpers.h"
#include "game/toolbox/ExtensionMethods.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/fx/MeshRenderer.h"

namespace Qorvin {

namespace {
void SetAllActive(std::vector<platform::Ref<platform::GameObject>>& objects, bool active) {
  ExtensionMethods::ForEach(objects, [active](const platform::Ref<platform::GameObject>& o) {
    if (o) o->SetActive(active);
  });
}
}  // namespace

void EndElevatorBehaviour::Fields(platform::FieldVisitor& v) {
  v("parentMesh", parentMesh);
  v("selfAnimator", selfAnimator);
  v("disabledObjects", disabledObjects);
}

void EndElevatorBehaviour::Awake() {
  QVBehaviour::Awake();
  // Never removed: the event skips this listener once the elevator is destroyed with its map.
  if (Game* g = game()) g->onStateChange.AddListener(this, [this](Game::States s) { OnStateChange(s); });
  if (selfAnimator) selfAnimator->SetEnabled(false);
  SetAllActive(disabledObjects, false);
}

void EndElevatorBehaviour::Start() {
  if (parentMesh) parentMesh->SetEnabled(false);
}

void EndElevatorBehaviour::OnStateChange(Game::States states) {
  switch (states) {
    case Game::States::Win:
      if (selfAnimator) selfAnimator->SetEnabled(true);
      SetAllActive(disabledObjects, true);
      return;
    case Game::States::None:
    case Game::States::Home:
    case Game::States::Playing:
    case Game::States::Lose:
    case Game::States::SelectPower:
      return;
  }
  throw std::out_of_range("states: " + std::to_string(static_cast<int>(states)));
}

void EndElevatorBehaviour::ActivePlayer() {
  Game* g = game();
  Player* p = player();
  if (!g || !p || g->state() != Game::States::Win) return;
  p->gameObject().SetActive(false);
  _hidPlayer = true;
}

void EndElevatorBehaviour::OnDestroyNotQuitting() {
  // The next map may have no entry elevator to show the player again. When it has one, that elevator shows
  // the player through its own animation; showing it here would spoil its arrival.
  Player* p = player();
  if (!_hidPlayer || !p) return;
  const Game* g = game();
  const Map* next = g && g->map ? g->map.get() : nullptr;
  if (next && next != GetComponentInParent<Map>() && next->GetComponentInChildren<EntryElevatorBehaviour>()) return;
  p->gameObject().SetActive(true);
}

}  // namespace Qorvin
