/*
 * Builds the controller of the order-taking page and fits it with its order column. The page is
 * made first, because the column's number and note questions run on the page's dialogs and its
 * callbacks set flags on the page. Each of these hooks holds its target through a QPointer: a late
 * callback does nothing, and a late question answers nullopt.
 */
#include "ui/pos/order_column/order_taking_screen.h"

#include <QPointer>

#include "ui/pos/order_column/order_column.h"
#include "ui/pos/taking_order/page_popups.h"

namespace kelth {

namespace {
// Coroutines of their own: a lambda's captures die with its copy.
QCoro::Task<std::optional<double>> askNumber(QPointer<PagePopups> host, QString title, QString type) {
  if (!host) co_return std::nullopt;
  NumberPopupRequest request;
  request.title = title.toStdString();
  request.type = type.toStdString();
  // The host is read only before the wait. Nothing after the co_await touches it, so it may go
  // away while the popup is open.
  const std::optional<QVariant> answer = co_await host->numberInput(std::move(request));
  if (!answer || !answer->isValid()) co_return std::nullopt;
  bool ok = false;
  const double value = answer->toDouble(&ok);
  if (!ok) co_return std::nullopt;
  co_return value;
}

QCoro::Task<std::optional<NoteEntry>> askNote(QPointer<PagePopups> host, std::string titleKey, std::string note,
                                              double amount) {
  if (!host) co_return std::nullopt;
  CustomItemRequest request;
  request.title = titleKey;
  request.label = titleKey;
  request.note = std::move(note);
  // A negative amount means there is none: 0 is passed on as an amount, -1 leaves the field unset.
  if (amount >= 0) request.amount = amount;
  const std::optional<CustomItemResult> entry = co_await host->customItem(std::move(request));
  if (!entry) co_return std::nullopt;
  co_return NoteEntry{entry->name, entry->amount};
}
}  // namespace

AskNumber askNumberOn(PagePopups* dialogs) {
  return [host = QPointer(dialogs)](QString title, QString type) { return askNumber(host, std::move(title), std::move(type)); };
}

AskNote askNoteOn(PagePopups* dialogs) {
  return [host = QPointer(dialogs)](std::string titleKey, std::string note, double amount) {
    return askNote(host, std::move(titleKey), std::move(note), amount);
  };
}

std::unique_ptr<TakingOrderController> makeOrderTakingScreen(OrderTakingServices services, TakingOrderParams params) {
  auto page = std::make_unique<TakingOrderController>(std::move(services.page), std::move(params));
  OrderColumnDeps column = std::move(services.column);
  // A question already supplied in services.column is kept; only an empty one is bound to the
  // page's dialogs.
  if (!column.askNumber) column.askNumber = askNumberOn(page->pageDialogs());
  if (!column.askNote) column.askNote = askNoteOn(page->pageDialogs());
  ActionPanelCallbacks callbacks;
  QPointer<TakingOrderController> self(page.get());
  callbacks.onLineRemoved = [self](bool value) {
    if (self) self->setLineRemoved(value);
  };
  callbacks.onDeleteFirst = [self](bool value) {
    if (self) self->setDeleteFirst(value);
  };
  callbacks.onDeleteSecond = [self](bool value) {
    if (self) self->setDeleteSecond(value);
  };
  page->setColumn(new OrderColumn(std::move(column), std::move(services.lines), std::move(callbacks), page.get()));
  return page;
}

}  // namespace kelth
