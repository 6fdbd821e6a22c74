#pragma once

// The end of a card-order sale, once a tender came back with the card order
// paid: the sold balances go to the maker's cloud (ProcessCardCharges), the
// receipts print, the payment-complete dialog asks print or done, and the
// card order is released with "/main" in place of the card-order pages.
//
// The cloud learns of the sale only here. When a cloud call fails the
// transactions built for it are kept (the same ids, amounts and dates) and
// the staff are offered to send them again; "Retry" resends the failed call
// and goes on, "Cancel" leaves the paid card order on the page with one
// remote log line, and retry() stays available to the page. The dialogs'
// answers live in core/constants/enums.h, which the UI's shared headers
// clash with, so this header only names them.

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "records/customer/terminal_identity.h"
#include "records/payment/card_order.h"

namespace kelth {

class CardOrderService;
class CreditCardService;
class LocalStorage;
class PrintService;
class StaffService;
class StoreData;
class Translator;
struct GiftCardTransaction;
struct HouseAccountTransaction;
struct RewardTransaction;
enum class PaymentCompleteDialogSelection;  // core/constants/enums.h

// What the completion asks the staff.
class CardOrderCompletionDialogs {
 public:
  virtual ~CardOrderCompletionDialogs() = default;
  // The payment-complete dialog, not closed by a tap beside it; none when it
  // went without an answer.
  virtual QCoro::Task<std::optional<PaymentCompleteDialogSelection>> paymentComplete(
      double total, double paid, std::optional<std::string> paymentText, double change) = 0;
  // The notice with its two buttons: true for the second.
  virtual QCoro::Task<bool> notice(QString message, QString first, QString second) = 0;
  virtual void showFailedAlert(QString text) = 0;
};

// The cloud transactions of one card order, one per card line.
struct CardCharges {
  std::vector<std::shared_ptr<GiftCardTransaction>> giftCards;
  std::vector<std::shared_ptr<RewardTransaction>> rewards;
  std::vector<std::shared_ptr<HouseAccountTransaction>> houseAccounts;
};

// By the card order's type: gift-card lines as top-ups of their total under
// `staffId`, membership lines as reloads and house-account lines as pay-offs
// of their subtotal for the card order's customer; none for any other type.
CardCharges buildCardCharges(const CardOrder& order, std::int64_t staffId, const TerminalIdentity& terminal,
                             const DateTime& now, const std::function<std::string()>& newId);

// The translation key of what the card order's cloud update lacks (the
// customer of a membership or house-account order, the signed-in member of a
// gift-card order); none when nothing is missing.
std::optional<std::string> missingForCardCharges(const CardOrder& order, std::optional<std::int64_t> staffId);

struct CardOrderCompletionDeps {
  HttpEnvironmentPtr env;
  CardOrderService* cardOrders = nullptr;
  CreditCardService* creditCards = nullptr;
  PrintService* print = nullptr;  // none: nothing prints
  std::shared_ptr<const StoreData> store;  // its printer setting
  const StaffService* staff = nullptr;     // the gift cards' issuer
  std::shared_ptr<LocalStorage> storage;   // company and branch of the cloud transactions
  std::string cloudHost;                   // "" for the build's back-office cloud
  std::shared_ptr<CardOrderCompletionDialogs> dialogs;
  std::shared_ptr<const Translator> translator;
  std::function<void()> openMain;   // "/main" in place of the stack
  std::function<DateTime()> clock;  // none: now, local
  std::function<std::string()> newId;  // the reward transactions' ids; none: random (version 4)
};

class CardOrderCompletion : public QObject {
  Q_OBJECT

 public:
  // The cloud call a card order's update waits on.
  enum class Step { None, GiftCards, Rewards, HouseAccounts };

  explicit CardOrderCompletion(CardOrderCompletionDeps deps, QObject* parent = nullptr);
  ~CardOrderCompletion() override;

  // Completes the paid card order: true once the payment-complete dialog was
  // answered (or went without an answer); false when its cloud update did
  // not go through (the card order stays on the page, retry() open).
  QCoro::Task<bool> complete(CardOrder order);
  // Sends the kept transactions of the card order that failed and goes on
  // as complete() does; false when nothing waits or it failed again.
  QCoro::Task<bool> retry();
  // Whether a paid card order's cloud update waits for retry().
  bool pending() const { return m_pending.has_value(); }
  // The card order it waits for, and the step that failed last.
  std::optional<std::string> pendingCardOrderId() const;
  Step failedStep() const { return m_failed; }
  // The transactions kept for the waiting card order (none before they were built).
  const CardCharges* keptCharges() const;

  // Builds the card order's transactions once and sends what is still to
  // send, each call only after the one before succeeded. True when all went.
  QCoro::Task<bool> ProcessCardCharges();
  // The payment-complete dialog and its answer.
  QCoro::Task<void> showPaymentCompleteDialog();

 private:
  struct Pending {
    std::string cardOrderId;
    std::optional<CardCharges> charges;  // none until built
    Step next = Step::GiftCards;
    // Each loaded card's balance before the first send (none: not read), so
    // a retry after a lost reply sends only the loads the cloud did not take.
    std::map<std::string, std::optional<double>> giftCardsBefore;
    bool giftCardsSentOnce = false;
  };
  QCoro::Task<std::optional<std::vector<std::shared_ptr<GiftCardTransaction>>>> giftCardLoadsDue();
  QCoro::Task<bool> run();
  QCoro::Task<void> printAfterPayment();
  QCoro::Task<void> logAbandoned();
  QString text(const char* key) const;

  CardOrderCompletionDeps m_deps;
  CardOrder m_order;
  std::optional<Pending> m_pending;
  Step m_failed = Step::None;
  bool m_missing = false;  // the last attempt stopped before the cloud
  bool m_running = false;
};

}  // namespace kelth
