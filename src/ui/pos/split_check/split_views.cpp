/*
 * Builds split previews from the window's current order and passes a confirm on to the split
 * service. The even split remakes its rows, footer and paid mark together for each accepted count,
 * then announces them with one signal. The seat split builds its columns once, in its constructor,
 * so later order changes don't reach them.
 */
#include "ui/pos/split_check/split_views.h"

#include <QLoggingCategory>

#include <algorithm>

#include <stdexcept>

#include "core/detached_task.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "services/order/order_list_services.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"
#include "ui/pos/split_check/split_preview.h"

namespace kelth {

Q_LOGGING_CATEGORY(lcSplitCheck, "kelth.split")

namespace {
const SplitOrderService& splitService(const SplitViewDeps& deps) {
  // Runs inside the confirm coroutines, so the exception reaches whoever awaits the task.
  if (!deps.splits) throw std::logic_error("no split service");
  return *deps.splits;
}
}  // namespace

std::shared_ptr<const Order> SplitView::order() const {
  // Callers dereference the result unchecked, so a missing holder gives a default order.
  return m_deps.currentOrder ? m_deps.currentOrder->value() : std::make_shared<const Order>();
}

SplitEvenlyController::SplitEvenlyController(SplitViewDeps deps, QObject* parent) : SplitView(std::move(deps), parent) {
  const std::int64_t guests = order()->numOfGuest;
  // One guest gives 2 checks, 5 give 5 and 250 give 100. The cap is applied in 64 bits, before
  // narrowing to int, so a huge count can't wrap.
  m_count = guests > 1 ? int(std::min<std::int64_t>(guests, kMaxCount)) : kMinCount;
  splitEvenly();
}

QStringList SplitEvenlyController::cardTitles() const {
  QStringList titles;
  if (!m_ready) return titles;
  for (int i = 0; i < m_count; ++i) {
    const std::string n = std::to_string(i + 1);
    titles << (m_deps.translator ? QString::fromStdString(m_deps.translator->tr("labels.checkTitle", {{"n", n}}))
                                 : QStringLiteral("Check %1").arg(i + 1));
  }
  return titles;
}

void SplitEvenlyController::splitEvenly() {
  const std::shared_ptr<const Order> o = order();
  m_rows = m_deps.lookup ? splitRowsToVariant(evenSplitRows(*o, *m_deps.lookup, m_count)) : QVariantList();
  m_footer = QString::fromStdString(MathUtils::currencyFormat(evenSplitSubtotal(*o, m_count)));
  m_paid = o->orderStatus == "paid";
  m_ready = true;
  Q_EMIT previewChanged();
}

void SplitEvenlyController::setCount(int count) {
  // A refused number leaves the count and preview as they were, without a signal.
  if (count < kMinCount || count > kMaxCount) return;
  m_count = count;
  splitEvenly();
}

void SplitEvenlyController::countOnClicked() {
  if (m_deps.guard) {
    m_deps.guard->trigger([this] { return pickCount(); }, "split count");
  } else {
    startDetached(pickCount(), "split count");
  }
}

QCoro::Task<> SplitEvenlyController::pickCount() {
  // The controller may be destroyed while the picker is open. The pointer is then null, and it is
  // tested before a member is touched again.
  const QPointer<SplitEvenlyController> self(this);
  BodyDialogs* dialogs = m_deps.dialogs;
  if (!dialogs) co_return;
  BodyDialog picker;
  picker.body = "Pos/order_column/GuestNumberPicker.qml";
  picker.properties = {
      {"title", QString::fromStdString(m_deps.translator ? m_deps.translator->tr("splitBy") : "splitBy")}};
  picker.width = 800;
  const std::optional<QVariant> picked = co_await dialogs->open(picker);
  if (!self || !picked || !picked->isValid()) co_return;
  // A value that doesn't convert to a number becomes 0, which setCount() refuses.
  setCount(picked->toInt());
}

QCoro::Task<bool> SplitEvenlyController::confirmSplitOnClicked() {
  const int count = m_count;
  const SplitOrderService& splits = splitService(m_deps);
  qCInfo(lcSplitCheck).noquote() << "split evely: " + QString::number(count);
  co_return co_await splits.evenlySplit(count);
}

SplitSeatController::SplitSeatController(SplitViewDeps deps, QObject* parent) : SplitView(std::move(deps), parent) {
  if (m_deps.lookup) m_columns = seatColumnsToVariant(seatSplitColumns(*order(), *m_deps.lookup));
}

QCoro::Task<bool> SplitSeatController::confirmSplitOnClicked() {
  const SplitOrderService& splits = splitService(m_deps);
  co_return co_await splits.seatSplit();
}

}  // namespace kelth
