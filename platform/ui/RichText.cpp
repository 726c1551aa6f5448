#include "platform/ui/RichText.h"

#include "platform/engine/Fields.h"

namespace platform {

std::string RichText::GetParsedText() const {
  const std::string& in = text();
  if (!richText) return in;
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '<') {
      const size_t close = in.find('>', i + 1);
      // A tag is <name...> or </name>: a lone '<' or "< " is text.
      if (close != std::string::npos && close > i + 1 && in[i + 1] != ' ') {
        i = close;
        continue;
      }
    }
    out += in[i];
  }
  return out;
}

void RichText::Fields(FieldVisitor& v) {
  TextBase::Fields(v);
  v("richText", richText);
}

}  // namespace platform
