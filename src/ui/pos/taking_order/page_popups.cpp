/*
 * Answers the order page's requests for a number, a weight, a custom item or a back-office edit by
 * opening a QML body on the window's dialog host. Each request creates its controller; show()
 * opens the body through m_scope, ties the controller's finished signal to that dialog's handle
 * and awaits the result. m_kind, m_body and m_open describe the newest popup, so a waiter that
 * ends late clears them only while they are still its own. show() also turns an invalid QVariant
 * into nullopt, which leaves its callers a single check.
 */
#include "ui/pos/taking_order/page_popups.h"

#include <map>

#include "core/http/dialogs.h"
#include "core/settings/local_storage.h"
#include "core/translations.h"
#include "records/catalog/menu.h"
#include "records/stored_records.h"
#include "ui/controls/popups/number_input_popup_controller.h"
#include "ui/pos/taking_order/read_scale_controller.h"
#include "ui/pos/taking_order/scale_link.h"
#include "ui/pos/taking_order/small_dialogs.h"

namespace kelth {

// The host pointer is read from m_deps because deps has been moved from by then. This needs m_deps
// to stay declared before m_scope.
PagePopups::PagePopups(Deps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_scope(m_deps.host) {}

PagePopups::~PagePopups() {
  // Its waiter learns of it while the controllers (children) are still here.
  m_scope.closeAll();
}

void PagePopups::failedAlert(const std::string& text) {
  if (m_deps.window) m_deps.window->showFailedAlert(text);
}
void PagePopups::infoAlert(const std::string& text) {
  if (m_deps.window) m_deps.window->showInfoAlert(text);
}
void PagePopups::successAlert(const std::string& text) {
  if (m_deps.window) m_deps.window->showSuccessAlert(text);
}

QCoro::Task<std::optional<bool>> PagePopups::confirm(std::string title, std::string text) {
  const auto window = m_deps.window;
  // No window gives nullopt, which callers can tell from the false of a declined question.
  if (!window) co_return std::nullopt;
  co_return co_await window->confirm(std::move(title), std::move(text));
}

template <class Controller>
QCoro::Task<std::optional<QVariant>> PagePopups::show(QString kind, Controller* body) {
  // files.at() below throws for a kind that is not listed, so a new kind needs its entry here
  // first.
  static const std::map<QString, QString> files = {{"number", "Controls/popups/NumberInputPopup"},
                                                   {"scale", "Pos/taking_order/ReadScaleDialog"},
                                                   {"customItem", "Controls/popups/CustomItemView"},
                                                   {"backOffice", "Pos/taking_order/MenuItemBoPopup"}};
  m_open.close();
  BodyDialog dialog;
  dialog.body = QStringLiteral("%1.qml").arg(files.at(kind));
  dialog.properties = {{"controller", QVariant::fromValue<QObject*>(body)}};
  OpenedDialog opened = m_scope.open(std::move(dialog));
  // The page or the controller may be deleted while the coroutine sleeps; these pointers turn null
  // then, and the code after the co_await relies on that.
  const QPointer<PagePopups> self(this);
  const QPointer<QObject> guard(body);
  // The handle is captured by value, so a late finished from this controller closes its own dialog
  // and not a newer one held in m_open.
  connect(body, &Controller::finished, this, [handle = opened.handle](const QVariant& value) { handle.close(value); });
  m_open = opened.handle;
  m_kind = std::move(kind);
  m_body = body;
  std::optional<QVariant> value = co_await opened;
  // The dialog left the screen; its controller goes after it.
  if (guard) guard->deleteLater();
  // deleteLater leaves guard set until the event loop runs, so the comparison still holds here. If
  // popup B has replaced A, m_body is B's controller, and A's waiter leaves the three members
  // alone.
  if (self && m_body == guard) {
    m_kind.clear();
    m_body = nullptr;
    m_open = {};
  }
  // Controllers report a cancel as an invalid QVariant.
  if (value && !value->isValid()) value.reset();
  co_return value;
}

QCoro::Task<std::optional<QVariant>> PagePopups::numberInput(NumberPopupRequest request) {
  auto* popup = new NumberInputPopupController(QString::fromStdString(request.title),
                                               NumberInputPopupController::typeOf(request.type), request.initValue,
                                               request.listenToKeyboard, this);
  co_return co_await show("number", popup);
}

QCoro::Task<std::optional<double>> PagePopups::readScale(ScaleRequest request) {
  std::unique_ptr<ScaleLink> link = m_deps.scaleLink ? m_deps.scaleLink() : std::make_unique<SerialScaleLink>();
  std::string port;
  // Any failure to read the setting ends in an empty port name. The dialog still opens, and with
  // the serial link it shows Not Connected.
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
  dialog->open();
  const std::optional<QVariant> value = co_await show("scale", dialog);
  if (!value) co_return std::nullopt;
  // A confirmed weight is above 0, since canConfirm() refuses the rest, so 0 does not stand for a
  // cancel here.
  co_return value->toDouble();
}

QCoro::Task<std::optional<CustomItemResult>> PagePopups::customItem(CustomItemRequest request) {
  auto* dialog = new CustomItemViewController(m_deps.translator.get(), request.title, request.label, request.note,
                                              request.amount, this);
  dialog->setPriceRequired(request.priceRequired);
  const std::optional<QVariant> value = co_await show("customItem", dialog);
  if (!value) co_return std::nullopt;
  const QVariantMap map = value->toMap();
  // Missing keys fall back to an empty name and an amount of 0.
  co_return CustomItemResult{map.value("name").toString().toStdString(), map.value("amount").toDouble()};
}

QCoro::Task<std::optional<std::string>> PagePopups::backOfficeItem(std::shared_ptr<const MenuMenuItem> item) {
  // No item means no popup at all, and one that is already open stays.
  if (!item) co_return std::nullopt;
  std::string company, branch;
  if (m_deps.storage) {
    std::optional<Branch> stored;
    try {
      stored = StoredRecords(*m_deps.storage).branch();
    } catch (const std::exception&) {
      stored.reset();
    }
    // The stored branch's company comes first, then the id kept in storage. Without storage both
    // ids stay empty.
    company = stored && stored->companyID ? *stored->companyID : m_deps.storage->companyId();
    branch = m_deps.storage->branchId();
  }
  auto* popup = new MenuItemBoController(m_deps.backOfficeHost, company, branch, *item, m_deps.web, this);
  // The web page is set up and told to load before the body is opened, so its controller has
  // already left the loading state.
  popup->open();
  const std::optional<QVariant> value = co_await show("backOffice", popup);
  if (!value) co_return std::nullopt;
  co_return value->toString().toStdString();
}

}  // namespace kelth

