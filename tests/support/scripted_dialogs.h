#pragma once

// Dialogs for tests: every call is recorded in order, questions answer what
// the test scripted (none once the script runs out).
//   ScriptedDialogs dialogs;
//   dialogs.passcodes.push_back("1111");
//   ... dialogs.calls[0].kind == "passcode"
// ScriptedAnswers is what every scripted dialog fake shares (the order
// page's own dialogs build on it too).

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/http/dialogs.h"

namespace kelth::testing {

// The next scripted answer of `script`, taken off it; none once it ran out.
template <class T>
std::optional<T> nextScripted(std::deque<std::optional<T>>& script) {
  if (script.empty()) return std::nullopt;
  auto v = std::move(script.front());
  script.pop_front();
  return v;
}

class ScriptedAnswers {
 public:
  struct Call {
    std::string kind;  // failedAlert successAlert infoAlert toast loading dismiss confirm notice passcode ...
    std::string text;  // the message (confirm: title + "|" + text); never a PIN
    std::optional<ToastPosition> position{};
    std::optional<std::chrono::milliseconds> duration{};
    std::optional<MaskType> mask{};
    std::optional<PasscodeDialogForm> form{};
  };

  std::vector<std::string> kinds() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.kind);
    return out;
  }

  std::deque<std::optional<bool>> confirms;
  std::vector<Call> calls;

 protected:
  void record(std::string kind, std::string text) { calls.push_back({std::move(kind), std::move(text)}); }
  QCoro::Task<std::optional<bool>> scriptedConfirm(const std::string& title, const std::string& text) {
    record("confirm", title + "|" + text);
    co_return next(confirms);
  }
  template <class T>
  static std::optional<T> next(std::deque<std::optional<T>>& script) {
    return nextScripted(script);
  }
};

class ScriptedDialogs : public Dialogs, public ScriptedAnswers {
 public:
  void showFailedAlert(const std::string& text) override { record("failedAlert", text); }
  void showSuccessAlert(const std::string& text) override { record("successAlert", text); }
  void showInfoAlert(const std::string& text) override { record("infoAlert", text); }
  void showToast(const std::string& text, ToastPosition position, std::chrono::milliseconds duration) override {
    calls.push_back({"toast", text, position, duration});
  }
  void showLoading(std::optional<std::string> text, MaskType mask) override {
    Call c{"loading", text.value_or("")};
    c.mask = mask;
    calls.push_back(std::move(c));
    m_cancel = nullptr;
  }
  // Recorded as "loading" with its cancel kept: cancelLoading() taps it.
  void showLoadingWithCancel(std::optional<std::string> text, MaskType mask, std::string cancelText,
                             std::function<void()> onCancel) override {
    Call c{"loading", text.value_or("")};
    c.mask = mask;
    calls.push_back(std::move(c));
    loadingCancelText = std::move(cancelText);
    m_cancel = std::move(onCancel);
  }
  void dismiss() override {
    record("dismiss", "");
    m_cancel = nullptr;
  }
  // The cancel of the overlay shown last, if it offers one and is still up.
  bool cancelLoading() {
    auto cancel = std::move(m_cancel);
    m_cancel = nullptr;
    if (!cancel) return false;
    record("dismiss", "");
    cancel();
    return true;
  }
  bool loadingCancellable() const { return bool(m_cancel); }
  std::string loadingCancelText;

  QCoro::Task<std::optional<bool>> confirm(std::string title, std::string text) override {
    return scriptedConfirm(title, text);
  }
  QCoro::Task<std::optional<bool>> notice(std::string message) override {
    record("notice", message);
    co_return next(notices);
  }
  QCoro::Task<std::optional<std::string>> passcode(PasscodeDialogForm form) override {
    Call c{"passcode", ""};
    c.form = form;
    calls.push_back(std::move(c));
    co_return next(passcodes);
  }

  std::deque<std::optional<bool>> notices;
  std::deque<std::optional<std::string>> passcodes;

 private:
  std::function<void()> m_cancel;
};

}  // namespace kelth::testing
