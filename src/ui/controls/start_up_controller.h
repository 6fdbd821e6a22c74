#pragma once

// The start-up page: the branch first (stores branch, branchId, companyId,
// in that order), then one of the local servers that the scan of the
// terminal's subnet found (stores enableLocalServer and serverIp, registers
// the terminal, whose failure does not stop the steps, loads the store data,
// starts the event channel in mode "pos" only) and then `finished` with the
// route that replaces the stack: "/passcode" on the handheld, else
// "/start-order". A failed load stays on the server choice. Back is refused.
// Every scan (opening, refresh) starts from an empty list.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>

#include "core/discover_ip_service.h"
#include "core/record.h"

namespace kelth {

class LocalStorage;

class StartUpController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int page READ page NOTIFY pageChanged)
  Q_PROPERTY(QStringList branchNames READ branchNames NOTIFY branchesChanged)
  Q_PROPERTY(QStringList servers READ servers NOTIFY serversChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

 public:
  static constexpr const char* kScanLogPrefix = "ping network error: ";

  struct Steps {
    std::shared_ptr<LocalStorage> storage;
    // {"companyID": ..., "availableBranches": [Branch, ...]}
    std::function<Json()> branchList;
    // The address whose subnet is scanned (none: no scan), and the port probed.
    AddressSource scanAddress;
    int scanPort = 5000;
    int connectTimeoutMs = 5000;
    std::function<QCoro::Task<bool>()> registerTerminal;
    std::function<QCoro::Task<bool>()> loadStoreData;
    std::function<QCoro::Task<void>()> startEventChannel;
    // The developer log; qInfo when not given.
    std::function<void(const std::string&)> developerLog;
  };

  explicit StartUpController(QObject* parent = nullptr);
  ~StartUpController() override;
  // The page's services; the scan starts at once.
  void open(Steps steps);

  int page() const { return m_page; }
  QStringList branchNames() const;
  QStringList servers() const { return m_servers; }
  bool busy() const { return m_busy; }

  Q_INVOKABLE void chooseBranch(int index);
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void chooseServer(int index);
  // The same, awaitable.
  QCoro::Task<void> chooseServerAndWait(int index);
  // The scan, awaitable: ends when every probe has.
  QCoro::Task<void> scan();

 Q_SIGNALS:
  void pageChanged();
  void branchesChanged();
  void serversChanged();
  void busyChanged();
  void finished(const QString& route);

 private:
  void log(const std::string& line) const;
  void setBusy(bool busy);
  Steps m_steps;
  Json m_branchList;
  int m_page = 0;
  QStringList m_servers;
  bool m_busy = false;
};

}  // namespace kelth
