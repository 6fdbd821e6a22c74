#include <QPointer>

#include "ui/controls/body_dialogs.h"
#include "ui/controls/dialog_service.h"
#include "ui/pos/card_order/house_account_order_page.h"
#include "ui/pos/payment/payment_dialogs.h"

namespace kelth {

namespace {

class WindowHouseAccountOrderDialogs : public HouseAccountOrderDialogs {
 public:
  explicit WindowHouseAccountOrderDialogs(DialogService* window) : m_window(window), m_scope(window) {}
  ~WindowHouseAccountOrderDialogs() override { hideBusy(); }

  QCoro::Task<std::optional<QString>> askAccount(QString title, QString message) override {
    co_return co_await askText(m_scope, std::move(title), std::move(message), QString(), false);
  }
  QCoro::Task<std::optional<double>> askAmount(QString title) override {
    co_return co_await kelth::askAmount(m_scope, std::move(title), false);
  }
  QCoro::Task<void> notFound(QString text) override {
    QPointer<DialogService> window = m_window;
    if (window) (void)co_await window->notice(std::move(text));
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
};

}  // namespace

std::shared_ptr<HouseAccountOrderDialogs> windowHouseAccountOrderDialogs(DialogService* window) {
  return std::make_shared<WindowHouseAccountOrderDialogs>(window);
}

}  // namespace kelth
