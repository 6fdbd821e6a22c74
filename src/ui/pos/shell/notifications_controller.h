#pragma once

// The notifications panel and the app bar's bell. The panel lists the
// server's unread (or, in its history, read) notifications, filtered by
// kind, and opens the online-order queue or the QR order when one is
// pressed; both reload on every notification event while they live.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kelth {

class FutureAction;
class PosShell;
struct PosNotification;

class NotificationsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList notifications READ notifications NOTIFY listChanged)
  Q_PROPERTY(QStringList filterLabels READ filterLabels CONSTANT)
  Q_PROPERTY(QVariantList filters READ filters NOTIFY filtersChanged)
  Q_PROPERTY(bool history READ history NOTIFY historyChanged)
  Q_PROPERTY(bool filterBox READ filterBox NOTIFY filtersChanged)

 public:
  using Filters = std::array<bool, 3>;  // "Online Order", "QR Order", "Other"
  // Whether a notification of that kind shows under the filters.
  static bool checkFilter(const Filters& filters, const std::string& notificationType);

  explicit NotificationsController(QObject* parent = nullptr);
  ~NotificationsController() override;
  // Loads at once and on every notification event until destroyed.
  void open(PosShell& shell);
  Q_INVOKABLE void attach(QObject* shell);

  QVariantList notifications() const;
  QStringList filterLabels() const { return {"Online Order", "QR Order", "Other"}; }
  QVariantList filters() const;
  bool history() const { return m_history; }
  bool filterBox() const { return m_filterBox; }
  const std::vector<std::shared_ptr<PosNotification>>& shown() const { return m_shown; }

  Q_INVOKABLE void toggleFilters() { setFilterBox(!m_filterBox); }
  void setFilterBox(bool on);
  Q_INVOKABLE void setFilter(int index, bool on);
  Q_INVOKABLE void toggleHistory();
  Q_INVOKABLE void close();
  // A row's press: only an unread row reacts, and none while a press runs.
  Q_INVOKABLE void pressed(int index);

  QCoro::Task<void> loadNotifications();
  QCoro::Task<void> notificationClicked(std::shared_ptr<PosNotification> notification);
  QCoro::Task<bool> markNotificationRead(std::shared_ptr<PosNotification> notification);

 Q_SIGNALS:
  void listChanged();
  void filtersChanged();
  void historyChanged();

 private:
  void applyFilter();
  void onEvent();

  QPointer<PosShell> m_shell;
  std::unique_ptr<FutureAction> m_guard;  // made with the shell's failure reporting
  std::vector<std::shared_ptr<PosNotification>> m_loaded;
  std::vector<std::shared_ptr<PosNotification>> m_shown;
  Filters m_filters{false, false, false};
  bool m_history = false;
  bool m_filterBox = false;
  bool m_listening = false;
};

// One bell: the shared unread count, kept current by the events.
class NotificationBadgeController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  explicit NotificationBadgeController(QObject* parent = nullptr);
  ~NotificationBadgeController() override;
  void open(PosShell& shell);
  Q_INVOKABLE void attach(QObject* shell);

  int count() const;
  Q_INVOKABLE void pressed();
  QCoro::Task<void> updateNotificationCount();

 Q_SIGNALS:
  void countChanged();

 private:
  void onEvent();
  QPointer<PosShell> m_shell;
  bool m_listening = false;
};

}  // namespace kelth
