#pragma once
// An on/off switch. Listeners hear of a change only when the value really changes, from a tap or from code.
// The check graphic is shown while on, through its tint's alpha (its own colour is left to the game).

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Toggle : public Selectable {
 public:
  bool isOn() const { return _isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  Event<bool> onValueChanged;
  Ref<Graphic> graphic;

  void Awake() override;
  void OnEnable() override;
  void Fields(FieldVisitor& v) override;
  void OnPointerClick(const PointerEventData& e) override;

 protected:
  // Shows or hides the check graphic for the current value.
  virtual void PlayEffect();

 private:
  void Set(bool on, bool notify);
  bool _isOn = true;
};

}  // namespace platform
