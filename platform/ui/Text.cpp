/*
 * Adds the text, its size and its alignment to the fields Graphic visits.
 */
#include "platform/ui/Text.h"

#include "platform/engine/Fields.h"

namespace platform {

void TextBase::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("text", _text);
  v("fontSize", fontSize);
  v("alignment", alignment);
}

}  // namespace platform
