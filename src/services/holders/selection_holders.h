#pragma once

// What the user has selected and which panel the order screen shows: the
// holders that screens watch and the order services read when they act.

#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/catalog/menu.h"
#include "records/customer/customer.h"
#include "records/order/order_combo_detail.h"
#include "records/order/order_detail.h"
#include "records/wire/customer_address_map_dto.h"
#include "records/wire/order_detail_req_body.h"
#include "records/wire/selected_detail_item.h"
#include "services/holders/holder.h"

namespace kelth {

struct ComboItem;
class StoreData;

template <>
inline constexpr bool kHolderCompares<std::vector<SelectedDetailItem>> = false;

// The parts of lines selected on the landscape staff POS, in the order they
// were selected; the first is meant where one part is meant.
class SelectedDetailItems : public ValueHolder<std::vector<SelectedDetailItem>> {
 public:
  SelectedDetailItems(std::shared_ptr<const StoreData> store, DeveloperLog log, QObject* parent = nullptr);

  void reset() { set({}); }

  // The first menu-book entry of the first selected line's menu and item;
  // none without a selected line, a match or loaded tables.
  std::shared_ptr<const MenuMenuItem> getMenuBookItem() const;
  // The combo section's item of the first selected combo part; none when the
  // part, the line's menu item, its section or the item is not found.
  std::shared_ptr<const ComboItem> getComboItem() const;

 private:
  std::shared_ptr<const StoreData> m_store;
  DeveloperLog m_log;
};

// Whole selected lines, every mode but the landscape staff POS.
class SelectedOrderDetails : public ValueHolder<std::vector<std::shared_ptr<OrderDetail>>> {
 public:
  using ValueHolder::ValueHolder;
  void resetOrderDetails() { set({}); }
};

using SelectedComboDetails = ValueHolder<std::vector<OrderComboDetail>>;

// The seat new items go to; 0 is the shared seat.
class SeatNumber : public ValueHolder<std::int64_t> {
 public:
  explicit SeatNumber(QObject* parent = nullptr) : ValueHolder([] { return std::int64_t(0); }, parent) {}
  void resetSeatNumber() { set(0); }
};

using SelectedMenuItem = ValueHolder<std::shared_ptr<const MenuMenuItem>>;

enum class EMenuView { menuBook, fullModifier, comboSections };
// "EMenuView.menuBook" ...
std::string toString(EMenuView view);

// The panel of the order screen's menu area. It starts again from the menu
// book once no screen watches it.
class MenuView : public ValueHolder<EMenuView> {
 public:
  MenuView(FlagHolder& specialRequestView, FlagHolder& miniModifierView, QObject* parent = nullptr);

  // The menu book, then both small panels closed.
  void reset();

  // Held by each screen that shows the panel.
  [[nodiscard]] std::shared_ptr<void> watch();

  QVariant qmlValue() const override;  // the value's name, "menuBook" ...

 private:
  FlagHolder& m_specialRequestView;
  FlagHolder& m_miniModifierView;
  int m_watchers = 0;
};

// A key that watchers compare; a new one asks them to rebuild.
class RefreshKey : public ValueHolder<std::string> {
 public:
  explicit RefreshKey(QObject* parent = nullptr) : ValueHolder([] { return freshKey(); }, parent) {}
  static std::string freshKey();
  // The value is always available, so nothing is waited for.
  void setRefreshKey(std::string key) { set(std::move(key)); }
  void renew() { set(freshKey()); }
};
using LanguageRefreshKey = RefreshKey;
using MenuRefreshKey = RefreshKey;
using CommonRefreshKey = RefreshKey;

// The menu-name language: 1 the primary language, 2 the second one. Not
// stored; every run starts at 1.
class LanguageCode : public ValueHolder<std::int64_t> {
 public:
  explicit LanguageCode(LanguageRefreshKey& refreshKey, QObject* parent = nullptr)
      : ValueHolder([] { return std::int64_t(1); }, parent), m_refreshKey(refreshKey) {}
  // A fresh refresh key first, then the language.
  void setLanguageCode(std::int64_t code) {
    m_refreshKey.renew();
    set(code);
  }

 private:
  LanguageRefreshKey& m_refreshKey;
};

class CustomerPhoneNumber : public ValueHolder<std::optional<std::string>> {
 public:
  using ValueHolder::ValueHolder;
  void resetCustomerPhoneNumber() { set(std::nullopt); }
};

class CustomerAddressMap : public ValueHolder<CustomerAddressMapDto> {
 public:
  using ValueHolder::ValueHolder;
  void resetCustomerAddressMap() { set(CustomerAddressMapDto{}); }
};

using CurrentCustomer = ValueHolder<std::shared_ptr<Customer>>;

// The line being edited on the table-side option pages.
class OrderDetailRequest : public ValueHolder<std::optional<OrderDetailReqBody>> {
 public:
  using ValueHolder::ValueHolder;
  // The body of `line`: its variant, quantity, price, total, note and
  // modifiers; seat 0 and the other lists empty.
  void setReqBodyWithOrderDetail(const OrderDetail& line);
  static OrderDetailReqBody bodyOf(const OrderDetail& line);
};

// The back-office page's web-view controller, kept while the page lives.
using WindowsBoWebView = ValueHolder<QPointer<QObject>>;

}  // namespace kelth
