/*
 * Turns a tap on a numbered button into a gear change. Awake finds the parts by name, remembers
 * where the lever was laid out and hooks up the buttons. A tap then runs MoveTo, which stores the
 * gear, starts a slide in three legs and tells the listeners without waiting for it to end. Reset
 * stops the slide and uses the remembered position again.
 */
#include "game/toolbox/UiGear.h"

#include <charconv>
#include <string>

#include "game/toolbox/QvObjectExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Qorvin {

void UiGear::Awake() {
  QVBehaviour::Awake();
  iLever = QvObjectExtensions::GetChildObjectByName(gameObject(), "ILever");
  iKmh = QvObjectExtensions::GetChildObjectByName(gameObject(), "IKmh");
  if (platform::GameObject* text = QvObjectExtensions::GetChildObjectByName(gameObject(), "TKmh"))
    tKmh = text->GetComponent<platform::TextBase>();
  gPositions = QvObjectExtensions::GetChildObjectByName(gameObject(), "GPositions");
  // Must be read before the lever first moves: its y is the neutral row that MoveTo passes
  // through, and Reset returns here.
  if (iLever) _rest = iLever->transform().localPosition();
  if (!gPositions) return;
  for (const auto& child : gPositions->children()) {
    auto* button = child->GetComponent<platform::Button>();
    if (!button) continue;
    const std::string& name = child->name();
    int number = 0;
    const auto read = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole name has to be a number: "3" gives gear 3, while "3a" leaves the "a" unread and
    // the button gets no listener.
    if (read.ec != std::errc() || read.ptr != name.data() + name.size()) {
      platform::Log::Warning(gameObject().name() + ": gear button " + name + " is not named by a number");
      continue;
    }
    const platform::Ref<platform::GameObject> position(child.get());
    button->onClick.AddListener(this, [this, number, position] {
      if (position) MoveTo(number, position->transform());
    });
  }
}

void UiGear::MoveTo(int gear, const platform::Transform& position) {
  _gear = gear;
  if (iLever) {
    platform::Transform& lever = iLever->transform();
    const platform::Transform* parent = lever.parent();
    // The tweens below work in the lever's local space, while the button hangs under GPositions,
    // so its world position is converted first.
    const platform::Vector3 target = parent ? parent->InverseTransformPoint(position.position()) : position.position();
    // Through the neutral row, as a real gearbox goes: down (or up) to it, across, then into the gear.
    platform::Tweens::Kill(lever);
    const platform::Ref<platform::GameObject> leverObject = iLever;
    // With rest at (0, 0) and a gear at (40, -60), the lever heads for (0, 0), then (40, 0), then
    // (40, -60), 0.3 seconds in all.
    platform::Tweens::LocalMoveY(lever, _rest.y, SPEED)
        .SetEase(platform::Ease::Linear)
        .OnComplete([leverObject, target] {
          if (!leverObject) return;
          platform::Tweens::LocalMoveX(leverObject->transform(), target.x, SPEED)
              .SetEase(platform::Ease::Linear)
              .OnComplete([leverObject, target] {
                if (leverObject)
                  platform::Tweens::LocalMoveY(leverObject->transform(), target.y, SPEED)
                      .SetEase(platform::Ease::Linear);
              });
        });
  }
  onChange.Invoke(gear);
}

void UiGear::SetKmh(int kmh) {
  if (tKmh) tKmh->SetText(std::to_string(kmh));
}

// Does not fire onChange, so a listener that shows the gear has to be updated by the caller.
void UiGear::Reset() {
  _gear = 0;
  if (!iLever) return;
  platform::Tweens::Kill(iLever->transform());
  iLever->transform().SetLocalPosition(_rest);
}

}  // namespace Qorvin
