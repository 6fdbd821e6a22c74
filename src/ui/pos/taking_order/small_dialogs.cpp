#include "small_dialogs.h"

#include <algorithm>

#include "core/http/dialogs.h"
#include "core/json_depth.h"
#include "core/math_utils.h"
#include "core/query.h"
#include "core/record.h"
#include "core/translations.h"
#include "records/catalog/menu.h"

namespace kelth {

namespace {
QString trOf(const Translator* t, const std::string& key) {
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
  const Actions a = m_actions;
  const std::string text = m_insertCard.toStdString();
  m_debouncer.debounce("cancel", kQuiet, [a, text] {
    if (a.close) a.close();
    if (a.dialogs) a.dialogs->showLoading(text, MaskType::Black);
    if (a.resetRequestCancelPayment) a.resetRequestCancelPayment();
  });
}

void CancelPaymentPopupController::confirm() {
  const Actions a = m_actions;
  m_debouncer.debounce("confirm", kQuiet, [a] {
    if (a.close) a.close();
    if (a.dialogs) a.dialogs->dismiss();
    if (a.resetRequestCancelPayment) a.resetRequestCancelPayment();
  });
}

MenuItemBoController::MenuItemBoController(std::string host, std::string companyId, std::string branchId,
                                           const MenuMenuItem& item, std::unique_ptr<BoWebView> view, QObject* parent)
    : QObject(parent),
      m_host(std::move(host)),
      m_address(pageAddress(m_host, companyId, branchId, item.menuId.value_or(0), item.menuItemId.value_or(0))),
      m_view(std::move(view)) {}

MenuItemBoController::~MenuItemBoController() = default;

QUrl MenuItemBoController::pageAddress(const std::string& host, const std::string& companyId,
                                       const std::string& branchId, std::int64_t menuId, std::int64_t menuItemId) {
  const std::string path = "/short-cut-operation-item/" + encodePathSegment(companyId) + "/" +
                           encodePathSegment(branchId) + "/" + std::to_string(menuId) + "/" + std::to_string(menuItemId);
  return QUrl(QString::fromStdString("https://" + host + path), QUrl::StrictMode);
}

double MenuItemBoController::side(double widthFactor) { return std::clamp(1200 * widthFactor, 280.0, 770.0); }

void MenuItemBoController::open() {
  if (!m_view) return;
  QPointer<MenuItemBoController> self(this);
  m_view->onMessage([self](const QString& text) {
    if (self) self->message(text);
  });
  m_view->load(m_address);
  m_loading = false;
  Q_EMIT loadingChanged();
}

bool MenuItemBoController::fromBackOffice() const {
  if (!m_view) return false;
  const QUrl at = m_view->currentUrl();
  return at.scheme() == QLatin1String("https") && at.host().compare(QString::fromStdString(m_host), Qt::CaseInsensitive) == 0;
}

void MenuItemBoController::message(const QString& text) {
  if (m_done || !fromBackOffice()) return;
  const std::optional<Json> parsed = parseJsonText(text.toStdString());
  if (!parsed || !parsed->is_object()) return;
  const Json& json = *parsed;
  m_done = true;
  const auto success = json.find("success");
  if (success != json.end() && success->is_boolean() && success->get<bool>()) {
    Q_EMIT finished(QStringLiteral("success"));
    return;
  }
  const auto error = json.find("errorMessage");
  const std::string errorText = error != json.end() && error->is_string() ? error->get<std::string>() : std::string();
  Q_EMIT finished(QString::fromStdString(errorText));
}

void MenuItemBoController::close() {
  if (m_done) return;
  m_done = true;
  Q_EMIT finished(QVariant());
}

}  // namespace kelth
