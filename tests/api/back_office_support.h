#pragma once

// Shared by the printer, report, payout and staff API tests: an operation's
// outcome in words (for status tables) and a capture of the developer log.

#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "api/api_service.h"
#include "core/http_test_support.h"
#include "support/log_capture.h"

namespace kelth::testing {

// The value an operation gave, or the kind of failure.
template <class T>
std::string outcome(QCoro::Task<T> task, const std::function<std::string(const T&)>& describe) {
  try {
    return describe(runTask(std::move(task)));
  } catch (const RecordReadError&) {
    return "read error";
  } catch (const RequestError& e) {
    return "request error " + std::to_string(e.statusCode());
  } catch (const std::exception&) {
    return "error";
  }
}

// The same for an operation that answers nothing: "done" or the failure.
inline std::string outcome(QCoro::Task<> task) {
  auto done = [](QCoro::Task<> t) -> QCoro::Task<bool> {
    co_await std::move(t);
    co_return true;
  };
  return outcome<bool>(done(std::move(task)), [](const bool&) { return std::string("done"); });
}

inline std::string yesNo(const bool& b) { return b ? "true" : "false"; }

}  // namespace kelth::testing
