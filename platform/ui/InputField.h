#pragma once
// A text input. A tap focuses it; typed text (UiInput::TypeText) goes to the focused field; a tap elsewhere or
// DeactivateInputField ends the edit. Listeners hear of a change only when the text really changes.

#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Graphic;
class TextBase;

class InputField : public Selectable {
 public:
  enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3, Password = 4 };

  const std::string& text() const { return _text; }
  // Cut to characterLimit; typing rules of the content type apply only to typed text.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  // The colour of the shown text (the text component's colour; kept here when there is none).
  Color textColor() const;
  void SetTextColor(const Color& c);

  bool isFocused() const { return _focused; }
  void ActivateInputField();
  // Ends the edit: onEndEdit hears the text.
  void DeactivateInputField();
  // Typed characters, filtered by the content type; ignored while not focused.
  void AppendText(std::string_view typed);
  void Backspace();

  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;
  // Shows the text (stars for a password); the placeholder shows while the text is empty.
  Ref<TextBase> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;  // 0: no limit
  ContentType contentType = ContentType::Standard;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void Set(std::string text, bool notify);
  void UpdateLabel();
  bool Accepts(char c, const std::string& sofar) const;

  std::string _text;
  Color _textColor = Color::black();
  bool _focused = false;
};

}  // namespace platform
