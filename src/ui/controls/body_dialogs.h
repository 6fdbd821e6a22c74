#pragma once

// Dialogs whose body is a QML file of their own (a delete reason, a seat
// preview, a number popup ...): opened from C++ on the window's one dialog
// host and awaited for the value the body closes with. Every front end opens
// them the same way:
//
//   BodyDialog d;
//   d.body = "Pos/order_column/DeleteReasonView.qml";
//   d.properties = {{"controller", QVariant::fromValue<QObject*>(controller)}};
//   const std::optional<QVariant> value = co_await dialogs->open(d);
//
// The body emits `done(value)` to close; an undefined value, a tap beside a
// dismissible card or a close without value answer none. A page keeps a
// BodyDialogScope over the window's host, so what it opened closes with it.

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <vector>

namespace kelth {

class DialogService;
class PendingResult;

struct BodyDialog {
  QString body;            // a URL, or a file below qrc:/Kelth/ by module ("Pos/order_column/X.qml")
  QVariantMap properties;  // set on the body when it is made (its controller among them)
  bool barrierDismissible = true;
  qreal width = 0;            // design units; 0: the body's own width
  qreal horizontalInset = 0;  // design units on each side, instead of a width
};

// Closes the dialog it was opened for; an empty handle closes nothing.
class DialogHandle {
 public:
  DialogHandle() = default;
  DialogHandle(QPointer<DialogService> host, int id, std::shared_ptr<PendingResult> pending)
      : m_host(std::move(host)), m_id(id), m_pending(std::move(pending)) {}

  // The waiter gets `value` (an invalid one: none) on the next event-loop turn.
  void close(const QVariant& value = {}) const;
  // Closes with none and resumes the waiter now: the caller is going.
  void closeNow() const;
  bool isOpen() const;

 private:
  QPointer<DialogService> m_host;
  int m_id = 0;
  std::shared_ptr<PendingResult> m_pending;
};

// An open dialog: its handle, and its value when awaited.
struct OpenedDialog {
  DialogHandle handle;
  QCoro::Task<std::optional<QVariant>> value;

  auto operator co_await() const noexcept { return value.operator co_await(); }
};

class BodyDialogs {
 public:
  virtual ~BodyDialogs() = default;
  // Opens `dialog` on top of the window's dialogs.
  virtual OpenedDialog open(BodyDialog dialog) = 0;
};

// The dialogs one page or controller opened: it opens on `host` and closes
// what is still open when it goes (its waiters answer none at once).
class BodyDialogScope : public BodyDialogs {
 public:
  explicit BodyDialogScope(BodyDialogs* host = nullptr) : m_host(host) {}
  ~BodyDialogScope() override { closeAll(); }
  BodyDialogScope(const BodyDialogScope&) = delete;
  BodyDialogScope& operator=(const BodyDialogScope&) = delete;

  void setHost(BodyDialogs* host) { m_host = host; }
  BodyDialogs* host() const { return m_host; }
  // With no host the dialog answers none.
  OpenedDialog open(BodyDialog dialog) override;
  void closeAll();

 private:
  BodyDialogs* m_host;
  std::vector<DialogHandle> m_open;
};

}  // namespace kelth
