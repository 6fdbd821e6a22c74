#pragma once

// The sales summary page "/summary": loads the report once behind its
// progress indicator, then shows five tabs (payouts and the four order
// statuses). A tab sets the status filter and filters again with the bar's
// chosen time slots; the order table expands split orders and opens the
// read-only preview of any other row; the footer shows the tab's figures;
// print sends the shown summary to the report printer without waiting.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "core/http/http_environment.h"
#include "records/wire/print_order_summary_req.h"
#include "ui/pos/back_office/back_office_dialogs.h"
#include "ui/pos/order_column/order_preview_controller.h"
#include "ui/pos/summary_page/summary_filter_bar.h"
#include "ui/pos/summary_page/summary_rows.h"

namespace kelth {

class FutureAction;
class PosTerminalSettings;
struct SummaryData;

struct SummaryPageDeps {
  HttpEnvironmentPtr env;
  SummaryReport* report = nullptr;
  SummaryFilters* filters = nullptr;
  TerminalIdsProvider* terminals = nullptr;
  std::shared_ptr<const StoreData> store;
  PosTerminalSettings* terminalSettings = nullptr;
  std::shared_ptr<const Translator> translator;
  BackOfficeDialogsMaker dialogs;
  // The preview's services; none: rows open nothing.
  std::function<OrderPreviewDeps()> preview;
};

class SummaryPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
  Q_PROPERTY(QString tab READ tab NOTIFY tabChanged)
  // Each {label (a translation key), value}.
  Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
  Q_PROPERTY(bool payoutTab READ payoutTab NOTIFY tabChanged)
  Q_PROPERTY(SummaryFilterBar* filter READ filter NOTIFY filterChanged)
  Q_PROPERTY(SummaryOrderListModel* orders READ orders CONSTANT)
  Q_PROPERTY(SummaryPayoutListModel* payouts READ payouts CONSTANT)
  Q_PROPERTY(QStringList orderHeaders READ orderHeaders CONSTANT)
  Q_PROPERTY(QStringList payoutHeaders READ payoutHeaders CONSTANT)
  // The footer's bars: each {key, value, red}.
  Q_PROPERTY(QVariantList countItems READ countItems NOTIFY footerChanged)
  Q_PROPERTY(QVariantList amountItems READ amountItems NOTIFY footerChanged)

 public:
  explicit SummaryPageController(QObject* parent = nullptr);
  ~SummaryPageController() override;

  // Starts the load.
  void open(SummaryPageDeps deps);
  // The load itself; the indicator stays when it fails.
  QCoro::Task<> load();

  bool loading() const { return m_loading; }
  QString tab() const { return m_tab; }
  QVariantList tabs() const;
  bool payoutTab() const { return m_tab == "payout"; }
  SummaryFilterBar* filter() const { return m_filter.get(); }
  SummaryOrderListModel* orders() const { return m_orders.get(); }
  SummaryPayoutListModel* payouts() const { return m_payouts.get(); }
  QStringList orderHeaders() const;
  QStringList payoutHeaders() const;
  QVariantList countItems() const;
  QVariantList amountItems() const;

  Q_INVOKABLE void selectTab(const QString& value);
  Q_INVOKABLE void tapOrderRow(int row);
  Q_INVOKABLE void tapPayoutRow(int row);
  Q_INVOKABLE void print();
  // What print sends, from what the page shows.
  PrintOrderSummaryReq printRequest() const;
  // The open preview's run (ends when its dialog closes).
  QCoro::Task<> openPreview(std::string orderId);

 Q_SIGNALS:
  void loadingChanged();
  void tabChanged();
  void filterChanged();
  void footerChanged();

 private:
  void reportChanged();
  const SummaryData& data() const;
  std::string reportPrinterId() const;

  SummaryPageDeps m_deps;
  bool m_loading = true;
  QString m_tab = QStringLiteral("all");
  std::unique_ptr<BodyDialogScope> m_host;
  std::shared_ptr<BackOfficeDialogs> m_dialogs;
  std::unique_ptr<FutureAction> m_guard;
  std::unique_ptr<SummaryFilterBar> m_filter;
  std::unique_ptr<SummaryOrderListModel> m_orders;
  std::unique_ptr<SummaryPayoutListModel> m_payouts;
  std::optional<std::vector<SummaryOrder>> m_shownOrders;
  std::optional<std::vector<Payout>> m_shownPayouts;
};

}  // namespace kelth
