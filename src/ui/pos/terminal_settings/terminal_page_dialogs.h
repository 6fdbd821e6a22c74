#pragma once

// What the terminal settings page shows besides its own layout: the
// window's failure and success alerts and the busy overlay of a POS reload.
// The success alert tells when its "OK" closed it, since Save leaves the
// page only then. Tests script the same interface.

#include <QPointer>
#include <QString>

#include <functional>

namespace kelth {

class DialogService;

class TerminalPageDialogs {
 public:
  virtual ~TerminalPageDialogs() = default;
  virtual void showFailedAlert(const QString& text) = 0;
  // `closed` runs once the alert is gone (never when the window went first).
  virtual void showSuccessAlert(const QString& text, std::function<void()> closed) = 0;
  // The black mask with the text of "reloadingPOS"; a tap does not close it.
  virtual void showReloadPOS() = 0;
  virtual void dismiss() = 0;
};

class WindowTerminalPageDialogs : public TerminalPageDialogs {
 public:
  explicit WindowTerminalPageDialogs(DialogService* window);
  void showFailedAlert(const QString& text) override;
  void showSuccessAlert(const QString& text, std::function<void()> closed) override;
  void showReloadPOS() override;
  void dismiss() override;

 private:
  QPointer<DialogService> m_window;
};

}  // namespace kelth
