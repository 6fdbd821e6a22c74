/*
 * Chooses which split views an order offers, keeps one of them live, and runs its confirm. The
 * constructor fixes the tab list and builds the first view; tabHeader then swaps views through
 * showView, which hands each one the same services, dialog scope and guard. Both confirm buttons
 * and confirm() go through m_guard into runConfirm, which awaits the live view and calls close()
 * only on a true answer. A view has to get leave() before it is retired or destroyed, because that
 * is where it ends its work.
 */
#include "ui/pos/split_check/split_check_page_controller.h"

#include <QVariantMap>

#include "core/constants/enums.h"
#include "core/detached_task.h"
#include "core/http/failure_reporter.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "ui/controls/future_action.h"
#include "ui/controls/navigator.h"
#include "ui/pos/split_check/amount/split_custom_controller.h"
#include "ui/pos/split_check/split_dish_controller.h"

namespace kelth {

namespace {

// The length is passed along with the pointer, so the name needs no terminating zero.
QString nameOf(ESplitMethod method) { return QString::fromLatin1(enumName(method).data(), int(enumName(method).size())); }

const char* labelKeyOf(ESplitMethod method) {
  switch (method) {
    case ESplitMethod::evenly: return "splitEvenly";
    case ESplitMethod::seat: return "splitSeat";
    case ESplitMethod::item: return "splitDish";
    case ESplitMethod::custom: return "splitCustom";
  }
  return "";
}

}  // namespace

// Flags are set first and read back in enumValues order, so the order of the show() calls has no
// effect on the strip. An ungrouped, non-custom order with three seat entries gets all four tabs;
// with two entries, one of them shared, it loses the seat tab.
QStringList SplitCheckPageController::tabMethods(const Order& order) {
  bool shown[enumCount<ESplitMethod>()] = {};
  auto show = [&](ESplitMethod m) { shown[enumIndex(m)] = true; };
  if (order.isCustom.value_or(false)) {
    show(ESplitMethod::custom);
  } else {
    show(ESplitMethod::evenly);
    show(ESplitMethod::item);
    if (order.orderGroupID.value_or("").empty()) show(ESplitMethod::custom);
    // The shared seat counts as an entry.
    if (order.seatList.size() > 2) show(ESplitMethod::seat);
  }
  QStringList tabs;
  for (ESplitMethod m : enumValues<ESplitMethod>()) {
    if (shown[enumIndex(m)]) tabs << nameOf(m);
  }
  return tabs;
}

QString SplitCheckPageController::methodText(const QString& method) {
  const std::optional<ESplitMethod> m = enumFromName<ESplitMethod>(method.toStdString());
  return m ? QString::fromStdString(enumText(*m)) : QString();
}

SplitCheckPageController::SplitCheckPageController(SplitCheckDeps deps, QObject* parent)
    : QObject(parent),
      m_deps(std::move(deps)),
      m_dialogs(m_deps.dialogs),
      m_guard(std::make_unique<FutureAction>(m_deps.reporter)),
      m_printFlag(m_deps.printFlag) {
  const std::shared_ptr<const Order> order =
      m_deps.currentOrder ? m_deps.currentOrder->value() : std::make_shared<const Order>();
  m_tabs = tabMethods(*order);
  // Whatever tabs exist, the page opens on the even split.
  m_selected = nameOf(ESplitMethod::evenly);
  if (m_printFlag) m_printFlag->pageOpened();
  showView();
}

// The views hold raw pointers to m_dialogs and m_guard, so they are destroyed here while both
// still exist. Retired views already got their leave() in showView.
SplitCheckPageController::~SplitCheckPageController() {
  if (m_view) m_view->leave();
  m_view.reset();
  m_retired.clear();
  if (m_printFlag) m_printFlag->pageClosed();
}

QVariantList SplitCheckPageController::tabs() const {
  QVariantList out;
  for (const QString& method : m_tabs) {
    const std::optional<ESplitMethod> m = enumFromName<ESplitMethod>(method.toStdString());
    out << QVariantMap{{"method", method}, {"key", QString::fromLatin1(m ? labelKeyOf(*m) : "")}};
  }
  return out;
}

void SplitCheckPageController::tabHeader(const QString& method) {
  // The selected tab again changes nothing.
  if (!m_tabs.contains(method) || method == m_selected) return;
  // Must be set before showView, which picks the view class from it.
  m_selected = method;
  showView();
}

void SplitCheckPageController::showView() {
  SplitViewDeps v;
  v.currentOrder = m_deps.currentOrder;
  v.splits = m_deps.splits;
  v.lookup = m_deps.lookup;
  v.dialogs = &m_dialogs;
  v.translator = m_deps.translator;
  v.guard = m_guard.get();
  v.mergeItem = m_deps.mergeItem;
  v.confirmAlert = m_deps.confirmAlert;
  v.infoAlert = m_deps.infoAlert;
  v.reporter = m_deps.reporter;
  // The old view stops here, with whatever dialog it had open.
  if (m_view) {
    m_view->leave();
    m_retired.push_back(std::move(m_view));
  }
  // All views open their dialogs in this one scope, so it is emptied before the next view is
  // built.
  m_dialogs.closeAll();
  if (m_selected == nameOf(ESplitMethod::evenly)) {
    m_view = std::make_unique<SplitEvenlyController>(std::move(v));
  } else if (m_selected == nameOf(ESplitMethod::seat)) {
    m_view = std::make_unique<SplitSeatController>(std::move(v));
  } else if (m_selected == nameOf(ESplitMethod::item)) {
    m_view = std::make_unique<SplitDishController>(std::move(v));
  } else if (m_selected == nameOf(ESplitMethod::custom)) {
    m_view = std::make_unique<SplitCustomController>(std::move(v));
  }
  Q_EMIT selectedChanged();
}

void SplitCheckPageController::confirmSplitOnClicked() {
  m_guard->trigger([this] { return runConfirm(false); }, "split");
}

void SplitCheckPageController::confirmSplitAndPrintOnClicked() {
  m_guard->trigger([this] { return runConfirm(true); }, "split and print");
}

// runConfirm returns no value, so this bool comes from the guard and does not tell a declined
// split from a completed one.
QCoro::Task<bool> SplitCheckPageController::confirm(bool print) {
  co_return co_await m_guard->run([this, print] { return runConfirm(print); });
}

// The page can be destroyed while the view's request is pending, hence the QPointer test before
// any member is used again. A false answer leaves the page open for another try.
QCoro::Task<void> SplitCheckPageController::runConfirm(bool print) {
  const QPointer<SplitCheckPageController> self(this);
  SplitView* view = m_view.get();
  if (!view) {
    if (print && m_printFlag) m_printFlag->set();
    co_return;
  }
  // The request is on its way before the flag is set; the flag does not wait for it.
  QCoro::Task<bool> request = view->confirmSplitOnClicked();
  // A QCoro task starts running when it is called, so the view has already begun by now. The flag
  // stays set here even if the view later answers false.
  if (print && m_printFlag) m_printFlag->set();
  const bool split = co_await std::move(request);
  if (!self || !split) co_return;
  close();
}

void SplitCheckPageController::close() {
  // The latch lets the navigator be asked to close at most once. The destructor calls pageClosed()
  // again after this.
  if (m_closed) return;
  m_closed = true;
  if (m_printFlag) m_printFlag->pageClosed();
  if (m_deps.navigator) m_deps.navigator->closeWithResult(this, QVariant(true));
}

}  // namespace kelth
