#pragma once

// The overview of a split group's invoices: one receipt card per invoice of
// the group, in group order. Each card is a full record read by id without
// locking it and without making it the current order, so that opening the
// overview changes nothing under the payment page. Tapping a card closes the
// overview with that invoice's id.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelth {
class OrderLookup;
class OrderService2;
class PaymentNotifier;
class Translator;
struct Order;
}  // namespace kelth

namespace kelth::handheld {

struct AllInvoiceDeps {
  PaymentNotifier* notifier = nullptr;
  const OrderService2* reads = nullptr;
  const OrderLookup* lookup = nullptr;
  std::shared_ptr<const Translator> translator;
  std::function<std::int64_t()> language;  // the names' language; none: the lookup's own
};

// What a receipt card shows of `order`.
QVariantMap invoiceCard(const Order& order, const OrderLookup* lookup, std::int64_t language,
                        const std::function<std::string(const char*)>& tr);
// The same card for one of `count` even checks of `order`: each line's
// quantity "1" and its amount divided by `count`, its requests and modifiers
// undivided, every total divided; a seat band for each seat of an order with
// several. Empty for a count below 1.
QVariantMap evenShareCard(const Order& order, int count, const OrderLookup* lookup, std::int64_t language,
                          const std::function<std::string(const char*)>& tr);

class AllInvoiceViewController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the payment action panel")
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
  Q_PROPERTY(QVariantList cards READ cards NOTIFY loadedChanged)

 public:
  explicit AllInvoiceViewController(AllInvoiceDeps deps, QObject* parent = nullptr);

  bool loaded() const { return m_loaded; }
  QVariantList cards() const;
  const std::vector<std::shared_ptr<const Order>>& invoices() const { return m_invoices; }

  // Reads each invoice of the group; one that cannot be read is left out
  // (its failure was shown by the client).
  QCoro::Task<void> load();
  // Starts the load, not awaited.
  void start();

  // The card at `index` was tapped.
  Q_INVOKABLE void choose(int index);
  Q_INVOKABLE void close();

 Q_SIGNALS:
  void loadedChanged();
  // The tapped invoice's id, or "" for the close icon.
  void finished(const QString& invoiceId);

 private:
  std::string text(const char* key) const;

  AllInvoiceDeps m_deps;
  std::vector<std::shared_ptr<const Order>> m_invoices;
  bool m_loaded = false;
};

}  // namespace kelth::handheld
