#pragma once

// "creditCard": the guest pays the order by card on the external display:
// a tip, the charge on the terminal, the signature, the record on the local
// server. Each delivery restarts the flow at the tip step.
//
// An approval the local server did not record is held for its order (in the
// host's DisplayServices), and the next "Pay" records it instead of charging
// the card again.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "core/date_time.h"
#include "records/wire/payment_response.h"
#include "records/wire/secondary_screen_payment_data.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/signature_pad.h"
#include "ui/display/page_delivery.h"

namespace kelth {
class DialogService;
class KeyboardState;
class TimerSource;
}

namespace kelth::display {

struct DisplayServices;

// The error alert of the display's card flows: the image, the message
// (translated when it is a key), no buttons; closed by its opener.
struct CardErrorAlert {
  static constexpr std::chrono::milliseconds kShownFor{5000};
  // Opens it on `host`, not closed by a tap beside it.
  static OpenedDialog open(BodyDialogs& host, const QString& imageName, const QString& message);
};

struct CreditCardPageDeps {
  DialogService* dialogs = nullptr;  // the window's one host: the overlay, the toast, the dialogs
  TimerSource* timers = nullptr;
  KeyboardState* keyboard = nullptr;  // none: no keyboard ever covers the window
  DisplayServices* services = nullptr;
  std::function<DateTime()> clock;                // none: the local clock
  std::function<QString(const QString&)> translate;  // none: the key itself
};

class SecondaryScreenCreditCardController : public RecordDelivery, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(int step READ step NOTIFY stepChanged)
  Q_PROPERTY(QString titleKey READ titleKey NOTIFY stepChanged)
  Q_PROPERTY(QString totalText READ totalText NOTIFY tipChanged)
  Q_PROPERTY(QVariant tip READ tipValue NOTIFY tipChanged)
  Q_PROPERTY(QVariantList tipTiles READ tipTiles NOTIFY tipChanged)
  Q_PROPERTY(bool customTipOn READ customTipOn NOTIFY tipChanged)
  Q_PROPERTY(QString customText READ customText NOTIFY tipChanged)
  Q_PROPERTY(bool footerVisible READ footerVisible NOTIFY footerChanged)
  Q_PROPERTY(int retryCount READ retryCount NOTIFY footerChanged)
  Q_PROPERTY(kelth::SignatureStrokes* strokes READ strokes CONSTANT)

 public:
  static constexpr std::chrono::milliseconds kTapQuiet{300};
  static constexpr std::chrono::milliseconds kDoneQuiet{500};
  static constexpr QRgb kPenColor = 0xFF000000;
  static constexpr qreal kPenWidth = 5;
  static constexpr const char* kNotRecordedKey = "secondaryScreen.cardNotRecorded";
  static constexpr const char* kSomethingWrong = "Something Wrong";

  explicit SecondaryScreenCreditCardController(QObject* parent = nullptr);
  ~SecondaryScreenCreditCardController() override;

  // Tests give the deps; a page in QML takes its engine's on completion.
  void attach(CreditCardPageDeps deps);
  void classBegin() override {}
  void componentComplete() override;

  int step() const { return m_step; }
  QString titleKey() const;
  QString totalText() const;
  std::optional<double> tip() const { return m_tip; }
  QVariant tipValue() const { return m_tip ? QVariant(*m_tip) : QVariant(); }
  QVariantList tipTiles() const;
  bool customTipOn() const { return m_customOn; }
  std::optional<double> customTip() const { return m_customTip; }
  QString customText() const;
  bool footerVisible() const;
  int retryCount() const { return m_retries; }
  SignatureStrokes* strokes() const { return m_strokes.get(); }
  const std::optional<SecondaryScreenPaymentData>& paymentData() const { return m_data; }
  const std::optional<PaymentResponse>& paymentResponse() const { return m_response; }

  // The tip step.
  Q_INVOKABLE void chooseTip(int index);
  Q_INVOKABLE void customTap();
  Q_INVOKABLE void noTip();
  // The pay footer.
  Q_INVOKABLE void cancelTap();
  Q_INVOKABLE void payTap();
  // The signature step.
  Q_INVOKABLE void clearPad();
  Q_INVOKABLE void doneTap();

  // The actions the taps run once their quiet time has passed.
  QCoro::Task<> enterCustomTip();
  QCoro::Task<> pay();
  QCoro::Task<> done();

 Q_SIGNALS:
  void stepChanged();
  void tipChanged();
  void footerChanged();

 protected:
  bool readRecord(const QJsonObject& object) override;
  std::optional<std::string> themeColor() const override { return m_data ? m_data->themeColor : std::nullopt; }

 private:
  struct Outcome;
  void setStep(int step);
  void setTip(std::optional<double> tip, bool customOn);
  void refreshFooter();
  QString tr(const QString& key) const;
  DateTime now() const;
  void showError(const QString& message);
  QCoro::Task<bool> record(SecondaryScreenPaymentData data, PaymentResponse response);
  void logNotRecorded(const SecondaryScreenPaymentData& data, const PaymentResponse& response) const;

  CreditCardPageDeps m_deps;
  BodyDialogScope m_scope;
  std::unique_ptr<Debouncer> m_debouncer;
  std::optional<SecondaryScreenPaymentData> m_data;
  std::optional<PaymentResponse> m_response;
  std::optional<double> m_tip;
  bool m_customOn = false;
  std::optional<double> m_customTip;
  int m_step = 0;
  int m_retries = 0;
  bool m_footerShown = false;
  bool m_busyShown = false;
  bool m_working = false;
  quint64 m_delivery = 0;
  std::unique_ptr<SignatureStrokes> m_strokes;
};

}  // namespace kelth::display
