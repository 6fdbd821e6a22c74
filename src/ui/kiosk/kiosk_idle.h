#pragma once

// The kiosk's return to the start when a guest walks away. No timer runs
// before the first touch; every touch restarts the 60-second idle timer.
// When it runs out on a route that is not exempt, the open keyed dialog is
// closed as refused and "kiosk.youThere" asks, with its own 10 seconds; "yes"
// restarts the idle timer, silence cleans up by route (the abandoned order
// voided and unlocked, a card payment that lacks only its signature
// completed) and returns to "/" alone in English with menu language 1.
// The clean-up's requests take the order's id when the timer fires and run on
// after the return, so they never touch the next guest's order.

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <string>

#include "ui/controls/body_dialogs.h"

namespace kelth {

class KioskShell;

class KioskIdle : public QObject {
  Q_OBJECT
  // The question's seconds still to go, shown under it.
  Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY secondsLeftChanged)

 public:
  static constexpr std::chrono::milliseconds kIdle{60000};
  static constexpr std::chrono::milliseconds kQuestion{10000};

  explicit KioskIdle(KioskShell& shell, QObject* parent = nullptr);
  ~KioskIdle() override;

  // The routes where the idle timer only stops.
  static bool exempt(const std::string& route);
  // The routes on which an order is built and not yet paid.
  static bool orderRoute(const std::string& route);

  // Cancels the running idle timer and starts a new one.
  void initializeTimer();
  // Closes the open keyed dialog with false, asks, starts the 10 seconds.
  void showIdle();
  // The clean-up and the return to the start.
  QCoro::Task<> handleInactivity();

  // The name of the route on top (none before the first route).
  std::string currentRoute() const;
  bool timerRunning() const { return m_idleRunning; }
  bool questionOpen() const { return m_question.isOpen(); }
  bool cleaningUp() const { return m_cleaning; }
  // The order's slip went to the counter: it is the counter's now, and the
  // idle goes home without voiding it. Until the next guest's order.
  void handOverToCounter(std::string orderId) { m_counterOrder = std::move(orderId); }
  int secondsLeft() const { return m_secondsLeft; }

 Q_SIGNALS:
  // The clean-up reached "/" (its requests may still run).
  void returnedHome();
  void secondsLeftChanged();

 private:
  void cancelTimer();
  void idleExpired();
  void questionExpired(quint64 serial);
  void tick(quint64 serial);
  QCoro::Task<> awaitQuestion(OpenedDialog opened, quint64 serial);
  void log(const std::string& line) const;

  KioskShell& m_shell;
  bool m_idleRunning = false;
  quint64 m_idleSerial = 0;      // a wait expires only the timer it was started for
  quint64 m_questionSerial = 0;  // the same for the question's 10 seconds
  DialogHandle m_question;
  bool m_cleaning = false;
  std::string m_counterOrder;
  int m_secondsLeft = 0;
};

}  // namespace kelth
