#pragma once

// The customer page against the stand-ins (the cloud and the map services on
// 127.0.0.1, the sample store with its map key), on virtual time, with a
// scripted presenter of its dialogs and a fixed clock.

#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/customer/customer.h"
#include "ui/controls/i18n.h"
#include "tests/ui/pos/customer_panel/customer_panel_support.h"
#include "ui/pos/customer_page/customer_address_block.h"
#include "ui/pos/customer_page/customer_form_controller.h"
#include "ui/pos/customer_page/customer_page_controller.h"
#include "ui/pos/customer_panel/customer_scan_popup.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth::testing {

class ScriptedCustomerPageDialogs : public CustomerPageDialogs {
 public:
  struct Entry {
    QString title, type, initial;
  };
  void infoAlert(const std::string& text) override { infos.push_back(text); }
  void successAlert(const std::string& text, std::function<void()> closed) override {
    successes.push_back(text);
    closers.push_back(std::move(closed));
  }
  QCoro::Task<std::optional<QVariant>> numberInput(QString title, QString type, QString initial) override {
    entries.push_back({title, type, initial});
    if (numbers.empty()) co_return std::nullopt;
    std::optional<QVariant> v = numbers.front();
    numbers.pop_front();
    // The close icon answers what the popup was opened with.
    if (v && v->toString() == kClose) v = QVariant(initial);
    co_return v;
  }
  QCoro::Task<std::optional<bool>> confirm(std::string text) override {
    questions.push_back(text);
    co_return confirmAnswer;
  }
  QCoro::Task<void> scan(CustomerScanPopupController& popup) override {
    ++scans;
    if (scanText) co_await popup.onSelectCustomer(*scanText);
  }
  // Staff close the last success alert.
  void closeSuccess() {
    ASSERT_FALSE(closers.empty());
    auto closed = std::move(closers.back());
    closers.pop_back();
    if (closed) closed();
  }

  static constexpr const char* kClose = "<close>";
  std::vector<std::string> infos, successes;
  std::vector<std::function<void()>> closers;
  std::deque<std::optional<QVariant>> numbers;
  std::vector<Entry> entries;
  std::optional<std::string> scanText;
  int scans = 0;
  // The questions asked, and the answer each gets.
  std::vector<std::string> questions;
  std::optional<bool> confirmAnswer = true;
};

inline Json pageAddress(const std::string& street, std::optional<std::int64_t> index) {
  Json a{{"id", 0}, {"street", street}, {"city", "Portsmouth"}, {"state", "NH"}, {"postalCode", "03801"}};
  a["index"] = index ? Json(*index) : Json();
  return a;
}

class PageBed {
 public:
  PageBed() { panel.bench.bed().storage->setCompanyId("c-1001"); }

  CustomerPageDeps deps() {
    CustomerPageDeps d;
    d.env = panel.context().httpEnvironment();
    d.cloudHost = panel.cloud.baseUrl().toStdString();
    d.map.webService = panel.maps.baseUrl().toStdString();
    d.map.site = panel.maps.baseUrl().toStdString();
    d.storage = panel.bench.bed().storage;
    d.store = panel.context().storeData();
    d.holders = &holders();
    d.dialogs = dialogs;
    d.translator = panel.context().i18n().translations();
    d.timers = &timers;
    d.nowMicros = [this] { return micros; };
    return d;
  }

  // The page opened, its first load and the form's first customer done.
  std::unique_ptr<CustomerPageController> open() {
    auto page = std::make_unique<CustomerPageController>(deps());
    page->open();
    advance(std::chrono::milliseconds(0));
    EXPECT_TRUE(waitUntil([&] { return page->loaded() && requestsTo("/api/v1/customers/pos") >= 2; }));
    settle();
    return page;
  }

  Holders& holders() { return panel.holders(); }
  standin::CloudStandin& cloud() { return panel.cloud; }
  standin::MapStandin& maps() { return panel.maps; }

  void advance(std::chrono::milliseconds by) {
    timers.advance(by);
    settle();
  }
  // Lets the replies under way arrive and their answers run.
  void settle() {
    QTest::qWait(40);
    panel.settle();
  }
  std::size_t requestsTo(const std::string& path) const { return panel.cloudRequestsTo(path); }
  std::vector<standin::CloudStandin::Request> requests(const std::string& method, const std::string& path) const {
    std::vector<standin::CloudStandin::Request> out;
    for (const auto& r : panel.cloud.requests())
      if (r.method == method && r.path.rfind(path, 0) == 0) out.push_back(r);
    return out;
  }
  // The last customer body sent to the cloud (create or update).
  Json lastSaved() const {
    for (auto it = panel.cloud.requests().rbegin(); it != panel.cloud.requests().rend(); ++it)
      if (it->method == "POST" || it->method == "PUT") return it->json();
    return Json();
  }

  PanelBed panel;
  VirtualTimers timers;
  std::shared_ptr<ScriptedCustomerPageDialogs> dialogs = std::make_shared<ScriptedCustomerPageDialogs>();
  std::int64_t micros = 1'765'000'000'123'456;
};

}  // namespace kelth::testing
