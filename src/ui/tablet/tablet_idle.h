#pragma once

// The tablet's return to the start when a guest walks away. No timer runs
// before the first touch; every touch re-arms it: 120 seconds when armed on
// "/payment" or "/creditcard", else 60 seconds that stay quiet on "/" and
// "/start-order" when they run out. Only in the working mode "selfOrder"
// (read when armed) does it ask "kiosk.youThere"; a yes re-arms it, ten
// seconds of silence abandon the guest's work by route, unlock the order and
// return to "/" in English. A failed request on that road never keeps the
// tablet from its start page.

#include <QObject>

#include <QCoroTask>

#include <chrono>
#include <string>

#include "ui/controls/body_dialogs.h"

namespace kelth::tablet {

class TabletShell;

class TabletIdle : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kIdle{60000};
  static constexpr std::chrono::milliseconds kPaymentIdle{120000};
  static constexpr std::chrono::milliseconds kAnswer{10000};

  explicit TabletIdle(TabletShell& shell, QObject* parent = nullptr);
  ~TabletIdle() override;

  // Cancels the running idle timer and arms a new one.
  void initializeTimer();
  // Asks, and starts the answer timer.
  void showIdle();
  // Abandons the guest's work and returns to the start.
  QCoro::Task<> handleInactivity();

  bool timerRunning() const { return m_idleRunning; }
  // The period of the running timer.
  std::chrono::milliseconds period() const { return m_period; }
  bool questionOpen() const { return m_question.isOpen(); }
  bool cleaningUp() const { return m_cleaning; }

 Q_SIGNALS:
  // The clean-up reached "/" (its unlock may still run).
  void returnedHome();

 private:
  void cancelTimer();
  void fired(quint64 serial, bool checkRoute, bool selfOrder);
  void answerExpired(quint64 serial);
  QCoro::Task<> awaitQuestion(OpenedDialog opened, quint64 serial);
  QCoro::Task<> abandonOrder();
  void log(const std::string& line) const;
  void unlock() const;
  std::string route() const;

  TabletShell& m_shell;
  bool m_idleRunning = false;
  std::chrono::milliseconds m_period{0};
  quint64 m_idleSerial = 0;    // a wait fires only the timer it was armed for
  quint64 m_answerSerial = 0;  // the same for the answer timer
  DialogHandle m_question;
  bool m_cleaning = false;
};

}  // namespace kelth::tablet
