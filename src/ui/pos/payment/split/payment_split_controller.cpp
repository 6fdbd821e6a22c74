/*
 * Lays out the payment state's group of checks as tiles and makes a tapped or picked check current
 * by giving its position to the notifier. The strip reads the notifier at each call, while the
 * picker works on the list it was given when it opened. `tap`, `viewAll` and `pick` share one
 * guard, so a switch and a picker do not overlap. `runPick` already runs inside that guard and
 * therefore calls `select` directly.
 */
#include "ui/pos/payment/split/payment_split_controller.h"

#include <QPointer>

#include <algorithm>

#include "core/constants/status_color.h"
#include "core/format/date_time_extension.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "payments/notifier/payment_notifier.h"
#include "records/order/order.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/i18n.h"

namespace kelth {

namespace {

QString splitMoney(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

QString splitNumber(const SimpleOrder& order) { return QString::fromStdString(order.getAdjustedOrderNumber()); }

}  // namespace

ShowSplitOrderController::ShowSplitOrderController(std::vector<SimpleOrder> orders, QObject* parent)
    : QObject(parent), m_orders(std::move(orders)) {}

QString ShowSplitOrderController::tableName() const {
  if (m_orders.empty()) return {};
  // The first check's table stands for the whole group.
  return QString::fromStdString(m_orders.front().tableName.value_or(""));
}

QString ShowSplitOrderController::timeText(const SimpleOrder& order) {
  return QString::fromStdString(DateTimeExtension::formatSkeleton(order.created.toLocal(), "jm", "en_US"));
}

QVariantList ShowSplitOrderController::tiles() const {
  QVariantList out;
  for (const SimpleOrder& o : m_orders) {
    // The status colour comes without its "#", which is added below; the neutral fallback already
    // carries one.
    const std::optional<std::string> rgb = TableStatusColor::fromValue(o.orderStatus);
    out.push_back(QVariantMap{
        {"numberText", QStringLiteral("# ") + splitNumber(o)},
        {"timeText", timeText(o)},
        {"serverName", QString::fromStdString(o.serverName)},
        {"amountText", splitMoney(o.totalAmount)},
        {"color", rgb ? QStringLiteral("#") + QString::fromStdString(*rgb) : QString::fromLatin1(kNeutralColor)},
        {"open", o.orderStatus == "open"},
    });
  }
  return out;
}

void ShowSplitOrderController::choose(int index) {
  // An index outside the list leaves the picker open. `m_done` is shared with `close`, so
  // `finished` is sent at most once even when a second tap or a close follows the choice.
  if (m_done || index < 0 || index >= int(m_orders.size())) return;
  m_done = true;
  emit finished(QString::fromStdString(m_orders[std::size_t(index)].id));
}

void ShowSplitOrderController::close() {
  if (m_done) return;
  m_done = true;
  emit finished(QVariant());
}

PaymentSplitController::PaymentSplitController(PaymentSplitDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_guard(m_deps.reporter) {
  if (m_deps.notifier) connect(m_deps.notifier, &Holder::changed, this, &PaymentSplitController::changed);
  if (m_deps.i18n) connect(m_deps.i18n, &I18n::languageChanged, this, &PaymentSplitController::changed);
}

std::vector<SimpleOrder> PaymentSplitController::orders() const {
  if (!m_deps.notifier || !m_deps.notifier->value().orders) return {};
  // A copy, so a caller can loop over it or search it while the state is reloaded.
  return *m_deps.notifier->value().orders;
}

QVariantList PaymentSplitController::tiles() const {
  QVariantList out;
  const auto current = m_deps.notifier ? m_deps.notifier->value().order : nullptr;
  int position = 0;
  for (const SimpleOrder& o : orders()) {
    // The position is the check's index in the group, the same index that `select` expects, so the
    // tiles must keep the group's order.
    out.push_back(QVariantMap{
        {"position", position++},
        {"numberText", QStringLiteral("#") + splitNumber(o)},
        {"amountText", splitMoney(o.totalAmount)},
        {"current", current && current->id == o.id},
        {"paid", o.orderStatus == "paid"},
    });
  }
  return out;
}

QString PaymentSplitController::viewAllText() const {
  const char* key = "pos.paymentPage.viewAll";
  const QString label = m_deps.translator ? QString::fromStdString(m_deps.translator->tr(key)) : QString::fromLatin1(key);
  // With three checks and no translator this reads "pos.paymentPage.viewAll (3)".
  return label + QStringLiteral(" (") + QString::number(orders().size()) + QStringLiteral(")");
}

void PaymentSplitController::tap(int position) {
  m_guard.trigger([this, position] { return select(position); }, "split check switch");
}

void PaymentSplitController::viewAll() { m_guard.trigger([this] { return runPick(); }, "split check picker"); }

QCoro::Task<void> PaymentSplitController::select(int position) {
  PaymentNotifier* notifier = m_deps.notifier;
  // Checked against the group as it is now, since the position may come from tiles drawn before a
  // reload shortened it.
  if (!notifier || position < 0 || position >= int(orders().size())) co_return;
  co_await notifier->invoiceOnChanged(position);
}

QCoro::Task<void> PaymentSplitController::pick() {
  co_await m_guard.run([this] { return runPick(); });
}

QCoro::Task<void> PaymentSplitController::runPick() {
  QPointer<PaymentSplitController> self(this);
  BodyDialogs* dialogs = m_deps.dialogs;
  if (!dialogs) co_return;
  // This coroutine owns the picker and the dialog body gets a plain pointer to it, so it has to
  // live until the dialog has been awaited.
  auto picker = std::make_unique<ShowSplitOrderController>(orders());
  BodyDialog d;
  d.body = QStringLiteral("Pos/payment/ShowSplitOrder.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(picker.get())}};
  OpenedDialog opened = dialogs->open(std::move(d));
  // Connected only after opening, because the handle that closes the dialog does not exist before.
  // The picker is its own context, so the connection ends with it.
  QObject::connect(picker.get(), &ShowSplitOrderController::finished, picker.get(),
                   [handle = opened.handle](const QVariant& id) { handle.close(id); });
  const std::optional<QVariant> chosen = co_await opened;
  // No value means the dialog was closed from outside the picker, an invalid one that the picker
  // was closed without a choice; neither switches anything.
  if (!self || !chosen || !chosen->isValid()) co_return;
  // By id: the group may have been reloaded while the picker was open.
  const std::string id = chosen->toString().toStdString();
  const std::vector<SimpleOrder> group = orders();
  const auto it = std::find_if(group.begin(), group.end(), [&](const SimpleOrder& o) { return o.id == id; });
  // If the chosen check stood at 1 when the picker opened and a reload moved it to 2, the search
  // finds 2. A check that has left the group switches nothing.
  if (it == group.end()) co_return;
  co_await select(int(it - group.begin()));
}

}  // namespace kelth
