#include <QPointer>

#include <utility>

#include "ui/controls/body_dialogs.h"
#include "ui/controls/dialog_service.h"
#include "ui/pos/card_order/house_account_order_page.h"
#include "ui/pos/payment/payment_dialogs.h"

namespace kelth {

namespace {

class WindowHouseAccountOrderDialogs : public HouseAccountOrderDialogs {
 public:
  explicit WindowHouseAccountOrderDialogs(DialogService* window) : m_window(window), m_scope(window) {}
  // The page went: its overlay and its notice go with it (the notice's
  // waiter answers none now); the scope closes the rest.
  ~WindowHouseAccountOrderDialogs() override {
    hideBusy();
    if (m_window && m_notice > 0) m_window->answer(std::exchange(m_notice, 0), QVariant());
  }

  QCoro::Task<std::optional<QString>> askAccount(QString title, QString message) override {
    co_return co_await askText(m_scope, std::move(title), std::move(message), QString(), false);
  }
  QCoro::Task<std::optional<double>> askAmount(QString title) override {
    co_return co_await kelth::askAmount(m_scope, std::move(title), false);
  }
  QCoro::Task<void> notFound(QString text) override {
    if (!m_window) co_return;
    QCoro::Task<std::optional<bool>> closed = m_window->notice(std::move(text));
    m_notice = m_window->topId();  // opened on top as the call returned
    // `this` may be gone once it answers.
    (void)co_await std::move(closed);
  }
  void showBusy() override {
    if (m_window) m_window->showBusy(QString(), true);
    m_busy = true;
  }
  void hideBusy() override {
    if (m_window && m_busy) m_window->dismissBusy();
    m_busy = false;
  }

 private:
  QPointer<DialogService> m_window;
  BodyDialogScope m_scope;
  bool m_busy = false;
  int m_notice = 0;  // the last notice's id; closing a closed one does nothing
};

}  // namespace

std::shared_ptr<HouseAccountOrderDialogs> windowHouseAccountOrderDialogs(DialogService* window) {
  return std::make_shared<WindowHouseAccountOrderDialogs>(window);
}

}  // namespace kelth
