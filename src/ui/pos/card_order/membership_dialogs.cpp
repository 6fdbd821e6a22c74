/*
 * Puts the membership page's questions on the window. Plain text, notice and amount questions go
 * to shared helpers, while the redeem and result dialogs are QML bodies, each with a controller
 * made for that one showing. Without a host a question ends at once with no answer. The busy
 * overlay takes a separate path through m_alerts and does nothing without it.
 */
#include "core/http/dialogs.h"
#include "ui/controls/body_dialogs.h"
#include "ui/pos/card_order/membership_card_order.h"
#include "ui/pos/payment/payment_dialogs.h"

namespace kelth {

namespace {

// The body gets the controller as a plain pointer and does not own it, so the caller must keep it
// alive until the dialog has closed. A tap beside the dialog does not close it.
BodyDialog membershipBody(const char* file, QObject* controller) {
  BodyDialog d;
  d.body = QString::fromLatin1(file);
  d.properties = {{"controller", QVariant::fromValue(controller)}};
  d.barrierDismissible = false;
  return d;
}

class BodyMembershipDialogs : public MembershipCardOrderDialogs {
 public:
  BodyMembershipDialogs(BodyDialogs* host, std::shared_ptr<Dialogs> alerts) : m_host(host), m_alerts(std::move(alerts)) {}

  QCoro::Task<std::optional<QString>> memberNumber(QString title, QString message) override {
    // Read into a local before the wait, so nothing after it needs this object; the other
    // questions do the same.
    BodyDialogs* host = m_host;
    if (!host) co_return std::nullopt;
    co_return co_await askText(*host, std::move(title), std::move(message), QString(), false);
  }
  QCoro::Task<std::optional<bool>> linkCustomer(QString message, QString linkText) override {
    BodyDialogs* host = m_host;
    if (!host) co_return std::nullopt;
    co_return co_await askNotice(*host, std::move(message), QStringLiteral("Cancel"), std::move(linkText), false);
  }
  QCoro::Task<std::optional<double>> amount(QString title) override {
    BodyDialogs* host = m_host;
    if (!host) co_return std::nullopt;
    co_return co_await askAmount(*host, std::move(title), false);
  }
  QCoro::Task<std::optional<RewardTransaction>> redeem(std::int64_t points, RewardSetting setting,
                                                      MembershipRedeemDialogController::Context context) override {
    BodyDialogs* host = m_host;
    if (!host) co_return std::nullopt;
    // Owned by the coroutine, so it outlives the dialog and its selection can still be read after
    // the close.
    auto controller = std::make_unique<MembershipRedeemDialogController>(points, std::move(setting), std::move(context));
    const std::optional<QVariant> value =
        co_await host->open(membershipBody("Pos/card_order/MembershipRedeemDialog.qml", controller.get()));
    // Only a true result counts as confirmed; a close without a value and a false both become no
    // answer.
    if (!value || !value->toBool()) co_return std::nullopt;
    co_return controller->getRewardsSelectionAsTransaction();
  }
  QCoro::Task<void> redeemResult(bool success, std::optional<CustomerMembership> membership) override {
    BodyDialogs* host = m_host;
    if (!host) co_return;
    auto controller = std::make_unique<MembershipRedeemResultController>(success, std::move(membership));
    co_await host->open(membershipBody("Pos/card_order/MembershipRedeemResultDialog.qml", controller.get()));
  }
  void showLoading() override {
    if (m_alerts) m_alerts->showLoading(std::nullopt, MaskType::Black);
  }
  void dismiss() override {
    if (m_alerts) m_alerts->dismiss();
  }

 private:
  BodyDialogs* m_host;
  std::shared_ptr<Dialogs> m_alerts;
};

}  // namespace

// The host is not owned and must outlive the questions asked on it; alerts is shared.
std::shared_ptr<MembershipCardOrderDialogs> makeBodyMembershipDialogs(BodyDialogs* host,
                                                                      std::shared_ptr<Dialogs> alerts) {
  return std::make_shared<BodyMembershipDialogs>(host, std::move(alerts));
}

}  // namespace kelth
