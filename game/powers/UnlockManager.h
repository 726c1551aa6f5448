#pragma once
// Decides from the stored floor which powers may be chosen, and fills the unlock panel on a win.

#include <utility>
#include <vector>

#include "game/base/QVBehaviour.h"
#include "game/powers/SpellsManager.h"

namespace platform {
class GameObject;
class Image;
class TextBase;
}  // namespace platform

namespace Qorvin {

class SpellBase;

class UnlockManager : public QVBehaviour {
 public:
  using TypeOfSpell = SpellsManager::TypeOfSpell;
  // Unlock floor to power, in ascending floor order.
  using UnlockTable = std::vector<std::pair<int, TypeOfSpell>>;

  static inline platform::Ref<UnlockManager> Instance;

  platform::Ref<SpellBase> currentSpell;
  platform::Ref<platform::Image> fillImageMask;
  platform::Ref<platform::Image> iconCard;
  platform::Ref<platform::Image> iconCardShadow;
  platform::Ref<platform::TextBase> percentTxt;
  int previousLevelToUnlock = 0;
  int levelToUnlock = 0;
  platform::Ref<platform::GameObject> unlockUI;
  UnlockTable unlockDicAbNewSpell{
      {3, TypeOfSpell::Lighting},     {8, TypeOfSpell::Bone},   {13, TypeOfSpell::Chameleon}, {18, TypeOfSpell::Fly},
      {23, TypeOfSpell::Telekinesis}, {27, TypeOfSpell::Slime}, {30, TypeOfSpell::Random},
  };
  UnlockTable gameUnlockDic;

  int ExecutionOrder() const override;
  void Awake() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

  // True while the power is still LOCKED at the stored floor.
  bool SpellIsUnlock(TypeOfSpell type) const;
  bool SpellIsUnlockAt(TypeOfSpell type, int level) const;
  // The floor whose win unlocks the power; 0 for a power that is never locked.
  int SpellUnlockLevel(TypeOfSpell type) const;
  // One of Fake1 to Fake7.
  static bool IsFake(TypeOfSpell type) { return IsFakeSpell(type); }

  void RemoveSpell();
  void UnlockProcess();
  TypeOfSpell GetCurrentTypeOfSpell();
  TypeOfSpell GetCurrentTypeOfSpellAt(int level);
  void SetupSpell();
  void FillPercent();
  void HideUnlock();
  void UnlockAllSpell();

  // Panel progress for the floor just won: fill from and to (0..1).
  std::pair<float, float> FillRange(int level) const;

 private:
  void OnStateChange(int state);
  // The table in use; the built-in one before Awake ran.
  const UnlockTable& table() const { return gameUnlockDic.empty() ? unlockDicAbNewSpell : gameUnlockDic; }
};

}  // namespace Qorvin
