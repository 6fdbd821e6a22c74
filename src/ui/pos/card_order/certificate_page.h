#pragma once

// The gift-certificate page ("/card-order-certificate"): certificate kinds to
// tap, the card order's lines with the selected one, its totals and tenders,
// the line actions and pay. The card order lives on the local server; every
// answer replaces the page's copy, and a call that fails or answers nothing
// leaves the page as it was. One tap runs at a time.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "records/payment/card_order.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"

namespace kelth {

class CardOrderService;
class DialogService;
class FailureReporter;
class StaffService;
class StoreData;
class Translator;

// The page's questions and alert; tests script them.
class CertificatePageDialogs {
 public:
  virtual ~CertificatePageDialogs() = default;
  // The "int" number popup titled "Enter Quantity"; none when closed.
  virtual QCoro::Task<std::optional<std::int64_t>> quantity() = 0;
  virtual void infoAlert(const QString& text) = 0;
};

// The popup on the page's scope over the window's host, the alert on the window's.
class WindowCertificatePageDialogs : public CertificatePageDialogs {
 public:
  WindowCertificatePageDialogs(DialogService* window, BodyDialogs* host);
  QCoro::Task<std::optional<std::int64_t>> quantity() override;
  void infoAlert(const QString& text) override;

 private:
  QPointer<DialogService> m_window;
  BodyDialogs* m_host;
};

struct CertificatePageDeps {
  CardOrderService* cardOrders = nullptr;  // none: taps send nothing
  const StaffService* staff = nullptr;     // the creator's nick name
  std::shared_ptr<const StoreData> store;  // the certificate kinds
  std::shared_ptr<const Translator> translator;
  DialogService* window = nullptr;  // the window's alerts and dialog host
  std::shared_ptr<FailureReporter> reporter;  // an unexpected failure of a tap
  // Scripted dialogs (tests); none: the window's, on the page's scope.
  std::shared_ptr<CertificatePageDialogs> dialogs;
  // "/card-order-payment" with the card order.
  std::function<void(const CardOrder&)> openPayment;
};

class CardOrderPageCertificateController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the route table")
  // Each {id, name, price}.
  Q_PROPERTY(QVariantList certificates READ certificates CONSTANT)
  // Each {id, quantity, number, amount, selected}.
  Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)
  // Each {kind ("subtotal", "tips", "total", "payment"), label, amount}.
  Q_PROPERTY(QVariantList totals READ totals NOTIFY changed)
  Q_PROPERTY(QString selectedId READ selectedIdText NOTIFY changed)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  static constexpr std::int64_t kMaxQuantity = 999;

  explicit CardOrderPageCertificateController(CertificatePageDeps deps, QObject* parent = nullptr);
  ~CardOrderPageCertificateController() override;

  // None until the first certificate was added.
  const std::optional<CardOrder>& cardOrder() const { return m_order; }
  const std::optional<std::string>& selectedId() const { return m_selected; }

  // ---- the roads, awaitable
  QCoro::Task<> addCertificate(std::int64_t certificateId);
  QCoro::Task<> changeQuantity(int by);
  QCoro::Task<> setQuantity(std::int64_t quantity);
  QCoro::Task<> enterQuantity(QString lineId);
  void pay();

  // ---- the taps (one road at a time)
  Q_INVOKABLE void tapCertificate(qint64 certificateId);
  Q_INVOKABLE void tapLine(const QString& lineId);
  Q_INVOKABLE void tapQuantity(const QString& lineId);
  Q_INVOKABLE void tapAdd();
  Q_INVOKABLE void tapMinus();
  Q_INVOKABLE void tapDelete();
  Q_INVOKABLE void tapPay();

  QVariantList certificates() const;
  QVariantList lines() const;
  QVariantList totals() const;
  QString selectedIdText() const { return m_selected ? QString::fromStdString(*m_selected) : QString(); }
  FutureAction* guard() const { return m_guard.get(); }

 Q_SIGNALS:
  void changed();

 private:
  QString text(const char* key) const;
  std::string nickName() const;
  const CardOrderDetail* selectedLine() const;

  CertificatePageDeps m_deps;
  BodyDialogScope m_scope;
  std::shared_ptr<CertificatePageDialogs> m_dialogs;
  std::unique_ptr<FutureAction> m_guard;
  std::optional<CardOrder> m_order;
  std::optional<std::string> m_selected;
};

}  // namespace kelth
