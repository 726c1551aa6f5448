/*
 * Keeps a chosen index into a list of options and mirrors it in a caption text and image. SetValue
 * and Choose pass through Set, which clamps, skips an unchanged index, updates the caption and
 * then tells listeners. The open state is only a flag, which Show sets when the control is
 * interactable and has options.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/engine/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace platform {

void DropdownOption::Fields(FieldVisitor& v) {
  v("text", text);
  v("image", image);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::Set(int index, bool notify) {
  if (options.empty()) return;
  // With three options, 7 becomes 2 and -1 becomes 0.
  const int next = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
  if (next == _value) return;
  _value = next;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(next);
}

// The list is public and the index can come from data, so it may point past the end.
std::string Dropdown::selectedText() const {
  if (_value < 0 || _value >= static_cast<int>(options.size())) return "";
  return options[static_cast<size_t>(_value)].text;
}

void Dropdown::ClearOptions() {
  options.clear();
  _value = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options.push_back(DropdownOption{t, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  const bool has = _value >= 0 && _value < static_cast<int>(options.size());
  if (TextBase* caption = captionText.get()) caption->SetText(has ? options[static_cast<size_t>(_value)].text : "");
  if (Image* image = captionImage.get()) {
    image->SetSprite(has ? options[static_cast<size_t>(_value)].image : nullptr);
    // An option without an image hides the caption image; a later one with an image shows it
    // again.
    image->SetEnabled(image->sprite() != nullptr);
  }
}

void Dropdown::Show() {
  if (IsInteractable() && !options.empty()) _expanded = true;
}

void Dropdown::Hide() { _expanded = false; }

void Dropdown::Choose(int index) {
  if (!_expanded) return;
  // Closed first, so listeners already see the list shut, and picking the current item closes it
  // too.
  Hide();
  SetValue(index);
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  RefreshShownValue();
}

void Dropdown::OnPointerClick(const PointerEventData& /*e*/) {
  if (!IsInteractable()) return;
  if (_expanded)
    Hide();
  else
    Show();
}

void Dropdown::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("options", options);
  // Visits _value directly, past the clamp and the event of Set.
  v("value", _value);
  v("captionText", captionText);
  v("captionImage", captionImage);
}

}  // namespace platform
