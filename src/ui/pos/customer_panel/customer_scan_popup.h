#pragma once

// The card scan popup: the text a reader typed (or staff did) is looked up
// in the cloud as it is; a found customer's first phone is searched and the
// first customer of that answer is the selection. Only the button confirms.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <string>

namespace kelth {

class CloudService;
struct Customer;

class CustomerScanPopupController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

 public:
  enum class Outcome { open, notFound, found };
  using CloudMaker = std::function<CloudService()>;

  explicit CustomerScanPopupController(CloudMaker cloud, QObject* parent = nullptr);
  // Looks nothing up (what QML makes without a panel).
  explicit CustomerScanPopupController(QObject* parent = nullptr) : CustomerScanPopupController(CloudMaker{}, parent) {}

  Outcome outcome() const { return m_outcome; }
  // The new selection when found: the first of the phone search, or none.
  const std::shared_ptr<Customer>& selection() const { return m_selection; }
  bool busy() const { return m_busy; }

  Q_INVOKABLE void confirm(const QString& text);
  QCoro::Task<void> onSelectCustomer(std::string text);

 Q_SIGNALS:
  // The popup closes: a customer was looked up, found or not.
  void finished();
  void busyChanged();

 private:
  CloudMaker m_cloud;
  Outcome m_outcome = Outcome::open;
  std::shared_ptr<Customer> m_selection;
  bool m_busy = false;
};

}  // namespace kelth
