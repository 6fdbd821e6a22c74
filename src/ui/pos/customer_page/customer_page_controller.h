#pragma once

// The customer page ("/customer"): the list column (first load, the typed,
// cleared, phone-holder and refresh-key searches, grid or list) with the
// address map over it, and the form of the selected customer. The page owns
// the selection; the list, the scan popup and the form's new-customer
// button set it, always through `select`, which loads nothing for a record
// equal to the selected one.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/pos/customer_page/customer_page_deps.h"

namespace kelth {

class AddressMapController;
class CustomerFormController;
class FutureAction;

class CustomerPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("ui/pos/customer_page/customer_form_controller.h")
  Q_MOC_INCLUDE("ui/pos/customer_panel/address_map_controller.h")
  Q_PROPERTY(bool loaded READ loaded NOTIFY listChanged)
  Q_PROPERTY(bool gridView READ gridView NOTIFY viewChanged)
  Q_PROPERTY(QVariantList customers READ customers NOTIFY listChanged)
  Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
  Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
  Q_PROPERTY(bool mapOpen READ mapOpen NOTIFY mapChanged)
  Q_PROPERTY(CustomerFormController* form READ form CONSTANT)
  Q_PROPERTY(AddressMapController* map READ map CONSTANT)

 public:
  explicit CustomerPageController(CustomerPageDeps deps, QObject* parent = nullptr);
  // An inert page (what QML makes without a route).
  explicit CustomerPageController(QObject* parent = nullptr);
  ~CustomerPageController() override;

  static constexpr int kSearchMs = 500;
  static constexpr std::int64_t kFirstLimit = 20;

  // The page's start: the first load, the refresh-key and phone-holder
  // searches and the form. Runs once.
  void open();

  bool loaded() const { return m_loaded; }
  bool gridView() const { return m_grid; }
  QVariantList customers() const;
  const std::vector<std::shared_ptr<Customer>>& customerList() const { return m_customers; }
  QString searchText() const { return m_searchText; }
  const std::string& searchTerm() const { return m_searchTerm; }
  int selectedIndex() const;
  bool mapOpen() const;
  CustomerFormController* form() const { return m_form; }
  AddressMapController* map() const { return m_map; }
  const std::shared_ptr<Customer>& selected() const { return m_selected; }

  // A new selection; none clears it. A record equal to the selected one
  // changes nothing.
  void select(std::shared_ptr<Customer> customer);

  Q_INVOKABLE void editSearch(const QString& text);
  Q_INVOKABLE void clearSearch();
  Q_INVOKABLE void toggleView();
  Q_INVOKABLE void selectCustomer(int index);

  // The searches, awaitable by tests: a term with its limit; the refresh
  // search selects a single answer.
  QCoro::Task<void> search(std::string term, std::optional<std::int64_t> limit, bool selectSingle = false);
  QCoro::Task<void> firstLoad();
  QCoro::Task<void> refreshSearch();
  QCoro::Task<void> phoneHolderSearch();

 Q_SIGNALS:
  void listChanged();
  void viewChanged();
  void searchTextChanged();
  void selectionChanged();
  void selectedIndexChanged();
  void mapChanged();

 private:
  CustomerPageDeps m_deps;
  std::unique_ptr<TimerSource> m_ownTimers;
  std::unique_ptr<Debouncer> m_debouncer;
  CustomerFormController* m_form = nullptr;
  AddressMapController* m_map = nullptr;
  bool m_opened = false;
  bool m_loaded = false;
  bool m_grid = true;
  QString m_searchText;
  std::string m_searchTerm;
  std::vector<std::shared_ptr<Customer>> m_customers;
  quint64 m_searchSerial = 0;
  std::shared_ptr<Customer> m_selected;
};

}  // namespace kelth
