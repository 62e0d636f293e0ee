/*
 * Renders a group attribute's value as text by testing the variant's alternatives in turn.
 */
#include "common/host/attribute_text.h"

#include "common/numbers/number_format.h"

namespace cad {

std::string attributeText(const AttributeValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* small = std::get_if<std::int16_t>(&value)) return std::to_string(*small);
  if (const auto* large = std::get_if<std::int32_t>(&value)) return std::to_string(*large);
  if (const auto* number = std::get_if<double>(&value)) return formatGeneral(*number);
  // Whatever is left is read as a Boolean: true gives "-1", false "0".
  return std::get<bool>(value) ? "-1" : "0";
}

}  // namespace cad
