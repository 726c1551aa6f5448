#pragma once
// The game's states as the layers below Game see them: the current state and its change event, the level
// instance, the screens, and the three ways to change state. Game, on top of the screens, derives from it and
// gives each state its entry actions, so the states read as Game::States wherever Game is seen.

#include "game/base/QVBehaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace platform {
class Transform;
}

namespace Qorvin {

class Map;
class MenuHome;
class MenuGame;
class MenuLose;
class MenuWin;
class MenuSelectPower;
class MenuUpgradePower;

class GameStates : public QVBehaviour {
 public:
  enum class States { None = 0, Home = 1, Playing = 2, Lose = 3, Win = 4, SelectPower = 5 };

  // Set in the scene; Game reads and writes them with its own fields.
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
  virtual void SetState(States value) = 0;
  // Fires the player's "Win" trigger and stops its movement always; enters Win only from Playing.
  virtual void Win() = 0;
  // Enters Lose only from Playing.
  virtual void Lose() = 0;

  // The level instance's transform, the parent of what a level leaves behind; null without one.
  platform::Transform* MapTransform() const;

  // GAME, for a layer below Game; null when there is none.
  static GameStates* Current() { return AsBase<GameStates>(GAME); }

 protected:
  States _state = States::None;
};

const char* StateName(GameStates::States state);

}  // namespace Qorvin
