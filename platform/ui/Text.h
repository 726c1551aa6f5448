#pragma once
// Text on a canvas. TextBase holds what both text kinds share; Text is the plain kind (RichText.h has the other).
// Scale a text through its Transform.

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

class TextBase : public Graphic {
 public:
  enum class Alignment { Left = 0, Center = 1, Right = 2 };

  const std::string& text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }

  float fontSize = 36.f;
  Alignment alignment = Alignment::Center;

  void Fields(FieldVisitor& v) override;

 private:
  std::string _text;
};

// ---- The plain text kind: the text is drawn as written.
class Text : public TextBase {};

}  // namespace platform
