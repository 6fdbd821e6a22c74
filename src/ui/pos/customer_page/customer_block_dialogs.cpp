/*
 * Answers the questions of the form's blocks through the real dialog host and staff gate. Each
 * question is a coroutine that ends when its dialog closes. Host and gate are held weakly, so
 * confirm and askStaff give none once theirs is gone.
 */
#include "ui/pos/customer_page/customer_block_dialogs.h"

#include <QPointer>

#include "services/staff/staff_service.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/dialog_service.h"
#include "ui/pos/customer_page/customer_membership_block.h"
#include "ui/pos/shell/pos_staff_passcode.h"

namespace kelth {

namespace {

class WindowCustomerBlockDialogs : public CustomerBlockDialogs {
 public:
  WindowCustomerBlockDialogs(DialogService* window, PosStaffGate* gate, const StaffService* staff)
      : m_window(window), m_gate(gate), m_staff(staff), m_scope(window) {}

  QCoro::Task<std::optional<bool>> confirm(std::string text) override {
    const QPointer<DialogService> window = m_window;
    if (!window) co_return std::nullopt;
    co_return co_await window->confirmAlert(QString::fromStdString(text));
  }
  // The QML body gets a plain pointer to the controller, so the caller must keep the controller
  // alive until this task ends.
  QCoro::Task<std::optional<QString>> memberCard(UpdateMemberCardController& dialog) override {
    BodyDialog d;
    d.body = QStringLiteral("Pos/customer_page/CustomerPageUpdateMemberCard.qml");
    d.properties = {{"controller", QVariant::fromValue<QObject*>(&dialog)}};
    d.width = 520;
    OpenedDialog opened = m_scope.open(std::move(d));
    // The number confirmed closes the dialog with itself as the value, which ends the wait below.
    // The controller is also the connection's context, so the connection ends with it.
    QObject::connect(&dialog, &UpdateMemberCardController::finished, &dialog,
                     [handle = opened.handle](const QString& number) { handle.close(number); });
    const std::optional<QVariant> value = co_await opened;
    // Only a string counts as a confirmed number; a close with no value or another type gives
    // none.
    if (!value || value->typeId() != QMetaType::QString) co_return std::nullopt;
    co_return value->toString();
  }
  QCoro::Task<std::optional<Staff>> askStaff(StaffPermission permission) override {
    const QPointer<PosStaffGate> gate = m_gate;
    if (!gate) co_return std::nullopt;
    co_return co_await gate->ask(PosStaffGate::Request{{permission}, true, std::nullopt});
  }
  // Without a staff service no right is held.
  bool signedInHolds(StaffPermission permission) const override {
    return m_staff && StaffService::hasPermission(m_staff->staff(), permission);
  }

 private:
  QPointer<DialogService> m_window;
  QPointer<PosStaffGate> m_gate;
  const StaffService* m_staff;
  BodyDialogScope m_scope;
};

}  // namespace

std::shared_ptr<CustomerBlockDialogs> windowCustomerBlockDialogs(DialogService* window, PosStaffGate* gate,
                                                                 const StaffService* staff) {
  return std::make_shared<WindowCustomerBlockDialogs>(window, gate, staff);
}

}  // namespace kelth
