/*
 * Fetches the terminal list once, on the first read, and keeps the outcome for every later read.
 * Reads go through start(), the detached fetch reports to finish(), and its signals refresh
 * bindings and wake waiting get() calls.
 */
#include "payments/card_order/terminal_ids_provider.h"

#include <QCoroSignal>
#include <QPointer>

#include "api/api_service.h"
#include "api/data_api.h"
#include "core/detached_task.h"

namespace kelth {

TerminalIdsProvider::TerminalIdsProvider(HttpEnvironmentPtr env, QObject* parent)
    : Holder(parent), m_env(std::move(env)) {}

void TerminalIdsProvider::start() const {
  if (m_started) return;
  // Set before the fetch begins, because a slot reading the list during it would otherwise start
  // another.
  m_started = true;
  startDetached(fetch(m_env, QPointer<TerminalIdsProvider>(const_cast<TerminalIdsProvider*>(this))), "terminal list");
}

// Static, with its own copy of the environment, so it can outlive the holder; the QPointer is then
// null and the answer is dropped.
QCoro::Task<> TerminalIdsProvider::fetch(HttpEnvironmentPtr env, QPointer<TerminalIdsProvider> holder) {
  Status status = Status::Error;
  Json list = Json::array();
  std::string error;
  try {
    const ApiService api(env);
    list = co_await api.data().getTerminals();
    status = Status::Data;
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (holder) holder->finish(status, std::move(list), std::move(error));
}

void TerminalIdsProvider::finish(Status status, Json list, std::string error) {
  // The fields are stored before the signals go out, so slots and resumed waiters read the final
  // state.
  m_status = status;
  m_list = std::move(list);
  m_error = std::move(error);
  emit changed();
  emit settled();
}

TerminalIdsProvider::Status TerminalIdsProvider::status() const {
  start();
  return m_status;
}

const Json& TerminalIdsProvider::terminals() const {
  start();
  return m_list;
}

QString TerminalIdsProvider::errorText() const {
  start();
  return QString::fromStdString(m_error);
}

QVariant TerminalIdsProvider::qmlValue() const { return jsonToQml(terminals()); }

QCoro::Task<std::optional<Json>> TerminalIdsProvider::get() {
  QPointer<TerminalIdsProvider> self(this);
  // Waits only while loading: settled is emitted once, so waiting after it would not end.
  if (status() == Status::Loading) co_await qCoro(this, &TerminalIdsProvider::settled);
  if (!self || m_status != Status::Data) co_return std::nullopt;
  // A copy: QCoro moves whatever co_return names, members included.
  std::optional<Json> list = m_list;
  co_return list;
}

}  // namespace kelth
