#pragma once

// The name under which the local server knows this terminal (its machine's
// deviceId), kept under the settings key terminalName.

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>

#include "core/http/custom_response.h"
#include "core/http/http_environment.h"
#include "core/record.h"

namespace kelth {

class TerminalService : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString terminalName READ terminalNameText NOTIFY terminalNameChanged)

 public:
  static constexpr const char* kSetSuccessful = "Set terminal successful";
  // The developer log's line on a failed registration, before the device id.
  static constexpr const char* kRegisterFailed = "Register Terminal Failed - terminalName: ";

  explicit TerminalService(HttpEnvironmentPtr env, QObject* parent = nullptr);

  // None until the first build or registration.
  const std::optional<std::string>& terminalName() const { return m_terminalName; }
  QString terminalNameText() const { return QString::fromStdString(m_terminalName.value_or("")); }

  // The first value: registers first when no name is stored, then the stored name.
  QCoro::Task<std::string> build();

  // Asks the server for this machine's name and stores it; the toast shows
  // when asked for or when the name changed. False on any failure, and then
  // nothing changes but the developer log's line.
  QCoro::Task<bool> registerTerminal(bool showMessage = false);

  // Renames this terminal on the server; the stored name stays as it is.
  QCoro::Task<CustomResponse> setTerminalName(std::string terminalName);

  // The store's terminals as the server lists them.
  QCoro::Task<Json> getPosIds();

 signals:
  void terminalNameChanged();

 private:
  void setName(std::string name);

  HttpEnvironmentPtr m_env;
  std::optional<std::string> m_terminalName;
};

}  // namespace kelth
