#pragma once

// The terminal's own settings record, held for the screens and stored as JSON
// text under "posTerminalSetting". Section setters edit the held record only;
// setPosTerminalSetting makes a record current everywhere.

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

#include "core/http/http_environment.h"
#include "records/settings/pos_terminal_setting.h"

namespace kelth {

class CustomerFacingDisplayRelay;
class TerminalService;

class PosTerminalSettings : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString terminalName READ terminalNameText NOTIFY valueChanged)
  Q_PROPERTY(QString branchName READ branchNameText NOTIFY valueChanged)

 public:
  // `relay` and `terminal` may be null (a window without them sends nothing).
  PosTerminalSettings(HttpEnvironmentPtr env, CustomerFacingDisplayRelay* relay, TerminalService* terminal,
                      QObject* parent = nullptr);

  // Built from the store at the first read.
  const PosTerminalSetting& value() const;

  // The stored record corrected to the current serverIp (not stored); the
  // defaults, stored, when nothing is stored. Parts that do not read are the
  // defaults' and stored so, unless the card terminal's part is one of them:
  // then the stored text stays until a save (cardTerminalUnreadable).
  PosTerminalSetting getPosTerminalSetting() const;
  // The default record, stored.
  PosTerminalSetting initPosTerminalSetting() const;
  void savePosTerminalSetting();
  // Drops unsaved edits.
  void resetPosTerminalSetting();

  // Stores, relays, saves the printer roles, moves serverIp and renames the
  // terminal when its name changed. Everything but the display message and
  // the rename is done before the first suspension; completes when both
  // have ended. The printer roles are sent fire-and-forget.
  QCoro::Task<> setPosTerminalSetting(PosTerminalSetting setting);

  void setGeneralSettingGeneral(PosTerminalGeneralSettingGeneral general);
  void setGeneralSettingMenu(PosTerminalGeneralSettingMenu menu);
  void setGeneralSettingOrder(PosTerminalGeneralSettingOrder order);
  void setGeneralSettingNotification(PosTerminalGeneralSettingNotification notification);
  void setGeneralSettingOther(PosTerminalGeneralSettingOther other);
  void setGeneralSettingHome(PosTerminalGeneralSettingHome home);
  void setDeviceSetting(PosTerminalDeviceSetting setting);
  void setPaymentSetting(PosTerminalPaymentSetting setting);
  void setPrinterSetting(PosTerminalPrinterSetting setting);
  void setServerSetting(PosTerminalServerSetting setting);

  // The printer of each role to the local server; not waited for, never shown.
  void savePrintersMapping(const PosTerminalPrinterSetting& printerSetting) const;

  // The stored card terminal setting does not read and nothing was saved
  // since: card tenders refuse.
  bool cardTerminalUnreadable() const;

  QString terminalNameText() const;
  QString branchNameText() const;

 Q_SIGNALS:
  void valueChanged();

 private:
  void setValue(PosTerminalSetting value);
  PosTerminalSetting defaultRecord() const;
  void store(const PosTerminalSetting& setting) const;

  HttpEnvironmentPtr m_env;
  CustomerFacingDisplayRelay* m_relay;
  TerminalService* m_terminal;
  mutable std::optional<PosTerminalSetting> m_value;
  mutable bool m_cardTerminalUnread = false;
};

}  // namespace kelth
