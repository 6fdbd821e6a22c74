/*
 * Turns the kiosk's route names into a page URL plus a function that makes the page's controller.
 * Most routes go through two layers: an inner maker that knows the controller type and opens it on
 * the shell, and an outer one that holds the shell by guarded pointer and gives null once it is
 * gone. The remaining routes receive a finished KioskScreen as their argument and wrap it in a
 * KioskScreenHolder, which runs the screen's controller factory and owns the result.
 */
#include "ui/kiosk/kiosk_routes.h"

#include "ui/controls/start_up_controller.h"
#include "ui/kiosk/credit_card_page.h"
#include "ui/kiosk/kiosk_pages.h"
#include "ui/kiosk/kiosk_receipt_pages.h"
#include "ui/kiosk/kiosk_shell.h"
#include "ui/kiosk/member_join_controller.h"
#include "ui/kiosk/menu_page_state.h"
#include "ui/kiosk/payment_page.h"
#include "ui/kiosk/qr_code_payment_page.h"
#include "ui/kiosk/signature_page.h"
#include "ui/kiosk/start_order_controller.h"
#include "ui/kiosk/table_number_page.h"
#include "ui/kiosk/tip_input_page.h"
#include "ui/kiosk/view_order_page.h"

namespace kelth {

namespace {
using ShellMaker = std::function<std::unique_ptr<QObject>(KioskShell& shell, const QVariant& argument)>;

const QUrl kPlaceholder("qrc:/Kelth/Kiosk/KioskPlaceholderPage.qml");
const QUrl kScreenHost("qrc:/Kelth/Kiosk/KioskScreenHost.qml");

// C needs a default constructor and an open(KioskShell&). The controller is opened before it is
// handed over, so the page never sees it unopened. The route's argument is ignored.
template <class C>
ShellMaker opened() {
  return [](KioskShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<C>();
    c->open(shell);
    return c;
  };
}

// The start-up page with the window's steps; its end replaces the stack.
ShellMaker startUp() {
  return [](KioskShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<StartUpController>();
    // The shell is the connection's context, so the connection ends with the shell as well as with
    // the controller.
    QObject::connect(c.get(), &StartUpController::finished, &shell, [shell = QPointer(&shell)](const QString& route) {
      if (shell) shell->navigator().replaceAll(route.toStdString());
    });
    // Opened only after the connection is made, so a finished signal sent during open still moves
    // on. Without start-up steps the controller is returned unopened and the page stays where it
    // is.
    if (shell.deps().startUpSteps) c->open(shell.deps().startUpSteps());
    return c;
  };
}

// With a null shell the table can still be built; its makers then return no controller.
PageRoute::ControllerMaker on(KioskShell* shell, ShellMaker maker) {
  if (!shell) return [](const QVariant&) { return std::unique_ptr<QObject>(); };
  return [shell = QPointer(shell), maker = std::move(maker)](const QVariant& argument) {
    return shell ? maker(*shell, argument) : nullptr;
  };
}

// A route that shows the screen its pusher built.
PageRoute built(const char* name) {
  // An argument that holds no KioskScreen converts to a default one, giving a holder with an empty
  // name, an empty page and no controller.
  return PageRoute{name, kScreenHost, argumentOf<KioskScreen>(), true, true, [](const QVariant& argument) {
                     return std::make_unique<KioskScreenHolder>(argument.value<KioskScreen>());
                   }};
}
}  // namespace

KioskScreenHolder::KioskScreenHolder(const KioskScreen& screen, QObject* parent)
    : QObject(parent), m_name(screen.name), m_page(screen.page), m_properties(screen.properties) {
  // The factory runs here, once per holder, so using the same KioskScreen for a second holder
  // makes a second controller. If it returns null, no "controller" property is added and
  // screenController() stays null.
  if (screen.controller) {
    if (std::unique_ptr<QObject> c = screen.controller()) {
      // The holder becomes the parent before the unique_ptr lets go, so the controller has an
      // owner throughout and is deleted with the holder.
      c->setParent(this);
      m_controller = c.release();
      m_properties["controller"] = QVariant::fromValue(m_controller);
    }
  }
}

KioskScreen kioskPlaceholderScreen(const QString& name, const QString& route, QVariantMap parameters) {
  KioskScreen s;
  s.name = name;
  s.page = kPlaceholder;
  // The parameters travel as one nested map, so a parameter named "title" cannot overwrite the
  // page's own title.
  s.properties = {{"title", route}, {"screen", name}, {"parameters", parameters}};
  return s;
}

KioskScreen memberJoinScreen(KioskShell& shell, const QString& orderType) {
  KioskScreen s;
  s.name = QStringLiteral("MemberJoinCreate");
  s.page = kioskPage("MemberJoinCreate");
  s.properties = {{"orderType", orderType}};
  // Runs later, when a holder is made from the screen, so it keeps its own copy of the order type
  // and a guarded shell pointer instead of references.
  s.controller = [shell = QPointer(&shell), orderType]() -> std::unique_ptr<QObject> {
    if (!shell) return nullptr;
    return std::make_unique<MemberJoinController>(*shell, orderType, shell->deps().cloudHost);
  };
  return s;
}

KioskScreen tipInputScreen(KioskShell& shell, const QString& paymentMethod) {
  KioskScreen s;
  s.name = QStringLiteral("TipInputPage");
  s.page = kioskPage("TipInputPage");
  s.properties = {{"paymentMethod", paymentMethod}};
  s.controller = [shell = QPointer(&shell), paymentMethod]() -> std::unique_ptr<QObject> {
    if (!shell) return nullptr;
    return std::make_unique<TipInputPageController>(*shell, paymentMethod);
  };
  return s;
}

QUrl kioskPage(const char* path) {
  // For example "Home" becomes "qrc:/Kelth/Kiosk/Home.qml". The name is not checked here; a
  // misspelt one still gives a URL.
  return QUrl(QStringLiteral("qrc:/Kelth/Kiosk/%1.qml").arg(QLatin1String(path)));
}

PageRouteTable kioskRouteTable(KioskShell* shell) {
  PageRouteTable t;
  t.add({PageRouteTable::kHome, kioskPage("Home"), {}, false, false, on(shell, opened<KioskHomeController>())});
  // This page lies under Controls, so its URL is written out; kioskPage would place it under
  // Kiosk.
  t.add({"/start-up", QUrl("qrc:/Kelth/Controls/StartUpPage.qml"), {}, false, true, on(shell, startUp())});
  t.add({"/start-order", kioskPage("StartOrderPage"), {}, false, true, on(shell, opened<StartOrderController>())});
  t.add({"/stay-togo", kioskPage("StayTogoPage"), {}, false, true, on(shell, opened<StayTogoController>())});
  // Built routes need no shell from the table: the factory inside the screen brings its own, as in
  // memberJoinScreen.
  t.add(built("/member-join"));
  t.add({"/menu", kioskPage("MenuPage"), {}, false, true, on(shell, opened<MenuPageState>())});
  t.add(built("/modifications"));
  t.add(built("/combo-option"));
  t.add({"/vieworder", kioskPage("ViewOrderPage"), {}, false, true, on(shell, opened<ViewOrderPageController>())});
  t.add({"/tracking-number", kioskPage("TableNumberPage"), {}, false, true, on(shell, opened<TableNumberPageController>())});
  t.add({"/payment", kioskPage("PaymentPage"), {}, false, true, on(shell, opened<KioskPaymentPageController>())});
  t.add(built("/tip-input"));
  t.add({"/creditcard", kioskPage("CreditCardPage"), {}, false, true, on(shell, opened<CreditCardPageController>())});
  t.add({"/qrcodePay", kioskPage("QRCodePaymentPage"), {}, false, true, on(shell, opened<QRCodePaymentController>())});
  t.add({"/signature", kioskPage("SignaturePage"), {}, false, true, on(shell, opened<SignaturePageController>())});
  t.add({"/receipt", kioskPage("ReceiptPage"), {}, false, true, on(shell, opened<ReceiptPageController>())});
  t.add(built("/textOrEmail"));
  t.add({"/order-complete", kioskPage("OrderCompletePage"), {}, false, true, on(shell, opened<OrderCompletePageController>())});
  t.add({"/cash-complete", kioskPage("CashOrderCompletePage"), {}, false, true,
         on(shell, opened<CashOrderCompletePageController>())});
  return t;
}

}  // namespace kelth
