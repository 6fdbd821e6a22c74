#include "ui/controls/delay_send/delay_send_controller.h"

#include <QPointer>
#include <QVariantMap>

#include <algorithm>
#include <set>

#include "core/detached_task.h"
#include "records/order/order.h"
#include "services/order/order_detail_service.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"
#include "ui/controls/tap_selection.h"

namespace kelth {

DelaySendPopupController::DelaySendPopupController(DelaySendDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_guard(new FutureAction(nullptr, this)) {
  if (m_deps.order) m_items = delaySendItemListOf(*m_deps.order, now(), m_deps.nameOf);
}

DelaySendPopupController::~DelaySendPopupController() = default;

DateTime DelaySendPopupController::now() const { return m_deps.clock ? m_deps.clock() : DateTime::nowLocal(); }

QVariantList DelaySendPopupController::categories() const {
  QVariantList out;
  for (const DelaySendCategory& category : m_items.menuCategories) {
    QVariantList lines;
    for (const DelaySendReq& line : category.list) {
      const bool selected = std::find(m_selected.begin(), m_selected.end(), line.detailId) != m_selected.end();
      lines.push_back(QVariantMap{{"detailId", QString::fromStdString(line.detailId)},
                                  {"quantity", qint64(line.quantity)},
                                  {"name", QString::fromStdString(line.name)},
                                  {"sendText", QString::fromStdString(delaySendText(line))},
                                  // What the page words in its language: "in", "sent", "hold" or none.
                                  {"sendKind", line.delayTime ? QStringLiteral("in")
                                               : line.delayType == "sent" || line.delayType == "hold"
                                                   ? QString::fromStdString(*line.delayType)
                                                   : QString()},
                                  {"sendMinutes", line.delayTime && *line.delayTime < 1 ? QStringLiteral("<1")
                                                  : QString::number(line.delayTime.value_or(0))},
                                  {"selected", selected}});
    }
    out.push_back(QVariantMap{{"name", QString::fromStdString(category.name)}, {"lines", lines}});
  }
  return out;
}

void DelaySendPopupController::toggle(const QString& detailId) {
  const std::string id = detailId.toStdString();
  const DelaySendReq* line = nullptr;
  for (const auto& category : m_items.menuCategories)
    for (const auto& l : category.list)
      if (!line && l.detailId == id) line = &l;
  if (!line || !isDelaySelectable(*line)) return;
  toggleInTapOrder(m_selected, id);
  emit changed();
}

void DelaySendPopupController::apply(const DelayChoice& choice) {
  if (m_selected.empty()) return;
  m_items = applyDelayChoice(m_items, std::set<std::string>(m_selected.begin(), m_selected.end()), choice);
  m_selected.clear();
  emit changed();
}

void DelaySendPopupController::applyMinutes(int minutes) { apply(DelayChoice::after(minutes)); }
void DelaySendPopupController::hold() { apply(DelayChoice::hold()); }
void DelaySendPopupController::clear() { apply(DelayChoice::clear()); }

void DelaySendPopupController::customMinutes() {
  m_guard->trigger([this]() { return onCustomMin(); }, "delay send custom minutes");
}

void DelaySendPopupController::customTime() {
  m_guard->trigger([this]() { return onCustomTime(); }, "delay send custom time");
}

QCoro::Task<> DelaySendPopupController::onCustomMin() {
  const QPointer<DelaySendPopupController> self(this);
  if (m_selected.empty() || !m_deps.askNumber) co_return;
  const auto ask = m_deps.askNumber;
  const QString title = QStringLiteral("Delay Send - %1 Item(s)").arg(m_selected.size());
  const std::optional<double> typed = co_await ask(title, QStringLiteral("int"));
  if (!self || !typed) co_return;
  if (const auto minutes = typedDelayMinutes(std::int64_t(*typed))) apply(DelayChoice::after(*minutes));
}

QCoro::Task<> DelaySendPopupController::onCustomTime() {
  const QPointer<DelaySendPopupController> self(this);
  if (m_selected.empty() || !m_deps.dialogs) co_return;
  auto picker = std::make_unique<DelaySendCustomTimeController>(m_deps.clock);
  BodyDialog d;
  d.body = QStringLiteral("Controls/delay_send/DineInPageDelaySendCustomTime.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(picker.get())}};
  d.barrierDismissible = false;
  OpenedDialog opened = m_deps.dialogs->open(std::move(d));
  connect(picker.get(), &DelaySendCustomTimeController::finished, picker.get(),
          [handle = opened.handle](const QVariant& value) { handle.close(value); });
  const std::optional<QVariant> value = co_await opened;
  if (!self || !value || !value->isValid()) co_return;
  bool ok = false;
  const qint64 minutes = value->toLongLong(&ok);
  if (ok) apply(DelayChoice::after(minutes));
}

void DelaySendPopupController::confirm() {
  if (m_closed) return;
  m_closed = true;
  if (m_deps.service) startDetached(m_deps.service->delaySend(dirtyDelaySends(m_items)), "delay send", m_deps.reporter);
  emit closeRequested();
}

void DelaySendPopupController::dismiss() {
  if (m_closed) return;
  m_closed = true;
  emit closeRequested();
}

DelaySendCustomTimeController::DelaySendCustomTimeController(std::function<DateTime()> clock, QObject* parent)
    : QObject(parent), m_clock(clock ? std::move(clock) : std::function<DateTime()>(DateTime::nowLocal)) {
  m_start = m_clock().toLocal().toQDateTime();
}

void DelaySendCustomTimeController::onTimeChanged(int hour, int minute) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return;
  m_picked = std::pair(hour, minute);
}

std::optional<std::int64_t> DelaySendCustomTimeController::minutes() const {
  if (!m_picked) return std::nullopt;
  // "Now" is when confirm is tapped, not when the dialog opened.
  return pickedTimeDelayMinutes(m_clock(), m_picked->first, m_picked->second);
}

void DelaySendCustomTimeController::confirm() {
  const auto m = minutes();
  emit finished(m ? QVariant(qint64(*m)) : QVariant());
}

void DelaySendCustomTimeController::dismiss() { emit finished(QVariant()); }

QCoro::Task<> showDelaySend(BodyDialogs& dialogs, DelaySendDeps deps) {
  auto controller = std::make_unique<DelaySendPopupController>(std::move(deps));
  BodyDialog d;
  d.body = QStringLiteral("Controls/delay_send/DineInPageDelaySendPopup.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(controller.get())}};
  d.barrierDismissible = false;
  OpenedDialog opened = dialogs.open(std::move(d));
  QObject::connect(controller.get(), &DelaySendPopupController::closeRequested, controller.get(),
                   [handle = opened.handle]() { handle.close(); });
  co_await opened;
}

}  // namespace kelth
