#include "core/http/json_util.h"

namespace kelth {

Json JsonUtil::convertBodyToJsonMap(const std::string& text) {
  Json value;
  try {
    value = Json::parse(text);
  } catch (const Json::exception& e) {
    throw JsonMapError(e.what());
  }
  if (!value.is_object()) throw JsonMapError("not a JSON object");
  return value;
}

Json JsonUtil::convertBodyByteToJsonMap(const QByteArray& bytes) {
  return convertBodyToJsonMap(bytes.toStdString());
}

}  // namespace kelth
