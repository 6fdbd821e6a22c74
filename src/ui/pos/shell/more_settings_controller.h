#pragma once

// The more-settings panel under the app bar: nine entries to the back-office
// side of the staff POS, each asking its right first (gift cards ask for any
// identified member; back office and help ask nothing).

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>
#include <vector>

#include "records/org/staff_permission.h"

namespace kelth {

class PosShell;

class MoreSettingsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)

 public:
  enum class MoreSetting { giftCard, customer, payout, summary, closeout, backOffice, help, terminal, transactions };
  Q_ENUM(MoreSetting)
  struct Entry {
    MoreSetting setting;
    const char* label;
    int icon;
    std::optional<StaffPermission> right;
    const char* route;
  };
  static const std::vector<Entry>& table();

  explicit MoreSettingsController(QObject* parent = nullptr);
  void open(PosShell& shell);
  Q_INVOKABLE void attach(QObject* shell);

  QVariantList entries() const;
  Q_INVOKABLE void pressed(int index);
  Q_INVOKABLE void close();
  QCoro::Task<void> onClicked(MoreSetting setting);

 Q_SIGNALS:
  void entriesChanged();

 private:
  QPointer<PosShell> m_shell;
};

}  // namespace kelth
