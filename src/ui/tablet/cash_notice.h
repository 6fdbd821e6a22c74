#pragma once

// The tablet's pay-at-counter road and its notice, for every page that sends
// a guest to the counter (the payment page, the tracking-number page, the
// cart): `payAtCounter` sends or holds the order under the busy overlay;
// `showCashNotice` shows `Cash` with the order number and a 15-second count
// until its button or the count ends it. `Countdown` is the count of the
// self-closing dialogs of the payment roads, reusable by any of them.
//   if (!co_await payAtCounter(shell, order->id)) co_return;  // shown, page stays
//   if (co_await showCashNotice(shell, m_dialogs)) shell->goHome();

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <string>

namespace kelth {

class CurrentOrder;
class Debouncer;
class I18n;
class TimerSource;
class BodyDialogs;

namespace tablet {

class TabletShell;

// The translation key of the alert a refused counter payment shows when the
// local-server client reported nothing.
inline constexpr const char* kCounterPaymentFailedKey = "kiosk.payment.counterFailed";

// Counts from 15 to 0, one a second; at the first tick that finds 0, or 300 ms
// after the last of a burst of taps (the tablet's tag "ok"), it stops and
// emits `finished` once. Going, or stopped, it emits nothing more.
class Countdown : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletCountdown)
  QML_UNCREATABLE("made by the dialog's opener")
  Q_PROPERTY(int seconds READ seconds NOTIFY secondsChanged)
  // "OK (15 s)" in the window's language.
  Q_PROPERTY(QString label READ label NOTIFY secondsChanged)

 public:
  static constexpr int kFrom = 15;
  static constexpr std::chrono::milliseconds kTick{1000};
  static constexpr std::chrono::milliseconds kTapQuiet{300};
  static constexpr const char* kTapTag = "ok";

  // `i18n` none: the English "OK".
  Countdown(TimerSource& timers, Debouncer& debouncer, const I18n* i18n, QObject* parent = nullptr);
  ~Countdown() override;

  // The first tick a second from now; once.
  void start();
  // No tick and no tap acts any more; `finished` is not emitted.
  void stop();
  Q_INVOKABLE void tap();

  int seconds() const { return m_seconds; }
  QString label() const;
  bool running() const { return m_running; }
  bool hasFinished() const { return m_finished; }

 Q_SIGNALS:
  void secondsChanged();
  void finished();

 private:
  void tick(quint64 serial);
  void finish();

  TimerSource& m_timers;
  Debouncer& m_debouncer;
  const I18n* m_i18n;  // the window's, outlives its dialogs
  int m_seconds = kFrom;
  bool m_started = false;
  bool m_running = false;
  bool m_finished = false;
  quint64 m_serial = 0;  // a tick of a stopped count does nothing
};

// What `Cash` shows: the order number of the held order, read at every draw,
// and the count.
class CashNotice : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletCashNotice)
  QML_UNCREATABLE("made by showCashNotice")
  Q_PROPERTY(QString orderNumber READ orderNumber NOTIFY orderNumberChanged)
  Q_PROPERTY(kelth::tablet::Countdown* countdown READ countdown CONSTANT)

 public:
  CashNotice(TabletShell& shell, QObject* parent = nullptr);
  QString orderNumber() const;
  Countdown* countdown() { return &m_countdown; }

 Q_SIGNALS:
  void orderNumberChanged();

 private:
  QPointer<CurrentOrder> m_order;
  Countdown m_countdown;
};

// The counter payment of `orderId` under the busy overlay: sent to the
// kitchen when the branch's "directSendKitchen" is on, else held; then
// printed and unlocked. False when that failed: its failure is shown once
// (the client's report, or the alert of kCounterPaymentFailedKey).
QCoro::Task<bool> payAtCounter(QPointer<TabletShell> shell, std::string orderId);

// Opens `Cash` on `dialogs` (a tap beside it does not close it) and answers
// true once its button or count ended it and it closed; false when it went
// otherwise (the page or window went first).
QCoro::Task<bool> showCashNotice(QPointer<TabletShell> shell, BodyDialogs& dialogs);

}  // namespace tablet
}  // namespace kelth
