/*
 * Edits a UTF-8 text by whole characters and shows it in a label, with a placeholder while it is
 * empty. Typing and Backspace build a new string and hand it to Set, which cuts it to the limit,
 * ignores an unchanged text, updates the label and then notifies. Focus lives both in _focused and
 * in UiSystem's focused reference, so focusing one field can end the edit of another.
 */
#include "platform/ui/InputField.h"

#include <cctype>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace platform {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where the UTF-8 character starting at text[at] ends; a stray continuation byte is a character of its own.
size_t CharacterEnd(std::string_view text, size_t at) {
  // At least one byte is taken, so loops over a text advance even on malformed input. For "é" (two
  // bytes) at 0 the result is 2.
  size_t end = at + 1;
  if (!IsContinuation(text[at]))
    while (end < text.size() && IsContinuation(text[end])) ++end;
  return end;
}

size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (size_t at = 0; at < text.size(); at = CharacterEnd(text, at)) ++count;
  return count;
}

}  // namespace

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::Set(std::string text, bool notify) {
  if (characterLimit > 0) {
    size_t end = 0;
    // The limit counts characters, not bytes: limit 2 keeps all four bytes of "éé".
    for (int kept = 0; end < text.size() && kept < characterLimit; ++kept) end = CharacterEnd(text, end);
    text.resize(end);
  }
  if (text == _text) return;
  // Text and label are up to date before a listener runs.
  _text = std::move(text);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(_text);
}

Color InputField::textColor() const {
  if (const TextBase* t = textComponent.get()) return t->color();
  return _textColor;
}

void InputField::SetTextColor(const Color& c) {
  _textColor = c;
  if (TextBase* t = textComponent.get()) t->SetColor(c);
}

// A password shows one star per character, not per byte.
void InputField::UpdateLabel() {
  if (TextBase* t = textComponent.get())
    t->SetText(contentType == ContentType::Password ? std::string(CharacterCount(_text), '*') : _text);
  if (Graphic* p = placeholder.get()) p->SetEnabled(_text.empty());
}

// Judges c against the text before it: in numbers '-' passes only as the first character, and '.'
// only once in a decimal.
bool InputField::Accepts(char c, const std::string& sofar) const {
  const size_t at = sofar.size();
  const auto uc = static_cast<unsigned char>(c);
  switch (contentType) {
    case ContentType::IntegerNumber:
      return std::isdigit(uc) || (c == '-' && at == 0);
    case ContentType::DecimalNumber:
      return std::isdigit(uc) || (c == '-' && at == 0) || (c == '.' && sofar.find('.') == std::string::npos);
    case ContentType::Alphanumeric:
      return std::isalnum(uc);
    case ContentType::Standard:
    case ContentType::Password:
      return c != '\n' && c != '\r';
  }
  return true;
}

void InputField::AppendText(std::string_view typed) {
  if (!_focused || !IsInteractable()) return;
  std::string next = _text;
  size_t count = CharacterCount(next);
  // A character of several bytes is taken or refused whole, by its first byte (the content rules are ASCII).
  for (size_t at = 0, end = 0; at < typed.size(); at = end) {
    end = CharacterEnd(typed, at);
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    // A refused character is skipped and the rest goes on: "1.2.3" typed into an empty decimal
    // field becomes "1.23".
    if (!Accepts(typed[at], next)) continue;
    next.append(typed.substr(at, end - at));
    ++count;
  }
  // One call for the whole input, so listeners hear one change at most.
  SetText(std::move(next));
}

void InputField::Backspace() {
  if (!_focused || _text.empty()) return;
  std::string next = _text;
  // Whole UTF-8 characters go at once.
  size_t cut = next.size() - 1;
  while (cut > 0 && IsContinuation(next[cut])) --cut;
  next.resize(cut);
  SetText(std::move(next));
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || _focused) return;
  UiSystem& ui = UiSystem::Get();
  // The other field's onEndEdit runs before this one counts as focused.
  if (InputField* other = ui.focused.get(); other && other != this) other->DeactivateInputField();
  _focused = true;
  ui.focused = this;
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  // Cleared before onEndEdit, so a listener that ends the edit again returns at once.
  _focused = false;
  // Ending an edit has to work without an engine or UiSystem too; onEndEdit is invoked either way.
  if (Engine::TryCurrent())
    if (auto* ui = Engine::Current().FindService<UiSystem>(); ui && ui->focused == this) ui->focused = nullptr;
  onEndEdit.Invoke(_text);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  // Otherwise a disabled field would keep the focus.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::OnPointerClick(const PointerEventData& /*e*/) { ActivateInputField(); }

void InputField::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("text", _text);
  v("textComponent", textComponent);
  v("placeholder", placeholder);
  v("characterLimit", characterLimit);
  v("contentType", contentType);
}

}  // namespace platform
