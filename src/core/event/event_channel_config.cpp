/*
 * Finds the event key of an installation and builds the source of the event channel's inputs from
 * local storage.
 */
#include "core/event/event_channel_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/event/event_codec.h"

namespace kelth {

QString eventKeyFilePath() {
  return QFileInfo(SpUtil::storePath()).absoluteDir().filePath(QStringLiteral("event.key"));
}

std::optional<QByteArray> eventKeyFromInstallation() {
  // A set variable decides alone: when its value does not decode, the result is none and the file
  // is not tried.
  if (qEnvironmentVariableIsSet("KELTH_EVENT_KEY"))
    return decodeEventKey(qEnvironmentVariable("KELTH_EVENT_KEY").trimmed());
  QFile file(eventKeyFilePath());
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return decodeEventKey(QString::fromLatin1(file.readLine(128)).trimmed());
}

EventChannelInputSource eventInputsFromStorage(const LocalStorage& storage, std::optional<std::string> hostOverride,
                                               int port) {
  // The storage is captured by reference and read when the source runs, while the override and
  // port are copies fixed by this call.
  return [&storage, hostOverride = std::move(hostOverride), port] {
    EventChannelInputs in;
    in.host = QString::fromStdString(hostOverride ? *hostOverride : storage.serverIp());
    in.port = quint16(port);
    in.deviceId = QString::fromStdString(storage.deviceId());
    in.companyId = QString::fromStdString(storage.companyId());
    in.branchId = QString::fromStdString(storage.branchId());
    return in;
  };
}

}  // namespace kelth
