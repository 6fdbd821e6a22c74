/*
 * Holds the controllers of two small popups: one for leaving or resuming a card payment, one
 * showing a back-office page for a menu item. The payment popup passes both buttons through a
 * debouncer and acts through callbacks it was given. The back-office popup derives an origin and a
 * page address, loads the page in open() and waits for a JSON message from that same origin. Its
 * first JSON object or a close() ends it, and m_done keeps finished to a single emission.
 */
#include "small_dialogs.h"

#include <QLoggingCategory>

#include <algorithm>

#include "core/http/dialogs.h"
#include "core/json_depth.h"
#include "core/math_utils.h"
#include "core/query.h"
#include "core/record.h"
#include "core/translations.h"
#include "records/catalog/menu.h"
#include "services/cloud/cloud_address.h"

namespace kelth {

Q_LOGGING_CATEGORY(lcBackOfficePopup, "kelth.backoffice")

namespace {
QString trOf(const Translator* t, const std::string& key) {
  // Without a translator the key itself is shown.
  return QString::fromStdString(t ? t->tr(key) : key);
}
}  // namespace

CancelPaymentPopupController::CancelPaymentPopupController(const Translator* translator, TimerSource& timers,
                                                           Actions actions, QObject* parent)
    : QObject(parent),
      m_title(trOf(translator, "pos.paymentPage.cancelPaymentPopup.title")),
      m_content(trOf(translator, "pos.paymentPage.cancelPaymentPopup.content")),
      m_return(trOf(translator, "pos.paymentPage.cancelPaymentPopup.returnToPayment")),
      m_confirmText(trOf(translator, "pos.paymentPage.cancelPaymentPopup.confirm")),
      m_insertCard(trOf(translator, "kiosk.creditCard.insertCard")),
      m_debouncer(timers),
      m_actions(std::move(actions)) {}

void CancelPaymentPopupController::returnToPayment() {
  // The callback gets copies of the actions and the text, so it needs nothing from this controller
  // after close has run.
  const Actions a = m_actions;
  const std::string text = m_insertCard.toStdString();
  m_debouncer.debounce("cancel", kQuiet, [a, text] {
    // The popup closes before the waiting display appears. showWait takes precedence, and the
    // loading dialog is used when it is not set.
    if (a.close) a.close();
    if (a.showWait)
      a.showWait();
    else if (a.dialogs)
      a.dialogs->showLoading(text, MaskType::Black);
    if (a.resetRequestCancelPayment) a.resetRequestCancelPayment();
  });
}

void CancelPaymentPopupController::confirm() {
  const Actions a = m_actions;
  m_debouncer.debounce("confirm", kQuiet, [a] {
    if (a.close) a.close();
    // Unlike returnToPayment(), this removes the window's dialog and puts no waiting display in
    // its place.
    if (a.dialogs) a.dialogs->dismiss();
    if (a.resetRequestCancelPayment) a.resetRequestCancelPayment();
  });
}

// m_address is built from m_origin, so m_origin must stay declared first in the class. A menu or
// item without an id goes into the address as 0.
MenuItemBoController::MenuItemBoController(std::string backOffice, std::string companyId, std::string branchId,
                                           const MenuMenuItem& item, WebPageHost* web, QObject* parent)
    : QObject(parent),
      m_origin(originFor(backOffice)),
      m_address(pageAddress(m_origin, companyId, branchId, item.menuId.value_or(0), item.menuItemId.value_or(0))) {
  // Without a web host or a valid address no page is made, and the popup opens empty.
  if (web && m_address.isValid()) {
    WebPageOptions options;
    options.javaScript = true;
    options.messages = true;
    options.keepTo = QUrl(m_origin);
    m_page = web->makePage(options);
  }
}

MenuItemBoController::~MenuItemBoController() = default;

QString MenuItemBoController::originFor(const std::string& backOffice) {
  if (backOffice.empty()) return {};
  if (backOffice.find("://") == std::string::npos) {
    const QUrl url(QString::fromStdString("https://" + backOffice), QUrl::StrictMode);
    // A bare host must stand alone: with anything from a slash onwards the path is not empty, and
    // there is no origin.
    return url.isValid() && url.path().isEmpty() ? originOf(url) : QString();
  }
  if (cloudAddressProblem(backOffice)) return {};
  return originOf(QUrl(QString::fromStdString(backOffice), QUrl::StrictMode));
}

QUrl MenuItemBoController::pageAddress(const QString& origin, const std::string& companyId,
                                       const std::string& branchId, std::int64_t menuId, std::int64_t menuItemId) {
  if (origin.isEmpty()) return {};
  // Company and branch are encoded one segment each. Menu 12 and item 34 make the address end in
  // "/12/34".
  const std::string path = "/short-cut-operation-item/" + encodePathSegment(companyId) + "/" +
                           encodePathSegment(branchId) + "/" + std::to_string(menuId) + "/" + std::to_string(menuItemId);
  return QUrl(origin + QString::fromStdString(path), QUrl::StrictMode);
}

// A factor of 0.5 gives 600; 0.2 would give 240 and is raised to 280, and 1 would give 1200 and is
// cut to 770.
double MenuItemBoController::side(double widthFactor) { return std::clamp(1200 * widthFactor, 280.0, 770.0); }

// Like view(), this withholds the page until endLoading() has run, and loadingChanged tells of the
// switch.
QObject* MenuItemBoController::pageObject() const { return m_loading ? nullptr : m_page.get(); }

QUrl MenuItemBoController::view() const { return m_loading || !m_page ? QUrl() : m_page->view(); }

void MenuItemBoController::open() {
  if (m_page) {
    m_page->initialise();
    // Connected before load(), so that a message posted early in the page's life is not missed.
    connect(m_page.get(), &WebPage::messagePosted, this, &MenuItemBoController::message);
    m_page->load(m_address);
  }
  // Ends once loading has been requested, not when the page has arrived, and also when there is no
  // page.
  endLoading();
}

void MenuItemBoController::endLoading() {
  if (!m_loading) return;
  m_loading = false;
  Q_EMIT loadingChanged();
}

void MenuItemBoController::message(const QString& origin, const QString& text) {
  if (m_done || !m_page) return;
  // Both the sender and the page's present address must match, so a message is dropped if the page
  // has moved to another origin. The first test keeps a missing origin from matching another
  // missing one.
  if (m_origin.isEmpty() || origin != m_origin || originOf(m_page->url()) != m_origin) {
    // Whoever sent it, its content stays out of the log.
    qCWarning(lcBackOfficePopup).noquote() << "a message from" << (origin.isEmpty() ? QStringLiteral("(none)") : origin)
                                           << "ignored";
    return;
  }
  const std::optional<Json> parsed = parseJsonText(text.toStdString());
  // Text that is not a JSON object is passed over and the popup stays open for a later message.
  if (!parsed || !parsed->is_object()) return;
  const Json& json = *parsed;
  m_done = true;
  const auto success = json.find("success");
  // Only the boolean true counts. {"success": true} answers "success"; {"success": "true"} falls
  // through to the error text, which is empty without an errorMessage string.
  if (success != json.end() && success->is_boolean() && success->get<bool>()) {
    Q_EMIT finished(QStringLiteral("success"));
    return;
  }
  const auto error = json.find("errorMessage");
  const std::string errorText = error != json.end() && error->is_string() ? error->get<std::string>() : std::string();
  Q_EMIT finished(QString::fromStdString(errorText));
}

void MenuItemBoController::close() {
  endLoading();
  if (m_done) return;
  m_done = true;
  // An invalid QVariant marks a close without an answer, which differs from an empty error text.
  Q_EMIT finished(QVariant());
}

}  // namespace kelth
