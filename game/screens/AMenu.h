#pragma once
// Base of every game screen: Game shows and hides screens through it.

#include "game/base/QVBehaviour.h"

namespace Qorvin {

class AMenu : public QVBehaviour {
 public:
  // Activates the screen's own object; overrides call the base first.
  virtual void Display();
  virtual void Hide();
};

}  // namespace Qorvin
