#pragma once

// Where the event channel's inputs come from in a running terminal.
//
// The event key is installation configuration, never part of the build:
// KELTH_EVENT_KEY holds it as 44 characters of Base64; when that is unset it
// is read from the file event.key beside the settings store (the file's
// first line). It is never logged.

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

#include "core/event/udp_event_manager.h"
#include "core/settings/local_storage.h"

namespace kelth {

QString eventKeyFilePath();
// None when neither place holds a valid key.
std::optional<QByteArray> eventKeyFromInstallation();

// Reads serverIp, deviceId, companyId and branchId afresh at each use; a host
// override (the loopback stand-in) replaces serverIp, and `port` is the
// local server's port after any override. The storage must outlive the source.
EventChannelInputSource eventInputsFromStorage(const LocalStorage& storage,
                                               std::optional<std::string> hostOverride = std::nullopt,
                                               int port = 5000);

}  // namespace kelth
