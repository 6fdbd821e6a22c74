#pragma once

// What the card-order hub and the gift-card page work with: the window's
// card-order services, the cloud, the printer, the signed-in member and the
// passcode gate, and the page's questions behind one port (scripted in tests).

#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "records/customer/gift_card.h"
#include "records/org/staff.h"
#include "records/org/staff_permission.h"
#include "records/payment/card_order.h"
#include "records/wire/tip_adjust_dialog_result.h"
#include "ui/pos/payment/actions/tip_adjust_dialog.h"
#include "ui/pos/payment/card_order/card_order_preview_dialog.h"

namespace kelth {

class BodyDialogs;
class CardOrderService;
class CreditCardService;
class Dialogs;
class LocalStorage;
class PaymentTerminalService;
class PrintService;
class StaffService;
class StoreData;
class Translator;

// How the card-order preview closed.
enum class GiftCardPreviewChoice { None, Void, TipAdjust };

// The gift-card pages' questions; each answers none when closed without one.
class GiftCardDialogs {
 public:
  virtual ~GiftCardDialogs() = default;
  // The number popup of kind "text", listening to the keyboard; with
  // `historyButton` its footer answers kOrderHistory.
  virtual QCoro::Task<std::optional<QString>> cardNumber(QString title, bool historyButton) = 0;
  virtual QCoro::Task<std::optional<double>> amount(QString title) = 0;
  // The card's balance and history; ends when it is closed.
  virtual QCoro::Task<void> history(GiftCard card, std::vector<GiftCardTransactionHistory> entries) = 0;
  virtual QCoro::Task<GiftCardPreviewChoice> preview(CardOrder order) = 0;
  virtual QCoro::Task<std::optional<TipAdjustDialogResult>> tip(TipAdjustInputs inputs) = 0;
  virtual QCoro::Task<std::optional<QString>> voidReason() = 0;
};

struct GiftCardPagesDeps {
  CardOrderService* cardOrders = nullptr;  // none: nothing is sent
  CreditCardService* creditCards = nullptr;
  const PaymentTerminalService* terminals = nullptr;
  PrintService* print = nullptr;
  const StaffService* staff = nullptr;  // the signed-in member
  std::shared_ptr<LocalStorage> storage;  // company and branch of the cloud's changes
  std::shared_ptr<const StoreData> store;  // void reasons, tip presets
  std::shared_ptr<const Translator> translator;
  HttpEnvironmentPtr env;  // the cloud and the fresh local-server client
  std::string cloudHost;   // "": the build flavour's
  BodyDialogs* host = nullptr;       // the window's; none: questions answer none
  std::shared_ptr<Dialogs> alerts;   // alerts and the busy overlay
  std::shared_ptr<GiftCardDialogs> dialogs;  // scripted (tests); none: the page's own on `host`
  // The passcode gate; none: every guarded action is refused.
  std::function<QCoro::Task<std::optional<Staff>>(std::vector<StaffPermission>, bool checkCurrentStaff)> askStaff;
  std::function<void(const std::string& route, const QVariant& argument)> push;
  std::function<void()> leave;  // pops the page while it is on top
  std::function<DateTime()> clock;  // local now; none: the machine's
  // The preview's print; its clock is `clock`.
  CardOrderPreviewDeps preview;
};

// The card-number popup's answer that asks for the order history.
inline constexpr const char* kOrderHistory = "||ORDERHISTORY||";

// The questions on a page's dialog scope, with the window's store data; the
// preview prints with `preview`.
std::shared_ptr<GiftCardDialogs> makeBodyGiftCardDialogs(BodyDialogs* host, std::shared_ptr<const StoreData> store,
                                                         std::shared_ptr<const Translator> translator,
                                                         CardOrderPreviewDeps preview);
// The preview on `host`, closed by a tap beside it.
QCoro::Task<GiftCardPreviewChoice> askGiftCardPreview(BodyDialogs& host, CardOrderPreviewDeps deps, CardOrder order);

}  // namespace kelth
