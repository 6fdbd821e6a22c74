#pragma once

// What the stand-in answers to one request.

#include <string>

#include "core/record.h"

namespace kelth::standin {

struct StandinReply {
  int status = 200;
  std::string body;
  std::string contentType;  // empty: no content-type header

  static StandinReply json(const Json& value, int status = 200) {
    return {status, value.dump(), "application/json"};
  }
  static StandinReply text(std::string text, int status = 200) {
    return {status, std::move(text), "text/plain; charset=utf-8"};
  }
  static StandinReply empty(int status = 200) { return {status, {}, {}}; }
};

}  // namespace kelth::standin
