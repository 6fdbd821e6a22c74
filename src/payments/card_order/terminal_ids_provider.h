#pragma once

// The store's terminals as the local server lists them (the sales summary's
// terminal filter). Fetched once, when first read; loading, then the list or
// the failure (shown by the interceptor), which stays.

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>
#include <string>

#include "core/http/http_environment.h"
#include "core/record.h"
#include "services/holders/holder.h"

namespace kelth {

class TerminalIdsProvider : public Holder {
  Q_OBJECT
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(QString error READ errorText NOTIFY changed)

 public:
  enum class Status { Loading, Data, Error };

  explicit TerminalIdsProvider(HttpEnvironmentPtr env, QObject* parent = nullptr);

  // Each of these is a read: the first starts the fetch.
  Status status() const;
  bool loading() const { return status() == Status::Loading; }
  // The list once fetched; an empty list before and after a failure.
  const Json& terminals() const;
  QString errorText() const;
  QVariant qmlValue() const override;

  // The list once the fetch ended; none when it failed.
  QCoro::Task<std::optional<Json>> get();

 Q_SIGNALS:
  void settled();

 private:
  void start() const;
  static QCoro::Task<> fetch(HttpEnvironmentPtr env, QPointer<TerminalIdsProvider> holder);
  void finish(Status status, Json list, std::string error);

  HttpEnvironmentPtr m_env;
  mutable bool m_started = false;
  Status m_status = Status::Loading;
  Json m_list = Json::array();
  std::string m_error;
};

}  // namespace kelth
