#pragma once
// Base of the game's scene components: one shared reference to each single game component and to the toolkit
// hub, a quitting flag with a destroy step that stays quiet during shutdown, and delayed calls as routines.

#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Qorvin {
namespace Tessarel {
class QVManager;
}

class Game;
class DataManager;
class ResourcesManager;
class Player;
class Cam;

class QVBehaviour : public platform::Component {
 public:
  // Filled by each owner's Awake (the hub by the first QVBehaviour that finds it missing) and never cleared: a
  // destroyed owner reads as empty until the next scene load sets it again.
  static inline platform::Ref<Game> GAME;
  static inline platform::Ref<DataManager> DATAMANAGER;
  static inline platform::Ref<ResourcesManager> RESOURCESMANAGER;
  static inline platform::Ref<Tessarel::QVManager> QVMANAGER;
  static inline platform::Ref<Player> PLAYER;
  static inline platform::Ref<Cam> CAM;

  // Each owner's header defines its pair (Game's in game/flow/Game.h, ...): the types live in the layers above,
  // so only code that sees a type can call them.
  static inline Game* game();
  static inline DataManager* dataManager();
  static inline ResourcesManager* resourcesManager();
  static Tessarel::QVManager* qvManager();
  static inline Player* player();
  static inline Cam* cam();
  static inline void set_game(Game* value);
  static inline void set_dataManager(DataManager* value);
  static inline void set_resourcesManager(ResourcesManager* value);
  // Does nothing: only Awake fills the hub reference, with the hub's own instance.
  static void set_qvManager(Tessarel::QVManager* value);
  static inline void set_player(Player* value);
  static inline void set_cam(Cam* value);

  // The target of a reference as one of its bases, where the target's own type is not seen (a layer below Game
  // reads GAME as GameStates): null when the reference is empty or its target is not one.
  template <class Base, class T>
  static Base* AsBase(const platform::Ref<T>& ref) {
    const std::shared_ptr<platform::ObjectLife>& life = ref.life();
    return life ? dynamic_cast<Base*>(life->object) : nullptr;
  }

  // True once the app started quitting; never reset.
  bool isQuitting = false;

  // Overrides call the base first.
  void Awake() override;
  void OnApplicationQuit() override;
  // Runs OnDestroyNotQuitting unless the app is quitting; overrides call the base first.
  void OnDestroy() override;
  virtual void OnDestroyNotQuitting() {}

  // Runs lambda once after delay seconds of game time (real time when unscaleTIme), always on a later frame,
  // never inside this call. It dies with this component: deactivated or destroyed first, lambda never runs.
  void InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme = false);
  // All of GAME, DATAMANAGER, RESOURCESMANAGER, PLAYER and CAM are set.
  static bool IsInit();
  // Screen size over the 1248 x 2688 reference screen the layouts were authored for.
  static float ScreenScaleW();
  static float ScreenScaleH();

 protected:
  platform::Routine _InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme);
};

}  // namespace Qorvin
