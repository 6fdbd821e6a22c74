#pragma once

// The back-office pages against the stand-in with the sample store and its
// back-office sample placed around a fixed clock: the window's context on
// virtual timers, a scripted rights gate and scripted dialogs.

#include <QCoreApplication>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "standin/sample_back_office.h"
#include "support/scripted_rights_gate.h"
#include "ui/pos/back_office/back_office_dialogs.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth::testing {

// Every call in order ("info:...", "confirm:...", "body:<file>"); questions
// answer what was scripted (none once the script runs out); a body answers
// what `bodies` gives for it (none when empty).
class ScriptedBackOffice : public BackOfficeDialogs {
 public:
  void showFailedAlert(const QString& text) override { calls.push_back("failed:" + text.toStdString()); }
  void showInfoAlert(const QString& text) override { calls.push_back("info:" + text.toStdString()); }
  void showSuccessAlert(const QString& text) override { calls.push_back("success:" + text.toStdString()); }
  QCoro::Task<std::optional<bool>> confirmAlert(QString message) override {
    calls.push_back("confirm:" + message.toStdString());
    if (confirms.empty()) co_return std::nullopt;
    const auto answer = confirms.front();
    confirms.pop_front();
    co_return answer;
  }
  QCoro::Task<std::optional<QVariant>> open(BodyDialog dialog) override {
    calls.push_back("body:" + dialog.body.toStdString());
    opened.push_back(dialog);
    if (bodies.empty()) co_return std::nullopt;
    auto answer = bodies.front();
    bodies.pop_front();
    co_return answer(dialog);
  }
  std::size_t count(const std::string& prefix) const {
    std::size_t n = 0;
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
  }

  std::vector<std::string> calls;
  std::vector<BodyDialog> opened;
  std::deque<std::optional<bool>> confirms;
  std::deque<std::function<std::optional<QVariant>(const BodyDialog&)>> bodies;
};

class BackOfficeBed : public ShellBed {
 public:
  BackOfficeBed() {
    standin::seedBackOffice(bed.server.store(), clock());
    loadStore();
  }
  // The fixed present, local.
  DateTime clock() const { return DateTime::fromQDateTime(now); }
  BackOfficeDialogsMaker dialogMaker() {
    return [this](BodyDialogScope&) -> std::shared_ptr<BackOfficeDialogs> { return dialogs; };
  }
  std::size_t requests(const char* method, const char* path) { return bed.server.requestsTo(method, path).size(); }
  std::size_t prints(const char* path) { return bed.printServer.requestsTo("POST", path).size(); }

  std::shared_ptr<ScriptedBackOffice> dialogs = std::make_shared<ScriptedBackOffice>();
  ScriptedRightsGate gate;
};

}  // namespace kelth::testing
