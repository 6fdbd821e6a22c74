/*
 * Keeps one selected tip, whether picked from a tile, typed or declined, and works out the total
 * the guest would pay with it. Each way of choosing ends in rebuild(), which asks for the
 * surcharge again and tells the screen to read its values anew. Typed digits go through an entry
 * field and a short timer first, with a serial number that lets a tile or no tip cancel a pending
 * one. Confirming stores the amount on the order and then opens the page of the payment method
 * given at construction.
 */
#include "ui/kiosk/tip_input_page.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cctype>
#include <exception>

#include "core/event/timer_source.h"
#include "core/math_utils.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/controls/navigator.h"
#include "ui/controls/number_keys.h"
#include "ui/kiosk/kiosk_shell.h"

Q_LOGGING_CATEGORY(lcKioskTip, "kelth.kiosk")

namespace kelth {

namespace {
// Folds a missing shell, a missing holder and an empty holder into one null, so callers have a
// single case to test.
std::shared_ptr<const Order> heldOrder(const KioskShell* shell) {
  return shell && shell->deps().currentOrder ? shell->deps().currentOrder->value() : nullptr;
}
}  // namespace

TipInputPageController::TipInputPageController(KioskShell& shell, QString paymentMethod, QObject* parent)
    : QObject(parent), m_shell(&shell), m_method(std::move(paymentMethod)) {
  const KioskShellDeps& d = shell.deps();
  if (d.store) {
    // The suggestions are worked out here once. Later order changes refresh the total and the
    // surcharge but leave the tiles' amounts as they are.
    m_select = std::make_unique<TipSelect>([shell = QPointer(&shell)] { return heldOrder(shell); }, d.store);
    try {
      m_suggestions = m_select->value();
    } catch (const std::exception& e) {
      // No tips setting: no tiles; typing and no tip still work.
      qCWarning(lcKioskTip).noquote() << "tip suggestions not worked out:" << e.what();
    }
  }
  if (d.currentOrder) connect(d.currentOrder, &Holder::changed, this, &TipInputPageController::rebuild);
  // A new surcharge is passed straight on as changed. Wired to rebuild instead, it would request
  // another surcharge, whose result could start the next round.
  if (d.surchargeDiscount) connect(d.surchargeDiscount, &Holder::changed, this, &TipInputPageController::changed);
  rebuild();
}

TipInputPageController::~TipInputPageController() = default;

void TipInputPageController::rebuild() {
  // The surcharge on the total bar follows the order as it is now.
  const auto order = heldOrder(m_shell);
  if (m_shell && m_shell->deps().surchargeDiscount && order) {
    // Counted before the call, so a request that throws is included.
    ++m_adjustments;
    try {
      m_shell->deps().surchargeDiscount->discountOrCharge(*order);
    } catch (const std::exception& e) {
      qCWarning(lcKioskTip).noquote() << "payment adjustment not worked out:" << e.what();
    }
  }
  Q_EMIT changed();
}

double TipInputPageController::total() const {
  const auto order = heldOrder(m_shell);
  const double surcharge =
      m_shell && m_shell->deps().surchargeDiscount ? m_shell->deps().surchargeDiscount->value().surcharge : 0.0;
  // The order's total holds the tip it was given before (a card payment that
  // failed, then back): the tip chosen here replaces it, never adds to it.
  const std::int64_t withoutTip = order ? MathUtils::toCents(order->totalAmount) - MathUtils::toCents(order->tipsAmount) : 0;
  const std::int64_t cents = MathUtils::addCents(MathUtils::addCents(withoutTip, MathUtils::toCents(m_selection.amount)),
                                                 MathUtils::toCents(surcharge));
  return MathUtils::fromCents(cents);
}

QString TipInputPageController::tipText() const { return QString::number(m_selection.amount, 'f', 2); }

QVariantList TipInputPageController::tiles() const {
  QVariantList out;
  for (const TipSuggestion& s : m_suggestions) {
    out.push_back(QVariantMap{{"index", s.index},
                              {"percent", s.percent ? QString::number(*s.percent, 'f', 0) + "%" : QString()},
                              {"amount", "$" + QString::number(s.amount, 'f', 2)},
                              {"selected", s.index == m_selection.index}});
  }
  return out;
}

void TipInputPageController::numberKey(const QVariantMap& key) {
  const VirtualNumberKey k = keyFromVariant(key);
  if (k.isAction(VirtualNumberKey::Action::Backspace)) return backSpaceClick();
  if (k.isCharacter() && k.text->size() == 1 && std::isdigit(static_cast<unsigned char>((*k.text)[0])))
    numberClick(QString::fromStdString(*k.text));
}

void TipInputPageController::numberClick(const QString& digit) {
  m_entry.type(digit.toStdString());
  typed();
}

void TipInputPageController::backSpaceClick() {
  // Stopping at an empty field also protects a picked tile: going on would replace it with a typed
  // tip of 0.00.
  if (m_entry.units() < 1) return;
  m_entry.backspace();
  typed();
}

// The field shows the key at once, while the selection follows after kTypedPause. Keys typed in
// quick succession start a timer each with the same serial, and each timer applies the entry as it
// stands when it fires.
void TipInputPageController::typed() {
  Q_EMIT changed();
  const std::uint64_t serial = m_typedSerial;
  if (!m_shell) return;
  m_shell->timers().singleShot(kTypedPause, [self = QPointer(this), serial] {
    if (self) self->applyTyped(serial);
  });
}

void TipInputPageController::applyTyped(std::uint64_t serial) {
  // A tile or no tip chosen during the wait has raised the serial. Without this test the late
  // timer would overwrite that choice with the cleared entry.
  if (serial != m_typedSerial) return;
  m_selection = {std::nullopt, MathUtils::fromCents(m_entry.units()), kTyped};
  rebuild();
}

void TipInputPageController::tipClick(int index) {
  const auto found = std::find_if(m_suggestions.begin(), m_suggestions.end(),
                                  [&](const TipSuggestion& s) { return s.index == index; });
  if (found == m_suggestions.end()) return;
  ++m_typedSerial;
  m_entry.clear();
  m_selection = {found->percent, found->amount, found->index};
  rebuild();
}

void TipInputPageController::noTipClick() {
  ++m_typedSerial;
  m_entry.clear();
  m_selection = {std::nullopt, 0.0, kNoTip};
  rebuild();
}

void TipInputPageController::backClick() {
  if (m_shell && m_shell->navigator().canPop()) m_shell->navigator().pop();
}

bool TipInputPageController::confirmClick() {
  return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
    if (self) co_await self->confirm();
  }, "kiosk tip confirm");
}

QCoro::Task<> TipInputPageController::confirm() {
  QPointer<TipInputPageController> self(this);
  QPointer<KioskShell> shell = m_shell;
  OrderService* orders = shell ? shell->deps().orderService : nullptr;
  if (!orders) co_return;
  // Read once before the await, so a key typed while the call runs does not change the amount
  // being stored.
  const double tip = m_selection.amount;
  try {
    co_await orders->setTip(tip);
  } catch (const std::exception&) {
    // Reported by the client; the guest stays with the tip they chose.
    co_return;
  }
  if (!self || !shell) co_return;
  // With any other method the tip is stored and the guest stays on this page.
  if (m_method == "creditCard") shell->navigator().push("/creditcard");
  else if (m_method == "qrcode") shell->navigator().push("/qrcodePay");
}

}  // namespace kelth
