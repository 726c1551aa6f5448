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
  if (GameStates* g = GameStates::Current())
    g->onStateChange.AddListener(this, [this](GameStates::States s) { OnStateChange(s); });
  if (selfAnimator) selfAnimator->SetEnabled(false);
  SetAllActive(disabledObjects, false);
}

void EndElevatorBehaviour::Start() {
  if (parentMesh) parentMesh->SetEnabled(false);
}

void EndElevatorBehaviour::OnStateChange(GameStates::States states) {
  switch (states) {
    case GameStates::States::Win:
      if (selfAnimator) selfAnimator->SetEnabled(true);
      SetAllActive(disabledObjects, true);
      return;
    case GameStates::States::None:
    case GameStates::States::Home:
    case GameStates::States::Playing:
    case GameStates::States::Lose:
    case GameStates::States::SelectPower:
      return;
  }
  throw std::out_of_range("states: " + std::to_string(static_cast<int>(states)));
}

void EndElevatorBehaviour::ActivePlayer() {
  const GameStates* g = GameStates::Current();
  Player* p = player();
  if (!g || !p || g->state() != GameStates::States::Win) return;
  p->gameObject().SetActive(false);
  _hidPlayer = true;
}

void EndElevatorBehaviour::OnDestroyNotQuitting() {
  // The next map may have no entry elevator to show the player again. When it has one, that elevator shows
  // the player through its own animation; showing it here would spoil its arrival.
  Player* p = player();
  if (!_hidPlayer || !p) return;
  const GameStates* g = GameStates::Current();
  const Map* next = g && g->map ? g->map.get() : nullptr;
  if (next && next != GetComponentInParent<Map>() && next->GetComponentInChildren<EntryElevatorBehaviour>()) return;
  p->gameObject().SetActive(true);
}

}  // namespace Qorvin
