#pragma once

// The dialogs of the back-office pages (sales summary, payouts): the
// window's status alerts and confirm alert, and bodies over the page
// (order preview, number popup). `WindowBackOfficeDialogs` is the one place
// that binds them to the window's DialogService and the page's scope on it;
// tests script the same interface.

#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include <QPointer>

#include "ui/controls/body_dialogs.h"

namespace kelth {

class DialogService;

class BackOfficeDialogs {
 public:
  virtual ~BackOfficeDialogs() = default;
  virtual void showFailedAlert(const QString& text) = 0;
  virtual void showInfoAlert(const QString& text) = 0;
  virtual void showSuccessAlert(const QString& text) = 0;
  // "NO"/"Yes": true for Yes; none when closed otherwise.
  virtual QCoro::Task<std::optional<bool>> confirmAlert(QString message) = 0;
  // A body over the page; the value it closed with.
  virtual QCoro::Task<std::optional<QVariant>> open(BodyDialog dialog) = 0;
};

class WindowBackOfficeDialogs : public BackOfficeDialogs {
 public:
  WindowBackOfficeDialogs(DialogService* window, BodyDialogScope* host);
  void showFailedAlert(const QString& text) override;
  void showInfoAlert(const QString& text) override;
  void showSuccessAlert(const QString& text) override;
  QCoro::Task<std::optional<bool>> confirmAlert(QString message) override;
  QCoro::Task<std::optional<QVariant>> open(BodyDialog dialog) override;

 private:
  QPointer<DialogService> m_window;
  BodyDialogScope* m_host;  // the page's, on the window's host
};

// Made by a page for its own body host.
using BackOfficeDialogsMaker = std::function<std::shared_ptr<BackOfficeDialogs>(BodyDialogScope& host)>;
BackOfficeDialogsMaker windowBackOfficeDialogs(DialogService* window);

}  // namespace kelth
