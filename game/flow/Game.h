#pragma once
// The game flow: Home, SelectPower, Playing, Win and Lose. Every change is announced on onStateChange before the
// new state's entry actions run; Game also owns the current level instance (map).

#include "game/base/QVBehaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace Qorvin {
namespace Tessarel {
class QVRatePopup;
}  // namespace Tessarel

class Map;
class MenuHome;
class MenuGame;
class MenuLose;
class MenuWin;
class MenuSelectPower;
class MenuUpgradePower;

class Game : public QVBehaviour {
 public:
  enum class States { None = 0, Home = 1, Playing = 2, Lose = 3, Win = 4, SelectPower = 5 };

  // Asked to show on every level rebuild from level 5 on; a submitted rating pays Mutant.
  platform::Ref<Tessarel::QVRatePopup> ratePopup;
  platform::Ref<MenuHome> menuHome;
  platform::Ref<MenuGame> menuGame;
  platform::Ref<MenuLose> menuLose;
  platform::Ref<MenuWin> menuWin;
  platform::Ref<MenuSelectPower> menuSelectPower;
  platform::Ref<MenuUpgradePower> menuUpgradePower;

  // Listeners run in the order added, before the entry actions; a destroyed owner's listener is skipped.
  platform::Event<States> onStateChange;
  // The current level instance (a child of this object); empty until the first Home.
  platform::Ref<Map> map;

  States state() const { return _state; }
  // The same state again does nothing; otherwise the event fires, then the entry actions run.
  void SetState(States value);

  // Fires the player's "Win" trigger and stops its movement always; enters Win only from Playing.
  void Win();
  // Enters Lose only from Playing.
  void Lose();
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

  States _state = States::None;
};

const char* StateName(Game::States state);

}  // namespace Qorvin
