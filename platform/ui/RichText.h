#pragma once
// The richer text kind: tags such as <b>, <color=#FF0000> or <size=40> style the text when drawn.

#include <string>

#include "platform/ui/Text.h"

namespace platform {

class RichText : public TextBase {
 public:
  // False draws the tags as written.
  bool richText = true;

  // The text as shown: every tag removed when richText is on.
  std::string GetParsedText() const;

  void Fields(FieldVisitor& v) override;
};

}  // namespace platform
