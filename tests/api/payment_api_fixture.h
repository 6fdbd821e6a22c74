#pragma once

// A terminal with an order locked on the stand-in, stored terminal settings
// of a PAX terminal, and helpers to look at what reached the server.

#include <string>
#include <vector>

#include "api/api_service.h"
#include "core/http_test_support.h"
#include "records/settings/pos_terminal_setting.h"
#include "records/stored_records.h"

namespace kelth::testing {

inline std::vector<std::string> jsonKeys(const Json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

struct PaymentBed {
  PaymentBed() {
    bed.server.store().table("orders")["o1"] =
        Json::parse(R"({"id":"o1","orderStatus":"open","totalAmount":50.0,"paymentList":[]})");
    bed.server.store().table("currentOrders")["till-7"] = "o1";
    setTerminalType("pax");
  }

  void setTerminalType(const std::string& type) {
    auto setting = PosTerminalSetting::defaults("Main", "Till 1", "127.0.0.1");
    setting.paymentSetting.terminalType = type;
    StoredRecords(*bed.storage).setPosTerminalSetting(setting);
  }
  void dropTerminalSettings() { StoredRecords(*bed.storage).setPosTerminalSetting(std::nullopt); }

  ApiService api() const { return ApiService(bed.env()); }
  standin::RecordedRequest last() const { return bed.server.drivenRequests().back(); }

  HttpTestBed bed;
};

}  // namespace kelth::testing
