#pragma once
// A choice among text options. A tap opens the list (isExpanded), Choose picks an item and closes it; the
// caption shows the chosen option. Listeners hear of a change only when the chosen index really changes.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Image;
class Sprite;
class TextBase;

struct DropdownOption {
  std::string text;
  std::shared_ptr<Sprite> image;
  void Fields(FieldVisitor& v);
};

class Dropdown : public Selectable {
 public:
  std::vector<DropdownOption> options;

  int value() const { return _value; }
  // Clamped to the options; nothing happens without options.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // Text of the chosen option, "" without options.
  std::string selectedText() const;

  // Empties the list and goes back to index 0 (no listener is told).
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<DropdownOption>& more);
  // Writes the chosen option into the caption.
  void RefreshShownValue();

  bool isExpanded() const { return _expanded; }
  void Show();
  void Hide();
  // A tap on item index of the open list.
  void Choose(int index);

  Event<int> onValueChanged;
  Ref<TextBase> captionText;
  Ref<Image> captionImage;

  void OnEnable() override;
  void Fields(FieldVisitor& v) override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void Set(int index, bool notify);
  int _value = 0;
  bool _expanded = false;
};

}  // namespace platform
