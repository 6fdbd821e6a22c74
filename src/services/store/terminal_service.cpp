/*
 * Keeps the terminal's name in step between the local server, the local storage and the property
 * that views watch. build registers only when storage holds no name, and registration writes
 * storage first, then the member. The coroutines copy the environment before they wait, and those
 * that touch the object afterwards check a QPointer, because it may be destroyed meanwhile.
 */
#include "services/store/terminal_service.h"

#include <QDebug>
#include <QPointer>

#include <chrono>

#include "api/api_service.h"
#include "api/data_api.h"

namespace kelth {

TerminalService::TerminalService(HttpEnvironmentPtr env, QObject* parent) : QObject(parent), m_env(std::move(env)) {}

void TerminalService::setName(std::string name) {
  m_terminalName = std::move(name);
  emit terminalNameChanged();
}

QCoro::Task<std::string> TerminalService::build() {
  QPointer<TerminalService> self(this);
  const auto env = m_env;
  if (env->storage->terminalName().empty()) co_await registerTerminal();
  const std::string name = env->storage->terminalName();
  // If registration failed, storage is still empty and this publishes an empty string, so
  // terminalName() then holds "" rather than none.
  if (self) self->setName(name);
  co_return name;
}

QCoro::Task<bool> TerminalService::registerTerminal(bool showMessage) {
  QPointer<TerminalService> self(this);
  const auto env = m_env;
  try {
    const std::string previous = env->storage->terminalName();
    ApiService api(env);
    const std::string name = co_await DataApi(api.client(), env).getTerminalName(env->storage->deviceId());
    env->storage->setTerminalName(name);
    // On a first registration the previous name is empty, so a name such as "T1" counts as changed
    // and the toast shows even with showMessage false.
    if ((showMessage || name != previous) && env->reporter)
      env->reporter->showToast(kSetSuccessful, ToastPosition::Center, std::chrono::milliseconds(2000));
    if (self) self->setName(name);
    co_return true;
  } catch (...) {
    // Reported by the interceptor where it was the server's answer.
  }
  qInfo().noquote() << QString::fromLatin1(kRegisterFailed) + QString::fromStdString(env->storage->deviceId());
  co_return false;
}

QCoro::Task<CustomResponse> TerminalService::setTerminalName(std::string terminalName) {
  const auto env = m_env;
  CustomResponse response;
  // Starts as a failure: both a false reply and an exception leave 500, and just a true reply
  // turns it into 200.
  response.code = 500;
  try {
    ApiService api(env);
    if (co_await DataApi(api.client(), env).setTerminalName(std::move(terminalName))) response.code = 200;
  } catch (...) {
  }
  co_return response;
}

QCoro::Task<Json> TerminalService::getPosIds() {
  const auto env = m_env;
  ApiService api(env);
  // Nothing is caught here, so a failed request reaches the caller as an exception.
  co_return co_await DataApi(api.client(), env).getTerminals();
}

}  // namespace kelth
