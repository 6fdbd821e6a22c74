/*
 * Supplies the properties with which a single QML file of the customer page can be loaded on its
 * own. The file's base name is matched from top to bottom, and the answer maps property names to
 * parts of one shared page controller, or to the separate member-card controller. The values are
 * plain pointers to members, so this object must outlive what was loaded with them.
 */
#pragma once

// The customer page's parts for the QML smoke test: each given the part of
// an inert page it shows.

#include <QString>
#include <QVariantMap>

#include <optional>

#include "ui/pos/customer_page/customer_address_block.h"
#include "ui/pos/customer_page/customer_form_controller.h"
#include "ui/pos/customer_page/customer_house_account_block.h"
#include "ui/pos/customer_page/customer_membership_block.h"
#include "core/event/timer_source.h"
#include "ui/controls/debouncer.h"
#include "ui/pos/customer_page/customer_page_controller.h"
#include "ui/pos/customer_panel/address_map_controller.h"

namespace kelth::testing {

class CustomerPageSmoke {
 public:
  std::optional<QVariantMap> propertiesFor(const QString& file) {
    if (!file.contains("/customer_page/")) return std::nullopt;
    const QString name = file.section('/', -1).section('.', 0, 0);
    const auto as = [](QObject* o) { return QVariant::fromValue(o); };
    // No value means that this class supplies nothing for the file; an empty map, as for the
    // blocks below, still counts as an answer.
    if (name == "CustomerPage" || name == "CustomerPageFormTextInput") return std::nullopt;
    if (name == "CustomerPageCustomerMembership")
      return QVariantMap{{"controller", as(m_page.form()->membership())}};
    if (name == "CustomerPageHouseAccount") return QVariantMap{{"controller", as(m_page.form()->houseAccount())}};
    if (name == "CustomerPageUpdateMemberCard") return QVariantMap{{"controller", as(&m_memberCard)}};
    if (name.startsWith("CustomerPageBlock")) return QVariantMap{};
    if (name == "CustomerPageMap") return QVariantMap{{"map", as(m_page.map())}};
    if (name == "CustomerPageCustomerAddress" || name == "CustomerPageAddressCard")
      return QVariantMap{{"block", as(m_page.form()->addressBlock())}};
    // The prefix test must follow the exact names above, which share the prefix but need other
    // parts. The three exceptions fall through to the page itself.
    if (name.startsWith("CustomerPageCustomer") && name != "CustomerPageCustomerList" &&
        name != "CustomerPageCustomerListSearch" && name != "CustomerPageCustomerInfo")
      return QVariantMap{{"form", as(m_page.form())}};
    return QVariantMap{{"page", as(&m_page)}};
  }

 private:
  CustomerPageController m_page;
  QtTimerSource m_timers;
  // Declaration order matters: the debouncer is built on the timers and the card controller on the
  // debouncer.
  Debouncer m_debouncer{m_timers};
  UpdateMemberCardController m_memberCard{m_debouncer};
};

}  // namespace kelth::testing
