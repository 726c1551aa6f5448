#pragma once
// Module-internal: reads serialized fields (FieldVisitor) from a JSON object's text, for state scripts.

#include <functional>
#include <string_view>

namespace platform {
class FieldVisitor;
namespace detail {

// Parses text and hands a reading visitor to visit; problems are logged naming source and field.
void ReadJsonFields(std::string_view text, std::string_view source, const std::function<void(FieldVisitor&)>& visit);

}  // namespace detail
}  // namespace platform
