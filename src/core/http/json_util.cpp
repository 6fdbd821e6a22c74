/*
 * Parses a reply body and accepts it only when its top-level value is an object; an empty body, an
 * array or too deep nesting ends in a JsonMapError.
 */
#include "core/http/json_util.h"

namespace kelth {

Json JsonUtil::convertBodyToJsonMap(const std::string& text) {
  std::string error;
  auto value = parseJsonText(text, &error);
  if (!value) throw JsonMapError(error);
  if (!value->is_object()) throw JsonMapError("not a JSON object");
  return std::move(*value);
}

Json JsonUtil::convertBodyByteToJsonMap(const QByteArray& bytes) {
  return convertBodyToJsonMap(bytes.toStdString());
}

}  // namespace kelth
