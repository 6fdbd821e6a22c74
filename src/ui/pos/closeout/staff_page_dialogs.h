#pragma once

// What the close-out and clock pages show besides their own layout: the
// window's alerts, a titled "No"/"Yes" question that only its buttons close,
// and dialogs whose body is a QML file of Kelth.Pos. One port, so the pages
// reach the window's dialog hosts in one place; tests script it.

#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <optional>

#include "ui/controls/body_dialogs.h"

namespace kelth {

class DialogService;

class StaffPageDialogs {
 public:
  virtual ~StaffPageDialogs() = default;
  virtual void showFailedAlert(const QString& text) = 0;
  virtual void showInfoAlert(const QString& text) = 0;
  virtual void showSuccessAlert(const QString& text) = 0;
  // True for "Yes", false for "No"; none when closed otherwise.
  virtual QCoro::Task<std::optional<bool>> ask(QString title, QString text) = 0;
  virtual QCoro::Task<std::optional<QVariant>> open(BodyDialog dialog) = 0;
};

// The window's DialogService for the alerts and the question, `bodies` for
// the body dialogs.
class WindowStaffPageDialogs : public StaffPageDialogs {
 public:
  WindowStaffPageDialogs(DialogService* alerts, BodyDialogs* bodies) : m_alerts(alerts), m_bodies(bodies) {}

  void showFailedAlert(const QString& text) override;
  void showInfoAlert(const QString& text) override;
  void showSuccessAlert(const QString& text) override;
  QCoro::Task<std::optional<bool>> ask(QString title, QString text) override;
  QCoro::Task<std::optional<QVariant>> open(BodyDialog dialog) override;

 private:
  DialogService* m_alerts;
  BodyDialogs* m_bodies;
};

}  // namespace kelth
