/*
 * Maps the path of a back-office QML file to the initial properties it needs to load by itself, or
 * to nothing when there is no entry for it. The folder in the path picks the page and the base
 * name picks the entry. The values are mostly pointers to controllers held here, so this object
 * has to outlive the QML items that use them. The payout controllers are built on first use and
 * share one context.
 */
#pragma once

// The objects the back-office pages' QML files need as their required
// properties, for the smoke test: unopened controllers over nothing.

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

#include "core/event/timer_source.h"
#include "ui/pos/payout_page/payout_page_controller.h"
#include "ui/pos/summary_page/summary_page_controller.h"
#include "ui/pos/taking_order/number_input_popup_controller.h"

namespace kelth::testing {

class BackOfficeSmoke {
 public:
  std::optional<QVariantMap> propertiesFor(const QString& file) {
    // Takes the last path section up to its first dot: ".../payout_page/PayoutPageHistory.qml"
    // gives "PayoutPageHistory".
    const QString name = file.section('/', -1).section('.', 0, 0);
    // Converts to QObject* first, so the variant holds that type and not the controller's own
    // pointer type.
    const auto as = [](QObject* o) { return QVariant::fromValue(o); };
    if (file.contains("/summary_page/")) {
      if (name == "SummaryHeader" || name == "SummaryOrderList" || name == "SummaryPayoutList" ||
          name == "SummaryFooter")
        return QVariantMap{{"controller", as(&m_summary)}};
      if (name == "SummaryPageFilter") return QVariantMap{{"filter", as(&m_bar)}};
      if (name == "SummaryPageFilterBox") return QVariantMap{{"box", as(&m_bar.employee())}};
      if (name == "SummaryPageTimeSlotFilter") return QVariantMap{{"box", as(&m_bar.timeSlot())}};
      if (name == "SummaryOrderListRow")
        return QVariantMap{{"index", 0}, {"cells", QStringList{"9", "Mia"}}, {"split", true}, {"expanded", false},
                           {"sub", false}};
      return std::nullopt;
    }
    if (file.contains("/payout_page/")) {
      if (name == "PayoutPagePayout") return QVariantMap{{"form", as(&form())}};
      if (name == "PayoutPageAmountInput") return QVariantMap{{"form", as(&form())}};
      if (name == "PayoutPageHistory") return QVariantMap{{"history", as(&history())}};
      if (name == "PayoutPageDatePicker" || name == "PayoutPageHistoryTableHeader")
        return QVariantMap{{"history", as(&history())}};
      if (name == "PayoutPageHistoryRow")
        return QVariantMap{{"index", 0},
                           {"cells", QStringList{"09:15 AM", "Tips", "waiters", "Cash", "$60.00", "Mia", ""}},
                           {"selected", false},
                           {"menuOpen", true},
                           {"history", as(&history())},
                           {"columns", PayoutHistoryController::getTableHeader()}};
      if (name == "PayoutAmountPopup") return QVariantMap{{"controller", as(&m_popup)}};
    }
    return std::nullopt;
  }

 private:
  // Drops the callback, so work the payout controllers put on a timer does not run during the
  // test.
  struct NoTimers : TimerSource {
    void singleShot(std::chrono::milliseconds, std::function<void()>) override {}
  };
  // Form and history get the same context, whichever is asked for first. Its timers point into
  // this object.
  std::shared_ptr<PayoutPageContext> context() {
    if (!m_context) {
      m_context = std::make_shared<PayoutPageContext>();
      m_context->deps.timers = &m_timers;
    }
    return m_context;
  }
  PayoutFormController& form() {
    if (!m_form) m_form = std::make_unique<PayoutFormController>(context(), std::nullopt, std::string());
    return *m_form;
  }
  PayoutHistoryController& history() {
    if (!m_history) m_history = std::make_unique<PayoutHistoryController>(context());
    return *m_history;
  }

  // Declared before the context and the controllers, so it is destroyed after them and their timer
  // pointer stays valid.
  NoTimers m_timers;
  SummaryPageController m_summary;
  SummaryFilterBar m_bar{SummaryFilterBar::Deps{}};
  std::shared_ptr<PayoutPageContext> m_context;
  std::unique_ptr<PayoutFormController> m_form;
  std::unique_ptr<PayoutHistoryController> m_history;
  NumberInputPopupController m_popup{"Payout Amount", NumberInputPopupController::Type::Money, 0.0};
};

}  // namespace kelth::testing
