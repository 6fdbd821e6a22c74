#pragma once

// The kiosk settings' Payment tab: card payment on or off (only while the
// branch also takes payment at the counter), the card terminal's type and
// address saved with the whole terminal settings record, its serial number
// and the signature request.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <string>
#include <vector>

namespace kelth {

class Debouncer;
class LocalStorage;
class PosTerminalSettings;
class StoreData;
class TimerSource;

class PaymentViewController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the settings dialog")
  Q_PROPERTY(bool acceptCard READ acceptCard NOTIFY changed)
  Q_PROPERTY(bool acceptCardLocked READ acceptCardLocked CONSTANT)
  Q_PROPERTY(bool requestSignature READ requestSignature NOTIFY changed)
  Q_PROPERTY(bool typesReady READ typesReady NOTIFY changed)
  Q_PROPERTY(QStringList typeLabels READ typeLabels NOTIFY changed)
  Q_PROPERTY(int typeIndex READ typeIndex NOTIFY changed)
  Q_PROPERTY(bool showIp READ showIp NOTIFY changed)
  Q_PROPERTY(bool showSerialNumber READ showSerialNumber NOTIFY changed)
  Q_PROPERTY(bool showAdyenDevice READ showAdyenDevice NOTIFY changed)
  Q_PROPERTY(QString ipAddress READ ipAddress NOTIFY changed)
  Q_PROPERTY(QString serialNumber READ serialNumber NOTIFY changed)

 public:
  static constexpr int kIpQuietMs = 300;
  static constexpr int kSerialQuietMs = 500;

  PaymentViewController(std::shared_ptr<LocalStorage> storage, std::shared_ptr<const StoreData> store,
                        PosTerminalSettings* settings, TimerSource& timers, QObject* parent = nullptr);
  ~PaymentViewController() override;

  // The card-reader support check; the type list shows once it answered.
  QCoro::Task<> load();

  bool acceptCard() const { return m_acceptCard; }
  // The branch takes no payment at the counter: card payment stays on.
  bool acceptCardLocked() const { return m_locked; }
  bool requestSignature() const { return m_requestSignature; }
  bool typesReady() const { return m_typesReady; }
  QStringList typeLabels() const;
  // -1 when the record's type is none of the offered ones.
  int typeIndex() const;
  std::string terminalType() const;
  bool showIp() const;
  bool showSerialNumber() const { return terminalType() == "adyenTerminal"; }
  bool showAdyenDevice() const { return terminalType() == "adyenCardReader"; }
  QString ipAddress() const { return m_ip; }
  QString serialNumber() const { return m_serial; }

  Q_INVOKABLE void toggleAcceptCard();
  Q_INVOKABLE void toggleRequestSignature();
  Q_INVOKABLE void chooseType(int index);
  // Saved once the field was quiet for 300 ms (the serial number 500 ms).
  Q_INVOKABLE void editIp(const QString& text);
  Q_INVOKABLE void editSerialNumber(const QString& text);

 Q_SIGNALS:
  void changed();

 private:
  struct Type {
    std::string value;
    QString label;
  };
  void savePayment(const std::string* type, const std::string* ip);

  std::shared_ptr<LocalStorage> m_storage;
  QPointer<PosTerminalSettings> m_settings;
  std::unique_ptr<Debouncer> m_debouncer;
  bool m_locked = true;
  bool m_acceptCard = true;
  bool m_requestSignature = true;
  bool m_typesReady = false;
  std::vector<Type> m_types;
  QString m_ip;
  QString m_serial;
};

}  // namespace kelth
