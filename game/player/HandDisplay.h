#pragma once
// Where the pass cards in the player's hand show; the level screen (MenuGame) is one. The player tells it of each
// card it takes and gives.

#include "platform/engine/Object.h"

namespace Qorvin {

class PassCard;

class HandDisplay {
 public:
  virtual void AddCardToUI(platform::Ref<PassCard> card) = 0;
  virtual void RemoveCardToUI(platform::Ref<PassCard> card) = 0;

 protected:
  ~HandDisplay() = default;
};

}  // namespace Qorvin
