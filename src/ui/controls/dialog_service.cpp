#include "ui/controls/dialog_service.h"

#include <QQmlEngine>

#include <algorithm>
#include <coroutine>
#include <utility>

#include "core/translations.h"
#include "ui/controls/engine_singleton.h"
#include "ui/controls/pending_result.h"

namespace kelth {

namespace {

constexpr const char* kDialogServiceProperty = "_kelthDialogService";

const char* kindName(DialogService::Kind kind) {
  switch (kind) {
    case DialogService::Kind::Failed: return "failed";
    case DialogService::Kind::Info: return "info";
    case DialogService::Kind::Success: return "success";
    case DialogService::Kind::ConfirmAlert: return "confirmAlert";
    case DialogService::Kind::ConfirmDialog: return "confirmDialog";
    case DialogService::Kind::Notice: return "notice";
    case DialogService::Kind::Passcode: return "passcode";
    case DialogService::Kind::Body: return "body";
  }
  return "";
}

}  // namespace

DialogService::Entry DialogService::makeEntry(Kind kind, QString title, QString text) {
  Entry e;
  e.kind = kind;
  e.title = std::move(title);
  e.text = std::move(text);
  return e;
}

// The answer a question's awaiter waits for; set once.
struct DialogService::Answer {
  bool done = false;
  std::optional<QVariant> value;
  std::coroutine_handle<> waiter;

  void complete(std::optional<QVariant> v) {
    if (done) return;
    done = true;
    value = std::move(v);
    if (auto h = std::exchange(waiter, {})) h.resume();
  }

  struct Awaiter {
    std::shared_ptr<Answer> answer;
    bool await_ready() const noexcept { return answer->done; }
    void await_suspend(std::coroutine_handle<> h) noexcept { answer->waiter = h; }
    std::optional<QVariant> await_resume() const { return answer->value; }
  };
};

DialogService::DialogService(TimerSource* timers, std::shared_ptr<const Translator> translator, QObject* parent)
    : QObject(parent),
      m_ownTimers(timers ? nullptr : std::make_unique<QtTimerSource>(this)),
      m_timers(timers ? timers : m_ownTimers.get()),
      m_translator(std::move(translator)) {}

DialogService::~DialogService() {
  // The window closed: open questions answer none, and what their callers
  // open next is dropped.
  m_closing = true;
  auto open = std::move(m_dialogs);
  for (auto& entry : open) {
    if (entry.answer) entry.answer->complete(std::nullopt);
    if (entry.pending) entry.pending->finishNow();
  }
}

void DialogService::attachTo(QQmlEngine& engine) {
  attachToEngine(engine, kDialogServiceProperty, this);
}

DialogService* DialogService::create(QQmlEngine* engine, QJSEngine*) {
  return attachedOr<DialogService>(engine, kDialogServiceProperty, [engine] {
    auto* own = new DialogService(nullptr);
    // A bare engine's own: later callers, C++ or QML, share it and the engine keeps it.
    if (engine) {
      own->setParent(engine);
      QQmlEngine::setObjectOwnership(own, QQmlEngine::CppOwnership);
      own->attachTo(*engine);
    }
    return own;
  });
}

void DialogService::showFailedAlert(const QString& text) {
  push(makeEntry(Kind::Failed, {}, text));
}

bool DialogService::showsFailedAlert(const QString& text) const {
  return std::any_of(m_dialogs.begin(), m_dialogs.end(),
                     [&](const Entry& e) { return e.kind == Kind::Failed && e.text == text; });
}

void DialogService::showSuccessAlert(const QString& text) {
  push(makeEntry(Kind::Success, {}, text));
}

void DialogService::showInfoAlert(const QString& text) {
  push(makeEntry(Kind::Info, {}, text));
}

void DialogService::showAlert(AlertKind kind, const QString& text) {
  push(makeEntry(kind == AlertKind::Failure ? Kind::Failed : Kind::Success, {}, text));
}

void DialogService::push(Entry entry) {
  if (m_closing) return;
  entry.id = m_nextId++;
  if (entry.kind == Kind::Passcode) {
    m_passcode.clear();
    Q_EMIT passcodeChanged();
  }
  const int row = int(m_dialogs.size());
  m_stack.beginInsertRows({}, row, row);
  m_dialogs.push_back(std::move(entry));
  m_stack.endInsertRows();
  Q_EMIT alertChanged();
}

OpenedDialog DialogService::open(BodyDialog dialog) {
  auto pending = std::make_shared<PendingResult>();
  if (m_closing) {
    pending->finishNow();
    return {DialogHandle{}, PendingResult::wait(pending)};
  }
  Entry entry = makeEntry(Kind::Body, {}, {});
  entry.barrierDismissible = dialog.barrierDismissible;
  entry.body = std::move(dialog);
  entry.pending = pending;
  const int id = m_nextId;
  push(std::move(entry));
  return {DialogHandle(this, id, pending), PendingResult::wait(pending)};
}

OpenedDialog DialogService::openKeyed(BodyDialog dialog) {
  closeKeyed(QVariant(false));
  const int id = m_nextId;
  OpenedDialog opened = open(std::move(dialog));
  if (!m_closing) m_keyedId = id;
  return opened;
}

bool DialogService::closeKeyed(const QVariant& value) {
  if (!keyedOpen()) return false;
  const int id = m_keyedId;
  m_keyedId = 0;
  close(id, value.isValid() ? std::optional<QVariant>(value) : std::nullopt);
  return true;
}

bool DialogService::keyedOpen() const {
  return m_keyedId != 0 &&
         std::any_of(m_dialogs.begin(), m_dialogs.end(), [this](const Entry& e) { return e.id == m_keyedId; });
}

void DialogHandle::close(const QVariant& value) const {
  if (m_host) m_host->answer(m_id, value);
}

void DialogHandle::closeNow() const {
  if (m_host) m_host->answer(m_id, QVariant());
  if (m_pending) m_pending->finishNow();
}

bool DialogHandle::isOpen() const { return m_host && m_pending && !m_pending->finished(); }

OpenedDialog BodyDialogScope::open(BodyDialog dialog) {
  std::erase_if(m_open, [](const DialogHandle& h) { return !h.isOpen(); });
  if (!m_host) {
    auto none = std::make_shared<PendingResult>();
    none->finishNow();
    return {DialogHandle{}, PendingResult::wait(none)};
  }
  OpenedDialog opened = m_host->open(std::move(dialog));
  m_open.push_back(opened.handle);
  return opened;
}

void BodyDialogScope::closeAll() {
  // Top first, as a person would close them.
  std::vector<DialogHandle> open = std::move(m_open);
  m_open.clear();
  for (auto it = open.rbegin(); it != open.rend(); ++it) it->closeNow();
}

std::shared_ptr<DialogService::Answer> DialogService::ask(Entry entry) {
  auto answer = std::make_shared<Answer>();
  entry.answer = answer;
  if (m_closing) {
    answer->complete(std::nullopt);
    return answer;
  }
  push(std::move(entry));
  return answer;
}

void DialogService::acceptAlert() {
  const auto kind = topKind();
  if (kind == Kind::Failed || kind == Kind::Info || kind == Kind::Success) close(topId(), QVariant("ok"));
}

void DialogService::close(int id, std::optional<QVariant> value) {
  auto it = std::find_if(m_dialogs.begin(), m_dialogs.end(), [id](const Entry& e) { return e.id == id; });
  if (it == m_dialogs.end()) return;
  const std::shared_ptr<Answer> answer = it->answer;
  const std::shared_ptr<PendingResult> pending = it->pending;
  const int row = int(it - m_dialogs.begin());
  m_stack.beginRemoveRows({}, row, row);
  m_dialogs.erase(it);
  m_stack.endRemoveRows();
  Q_EMIT alertChanged();
  // Last: the caller's next steps may open the next dialog.
  if (answer) answer->complete(std::move(value));
  else if (pending) pending->finish(std::move(value));
}

void DialogService::answer(int id, const QVariant& value) {
  close(id, value.isValid() ? std::optional<QVariant>(value) : std::nullopt);
}

void DialogService::barrierTapped(int id) {
  auto it = std::find_if(m_dialogs.begin(), m_dialogs.end(), [id](const Entry& e) { return e.id == id; });
  if (it != m_dialogs.end() && it->barrierDismissible) close(id, std::nullopt);
}

QCoro::Task<std::optional<bool>> DialogService::confirmAlert(QString message) {
  const auto answer = ask(makeEntry(Kind::ConfirmAlert, QStringLiteral("Notice"), message));
  const std::optional<QVariant> value = co_await Answer::Awaiter{answer};
  // Only "Yes" answers; "NO" and the close glyph give none.
  if (!value || !value->toBool()) co_return std::nullopt;
  co_return true;
}

QCoro::Task<std::optional<bool>> DialogService::confirmDialog(QString title, QString content,
                                                              bool barrierDismissible) {
  Entry entry = makeEntry(Kind::ConfirmDialog, title, content);
  entry.barrierDismissible = barrierDismissible;
  const std::optional<QVariant> value = co_await Answer::Awaiter{ask(std::move(entry))};
  if (!value) co_return std::nullopt;
  co_return value->toBool();
}

QCoro::Task<std::optional<bool>> DialogService::notice(QString message) {
  // A tap beside it does nothing: only its two buttons answer.
  Entry entry = makeEntry(Kind::Notice, QString::fromStdString(translated("dialog.notice", "Notice")), message);
  entry.barrierDismissible = false;
  const std::optional<QVariant> value = co_await Answer::Awaiter{ask(std::move(entry))};
  if (!value) co_return std::nullopt;
  co_return value->toBool();
}

QCoro::Task<std::optional<QString>> DialogService::passcode(PasscodeDialogForm form) {
  Entry entry = makeEntry(Kind::Passcode, {}, {});
  entry.barrierDismissible = true;
  entry.form = form;
  const std::optional<QVariant> value = co_await Answer::Awaiter{ask(std::move(entry))};
  if (!value) co_return std::nullopt;
  co_return value->toString();
}

void DialogService::passcodeKey(const QString& key) {
  if (topKind() != Kind::Passcode) return;
  if (key == QLatin1String("clear")) {
    m_passcode.clear();
  } else if (key == QLatin1String("back")) {
    m_passcode.chop(1);
  } else if (key.size() == 1 && key[0].isDigit() && m_passcode.size() < kPasscodeMaxDigits) {
    m_passcode += key;
  } else {
    return;
  }
  Q_EMIT passcodeChanged();
}

void DialogService::passcodeEnter() {
  if (topKind() != Kind::Passcode) return;
  const QString typed = std::exchange(m_passcode, QString());
  Q_EMIT passcodeChanged();
  close(topId(), QVariant(typed));
}

int DialogStack::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_dialogs.m_dialogs.size());
}

QVariant DialogStack::data(const QModelIndex& index, int role) const {
  if (role != Qt::UserRole || index.row() < 0 || index.row() >= rowCount()) return {};
  return DialogService::entryMap(m_dialogs.m_dialogs[std::size_t(index.row())]);
}

QHash<int, QByteArray> DialogStack::roleNames() const { return {{Qt::UserRole, "dialog"}}; }

QVariantList DialogService::dialogs() const {
  QVariantList list;
  for (const Entry& e : m_dialogs) list.push_back(entryMap(e));
  return list;
}

QVariantMap DialogService::entryMap(const Entry& e) {
  {
    QVariantMap m{{"id", e.id}, {"kind", kindName(e.kind)}, {"title", e.title}, {"message", e.text}};
    switch (e.kind) {
      case Kind::Failed:
      case Kind::Info:
      case Kind::Success: {
        const bool failed = e.kind == Kind::Failed, info = e.kind == Kind::Info;
        m["statusColor"] = failed ? kFailureColor : info ? kInfoColor : kSuccessColor;
        m["cardColor"] = failed ? kFailureCardColor : info ? kInfoCardColor : kSuccessCardColor;
        m["icon"] = e.kind == Kind::Success ? kCheckGlyph : kExclamationGlyph;
        m["iconAtTop"] = info;
        m["widthFraction"] = 0.27;
        m["minWidth"] = 0;
        break;
      }
      case Kind::ConfirmAlert:
        m["widthFraction"] = 0.4;
        m["minWidth"] = 776;
        break;
      case Kind::ConfirmDialog:
      case Kind::Notice:
        // Keys: AlertHost reads them in the window's language.
        m["noText"] = e.kind == Kind::Notice ? QStringLiteral("alerts.replacePrevious") : QStringLiteral("no");
        m["yesText"] = e.kind == Kind::Notice ? QStringLiteral("alerts.addToPrevious") : QStringLiteral("yes");
        m["widthFraction"] = 0.0;
        m["minWidth"] = e.kind == Kind::Notice ? 560 : 400;
        break;
      case Kind::Passcode:
        m["form"] = e.form == PasscodeDialogForm::EntryOnly  ? "entryOnly"
                    : e.form == PasscodeDialogForm::Framed ? "framed"
                                                           : "risingPopup";
        m["widthFraction"] = 0.0;
        m["minWidth"] = Dialogs::kPasscodeDialogWidth;
        break;
      case Kind::Body: {
        QString url = e.body.body;
        if (!url.contains(QLatin1String(":/"))) url = QStringLiteral("qrc:/Kelth/") + url;
        m["url"] = url;
        m["properties"] = e.body.properties;
        m["barrierDismissible"] = e.body.barrierDismissible;
        m["width"] = e.body.width;
        m["horizontalInset"] = e.body.horizontalInset;
        break;
      }
    }
    return m;
  }
}

QString DialogService::alertText() const {
  return m_dialogs.empty() ? QString() : m_dialogs.back().text;
}

QColor DialogService::alertColor() const {
  return alertIsFailure() ? kFailureColor : alertIsInfo() ? kInfoColor : kSuccessColor;
}

std::optional<DialogService::Kind> DialogService::topKind() const {
  if (m_dialogs.empty()) return std::nullopt;
  return m_dialogs.back().kind;
}

void DialogService::setSlot(Slot slot, const QString& text) {
  ++m_slotSerial;  // whatever the slot held, its toast timer is void now
  m_busyCancel = nullptr;  // and its cancel
  m_slot = slot;
  m_slotText = text;
  Q_EMIT slotChanged();
}

void DialogService::showMessage(const QString& text, Position position, int durationMs) {
  showMessage(text, position, std::chrono::milliseconds(durationMs));
}

void DialogService::showMessage(const QString& text, Position position, std::chrono::milliseconds duration) {
  if (m_closing) return;
  m_toastPosition = position;
  m_busyMasked = false;
  setSlot(Slot::Toast, text);
  const quint64 serial = m_slotSerial;
  QPointer<DialogService> self(this);
  m_timers->singleShot(duration, [self, serial] {
    if (self && self->m_slotSerial == serial) self->dismiss();
  });
}

void DialogService::showBusy(const QString& text, bool masked) {
  if (m_closing) return;
  m_busyMasked = masked;
  setSlot(Slot::Busy, text);
}

void DialogService::showBusyWithCancel(const QString& text, bool masked, const QString& cancelText,
                                       std::function<void()> onCancel) {
  if (m_closing) return;
  m_busyMasked = masked;
  m_busyCancelText = cancelText;
  setSlot(Slot::Busy, text);
  m_busyCancel = std::move(onCancel);
  Q_EMIT slotChanged();
}

void DialogService::cancelBusy() {
  if (m_slot != Slot::Busy || !m_busyCancel) return;
  const std::function<void()> onCancel = std::move(m_busyCancel);
  dismiss();
  onCancel();
}

void DialogService::showReloadPOS() {
  showBusy(m_translator ? QString::fromStdString(m_translator->tr("reloadingPOS")) : QStringLiteral("reloadingPOS"),
           true);
}

void DialogService::showUnexpectedFailure() {
  showFailedAlert(QString::fromStdString(m_translator ? m_translator->tr(FailureReporter::kUnexpectedFailureKey)
                                                      : FailureReporter::kUnexpectedFailureText));
}

std::string DialogService::translated(const char* key, const char* fallback) const {
  return m_translator ? m_translator->tr(key) : std::string(fallback);
}

void DialogService::dismiss() {
  ++m_slotSerial;
  if (m_slot == Slot::Empty) return;
  m_busyMasked = false;
  setSlot(Slot::Empty, {});
}

void DialogService::dismissBusy() {
  if (m_slot == Slot::Busy) dismiss();
}

void WindowDialogs::showFailedAlert(const std::string& text) {
  // Requests failing together for one cause (a server that stopped answering)
  // show it once, not a stack of the same alert.
  const QString shown = QString::fromStdString(text);
  if (m_dialogs && !m_dialogs->showsFailedAlert(shown)) m_dialogs->showFailedAlert(shown);
}

void WindowDialogs::showSuccessAlert(const std::string& text) {
  if (m_dialogs) m_dialogs->showSuccessAlert(QString::fromStdString(text));
}

void WindowDialogs::showInfoAlert(const std::string& text) {
  if (m_dialogs) m_dialogs->showInfoAlert(QString::fromStdString(text));
}

void WindowDialogs::showToast(const std::string& text, ToastPosition position, std::chrono::milliseconds duration) {
  if (!m_dialogs) return;
  const auto where = position == ToastPosition::Top      ? DialogService::Position::Top
                     : position == ToastPosition::Center ? DialogService::Position::Center
                                                         : DialogService::Position::Bottom;
  m_dialogs->showMessage(QString::fromStdString(text), where, duration);
}

void WindowDialogs::showUnexpectedFailure() {
  if (m_dialogs) m_dialogs->showUnexpectedFailure();
}

std::string WindowDialogs::translated(const char* key, const char* fallback) const {
  return m_dialogs ? m_dialogs->translated(key, fallback) : std::string(fallback);
}

void WindowDialogs::showLoading(std::optional<std::string> text, MaskType mask) {
  if (m_dialogs) m_dialogs->showBusy(QString::fromStdString(text.value_or("")), mask == MaskType::Black);
}

void WindowDialogs::showLoadingWithCancel(std::optional<std::string> text, MaskType mask, std::string cancelText,
                                          std::function<void()> onCancel) {
  if (m_dialogs)
    m_dialogs->showBusyWithCancel(QString::fromStdString(text.value_or("")), mask == MaskType::Black,
                                  QString::fromStdString(cancelText), std::move(onCancel));
}

void WindowDialogs::dismiss() {
  if (m_dialogs) m_dialogs->dismiss();
}

QCoro::Task<std::optional<bool>> WindowDialogs::confirm(std::string title, std::string text) {
  if (!m_dialogs) co_return std::nullopt;
  co_return co_await m_dialogs->confirmDialog(QString::fromStdString(title), QString::fromStdString(text), true);
}

QCoro::Task<std::optional<bool>> WindowDialogs::notice(std::string message) {
  if (!m_dialogs) co_return std::nullopt;
  co_return co_await m_dialogs->notice(QString::fromStdString(message));
}

QCoro::Task<std::optional<std::string>> WindowDialogs::passcode(PasscodeDialogForm form) {
  if (!m_dialogs) co_return std::nullopt;
  const std::optional<QString> typed = co_await m_dialogs->passcode(form);
  if (!typed) co_return std::nullopt;
  co_return typed->toStdString();
}

}  // namespace kelth
