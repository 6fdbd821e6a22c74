/*
 * Takes the terminal through two choices: a branch on page 0, whose ids go to storage, then a
 * server on page 1, after which the callbacks in Steps prepare the terminal. open() has to come
 * first: it fills m_steps, reads the branch list and starts the scan, and without storage both
 * choices return at once. The scan runs detached and adds to m_servers as reports come in. The
 * controller can be destroyed while a coroutine waits, so each coroutine holds a QPointer to it
 * and checks that before using members again.
 */
#include "ui/controls/start_up_controller.h"

#include <QDebug>

#include "core/detached_task.h"
#include "core/settings/local_storage.h"
#include "records/org/branch.h"
#include "records/stored_records.h"

namespace kelth {

namespace {

// The result points into `list`, so it holds only while that value lives unchanged. A null list,
// as when no branchList callback is given, yields nullptr.
const Json* branchesOf(const Json& list) {
  if (!list.is_object()) return nullptr;
  const auto it = list.find("availableBranches");
  return it != list.end() && it->is_array() ? &*it : nullptr;
}

// Ids may arrive as text or as whole numbers: "42" and 42 both give "42". Other kinds, such as
// 4.5, true or null, give an empty string.
std::string textOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
  return {};
}

}  // namespace

StartUpController::StartUpController(QObject* parent) : QObject(parent) {}
StartUpController::~StartUpController() = default;

void StartUpController::log(const std::string& line) const {
  if (m_steps.developerLog) m_steps.developerLog(line);
  else qInfo("%s", line.c_str());
}

void StartUpController::setBusy(bool busy) {
  if (busy == m_busy) return;
  m_busy = busy;
  Q_EMIT busyChanged();
}

void StartUpController::open(Steps steps) {
  m_steps = std::move(steps);
  m_branchList = m_steps.branchList ? m_steps.branchList() : Json();
  Q_EMIT branchesChanged();
  refresh();
}

QStringList StartUpController::branchNames() const {
  QStringList names;
  if (const Json* branches = branchesOf(m_branchList)) {
    for (const Json& b : *branches) {
      // An entry without a name still adds an empty text, so a row's position stays equal to the
      // array index that chooseBranch receives.
      names << QString::fromStdString(b.is_object() && b.contains("name") ? textOf(b["name"]) : std::string());
    }
  }
  return names;
}

void StartUpController::chooseBranch(int index) {
  const Json* branches = branchesOf(m_branchList);
  if (m_page != 0 || !branches || index < 0 || index >= static_cast<int>(branches->size()) || !m_steps.storage) return;
  const Json& entry = (*branches)[static_cast<std::size_t>(index)];
  std::optional<Branch> branch;
  // The entry is parsed before anything is stored, so one that does not read leaves both the
  // storage and the page as they were.
  try {
    branch = fromJson<Branch>(entry);
  } catch (const std::exception& e) {
    log(std::string("start-up: the branch list entry does not read: ") + e.what());
    return;
  }
  StoredRecords(*m_steps.storage).setBranch(branch);
  m_steps.storage->setBranchId(entry.contains("id") ? textOf(entry["id"]) : std::string());
  m_steps.storage->setCompanyId(m_branchList.contains("companyID") ? textOf(m_branchList["companyID"]) : std::string());
  m_page = 1;
  Q_EMIT pageChanged();
}

void StartUpController::refresh() { startDetached(scan(), "server scan"); }

QCoro::Task<void> StartUpController::scan() {
  const QPointer<StartUpController> self(this);
  // Each scan lists afresh, so a server that stopped answering goes.
  if (!m_servers.isEmpty()) {
    m_servers.clear();
    Q_EMIT serversChanged();
  }
  DiscoverOptions options;
  options.addressSource = m_steps.scanAddress;
  options.connectTimeoutMs = m_steps.connectTimeoutMs;
  // Results that come after the page has gone are dropped.
  options.onReport = [self](const DiscoveredAddress& found) {
    // `self` is tested first because the later checks read its list. An address reported twice is
    // listed once.
    if (!self || !found.open || self->m_servers.contains(found.address)) return;
    self->m_servers << found.address;
    Q_EMIT self->serversChanged();
  };
  const int port = m_steps.scanPort;
  // Copied before the wait, so a failure can still be logged when the controller is gone; log()
  // would need a live one.
  const auto developerLog = m_steps.developerLog;
  try {
    co_await discoverIpService(port, std::move(options));
  } catch (const std::exception& e) {
    const std::string line = std::string(kScanLogPrefix) + e.what();
    if (developerLog) developerLog(line);
    else qInfo("%s", line.c_str());
  }
}

void StartUpController::chooseServer(int index) { startDetached(chooseServerAndWait(index), "start-up server choice"); }

QCoro::Task<void> StartUpController::chooseServerAndWait(int index) {
  // One choice at a time: a second tap while the steps run starts nothing.
  if (m_busy || m_page != 1 || index < 0 || index >= m_servers.size() || !m_steps.storage) co_return;
  const QPointer<StartUpController> self(this);
  // The copy keeps the storage and the callbacks alive through the waits below, even if the
  // controller is destroyed meanwhile.
  const Steps steps = m_steps;
  // Set before the first wait, so the guard above already holds when control returns to the event
  // loop.
  setBusy(true);
  steps.storage->setEnableLocalServer(true);
  // The address is read before any wait, because a refresh may clear m_servers while the steps
  // run.
  steps.storage->setServerIp(m_servers[index].toStdString());
  if (steps.registerTerminal) {
    try {
      // The returned bool is not read: false goes on just as true does.
      co_await steps.registerTerminal();
    } catch (const std::exception& e) {
      // The client has reported it; the steps go on.
      if (self) self->log(std::string("start-up: registration failed: ") + e.what());
    }
    if (!self) co_return;
  }
  // Stays false when the callback is absent, throws or answers false. Each case ends the busy
  // state on page 1, where a server can be chosen again.
  bool loaded = false;
  if (steps.loadStoreData) {
    try {
      loaded = co_await steps.loadStoreData();
    } catch (const std::exception& e) {
      if (self) self->log(std::string("start-up: store data failed: ") + e.what());
    }
    if (!self) co_return;
  }
  if (!loaded) {
    setBusy(false);
    co_return;
  }
  const std::string mode = steps.storage->posMode();
  if (mode == "handpos") {
    setBusy(false);
    Q_EMIT finished(QStringLiteral("/passcode"));
    co_return;
  }
  if (mode == "pos" && steps.startEventChannel) {
    co_await steps.startEventChannel();
    if (!self) co_return;
  }
  // Busy ends before `finished` goes out, so a listener sees the controller idle.
  setBusy(false);
  Q_EMIT finished(QStringLiteral("/start-order"));
}

}  // namespace kelth
