#pragma once

// The customer form of the customer page: a working copy of the customer
// being edited, replaced by a copy with each change, the existing flag, the
// field edits with their debounces, the phone rows and Save. A new customer
// gets its id here; a selected one is loaded from the cloud. Save applies
// the edits still waiting first, so what the form shows is what is saved.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/pos/customer_page/customer_page_deps.h"

namespace kelth {

class CustomerAddressBlock;
class CustomerHouseAccountBlock;
class CustomerMembershipBlock;
class FutureAction;
struct CustomResponse;
struct PhoneNumber;

class CustomerFormController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the customer page")
  Q_MOC_INCLUDE("ui/pos/customer_page/customer_address_block.h")
  Q_MOC_INCLUDE("ui/pos/customer_page/customer_membership_block.h")
  Q_MOC_INCLUDE("ui/pos/customer_page/customer_house_account_block.h")
  Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
  Q_PROPERTY(bool existed READ existed NOTIFY existedChanged)
  Q_PROPERTY(QVariantMap customer READ customerFields NOTIFY customerChanged)
  Q_PROPERTY(QVariantList phones READ phones NOTIFY customerChanged)
  Q_PROPERTY(int phoneCount READ phoneCount NOTIFY customerChanged)
  Q_PROPERTY(int generation READ generation NOTIFY generationChanged)
  Q_PROPERTY(CustomerAddressBlock* addresses READ addressBlock CONSTANT)
  Q_PROPERTY(CustomerMembershipBlock* membership READ membership CONSTANT)
  Q_PROPERTY(CustomerHouseAccountBlock* houseAccount READ houseAccount CONSTANT)

 public:
  struct Page {
    std::function<std::shared_ptr<Customer>()> selected;
    std::function<void(std::shared_ptr<Customer>)> select;
  };
  CustomerFormController(const CustomerPageDeps& deps, Debouncer& debouncer, Page page, QObject* parent = nullptr);
  ~CustomerFormController() override;

  static constexpr int kFieldMs = 500;
  static constexpr int kSaveMs = 300;
  static constexpr const char* kNotFound = "Can not find customer";
  static constexpr const char* kSaved = "Save";

  bool ready() const { return m_ready; }
  bool existed() const { return m_existed; }
  const std::shared_ptr<Customer>& working() const { return m_working; }
  QVariantMap customerFields() const;
  QVariantList phones() const;
  int phoneCount() const;
  int generation() const { return m_generation; }
  CustomerAddressBlock* addressBlock() const { return m_addresses; }
  CustomerMembershipBlock* membership() const { return m_membership; }
  CustomerHouseAccountBlock* houseAccount() const { return m_houseAccount; }
  PendingEdits& edits() { return m_edits; }

  // The selection changed (or the page opened): none makes a new customer,
  // a customer is loaded.
  void onSelectionChanged();
  void genNewCustomer();
  QCoro::Task<void> getExistedCustomer();
  QCoro::Task<void> save();
  void handleResponse(const CustomResponse& reply, int generation);
  // The edits still waiting: fields first, then the address list.
  void flushEdits();

  // A change by one field; the working customer is replaced by the copy.
  void setWorking(std::shared_ptr<Customer> customer);
  Q_INVOKABLE void setFName(const QString& text);
  Q_INVOKABLE void setLName(const QString& text);
  Q_INVOKABLE void setEmail(const QString& text);
  Q_INVOKABLE void setScreenNote(const QString& text);
  void setPhoneNumber(int row, const QString& text);
  void setExtension(int row, const QString& text);

  // A text input's edit under its key ("fName", "lName", "email", "note").
  Q_INVOKABLE void edit(const QString& key, const QString& text);
  Q_INVOKABLE void onTapPhoneNumber(int row);
  Q_INVOKABLE void onTapExtension(int row);
  Q_INVOKABLE void onAddPhoneNumber();
  Q_INVOKABLE void onRemovePhoneNumber(int row);
  Q_INVOKABLE void onSave();
  Q_INVOKABLE void newCustomer();
  Q_INVOKABLE void openScan();

  QCoro::Task<void> askPhone(int row);
  QCoro::Task<void> askExtension(int row);
  QCoro::Task<void> scanCard();

 Q_SIGNALS:
  void readyChanged();
  void existedChanged();
  void customerChanged();
  void generationChanged();

 private:
  void setExisted(bool existed);
  // Another customer: the waiting edits are dropped and the inputs take
  // the new values.
  void startCustomer(std::shared_ptr<Customer> customer, bool existed);
  void changePhone(int row, const std::function<void(PhoneNumber&)>& change);

  const CustomerPageDeps& m_deps;
  Debouncer& m_debouncer;
  Page m_page;
  PendingEdits m_edits;
  CustomerAddressBlock* m_addresses = nullptr;
  CustomerMembershipBlock* m_membership = nullptr;
  CustomerHouseAccountBlock* m_houseAccount = nullptr;
  FutureAction* m_saveGuard = nullptr;
  FutureAction* m_dialogGuard = nullptr;
  std::shared_ptr<Customer> m_working;
  bool m_existed = false;
  bool m_ready = false;
  bool m_started = false;
  int m_generation = 0;
  bool m_saveQueued = false;
  quint64 m_loadSerial = 0;
};

}  // namespace kelth
