/*
 * Shows what each check would be for a chosen count and sends that count as the split. The count
 * starts at the order's number of guests and changes through the chooser dialog; pickCount then
 * rebuilds the previews and returns the carousel to the first.
 */
#include "ui/handheld/split_evenly_view.h"

#include <QPointer>

#include "core/detached_task.h"
#include "records/order/order.h"
#include "services/order/order_list_services.h"
#include "ui/handheld/all_invoice_view.h"

namespace kelth::handheld {

// m_count reads m_order, so m_order must be declared before it in the class; the parameter may
// already be moved from.
SplitEvenlyViewController::SplitEvenlyViewController(HandheldShell& shell,
                                                     std::shared_ptr<const SplitCheckServices> services,
                                                     SplitConfirmSignal* confirm, std::shared_ptr<const Order> order,
                                                     QObject* parent)
    : SplitViewBase(shell, std::move(services), confirm, parent),
      m_order(order ? std::move(order) : std::make_shared<Order>()),
      m_count(int(m_order->numOfGuest)),
      m_dialogs(shell.deps().bodyDialogs) {
  splitEvenly();
}

void SplitEvenlyViewController::splitEvenly() {
  QVariantList previews;
  const OrderLookup* lookup = m_shell ? m_shell->deps().lookup : nullptr;
  const std::int64_t lang = language();
  // One card serves all shares, since an even split makes them alike; a count of 0 or below gives
  // no previews.
  const QVariantMap card = evenShareCard(*m_order, m_count, lookup, lang, [this](const char* k) { return textOf(k); });
  for (int i = 0; i < m_count; ++i) previews << card;
  m_previews = std::move(previews);
  m_carousel.setCount(m_count > 0 ? m_count : 0);
  Q_EMIT previewsChanged();
}

void SplitEvenlyViewController::pickCount(int count) {
  // A count out of range leaves the old count and its previews.
  if (count < kMinCount || count > 100) return;
  m_count = count;
  splitEvenly();
  m_carousel.animateToPage(0, kCarouselMoveMs);
}

void SplitEvenlyViewController::countOnClicked() { startDetached(chooseCount(), "split evenly: count chooser"); }

QCoro::Task<> SplitEvenlyViewController::chooseCount() {
  const QPointer<SplitEvenlyViewController> self(this);
  BodyDialog chooser;
  chooser.body = QStringLiteral("Handheld/SplitCountChooser.qml");
  chooser.properties = {{"title", QString::fromStdString(textOf("splitBy"))}};
  chooser.horizontalInset = 30;
  const std::optional<QVariant> picked = co_await m_dialogs.open(std::move(chooser));
  // No answer from the chooser keeps the count; a view deleted meanwhile must not be touched.
  if (!self || !picked || !picked->isValid()) co_return;
  pickCount(picked->toInt());
}

QCoro::Task<bool> SplitEvenlyViewController::confirmSplitOnClicked() {
  const int count = m_count;
  // The guest count is taken unchecked at the start, so one that is too small is caught here.
  if (count < kMinCount) {
    refuse("splitCountTooSmall");
    co_return false;
  }
  const std::shared_ptr<const SplitCheckServices> services = m_services;
  if (!services || !services->splits) co_return false;
  Q_EMIT splitStarted();
  co_return co_await services->splits->evenlySplit(count);
}

}  // namespace kelth::handheld
