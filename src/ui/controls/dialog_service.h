#pragma once

// The alerts, toasts and busy overlay of one window. Screens and the HTTP
// failure reporting call it from C++; AlertHost.qml shows its state. Alerts
// stack like dialogs: the newest is shown, "OK" reveals the one below.
// Services reach it through WindowDialogs (core's Dialogs).

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <vector>

#include "core/connectivity.h"
#include "core/event/timer_source.h"
#include "core/http/dialogs.h"

class QJSEngine;
class QQmlEngine;

namespace kelth {

class DialogService : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool alertVisible READ alertVisible NOTIFY alertChanged)
  Q_PROPERTY(QString alertText READ alertText NOTIFY alertChanged)
  Q_PROPERTY(bool alertIsFailure READ alertIsFailure NOTIFY alertChanged)
  Q_PROPERTY(bool alertIsInfo READ alertIsInfo NOTIFY alertChanged)
  Q_PROPERTY(QColor alertColor READ alertColor NOTIFY alertChanged)
  Q_PROPERTY(int alertCount READ alertCount NOTIFY alertChanged)
  Q_PROPERTY(bool toastVisible READ toastVisible NOTIFY toastChanged)
  Q_PROPERTY(QString toastText READ toastText NOTIFY toastChanged)
  Q_PROPERTY(Position toastPosition READ toastPosition NOTIFY toastChanged)
  Q_PROPERTY(bool busyVisible READ busyVisible NOTIFY busyChanged)
  Q_PROPERTY(QString busyText READ busyText NOTIFY busyChanged)
  Q_PROPERTY(bool busyMasked READ busyMasked NOTIFY busyChanged)

 public:
  enum class Position { Top, Center, Bottom };
  Q_ENUM(Position)

  static constexpr std::chrono::milliseconds kToastDuration{3000};
  static inline const QColor kFailureColor{0xE5, 0x39, 0x35};
  static inline const QColor kSuccessColor{0x43, 0xA0, 0x47};
  static inline const QColor kInfoColor{0x1E, 0x88, 0xE5};

  // Hides toasts on `timers` (the Qt event loop when none). Not default
  // constructible, so that QML takes its singleton from create().
  explicit DialogService(TimerSource* timers, QObject* parent = nullptr);
  ~DialogService() override;

  // QML's DialogService in `engine` is this one from now on.
  void attachTo(QQmlEngine& engine);
  // The singleton's factory: the attached service, else one of the engine's own.
  static DialogService* create(QQmlEngine* engine, QJSEngine*);

  // Modal, one "OK" button, not dismissed by tapping outside.
  Q_INVOKABLE void showFailedAlert(const QString& text);
  Q_INVOKABLE void showSuccessAlert(const QString& text);
  Q_INVOKABLE void showInfoAlert(const QString& text);
  void showAlert(AlertKind kind, const QString& text);
  // The "OK" of the alert on top.
  Q_INVOKABLE void acceptAlert();

  // A dark toast without a mask in place of any busy overlay; a new toast
  // replaces the one shown.
  Q_INVOKABLE void showMessage(const QString& text, Position position = Position::Top, int durationMs = 3000);
  void showMessage(const QString& text, Position position, std::chrono::milliseconds duration);
  // Over a black mask when `masked`, else over the screen as it is.
  Q_INVOKABLE void showBusy(const QString& text = {}, bool masked = false);
  Q_INVOKABLE void dismissBusy();
  // Closes the busy overlay and the toast.
  Q_INVOKABLE void dismiss();

  bool alertVisible() const { return !m_alerts.empty(); }
  QString alertText() const { return m_alerts.empty() ? QString() : m_alerts.back().text; }
  bool alertIsFailure() const { return !m_alerts.empty() && m_alerts.back().tone == Tone::Failure; }
  bool alertIsInfo() const { return !m_alerts.empty() && m_alerts.back().tone == Tone::Info; }
  QColor alertColor() const;
  int alertCount() const { return int(m_alerts.size()); }
  bool toastVisible() const { return m_toastVisible; }
  QString toastText() const { return m_toastText; }
  Position toastPosition() const { return m_toastPosition; }
  bool busyVisible() const { return m_busyVisible; }
  QString busyText() const { return m_busyText; }
  bool busyMasked() const { return m_busyMasked; }

 Q_SIGNALS:
  void alertChanged();
  void toastChanged();
  void busyChanged();

 private:
  enum class Tone { Failure, Success, Info };
  struct Alert {
    Tone tone;
    QString text;
  };
  void pushAlert(Tone tone, const QString& text);
  std::unique_ptr<TimerSource> m_ownTimers;
  TimerSource* m_timers;
  std::vector<Alert> m_alerts;
  bool m_toastVisible = false;
  QString m_toastText;
  Position m_toastPosition = Position::Top;
  quint64 m_toastSerial = 0;  // an older toast's timer leaves a newer toast alone
  bool m_busyVisible = false;
  QString m_busyText;
  bool m_busyMasked = false;
};

// The window's dialogs as services and the HTTP clients see them. Calls
// made after the window closed are dropped. The questions answer none
// until their dialogs are built on screen.
class WindowDialogs : public Dialogs {
 public:
  explicit WindowDialogs(DialogService* dialogs) : m_dialogs(dialogs) {}
  void showFailedAlert(const std::string& text) override;
  void showSuccessAlert(const std::string& text) override;
  void showInfoAlert(const std::string& text) override;
  void showToast(const std::string& text, ToastPosition position, std::chrono::milliseconds duration) override;
  void showLoading(std::optional<std::string> text, MaskType mask) override;
  void dismiss() override;
  QCoro::Task<std::optional<bool>> confirm(std::string title, std::string text) override;
  QCoro::Task<std::optional<bool>> notice(std::string message) override;
  QCoro::Task<std::optional<std::string>> passcode(PasscodeDialogForm form) override;

 private:
  QPointer<DialogService> m_dialogs;
};

// The name the HTTP environment's reporter had before it grew the questions.
using DialogFailureReporter = WindowDialogs;

}  // namespace kelth
