#pragma once

// The dialogs, toasts and busy overlay of one window. Screens, services (as
// core's Dialogs, through WindowDialogs) and the HTTP failure reporting open
// them from C++; AlertHost.qml shows them over the current screen.
//
// Dialogs stack: every one opens on top, the top one closes first. Body
// dialogs (body_dialogs.h) stack with them: a QML body of the caller's,
// centred over its barrier, closed by its `done(value)`, its handle, or a
// tap beside it where the caller allows it. The
// status alerts return at once and close on their "OK"; the questions are
// awaited and answer none when closed any way but by their buttons. No
// status alert or ConfirmAlert closes on a tap beside it.
//
// The busy overlay and the toast share one slot: a show replaces whatever
// it holds, a later show or dismiss cancels a pending toast timer, and
// nothing a user taps closes it. Every change happens at once, so there is
// nothing to await.

#include <QAbstractListModel>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/connectivity.h"
#include "core/event/timer_source.h"
#include "core/http/dialogs.h"
#include "ui/controls/body_dialogs.h"

class QJSEngine;
class QQmlEngine;

namespace kelth {

class Translator;
class DialogService;

// The open dialogs as a list that changes by rows, so a dialog opening over
// another leaves the one below (and what was typed into it) as it is.
class DialogStack : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit DialogStack(DialogService& dialogs) : m_dialogs(dialogs) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  friend class DialogService;
  DialogService& m_dialogs;
};

class DialogService : public QObject, public BodyDialogs {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QVariantList dialogs READ dialogs NOTIFY alertChanged)
  Q_PROPERTY(QAbstractListModel* stack READ stack CONSTANT)
  Q_PROPERTY(bool alertVisible READ alertVisible NOTIFY alertChanged)
  Q_PROPERTY(QString alertText READ alertText NOTIFY alertChanged)
  Q_PROPERTY(int alertCount READ alertCount NOTIFY alertChanged)
  Q_PROPERTY(int passcodeLength READ passcodeLength NOTIFY passcodeChanged)
  Q_PROPERTY(Slot slot READ slot NOTIFY slotChanged)
  Q_PROPERTY(bool toastVisible READ toastVisible NOTIFY slotChanged)
  Q_PROPERTY(QString toastText READ toastText NOTIFY slotChanged)
  Q_PROPERTY(Position toastPosition READ toastPosition NOTIFY slotChanged)
  Q_PROPERTY(bool busyVisible READ busyVisible NOTIFY slotChanged)
  Q_PROPERTY(QString busyText READ busyText NOTIFY slotChanged)
  Q_PROPERTY(bool busyMasked READ busyMasked NOTIFY slotChanged)
  Q_PROPERTY(QString busyCancelText READ busyCancelText NOTIFY slotChanged)

 public:
  enum class Position { Top, Center, Bottom };
  Q_ENUM(Position)
  enum class Slot { Empty, Busy, Toast };
  Q_ENUM(Slot)
  enum class Kind { Failed, Info, Success, ConfirmAlert, ConfirmDialog, Notice, Passcode, Body };
  Q_ENUM(Kind)

  static constexpr std::chrono::milliseconds kToastDuration{3000};
  // Status colour and card colour of the three status alerts.
  static inline const QColor kFailureColor{0xE9, 0x58, 0x52};
  static inline const QColor kFailureCardColor{0xFE, 0xE4, 0xE6};
  static inline const QColor kInfoColor{0xFC, 0xD2, 0x3E};
  static inline const QColor kInfoCardColor{0xFF, 0xF9, 0xD8};
  static inline const QColor kSuccessColor{0x5F, 0xB1, 0x64};
  static inline const QColor kSuccessCardColor{0xE0, 0xF4, 0xDE};
  // KelthIcons code points.
  static constexpr int kCloseGlyph = 0xF2BA;
  static constexpr int kExclamationGlyph = 0xF06A;
  static constexpr int kCheckGlyph = 0xF058;
  static constexpr int kPasscodeMaxDigits = 8;

  // Hides toasts on `timers` (the Qt event loop when none); `translator`
  // gives the text of showReloadPOS (the key itself when none). Not default
  // constructible, so that QML takes its singleton from create().
  explicit DialogService(TimerSource* timers, std::shared_ptr<const Translator> translator = {},
                         QObject* parent = nullptr);
  ~DialogService() override;

  // QML's DialogService in `engine` is this one from now on.
  void attachTo(QQmlEngine& engine);
  // The singleton's factory: the attached service, else one of the engine's own.
  static DialogService* create(QQmlEngine* engine, QJSEngine*);

  // Status alerts: open on top and return at once.
  Q_INVOKABLE void showFailedAlert(const QString& text);
  // A failed alert with this text is up and not yet answered.
  bool showsFailedAlert(const QString& text) const;
  Q_INVOKABLE void showSuccessAlert(const QString& text);
  Q_INVOKABLE void showInfoAlert(const QString& text);
  void showAlert(AlertKind kind, const QString& text);
  // The "OK" of the status alert on top (nothing when a question is on top).
  Q_INVOKABLE void acceptAlert();

  // "Notice" with "NO" and "Yes": true for Yes, none for NO or the close glyph.
  QCoro::Task<std::optional<bool>> confirmAlert(QString message);
  // Titled "No"/"Yes" question: true, false; none when a tap beside it
  // closed it (only when `barrierDismissible`).
  QCoro::Task<std::optional<bool>> confirmDialog(QString title, QString content, bool barrierDismissible);
  // "Add to previous" true, "Replace Previous" false; a tap beside it does
  // nothing (none only when the window closes it).
  QCoro::Task<std::optional<bool>> notice(QString message);
  // The digits typed when Enter closed it; none when closed otherwise.
  QCoro::Task<std::optional<QString>> passcode(PasscodeDialogForm form);

  // A dialog with its own QML body, on top.
  OpenedDialog open(BodyDialog dialog) override;
  // The same in the one keyed slot (the kiosk's confirmations): at most one
  // keyed dialog is open, so one still open is first closed with false.
  OpenedDialog openKeyed(BodyDialog dialog);
  // Closes the open keyed dialog with `value`; false when none is open.
  bool closeKeyed(const QVariant& value);
  bool keyedOpen() const;

  // The buttons of dialog `id`: `value` is its answer (an invalid value: none).
  Q_INVOKABLE void answer(int id, const QVariant& value);
  // A tap on the darkened screen beside dialog `id`.
  Q_INVOKABLE void barrierTapped(int id);
  // The passcode dialog on top: a digit "0".."9", "clear" or "back".
  Q_INVOKABLE void passcodeKey(const QString& key);
  Q_INVOKABLE void passcodeEnter();

  // The toast in the slot (default 3 s).
  Q_INVOKABLE void showMessage(const QString& text, Position position = Position::Top, int durationMs = 3000);
  void showMessage(const QString& text, Position position, std::chrono::milliseconds duration);
  // The busy overlay in the slot: black mask (swallows taps) when `masked`,
  // else the screen under it stays usable.
  Q_INVOKABLE void showBusy(const QString& text = {}, bool masked = false);
  // The same with a button `cancelText` that empties the slot and then runs
  // `onCancel`; whatever else empties or refills the slot drops `onCancel`.
  void showBusyWithCancel(const QString& text, bool masked, const QString& cancelText, std::function<void()> onCancel);
  // The busy overlay's cancel button (nothing unless it offers one).
  Q_INVOKABLE void cancelBusy();
  // The busy overlay over the black mask with the text of "reloadingPOS".
  Q_INVOKABLE void showReloadPOS();
  // The failure alert of a failure whose reason is for developers only.
  void showUnexpectedFailure();
  // The key's text in the window's language; `fallback` without a translator.
  std::string translated(const char* key, const char* fallback) const;
  // Empties the slot (busy overlay or toast).
  Q_INVOKABLE void dismiss();
  // Empties the slot only while it holds the busy overlay.
  Q_INVOKABLE void dismissBusy();

  // Bottom to top; each a map with id, kind and what AlertHost draws.
  QVariantList dialogs() const;
  QAbstractListModel* stack() { return &m_stack; }
  bool alertVisible() const { return !m_dialogs.empty(); }
  QString alertText() const;
  int alertCount() const { return int(m_dialogs.size()); }
  std::optional<Kind> topKind() const;
  bool alertIsFailure() const { return topKind() == Kind::Failed; }
  bool alertIsInfo() const { return topKind() == Kind::Info; }
  // The status colour of the status alert on top.
  QColor alertColor() const;
  int topId() const { return m_dialogs.empty() ? -1 : m_dialogs.back().id; }
  int passcodeLength() const { return int(m_passcode.size()); }

  Slot slot() const { return m_slot; }
  bool toastVisible() const { return m_slot == Slot::Toast; }
  QString toastText() const { return m_slot == Slot::Toast ? m_slotText : QString(); }
  Position toastPosition() const { return m_toastPosition; }
  bool busyVisible() const { return m_slot == Slot::Busy; }
  QString busyText() const { return m_slot == Slot::Busy ? m_slotText : QString(); }
  bool busyMasked() const { return m_slot == Slot::Busy && m_busyMasked; }
  QString busyCancelText() const { return m_slot == Slot::Busy && m_busyCancel ? m_busyCancelText : QString(); }

 Q_SIGNALS:
  void alertChanged();
  void passcodeChanged();
  void slotChanged();

 private:
  struct Answer;
  struct Entry {
    int id = 0;
    Kind kind = Kind::Failed;
    QString title;
    QString text;
    bool barrierDismissible = false;
    PasscodeDialogForm form = PasscodeDialogForm::Framed;
    std::shared_ptr<Answer> answer;  // none for status alerts
    BodyDialog body;
    std::shared_ptr<PendingResult> pending;  // body dialogs only
  };
  friend class DialogStack;
  static QVariantMap entryMap(const Entry& e);
  static Entry makeEntry(Kind kind, QString title, QString text);
  void push(Entry entry);
  std::shared_ptr<Answer> ask(Entry entry);
  void close(int id, std::optional<QVariant> value);
  void setSlot(Slot slot, const QString& text);

  std::unique_ptr<TimerSource> m_ownTimers;
  TimerSource* m_timers;
  std::shared_ptr<const Translator> m_translator;
  std::vector<Entry> m_dialogs;
  DialogStack m_stack{*this};
  int m_nextId = 1;
  QString m_passcode;
  bool m_closing = false;
  Slot m_slot = Slot::Empty;
  QString m_slotText;
  Position m_toastPosition = Position::Top;
  bool m_busyMasked = false;
  QString m_busyCancelText;
  std::function<void()> m_busyCancel;
  quint64 m_slotSerial = 0;  // a toast's timer closes only the toast it was started for
  int m_keyedId = 0;         // the open keyed dialog; 0 for none
};

// The window's dialogs as services and the HTTP clients see them. Calls
// made after the window closed are dropped (questions answer none).
class WindowDialogs : public Dialogs {
 public:
  explicit WindowDialogs(DialogService* dialogs) : m_dialogs(dialogs) {}
  void showFailedAlert(const std::string& text) override;
  void showSuccessAlert(const std::string& text) override;
  void showInfoAlert(const std::string& text) override;
  void showToast(const std::string& text, ToastPosition position, std::chrono::milliseconds duration) override;
  void showUnexpectedFailure() override;
  std::string translated(const char* key, const char* fallback) const override;
  void showLoading(std::optional<std::string> text, MaskType mask) override;
  void showLoadingWithCancel(std::optional<std::string> text, MaskType mask, std::string cancelText,
                             std::function<void()> onCancel) override;
  void dismiss() override;
  // The titled "No"/"Yes" dialog; a tap beside it answers none.
  QCoro::Task<std::optional<bool>> confirm(std::string title, std::string text) override;
  QCoro::Task<std::optional<bool>> notice(std::string message) override;
  QCoro::Task<std::optional<std::string>> passcode(PasscodeDialogForm form) override;

 private:
  QPointer<DialogService> m_dialogs;
};

// The name the HTTP environment's reporter had before it grew the questions.
using DialogFailureReporter = WindowDialogs;

}  // namespace kelth
