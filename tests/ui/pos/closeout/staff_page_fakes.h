#pragma once

// The close-out and clock pages' dialogs for tests: every alert, question
// and body dialog is recorded in order; questions and bodies answer what the
// test scripted (none once the script runs out). A body's answer may first
// look at or drive the controller it was opened with.

#include <QCoreApplication>
#include <QThread>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/pos/closeout/staff_page_dialogs.h"

namespace kelth::testing {

class ScriptedStaffPageDialogs : public StaffPageDialogs {
 public:
  using BodyAnswer = std::function<std::optional<QVariant>(const BodyDialog&)>;
  struct Call {
    std::string kind;  // failedAlert infoAlert successAlert ask body
    QString text;      // ask: title + "|" + text; body: the body file
  };

  void showFailedAlert(const QString& text) override { calls.push_back({"failedAlert", text}); }
  void showInfoAlert(const QString& text) override { calls.push_back({"infoAlert", text}); }
  void showSuccessAlert(const QString& text) override { calls.push_back({"successAlert", text}); }
  QCoro::Task<std::optional<bool>> ask(QString title, QString text) override {
    calls.push_back({"ask", title + "|" + text});
    if (asks.empty()) co_return std::nullopt;
    const std::optional<bool> a = asks.front();
    asks.pop_front();
    co_return a;
  }
  QCoro::Task<std::optional<QVariant>> open(BodyDialog dialog) override {
    calls.push_back({"body", dialog.body});
    opened.push_back(dialog);
    if (bodies.empty()) co_return std::nullopt;
    BodyAnswer next = std::move(bodies.front());
    bodies.pop_front();
    co_return next(dialog);
  }

  void answerBody(std::optional<QVariant> value) {
    bodies.push_back([value](const BodyDialog&) { return value; });
  }
  template <class Controller>
  static Controller* controllerOf(const BodyDialog& d) {
    return qobject_cast<Controller*>(d.properties.value("controller").value<QObject*>());
  }
  std::vector<std::string> kinds() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.kind);
    return out;
  }

  std::deque<std::optional<bool>> asks;
  std::deque<BodyAnswer> bodies;
  std::vector<Call> calls;
  std::vector<BodyDialog> opened;
};

// Runs the event loop until `done` holds (requests to the stand-in need it).
inline bool spinUntil(const std::function<bool()>& done, int ms = 5000) {
  for (int waited = 0; waited < ms; waited += 5) {
    QCoreApplication::processEvents();
    if (done()) return true;
    QThread::msleep(5);
  }
  return done();
}

}  // namespace kelth::testing
