#pragma once

// Reading a reply body that was fetched with a plain request, outside any
// API object.

#include <QByteArray>

#include <stdexcept>
#include <string>

#include "core/record.h"

namespace kelth {

class JsonMapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct JsonUtil {
  // Throws JsonMapError when the text is not a JSON object.
  static Json convertBodyToJsonMap(const std::string& text);
  // Decodes the bytes as UTF-8 first; malformed UTF-8 throws JsonMapError.
  static Json convertBodyByteToJsonMap(const QByteArray& bytes);
};

}  // namespace kelth
