#include "platform/ui/InputField.h"

#include <cctype>

#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace platform {

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::Set(std::string text, bool notify) {
  if (characterLimit > 0 && static_cast<int>(text.size()) > characterLimit)
    text.resize(static_cast<size_t>(characterLimit));
  if (text == _text) return;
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

void InputField::UpdateLabel() {
  if (TextBase* t = textComponent.get())
    t->SetText(contentType == ContentType::Password ? std::string(_text.size(), '*') : _text);
  if (Graphic* p = placeholder.get()) p->SetEnabled(_text.empty());
}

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
  for (char c : typed) {
    if (characterLimit > 0 && static_cast<int>(next.size()) >= characterLimit) break;
    if (Accepts(c, next)) next += c;
  }
  SetText(std::move(next));
}

void InputField::Backspace() {
  if (!_focused || _text.empty()) return;
  std::string next = _text;
  // Whole UTF-8 characters go at once.
  size_t cut = next.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(next[cut]) & 0xC0) == 0x80) --cut;
  next.resize(cut);
  SetText(std::move(next));
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || _focused) return;
  UiSystem& ui = UiSystem::Get();
  if (InputField* other = ui.focused.get(); other && other != this) other->DeactivateInputField();
  _focused = true;
  ui.focused = this;
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  _focused = false;
  if (Engine::TryCurrent())
    if (auto* ui = Engine::Current().FindService<UiSystem>(); ui && ui->focused == this) ui->focused = nullptr;
  onEndEdit.Invoke(_text);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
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
