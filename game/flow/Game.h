#pragma once
// The game flow: Home, SelectPower, Playing, Win and Lose. Every change is announced on onStateChange before the
// new state's entry actions run; Game also owns the current level instance (map). The states, the screens and
// the map are declared in GameStates, where the layers below Game reach them.

#include "game/base/GameStates.h"
#include "platform/engine/Object.h"

namespace Qorvin {
namespace Tessarel {
class QVRatePopup;
}  // namespace Tessarel

class Game : public GameStates {
 public:
  // Asked to show on every level rebuild from level 5 on; a submitted rating pays Mutant.
  platform::Ref<Tessarel::QVRatePopup> ratePopup;

  void SetState(States value) override;
  void Win() override;
  void Lose() override;
  // Rebuilds the level: the old map goes, the chosen template is copied under this object, the player reset.
  void Reset();
  void HideAllMenus();
  bool AbChangeMaps() const;
  // A submitted rating (true) adds 5 Mutant; a closed popup (false) nothing.
  void OnRatePopupComplete(bool rated);

  int ExecutionOrder() const override;
  void Awake() override;
  void Start() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void EnterState(States value);
  void TraceState() const;
};

inline Game* QVBehaviour::game() { return GAME.get(); }
inline void QVBehaviour::set_game(Game* value) { GAME = value; }

}  // namespace Qorvin
