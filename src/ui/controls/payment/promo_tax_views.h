#pragma once

// The bodies of the promotion-code and tax-exempt dialogs. Each starts its
// one request with the text exactly as the field holds it and closes at once;
// the request runs on services that outlive the dialog, and its answer, the
// whole order, reaches the payment state when it comes. A refusal is the
// interceptor's to show.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace kelth {

class FailureReporter;
class PaymentNotifier;
class PromotionService;

class PromoCodeViewController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the payment action panel")
  Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)

 public:
  // The field starts with the payment state's current code. None of them:
  // the buttons only close.
  PromoCodeViewController(PaymentNotifier* notifier, PromotionService* promotions,
                          std::shared_ptr<FailureReporter> reporter = {}, QObject* parent = nullptr);

  QString code() const { return m_code; }
  void setCode(const QString& code);

  // Each starts the apply request and closes; "remove" with the empty code.
  Q_INVOKABLE void confirm();
  Q_INVOKABLE void remove();

 Q_SIGNALS:
  void codeChanged();
  void closed();

 private:
  void send(const QString& code);

  PromotionService* m_promotions;
  std::shared_ptr<FailureReporter> m_reporter;
  QString m_code;
  bool m_done = false;
};

class TaxExemptViewController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the payment action panel")
  Q_PROPERTY(QString taxId READ taxId WRITE setTaxId NOTIFY taxIdChanged)

 public:
  explicit TaxExemptViewController(PaymentNotifier* notifier, std::shared_ptr<FailureReporter> reporter = {},
                                   QObject* parent = nullptr);

  QString taxId() const { return m_taxId; }
  void setTaxId(const QString& taxId);

  // Starts the exemption with the id as typed (empty removes one) and closes.
  Q_INVOKABLE void confirm();

 Q_SIGNALS:
  void taxIdChanged();
  void closed();

 private:
  PaymentNotifier* m_notifier;
  std::shared_ptr<FailureReporter> m_reporter;
  QString m_taxId;
  bool m_done = false;
};

}  // namespace kelth
