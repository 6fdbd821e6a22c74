#pragma once

// The alerts, questions, toasts and busy overlay that services and
// controllers open. The UI implements it per window; tests script it. The
// failure alert and the toast are the FailureReporter's, so one object serves
// both the HTTP clients and the services.

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "core/http/failure_reporter.h"

namespace kelth {

// The busy overlay's backdrop.
enum class MaskType { None, Black };

// How the passcode entry is shown as a dialog.
enum class PasscodeDialogForm {
  EntryOnly,    // the entry itself is the dialog (handheld)
  Framed,       // a rounded dialog holding the entry
  RisingPopup,  // a popup that rises from the bottom (tender authorisation)
};

class Dialogs : public FailureReporter {
 public:
  static constexpr std::chrono::milliseconds kToastDuration{3000};
  // Framed and rising passcode dialogs: design units.
  static constexpr int kPasscodeDialogWidth = 800;
  static constexpr int kPasscodeDialogPortraitHeight = 1300;  // no fixed height on a landscape screen
  static constexpr int kPasscodeDialogRadius = 8;

  // Modal, one "OK" button; return at once (nobody waits for the "OK").
  virtual void showSuccessAlert(const std::string& text) = 0;
  virtual void showInfoAlert(const std::string& text) = 0;

  // Yes gives true, no false, closed any other way none.
  virtual QCoro::Task<std::optional<bool>> confirm(std::string title, std::string text) = 0;
  // "Add to previous" gives true, "Replace Previous" false, closed any other way none.
  virtual QCoro::Task<std::optional<bool>> notice(std::string message) = 0;
  // The digits entered when Enter closed the dialog (possibly none typed:
  // the empty text); none when it was dismissed without Enter.
  virtual QCoro::Task<std::optional<std::string>> passcode(PasscodeDialogForm form) = 0;

  // Shows the busy overlay until dismiss().
  virtual void showLoading(std::optional<std::string> text = std::nullopt, MaskType mask = MaskType::None) = 0;
  // The busy overlay of a wait on another screen or a person: it offers a
  // button `cancelText` that closes it and runs `onCancel`. Any later show or
  // dismiss replaces it without running `onCancel`.
  virtual void showLoadingWithCancel(std::optional<std::string> text, MaskType mask, std::string cancelText,
                                     std::function<void()> onCancel) = 0;
  // Closes the busy overlay and any toast.
  virtual void dismiss() = 0;

  void showMessage(const std::string& text, std::chrono::milliseconds duration = kToastDuration,
                   ToastPosition position = ToastPosition::Top) {
    showToast(text, position, duration);
  }
};

}  // namespace kelth
