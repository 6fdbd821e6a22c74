/*
 * Runs the tablet's cash notice and the request that sends an order to pay at the counter. The
 * count starts once and ends through one finish, reached by ticks or by a debounced tap; that
 * signal closes the dialog with true, which resumes the waiting coroutine. The counter request
 * runs under a busy overlay and yields whether it succeeded. Both coroutines can outlive the
 * objects they use, so they hold weak pointers and test them again after waiting.
 */
#include "ui/tablet/cash_notice.h"

#include <QVariant>

#include <exception>
#include <optional>

#include "core/event/timer_source.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/settings/self_order_setting.h"
#include "services/order/current_order.h"
#include "services/store/store_data.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/tablet/tablet_shell.h"

namespace kelth::tablet {

// ---- the count -------------------------------------------------------------

Countdown::Countdown(TimerSource& timers, Debouncer& debouncer, const I18n* i18n, QObject* parent)
    : QObject(parent), m_timers(timers), m_debouncer(debouncer), m_i18n(i18n) {
  // The label contains the translated "ok", so a language change must signal too, though the
  // number stays the same.
  if (i18n) connect(i18n, &I18n::languageChanged, this, &Countdown::secondsChanged);
}

Countdown::~Countdown() { stop(); }

// Works once per object: m_started stays set after stop(), so a stopped count cannot resume.
void Countdown::start() {
  if (m_started) return;
  m_started = true;
  m_running = true;
  const quint64 serial = ++m_serial;
  m_timers.singleShot(kTick, [self = QPointer(this), serial] {
    if (self) self->tick(serial);
  });
}

void Countdown::stop() {
  m_running = false;
  // A tick already queued carries the old serial and is dropped when it fires.
  ++m_serial;
}

void Countdown::tick(quint64 serial) {
  if (!m_running || serial != m_serial) return;
  // Zero is shown for a full tick before the end: from 2, the ticks give 1, then 0, and the third
  // finishes.
  if (m_seconds <= 0) {
    finish();
    return;
  }
  --m_seconds;
  Q_EMIT secondsChanged();
  m_timers.singleShot(kTick, [self = QPointer(this), serial] {
    if (self) self->tick(serial);
  });
}

void Countdown::tap() {
  if (m_finished || !m_running) return;
  // Under the tablet's one "ok" tag: the last of quick taps acts.
  m_debouncer.debounce(QString::fromLatin1(kTapTag), kTapQuiet, [self = QPointer(this)] {
    // Checked again because the count may have run out or been stopped during the quiet time.
    if (self && self->m_running) self->finish();
  });
}

void Countdown::finish() {
  if (m_finished) return;
  // Set before the signal, so a slot that leads back here cannot emit twice.
  m_finished = true;
  stop();
  Q_EMIT finished();
}

QString Countdown::label() const {
  const QString ok = m_i18n ? m_i18n->text("ok") : QStringLiteral("OK");
  return ok + QStringLiteral(" (") + QString::number(m_seconds) + QStringLiteral(" s)");
}

// ---- the notice ------------------------------------------------------------

CashNotice::CashNotice(TabletShell& shell, QObject* parent)
    : QObject(parent),
      m_order(shell.deps().currentOrder),
      m_countdown(shell.timers(), shell.debouncer(), shell.deps().i18n) {
  if (m_order) connect(m_order, &Holder::changed, this, &CashNotice::orderNumberChanged);
}

QString CashNotice::orderNumber() const {
  const auto order = m_order ? m_order->value() : nullptr;
  return order ? QString::fromStdString(order->orderNumber) : QString();
}

QCoro::Task<bool> showCashNotice(QPointer<TabletShell> shell, BodyDialogs& dialogs) {
  if (!shell) co_return false;
  // Deleted later: the card's bindings may read it while the card goes.
  QPointer<CashNotice> notice = new CashNotice(*shell);
  BodyDialog d;
  d.body = QStringLiteral("Tablet/Cash.qml");
  d.properties = {{"notice", QVariant::fromValue<QObject*>(notice.data())}};
  d.barrierDismissible = false;
  OpenedDialog opened = dialogs.open(std::move(d));
  const DialogHandle handle = opened.handle;
  // Connected before the count starts, so the end cannot be missed.
  QObject::connect(notice->countdown(), &Countdown::finished, notice, [handle] { handle.close(true); });
  notice->countdown()->start();
  const std::optional<QVariant> answer = co_await opened;
  bool done = false;
  if (notice) {
    // True needs both a finished count and a true answer; a dialog closed in another way gives
    // false.
    done = notice->countdown()->hasFinished() && answer && answer->toBool();
    notice->countdown()->stop();
    notice->deleteLater();
  }
  co_return done;
}

// ---- the counter road ------------------------------------------------------

QCoro::Task<bool> payAtCounter(QPointer<TabletShell> shell, std::string orderId) {
  if (!shell) co_return false;
  const TabletShellDeps& deps = shell->deps();
  QPointer<DialogService> dialogs = deps.dialogs;
  const auto data = deps.store ? deps.store->cachedData() : nullptr;
  const bool directSend =
      data && data->selfOrderSetting && data->selfOrderSetting->directSendKitchen.value_or(false);
  // Fetched before the wait, since the shell and its deps may be gone afterwards.
  const QString failed = deps.i18n ? deps.i18n->text(kCounterPaymentFailedKey) : QString();
  if (dialogs) dialogs->showBusy(deps.i18n ? deps.i18n->text("loading...") : QStringLiteral("Loading..."), true);
  bool done = false;
  try {
    // Without a payment function done stays false, which leads to the failure alert below.
    if (deps.kioskCashPayment) done = co_await deps.kioskCashPayment(directSend, std::move(orderId));
  } catch (const std::exception&) {
    done = false;  // reported by the client
  }
  if (!dialogs) co_return done;
  dialogs->dismissBusy();
  // The client shows a refused request itself; a false answer it did not
  // report (nothing to send, no service) gets the one alert here.
  if (!done && !dialogs->alertVisible()) dialogs->showFailedAlert(failed);
  co_return done;
}

}  // namespace kelth::tablet
