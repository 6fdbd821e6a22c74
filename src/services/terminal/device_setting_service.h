#pragma once

// The device settings page's record, gathered from single settings-store keys
// and written back to them.

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "core/settings/local_storage.h"
#include "records/settings/device_setting.h"

namespace kelth {

class TerminalService;

class DeviceSettingService : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString localServerIp READ localServerIpText NOTIFY valueChanged)

 public:
  // The holders a save updates besides the keys. Without the card-terminal
  // ones the record under "creditCardTerminal" is written directly.
  struct Holders {
    std::function<void(const std::string& type)> setCardTerminalType;
    std::function<void(const std::string& ip)> setCardTerminalIp;
    std::function<void()> reloadServerIp;
  };

  DeviceSettingService(std::shared_ptr<LocalStorage> storage, TerminalService* terminal, Holders holders = {},
                       QObject* parent = nullptr);

  // Built from the keys at the first read.
  const DeviceSetting& value() const;
  // The record the keys give now.
  DeviceSetting readDeviceSetting() const;

  // Holder, keys, card terminal, a registration with the server that may just
  // have changed, the server address re-read, in that order; all but the
  // registration at once. Completes when the registration has ended.
  QCoro::Task<> setDeviceSetting(DeviceSetting setting);

  QString localServerIpText() const { return QString::fromStdString(value().localServerIp.value_or("")); }

 Q_SIGNALS:
  void valueChanged();

 private:
  std::shared_ptr<LocalStorage> m_storage;
  TerminalService* m_terminal;
  Holders m_holders;
  mutable std::optional<DeviceSetting> m_value;
};

}  // namespace kelth
