/*
 * Runs the order page's popups as coroutines, one popup at a time. Each request builds a
 * controller as a child of the host, connects its finished signal to finish() and awaits show(),
 * which publishes the popup to QML and sleeps until closed carries its serial. finish() takes the
 * popup down and emits closed; an invalid QVariant means no answer, and the request turns it into
 * nullopt. A waiter can resume while the host is being destroyed, so the code after each co_await
 * uses locals only.
 */
#include "page_dialog_host.h"

#include <QCoroSignal>

#include <map>

#include "core/http/dialogs.h"
#include "core/settings/local_storage.h"
#include "core/translations.h"
#include "records/catalog/menu.h"
#include "records/stored_records.h"
#include "ui/pos/taking_order/number_input_popup_controller.h"
#include "ui/pos/taking_order/read_scale_controller.h"
#include "ui/pos/taking_order/scale_link.h"
#include "ui/pos/taking_order/small_dialogs.h"

namespace kelth {

PageDialogHost::PageDialogHost(Deps deps, QObject* parent) : QObject(parent), m_deps(std::move(deps)) {}

PageDialogHost::~PageDialogHost() {
  // The body is a child and goes with the host; its waiter learns of it.
  if (!m_body) return;
  // finish() is not used here: the body needs no deleteLater, and QML is sent no dialogChanged.
  // Both members are emptied before the signal, so a finish() reached from the resumed waiter
  // returns at once.
  m_kind.clear();
  m_body = nullptr;
  Q_EMIT closed(m_serial, QVariant());
}

QUrl PageDialogHost::page() const {
  if (!m_body) return {};
  static const std::map<QString, QString> files = {{"number", "NumberInputPopup"},
                                                   {"scale", "ReadScaleDialog"},
                                                   {"customItem", "CustomItemView"},
                                                   {"backOffice", "MenuItemBoPopup"}};
  // An empty kind finds nothing. That is the state during finish()'s dialogChanged: the body is
  // still set, but the page is already empty.
  const auto it = files.find(m_kind);
  if (it == files.end()) return {};
  return QUrl(QStringLiteral("qrc:/Kelth/Pos/taking_order/%1.qml").arg(it->second));
}

void PageDialogHost::failedAlert(const std::string& text) {
  if (m_deps.window) m_deps.window->showFailedAlert(text);
}
void PageDialogHost::infoAlert(const std::string& text) {
  if (m_deps.window) m_deps.window->showInfoAlert(text);
}
void PageDialogHost::successAlert(const std::string& text) {
  if (m_deps.window) m_deps.window->showSuccessAlert(text);
}

QCoro::Task<std::optional<bool>> PageDialogHost::confirm(std::string title, std::string text) {
  // This copy sits in the coroutine frame and keeps the window's dialogs alive until the question
  // is answered, even if the host goes first.
  const auto window = m_deps.window;
  if (!window) co_return std::nullopt;
  co_return co_await window->confirm(std::move(title), std::move(text));
}

namespace {
// Carries a dialog's answer to its waiter. It lives in the waiter's frame, so
// the answer also arrives when the host ends first (a signal of the host
// itself would be dropped with it).
class DialogAnswer : public QObject {
  Q_OBJECT
 Q_SIGNALS:
  void given(const QVariant& value);
};
}  // namespace

QCoro::Task<QVariant> PageDialogHost::show(QString kind, QObject* body) {
  // The earlier popup has to end before the serial goes up, so that its waiter receives closed
  // with its own number and no value.
  if (m_body) finish(QVariant());
  const int serial = ++m_serial;
  DialogAnswer answer;
  // With answer as the context, the connection ends together with this frame. The serial keeps
  // waiters apart: the waiter of popup 3 passes over a closed for 2 and wakes on closed(3, value).
  connect(this, &PageDialogHost::closed, &answer, [&answer, serial](int closedSerial, const QVariant& value) {
    if (closedSerial == serial) Q_EMIT answer.given(value);
  });
  m_kind = std::move(kind);
  m_body = body;
  Q_EMIT dialogChanged();
  const QVariant value = co_await qCoro(&answer, &DialogAnswer::given);
  co_return value;
}

void PageDialogHost::finish(const QVariant& value) {
  if (!m_body) return;
  // The dialog leaves the screen before its controller goes.
  m_kind.clear();
  Q_EMIT dialogChanged();
  QObject* old = m_body;
  // Emptied before closed goes out, because the waiter may resume inside that signal and ask for
  // another popup; show() must then find no body.
  m_body = nullptr;
  // Deletion is left to the event loop, since finish() can be running inside this object's own
  // finished signal.
  old->deleteLater();
  Q_EMIT closed(m_serial, value);
}

void PageDialogHost::barrierTapped() { finish(QVariant()); }

QCoro::Task<std::optional<QVariant>> PageDialogHost::numberInput(NumberPopupRequest request) {
  auto* popup = new NumberInputPopupController(QString::fromStdString(request.title),
                                               NumberInputPopupController::typeOf(request.type), request.initValue,
                                               request.listenToKeyboard, this);
  connect(popup, &NumberInputPopupController::finished, this, &PageDialogHost::finish);
  const QVariant value = co_await show("number", popup);
  if (!value.isValid()) co_return std::nullopt;
  co_return value;
}

QCoro::Task<std::optional<double>> PageDialogHost::readScale(ScaleRequest request) {
  std::unique_ptr<ScaleLink> link = m_deps.scaleLink ? m_deps.scaleLink() : std::make_unique<SerialScaleLink>();
  std::string port;
  // Without storage, without a stored setting or when reading it throws, the port name stays
  // empty. SerialScaleLink refuses an empty name, and the dialog then reads Not Connected.
  if (m_deps.storage) {
    try {
      if (const auto setting = StoredRecords(*m_deps.storage).posTerminalSetting())
        port = setting->deviceSetting.weightScale.value_or("");
    } catch (const std::exception&) {
      port.clear();
    }
  }
  auto* dialog = new ReadScaleController(QString::fromStdString(request.title), request.unitPrice, request.unitType,
                                         std::move(link), port, ReadScaleController::kPollMs, this);
  connect(dialog, &ReadScaleController::finished, this, &PageDialogHost::finish);
  // Opened before show(), so the controller already holds the port's state when QML first reads
  // the body.
  dialog->open();
  const QVariant value = co_await show("scale", dialog);
  if (!value.isValid()) co_return std::nullopt;
  co_return value.toDouble();
}

QCoro::Task<std::optional<CustomItemResult>> PageDialogHost::customItem(CustomItemRequest request) {
  auto* dialog = new CustomItemViewController(m_deps.translator.get(), request.title, request.label, request.note,
                                              request.amount, this);
  dialog->setPriceRequired(request.priceRequired);
  connect(dialog, &CustomItemViewController::finished, this, &PageDialogHost::finish);
  const QVariant value = co_await show("customItem", dialog);
  if (!value.isValid()) co_return std::nullopt;
  const QVariantMap map = value.toMap();
  // A key that the map lacks gives an empty name or an amount of 0, not a missing result.
  co_return CustomItemResult{map.value("name").toString().toStdString(), map.value("amount").toDouble()};
}

QCoro::Task<std::optional<std::string>> PageDialogHost::backOfficeItem(std::shared_ptr<const MenuMenuItem> item) {
  if (!item) co_return std::nullopt;
  std::string company, branch;
  if (m_deps.storage) {
    std::optional<Branch> stored;
    try {
      stored = StoredRecords(*m_deps.storage).branch();
    } catch (const std::exception&) {
      stored.reset();
    }
    // The branch record's company wins. The id in storage takes its place when there is no record,
    // when it cannot be read or when it names no company.
    company = stored && stored->companyID ? *stored->companyID : m_deps.storage->companyId();
    branch = m_deps.storage->branchId();
  }
  auto* popup = new MenuItemBoController(m_deps.backOfficeHost, company, branch, *item, m_deps.web, this);
  connect(popup, &MenuItemBoController::finished, this, &PageDialogHost::finish);
  popup->open();
  const QVariant value = co_await show("backOffice", popup);
  if (!value.isValid()) co_return std::nullopt;
  // The text is "success" or the page's error message. An empty message is still an answer, unlike
  // nullopt.
  co_return value.toString().toStdString();
}

}  // namespace kelth

#include "page_dialog_host.moc"
