/*
 * Puts the gift-card pages' questions on a window as QML dialogs and hands the answers back as
 * coroutine results. The number popup, the history and the void reason follow one pattern: build a
 * controller, open a body that gets it as a property, then wait. BodyGiftCardDialogs joins these
 * with the shared amount, preview and tip questions behind one interface and keeps the store data,
 * translator and print settings they need. With a null host a question ends at once, as if it had
 * been closed without an answer.
 */
#include <QPointer>

#include "records/catalog/data.h"
#include "services/store/store_data.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/popups/number_input_popup_controller.h"
#include "ui/pos/card_order/gift_card_deps.h"
#include "ui/pos/card_order/gift_card_history_dialog.h"
#include "ui/pos/order_column/delete_reason_controller.h"
#include "ui/pos/payment/payment_dialogs.h"

namespace kelth {

namespace {

// The card-number popup: a card reader typing like a keyboard fills it, and
// a tap beside it loses nothing. Its footer button answers kOrderHistory.
QCoro::Task<std::optional<QString>> askCardNumber(BodyDialogs& host, QString title, bool historyButton) {
  // The coroutine frame owns the controller while QML gets only a raw pointer, so it must stay
  // alive until the awaited dialog has ended.
  auto popup = std::make_unique<NumberInputPopupController>(std::move(title), NumberInputPopupController::Type::Text,
                                                            QVariant(), true);
  BodyDialog d;
  d.body = QStringLiteral("Pos/card_order/GiftCardNumberPopup.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(popup.get())}, {"historyButton", historyButton}};
  d.barrierDismissible = false;
  OpenedDialog opened = host.open(std::move(d));
  // Wired after open, which supplies the handle, and before the wait, so an answer finds its
  // listener. The handle is captured by copy, and the connection goes away with the popup.
  QObject::connect(popup.get(), &NumberInputPopupController::finished, popup.get(),
                   [handle = opened.handle](const QVariant& value) { handle.close(value); });
  const std::optional<QVariant> value = co_await opened;
  // Two results mean no answer: no value at all, and an invalid QVariant. An empty string is a
  // valid QVariant and goes through as an answer. kOrderHistory also comes back as plain text, so
  // the caller has to compare with it before using the answer as a card number.
  if (!value || !value->isValid()) co_return std::nullopt;
  co_return value->toString();
}

QCoro::Task<void> showHistory(BodyDialogs& host, GiftCard card, std::vector<GiftCardTransactionHistory> entries,
                              std::shared_ptr<const Translator> translator) {
  auto c = std::make_unique<GiftCardHistoryDialogController>(std::move(card), std::move(entries), std::move(translator));
  BodyDialog d;
  d.body = QStringLiteral("Pos/card_order/GiftCardHistoryDialog.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(c.get())}};
  d.barrierDismissible = false;
  OpenedDialog opened = host.open(std::move(d));
  // The signal carries no answer, so the dialog closes without a value and the wait below merely
  // marks its end.
  QObject::connect(c.get(), &GiftCardHistoryDialogController::finished, c.get(),
                   [handle = opened.handle] { handle.close(); });
  co_await opened;
}

// No finished signal is wired here, unlike in the number popup: the reason comes back as the value
// of the opened dialog itself. The result is none when it closes without a valid value.
QCoro::Task<std::optional<QString>> askVoidReason(BodyDialogs& host, std::shared_ptr<const StoreData> store) {
  auto reasons = std::make_unique<DeleteReasonController>(std::move(store));
  BodyDialog d;
  d.body = QStringLiteral("Pos/order_column/DeleteReasonView.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(reasons.get())}};
  d.horizontalInset = 680;
  d.barrierDismissible = false;
  const std::optional<QVariant> reason = co_await host.open(std::move(d));
  if (!reason || !reason->isValid()) co_return std::nullopt;
  co_return reason->toString();
}

// The methods read their members before the first suspension and then work with locals and
// arguments. The host is a raw pointer that this class neither owns nor watches, so it has to
// outlive the questions asked on it.
class BodyGiftCardDialogs : public GiftCardDialogs {
 public:
  BodyGiftCardDialogs(BodyDialogs* host, std::shared_ptr<const StoreData> store,
                      std::shared_ptr<const Translator> translator, CardOrderPreviewDeps preview)
      : m_host(host), m_store(std::move(store)), m_translator(std::move(translator)), m_preview(std::move(preview)) {}

  QCoro::Task<std::optional<QString>> cardNumber(QString title, bool historyButton) override {
    BodyDialogs* host = m_host;
    if (!host) co_return std::nullopt;
    co_return co_await askCardNumber(*host, std::move(title), historyButton);
  }
  QCoro::Task<std::optional<double>> amount(QString title) override {
    BodyDialogs* host = m_host;
    if (!host) co_return std::nullopt;
    co_return co_await askAmount(*host, std::move(title), false);
  }
  QCoro::Task<void> history(GiftCard card, std::vector<GiftCardTransactionHistory> entries) override {
    BodyDialogs* host = m_host;
    if (!host) co_return;
    co_await showHistory(*host, std::move(card), std::move(entries), m_translator);
  }
  QCoro::Task<GiftCardPreviewChoice> preview(CardOrder order) override {
    BodyDialogs* host = m_host;
    // None is also what a preview closed without a choice gives, so the caller simply does
    // nothing.
    if (!host) co_return GiftCardPreviewChoice::None;
    co_return co_await askGiftCardPreview(*host, m_preview, std::move(order));
  }
  QCoro::Task<std::optional<TipAdjustDialogResult>> tip(TipAdjustInputs inputs) override {
    BodyDialogs* host = m_host;
    if (!host) co_return std::nullopt;
    // Tip presets are taken from the store's cached data at the moment of asking. Without a store
    // or cached data the dialog still opens, only with no presets.
    const auto data = m_store ? m_store->cachedData() : nullptr;
    co_return co_await askTipAdjust(*host, std::move(inputs), data ? data->tipsSetting : std::nullopt, m_translator,
                                    false);
  }
  QCoro::Task<std::optional<QString>> voidReason() override {
    BodyDialogs* host = m_host;
    if (!host) co_return std::nullopt;
    co_return co_await askVoidReason(*host, m_store);
  }

 private:
  BodyDialogs* m_host;
  std::shared_ptr<const StoreData> m_store;
  std::shared_ptr<const Translator> m_translator;
  CardOrderPreviewDeps m_preview;
};

}  // namespace

// A null host is accepted here: the object is still made, and its questions then answer none.
std::shared_ptr<GiftCardDialogs> makeBodyGiftCardDialogs(BodyDialogs* host, std::shared_ptr<const StoreData> store,
                                                         std::shared_ptr<const Translator> translator,
                                                         CardOrderPreviewDeps preview) {
  return std::make_shared<BodyGiftCardDialogs>(host, std::move(store), std::move(translator), std::move(preview));
}

}  // namespace kelth
