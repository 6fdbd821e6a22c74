#pragma once

// "receipt": the last page of a sale on the external display: the receipt
// choice, the phone or e-mail entry and the thank-you with the order
// number. A delivery shows the thank-you at once; the choice buttons lead
// where their log lines say (text and e-mail to their entry, print and no
// receipt to the thank-you).

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "records/wire/secondary_screen_receipt_data.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/debouncer.h"
#include "ui/display/page_delivery.h"

namespace kelth {
class DialogService;
class KeyboardState;
class TimerSource;
}

namespace kelth::display {

struct DisplayServices;

struct ReceiptPageDeps {
  BodyDialogs* dialogs = nullptr;  // the window's one host
  TimerSource* timers = nullptr;
  KeyboardState* keyboard = nullptr;  // none: no keyboard ever covers the window
  DisplayServices* services = nullptr;
  std::function<QString(const QString&)> translate;  // none: the key itself
};

class SecondaryScreenReceiptController : public RecordDelivery, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(int step READ step NOTIFY changed)
  Q_PROPERTY(QString receiptType READ receiptType NOTIFY changed)
  Q_PROPERTY(QString titleKey READ titleKey NOTIFY changed)
  Q_PROPERTY(QString orderNumber READ orderNumber NOTIFY changed)
  Q_PROPERTY(QString billAmount READ billAmount NOTIFY changed)
  Q_PROPERTY(QString phone READ phone NOTIFY changed)
  Q_PROPERTY(QString phoneDisplay READ phoneDisplay NOTIFY changed)
  Q_PROPERTY(QString phoneMessageKey READ phoneMessageKey NOTIFY changed)
  Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
  Q_PROPERTY(bool footerVisible READ footerVisible NOTIFY changed)

 public:
  static constexpr std::chrono::milliseconds kTapQuiet{300};
  static constexpr const char* kPhoneMask = "###-###-###########";
  static constexpr const char* kEmailPattern = R"(^\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*$)";
  static constexpr int kPhoneDigitsNeeded = 9;

  explicit SecondaryScreenReceiptController(QObject* parent = nullptr);
  ~SecondaryScreenReceiptController() override;

  void attach(ReceiptPageDeps deps);
  void classBegin() override {}
  void componentComplete() override;

  int step() const { return m_step; }
  QString receiptType() const { return m_receiptType; }
  QString titleKey() const;
  QString orderNumber() const;
  QString billAmount() const;
  QString phone() const { return m_phone; }
  // The phone in its mask, or the prompt while it is empty.
  QString phoneDisplay() const;
  // The check under the phone once the popup has closed; empty for none.
  QString phoneMessageKey() const;
  QString email() const { return m_email; }
  void setEmail(const QString& email);
  bool footerVisible() const;
  const std::optional<SecondaryScreenReceiptData>& record() const { return m_record; }

  // The e-mail field's check: "receiptEmail.emailNull", "receiptEmail.emailCheck", or empty when valid.
  static QString emailCheck(const QString& text);
  Q_INVOKABLE QString checkEmail(const QString& text) const { return emailCheck(text); }
  static QString masked(const QString& digits);

  // "text", "email", "print" or "none".
  Q_INVOKABLE void choose(const QString& choice);
  Q_INVOKABLE void phoneTap();
  Q_INVOKABLE void clearPhone();
  Q_INVOKABLE void doneTap();
  Q_INVOKABLE void cancel();
  // The choice step of the loaded record: no delivery asks for it (each
  // shows the thank-you), so only the caller that owns the page does.
  void showChoice();
  QCoro::Task<> enterPhone();

 Q_SIGNALS:
  void changed();
  // The page asks to leave: the previous page shows again.
  void closeRequested();

 protected:
  bool readRecord(const QJsonObject& object) override;
  std::optional<std::string> themeColor() const override { return m_record ? m_record->themeColor : std::nullopt; }

 private:
  void logInfo(const std::string& message) const;
  void setStep(int step, QString receiptType = {});
  void sendText();
  QString tr(const QString& key) const;

  ReceiptPageDeps m_deps;
  BodyDialogScope m_scope;
  std::unique_ptr<Debouncer> m_debouncer;
  std::optional<SecondaryScreenReceiptData> m_record;
  int m_step = 0;
  QString m_receiptType;
  QString m_phone;
  bool m_touched = false;
  QString m_email;
};

}  // namespace kelth::display
