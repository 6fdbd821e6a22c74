/*
 * Gives the customer page its cloud client, its texts, its keyed debounced edits and dialogs
 * backed by the window. A scheduled edit waits in a map beside a debounce of the same key;
 * whichever comes first, the quiet period or a flush, takes it out and runs it once. Alerts and
 * the yes-or-no question go through the dialog service, while the number and scan popups open in a
 * scope over the same window and suspend their coroutine until they close.
 */
#include "ui/pos/customer_page/customer_page_deps.h"

#include <QPointer>

#include <vector>

#include "core/translations.h"
#include "services/cloud/cloud_service.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/popups/number_input_popup_controller.h"
#include "ui/pos/customer_panel/customer_scan_popup.h"
#include "ui/pos/terminal_settings/terminal_page_dialogs.h"

namespace kelth {

CloudService CustomerPageDeps::cloud() const {
  if (cloudHost.empty()) return CloudService::forFlavour(env);
  return CloudService(env, cloudHost, cloudHost);
}

std::string CustomerPageDeps::tr(const std::string& key) const { return translator ? translator->tr(key) : key; }

void PendingEdits::schedule(const QString& key, std::chrono::milliseconds quiet, std::function<void()> edit) {
  // A later edit under the same key replaces the waiting one, so just the latest runs. The
  // debounce holds the key and not the edit, which leaves it nothing to run after a flush or a
  // drop.
  m_edits[key] = std::move(edit);
  m_debouncer.debounce(key, quiet, [this, key] { run(key); });
}

void PendingEdits::run(const QString& key) {
  const auto it = m_edits.find(key);
  if (it == m_edits.end()) return;
  // The edit leaves the map before it runs, so it can schedule its own key again without the erase
  // taking the new entry.
  std::function<void()> edit = std::move(it->second);
  m_edits.erase(it);
  edit();
}

void PendingEdits::flush() {
  // The keys are copied because an edit may change the map while it runs, which could invalidate
  // an iterator over it.
  std::vector<QString> keys;
  for (const auto& [key, edit] : m_edits) keys.push_back(key);
  for (const QString& key : keys) {
    // Cancelling comes before running; the other way round it would stop a debounce the edit had
    // just started for the same key.
    m_debouncer.cancel(key);
    run(key);
  }
}

void PendingEdits::drop() {
  for (const auto& [key, edit] : m_edits) m_debouncer.cancel(key);
  m_edits.clear();
}

namespace {

class WindowCustomerPageDialogs : public CustomerPageDialogs {
 public:
  explicit WindowCustomerPageDialogs(DialogService* window) : m_window(window), m_scope(window), m_alerts(window) {}

  void infoAlert(const std::string& text) override {
    if (m_window) m_window->showInfoAlert(QString::fromStdString(text));
  }
  void successAlert(const std::string& text, std::function<void()> closed) override {
    m_alerts.showSuccessAlert(QString::fromStdString(text), std::move(closed));
  }
  QCoro::Task<std::optional<QVariant>> numberInput(QString title, QString type, QString initial) override {
    auto popup = std::make_unique<NumberInputPopupController>(std::move(title),
                                                              NumberInputPopupController::typeOf(type.toStdString()),
                                                              QVariant(initial));
    BodyDialog d;
    d.body = QStringLiteral("Controls/popups/NumberInputPopup.qml");
    // The dialog gets a bare pointer; the popup stays alive in the coroutine frame until the await
    // below ends.
    d.properties = {{"controller", QVariant::fromValue<QObject*>(popup.get())}};
    d.barrierDismissible = false;
    OpenedDialog opened = m_scope.open(std::move(d));
    QObject::connect(popup.get(), &NumberInputPopupController::finished, popup.get(),
                     [handle = opened.handle](const QVariant& value) { handle.close(value); });
    std::optional<QVariant> value = co_await opened;
    // A dialog closed with an invalid value counts as no entry.
    if (value && !value->isValid()) value.reset();
    co_return value;
  }
  QCoro::Task<void> scan(CustomerScanPopupController& popup) override {
    BodyDialog d;
    d.body = QStringLiteral("Pos/customer_panel/CustomerPageScanPopup.qml");
    d.properties = {{"controller", QVariant::fromValue<QObject*>(&popup)}};
    d.width = 600;
    co_await m_scope.open(std::move(d));
  }
  QCoro::Task<std::optional<bool>> confirm(std::string text) override {
    if (!m_window) co_return std::nullopt;
    co_return co_await m_window->confirmAlert(QString::fromStdString(text));
  }

 private:
  QPointer<DialogService> m_window;
  BodyDialogScope m_scope;
  WindowTerminalPageDialogs m_alerts;
};

}  // namespace

std::shared_ptr<CustomerPageDialogs> windowCustomerPageDialogs(DialogService* window) {
  return std::make_shared<WindowCustomerPageDialogs>(window);
}

}  // namespace kelth
