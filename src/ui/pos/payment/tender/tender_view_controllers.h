#pragma once

// The four tender views that take the number pad's place on the payment
// page: voucher, gift certificate, coupon and EBT. A view never records a
// tender: it hands its result to the host's pay callback, or goes back to
// the number pad through the cancel callback.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/http/http_environment.h"
#include "ui/controls/future_action.h"
#include "ui/controls/number_entry.h"

namespace kelth {

class Dialogs;
class OrderLookup;
class PaymentMethodDialogs;
class PaymentNotifier;
class PaymentTerminalApi;
class StoreData;
class Translator;
struct Order;

struct TenderViewDeps {
  PaymentNotifier* notifier = nullptr;           // none: no order, nothing due
  std::shared_ptr<const StoreData> store;        // the food-stamp flags
  const OrderLookup* lookup = nullptr;           // line names; none: no names
  std::int64_t nameLanguage = 1;
  std::shared_ptr<const Translator> translator;
  std::shared_ptr<Dialogs> alerts;               // overlay and alerts; none: nothing shown
  PaymentMethodDialogs* dialogs = nullptr;       // the number popup; none: every entry dismissed
  HttpEnvironmentPtr env;                        // settings store and the cloud
  std::string cloudHost;                         // "": the build flavour's
  // The facade for a terminal type; none: the window's.
  std::function<PaymentTerminalApi(const std::string&)> terminal;
  // Microseconds since the epoch; none: the local clock.
  std::function<long long()> micros;
};

using TenderPay = std::function<void(const QVariant&)>;
using TenderCancel = std::function<void()>;

class TenderViewBase : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString balanceText READ balanceText NOTIFY changed)

 public:
  TenderViewBase(TenderViewDeps deps, TenderPay pay, TenderCancel cancel, QObject* parent);

  QString balanceText() const;
  Q_INVOKABLE void cancel();

 Q_SIGNALS:
  void changed();

 protected:
  std::shared_ptr<const Order> order() const;
  double balance() const;
  QString trKey(const char* key) const;

  TenderViewDeps m_deps;
  TenderPay m_pay;
  TenderCancel m_cancel;
};

// The voucher number and the order's voucher tenders.
class VoucherViewController : public TenderViewBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the payment method view")
  Q_PROPERTY(QString error READ error NOTIFY errorChanged)
  Q_PROPERTY(QString voucherAmountText READ voucherAmountText NOTIFY changed)
  // Each {number, amountText}.
  Q_PROPERTY(QVariantList vouchers READ vouchers NOTIFY changed)

 public:
  VoucherViewController(TenderViewDeps deps, TenderPay pay, TenderCancel cancel, QObject* parent = nullptr);

  QString error() const { return m_error; }
  QString voucherAmountText() const;
  QVariantList vouchers() const;

  // The text as typed; blanks alone are refused.
  Q_INVOKABLE void submit(const QString& number);
  // Takes back the voucher of that number, not waited for; a tap while one
  // is taken back starts nothing.
  Q_INVOKABLE void remove(const QString& number);
  QCoro::Task<bool> removeVoucher(QString number);

 Q_SIGNALS:
  void errorChanged();

 private:
  QString m_error;
  std::unique_ptr<FutureAction> m_removing;
};

// The cloud's gift-certificate kinds with the quantity handed over of each.
class CertificateViewController : public TenderViewBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the payment method view")
  Q_PROPERTY(QString certificateTotalText READ certificateTotalText NOTIFY listChanged)
  // Each {name, amountText, quantity}.
  Q_PROPERTY(QVariantList rows READ rows NOTIFY listChanged)

 public:
  CertificateViewController(TenderViewDeps deps, TenderPay pay, TenderCancel cancel, QObject* parent = nullptr);

  double certificateTotal() const;
  QString certificateTotalText() const;
  QVariantList rows() const;
  // Each id repeated by its quantity, in list order.
  QVariantList resultIds() const;

  // Fetches the list anew; quantities start again at 0.
  QCoro::Task<void> _getCertificates();
  // The most of one certificate a tender takes.
  static constexpr std::int64_t kMaxCertificates = 999;
  // The most of the certificate `id` the amount due can use besides the
  // other entries (the last in part), never above kMaxCertificates.
  std::int64_t mostUsable(const Json& id) const;
  QCoro::Task<void> _inputQuantityDialog(int row);
  Q_INVOKABLE void inputQuantity(int row);
  Q_INVOKABLE void _clearOnClicked(int row);
  Q_INVOKABLE void okOnClicked();

 Q_SIGNALS:
  void listChanged();

 private:
  void refetch();
  std::vector<Json> m_list;
  int m_fetch = 0;  // only the latest fetch's answer is kept
};

// Coupon by percentage or by amount, on a keypad and suggestions.
class CouponViewController : public TenderViewBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the payment method view")
  Q_PROPERTY(bool byAmount READ byAmount NOTIFY entryChanged)
  Q_PROPERTY(QString entryText READ entryText NOTIFY entryChanged)
  // Each {value, text}.
  Q_PROPERTY(QVariantList suggestions READ suggestions NOTIFY entryChanged)

 public:
  CouponViewController(TenderViewDeps deps, TenderPay pay, TenderCancel cancel, QObject* parent = nullptr);

  bool byAmount() const { return m_byAmount; }
  QString entryText() const;
  // Dollars by amount, the percentage by percentage.
  double entryValue() const;
  QVariantList suggestions() const;

  Q_INVOKABLE void setByAmount(bool on);
  // A key map of KeyPads.
  Q_INVOKABLE void _numberPadOnClicked(const QVariantMap& key);
  Q_INVOKABLE void _suggestionOnClicked(int n);
  Q_INVOKABLE void _enterOnClicked();

 Q_SIGNALS:
  void entryChanged();

 private:
  bool m_byAmount = false;
  NumberEntry m_amount = NumberEntry::cents();
  std::int64_t m_percent = 0;
};

// EBT: the benefit, its amount and the card's balance.
class EbtViewController : public TenderViewBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the payment method view")
  Q_PROPERTY(QString ebtType READ ebtType NOTIFY changed)
  Q_PROPERTY(QString ebtAmountText READ ebtAmountText NOTIFY changed)
  Q_PROPERTY(bool canPay READ canPay NOTIFY changed)
  Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
  Q_PROPERTY(QString foodTitle READ foodTitle NOTIFY changed)
  Q_PROPERTY(QString otherTitle READ otherTitle NOTIFY changed)
  Q_PROPERTY(QString foodTotalText READ foodTotalText NOTIFY changed)
  Q_PROPERTY(QString otherTotalText READ otherTotalText NOTIFY changed)
  // Each {quantity, name, amountText}.
  Q_PROPERTY(QVariantList foodLines READ foodLines NOTIFY changed)
  Q_PROPERTY(QVariantList otherLines READ otherLines NOTIFY changed)

 public:
  struct Group {
    QVariantList lines;
    std::int64_t count = 0;
    std::int64_t totalCents = 0;
  };

  EbtViewController(TenderViewDeps deps, TenderPay pay, TenderCancel cancel, QObject* parent = nullptr);

  QString ebtType() const { return m_type; }
  double ebtAmount() const { return m_amount; }
  QString ebtAmountText() const;
  bool canPay() const;
  QString totalText() const;
  QString foodTitle() const;
  QString otherTitle() const;
  QString foodTotalText() const;
  QString otherTotalText() const;
  QVariantList foodLines() const { return m_food.lines; }
  QVariantList otherLines() const { return m_other.lines; }
  double foodTotal() const;

  // "food" or "cash"; the amount back to the benefit's full amount.
  Q_INVOKABLE void setBenefit(const QString& type);
  Q_INVOKABLE void enterAmount();
  Q_INVOKABLE void checkBalance();
  Q_INVOKABLE void pay();
  QCoro::Task<void> amountEntry();
  QCoro::Task<void> balanceInquiry();

 private:
  void regroup();
  double fullAmount() const;

  QString m_type = QStringLiteral("food");
  double m_amount = 0;
  Group m_food, m_other;
};

// The view's controller by name ("voucher", "certificate", "coupon", "ebt");
// none for any other.
QObject* makeTenderViewController(const QString& view, TenderViewDeps deps, TenderPay pay, TenderCancel cancel,
                                  QObject* parent);

}  // namespace kelth
