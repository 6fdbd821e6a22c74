/*
 * Answers the payment page's questions by opening dialogs on the host it is given and by
 * forwarding alerts and the busy overlay to the window. The number popup and the selection go
 * through a helper built on the same host and alerts, while the text and tip questions are opened
 * here after a check for the host. What the user enters goes back through the awaited task;
 * nothing is kept between questions.
 */
#include "ui/pos/payment/card_payment_dialogs.h"

#include "core/http/dialogs.h"
#include "records/catalog/data.h"
#include "services/store/store_data.h"
#include "ui/controls/body_dialogs.h"
#include "ui/pos/payment/actions/tip_adjust_dialog.h"
#include "ui/pos/payment/method/payment_method_dialogs.h"
#include "ui/pos/payment/payment_dialogs.h"

namespace kelth {

namespace {

// The page's questions on its own dialog scope and the window's alerts.
class BodyCardPaymentDialogs : public CardPaymentDialogs {
 public:
  // `alerts` is copied into m_alerts, not moved, because m_method is initialised after it from the
  // same parameter and would otherwise get an empty pointer.
  BodyCardPaymentDialogs(BodyDialogs* host, std::shared_ptr<Dialogs> alerts, std::shared_ptr<const StoreData> store,
                         std::shared_ptr<const Translator> translator)
      : m_host(host), m_alerts(alerts), m_method(host, alerts), m_store(std::move(store)),
        m_translator(std::move(translator)) {}

  // Not a coroutine: the helper's own task is handed back, so awaiting this is awaiting the popup
  // itself.
  QCoro::Task<std::optional<QString>> giftCardNumber(QString title) override {
    return m_method.giftCardNumber(std::move(title));
  }
  QCoro::Task<std::optional<QString>> text(QString title, QString message, QString hint) override {
    BodyDialogs* host = m_host;
    if (!host) co_return std::nullopt;
    co_return co_await askText(*host, std::move(title), std::move(message), std::move(hint), false);
  }
  QCoro::Task<std::optional<int>> choose(QString title, QStringList options) override {
    return m_method.choose(std::move(title), std::move(options));
  }
  QCoro::Task<std::optional<TipAdjustDialogResult>> tip(TipAdjustInputs inputs) override {
    BodyDialogs* host = m_host;
    if (!host) co_return std::nullopt;
    // Read at each call, so every tip dialog gets the tip settings cached at that moment. With no
    // store or nothing cached it opens all the same, with none for the settings.
    const auto data = m_store ? m_store->cachedData() : nullptr;
    co_return co_await askTipAdjust(*host, std::move(inputs), data ? data->tipsSetting : std::nullopt, m_translator,
                                    true);
  }
  void infoAlert(const std::string& text) override {
    if (m_alerts) m_alerts->showInfoAlert(text);
  }
  void failedAlert(const std::string& text) override {
    if (m_alerts) m_alerts->showFailedAlert(text);
  }
  void showLoading(const std::string& text) override {
    if (m_alerts) m_alerts->showLoading(text, MaskType::Black);
  }
  void dismiss() override {
    if (m_alerts) m_alerts->dismiss();
  }

 private:
  BodyDialogs* m_host;
  std::shared_ptr<Dialogs> m_alerts;
  BodyPaymentMethodDialogs m_method;
  std::shared_ptr<const StoreData> m_store;
  std::shared_ptr<const Translator> m_translator;
};

}  // namespace

// Callers hold the interface only; the concrete class stays in this source, and with it the
// includes it needs.
std::shared_ptr<CardPaymentDialogs> makeBodyCardPaymentDialogs(BodyDialogs* host, std::shared_ptr<Dialogs> alerts,
                                                               std::shared_ptr<const StoreData> store,
                                                               std::shared_ptr<const Translator> translator) {
  return std::make_shared<BodyCardPaymentDialogs>(host, std::move(alerts), std::move(store), std::move(translator));
}

}  // namespace kelth
