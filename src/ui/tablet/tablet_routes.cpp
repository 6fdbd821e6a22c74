/*
 * Builds the tablet's route table and the controllers its routes need. Each maker function returns
 * a closure that creates a controller when its route is opened, and `on` ties that closure to the
 * shell through a guarded pointer. A route either has its own page and controller, or shows a page
 * object passed as its argument through TabletPageHolder. Home is the entry point: it looks for a
 * stored branch and replaces itself with ordering or start-up.
 */
#include "ui/tablet/tablet_routes.h"

#include "records/org/branch.h"
#include "records/stored_records.h"
#include "ui/controls/start_up_controller.h"
#include "ui/tablet/credit_card_page.h"
#include "ui/tablet/menu_page.h"
#include "ui/tablet/payment_page.h"
#include "ui/tablet/receipt_pages.h"
#include "ui/tablet/settings_page.h"
#include "ui/tablet/start_order_page.h"
#include "ui/tablet/tablet_header.h"
#include "ui/tablet/tablet_shell.h"
#include "ui/tablet/tracking_number_page.h"

namespace kelth::tablet {

namespace {
using ShellMaker = std::function<std::unique_ptr<QObject>(TabletShell& shell, const QVariant& argument)>;

const QUrl kPlaceholder("qrc:/Kelth/Controls/PlaceholderPage.qml");
// Shared by all the routes that show a page object; TabletPageHolder tells it which page to load.
const QUrl kPageHost("qrc:/Kelth/Tablet/TabletPageHost.qml");

// The start-up page with the window's steps; its end replaces the stack.
ShellMaker startUp() {
  return [](TabletShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<StartUpController>();
    // Connected before `open`, so an end reported while the steps are being opened is not missed.
    // The shell is the connection's context, and the guarded pointer covers it inside the handler.
    QObject::connect(c.get(), &StartUpController::finished, &shell, [shell = QPointer(&shell)](const QString& route) {
      if (shell) shell->navigator().replaceAll(route.toStdString());
    });
    // Without configured steps the controller is handed over unopened.
    if (shell.deps().startUpSteps) c->open(shell.deps().startUpSteps());
    return c;
  };
}

ShellMaker startOrder() {
  // Each call makes a fresh controller and opens it on the shell before handing it over, so no
  // state carries over from an earlier visit through the controller. The makers below with an
  // `open` step follow the same pattern.
  return [](TabletShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<StartOrderPageController>();
    c->open(shell);
    return c;
  };
}

ShellMaker menu() {
  return [](TabletShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<MenuPageController>();
    c->open(shell);
    return c;
  };
}

ShellMaker stayTogo() {
  return [](TabletShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<StayTogoPageController>();
    c->open(shell);
    return c;
  };
}

ShellMaker payment() {
  return [](TabletShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<PaymentPageController>();
    c->open(shell);
    return c;
  };
}

ShellMaker creditCard() {
  return [](TabletShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<CreditCardPageController>();
    c->open(shell);
    return c;
  };
}

ShellMaker trackingNumber() {
  return [](TabletShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<TrackingNumberPageController>();
    c->open(shell);
    return c;
  };
}

// Reached by name, without a member's PIN behind it.
ShellMaker settings() {
  return [](TabletShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    return std::make_unique<SettingsPageController>(shell, false);
  };
}

ShellMaker receipt() {
  return [](TabletShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<ReceiptPageController>();
    c->open(shell);
    return c;
  };
}

// Serves both receipt entry routes. Only the pointer is captured, so `channel` must outlive the
// table; the table passes string literals.
ShellMaker receiptEntry(const char* channel) {
  return [channel](TabletShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    return std::make_unique<ReceiptEntryController>(shell, QString::fromLatin1(channel));
  };
}

ShellMaker home() {
  return [](TabletShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<HomeController>();
    c->open(shell);
    return c;
  };
}

// Without a shell the route gets a maker that yields no controller, so the table itself can still
// be built. With one, the guarded pointer makes a late call yield null once the shell is gone.
PageRoute::ControllerMaker on(TabletShell* shell, ShellMaker maker) {
  if (!shell) return [](const QVariant&) { return std::unique_ptr<QObject>(); };
  return [shell = QPointer(shell), maker = std::move(maker)](const QVariant& argument) {
    return shell ? maker(*shell, argument) : nullptr;
  };
}

// Every route has a maker: the shell learns each route the table builds from it.

// A route that shows the page object its caller built.
PageRoute object(const char* name, bool named = true) {
  PageRoute r{name, kPageHost, argumentOf<TabletPage>(), true, true, [](const QVariant& argument) {
                return std::make_unique<TabletPageHolder>(argument.value<TabletPage>());
              }};
  // The shell's controller maker reports only named routes, so an unnamed one leaves the current
  // route as it was.
  r.named = named;
  return r;
}

}  // namespace

TabletPageHolder::TabletPageHolder(const TabletPage& page, QObject* parent)
    : QObject(parent), m_name(page.name), m_page(page.page), m_properties(page.properties) {
  // The factory runs once, while the holder is being built. If there is no factory, or it returns
  // null, the page gets no "controller" property from here and pageController stays null.
  if (page.controller) {
    if (std::unique_ptr<QObject> c = page.controller()) {
      // The holder becomes the parent before the unique pointer lets go, so the controller has an
      // owner throughout and is deleted with the holder.
      c->setParent(this);
      m_controller = c.release();
      // Replaces a "controller" entry the caller may have put among the properties.
      m_properties["controller"] = QVariant::fromValue(m_controller);
    }
  }
}

TabletPage placeholderPage(const QString& name, QVariantMap parameters) {
  TabletPage p;
  p.name = name;
  p.page = kPlaceholder;
  p.properties = std::move(parameters);
  // Set after the caller's parameters, so the route's name wins over a "title" among them.
  p.properties["title"] = name;
  return p;
}

// Takes the bare page name: "MenuPage" becomes "qrc:/Kelth/Tablet/MenuPage.qml".
QUrl tabletPage(const char* path) {
  return QUrl(QStringLiteral("qrc:/Kelth/Tablet/%1.qml").arg(QLatin1String(path)));
}

// The shell calls this from its own constructor, so the pointer may only be stored here, not used.
// The makers run later, when a route is opened.
PageRouteTable tabletRouteTable(TabletShell* shell) {
  PageRouteTable t;
  t.add({"/start-up", QUrl("qrc:/Kelth/Controls/StartUpPage.qml"), {}, false, true, on(shell, startUp())});
  t.add({"/start-order", tabletPage("StartOrderPage"), {}, false, true, on(shell, startOrder())});
  t.add({"/menu", tabletPage("MenuPage"), {}, false, true, on(shell, menu())});
  t.add(object("/vieworder"));
  t.add({"/payment", tabletPage("PaymentPage"), {}, false, true, on(shell, payment())});
  t.add({"/creditcard", tabletPage("CreditCardPage"), {}, false, true, on(shell, creditCard())});
  t.add(object("/signature"));
  t.add({"/receipt", tabletPage("ReceiptPage"), {}, false, true, on(shell, receipt())});
  t.add({"/receiptemail", tabletPage("ReceiptEmailPage"), {}, false, true, on(shell, receiptEntry("email"))});
  t.add({"/receipttext", tabletPage("ReceiptTextPage"), {}, false, true, on(shell, receiptEntry("text"))});
  t.add({"/stay-togo", tabletPage("StayTogoPage"), {}, false, true, on(shell, stayTogo())});
  t.add(object("/order-complete"));
  t.add(object("/modifications"));
  t.add(object("/variants"));
  t.add(object("/member-join"));
  t.add({"/settings", tabletPage("SettingsPage"), {}, false, true, on(shell, settings())});
  t.add({"/tracking-number", tabletPage("TrackingNumberPage"), {}, false, true, on(shell, trackingNumber())});
  t.add({PageRouteTable::kHome, tabletPage("Home"), {}, false, false, on(shell, home())});
  // Registered as unnamed, so opening a page object this way does not count as moving to another
  // route.
  t.add(object(kPageObject, false));
  return t;
}

HomeController::HomeController(QObject* parent) : QObject(parent) {}

// No storage, no stored branch, a missing id and an empty id all answer false, which sends Home to
// start-up.
bool HomeController::branchStored(TabletShell& shell) {
  if (!shell.deps().storage) return false;
  const std::optional<Branch> branch = StoredRecords(*shell.deps().storage).branch();
  return branch && branch->id && !branch->id->empty();
}

void HomeController::open(TabletShell& shell) {
  m_shell = &shell;
  // After the first frame, so that the spinner shows and the replacement
  // never runs inside the push that made this page.
  shell.afterFrame([self = QPointer(this)] {
    // The controller or the shell may be gone by the time the frame has passed; then nothing is
    // replaced.
    if (!self || !self->m_shell) return;
    TabletShell* s = self->m_shell;
    const char* next = branchStored(*s) ? "/start-order" : "/start-up";
    // The flag and its signal come before the replacement, because replacing the stack can delete
    // this controller. Nothing may touch `self` after that call.
    self->m_checking = false;
    Q_EMIT self->checkingChanged();
    s->navigator().replaceAll(next);
  });
}

}  // namespace kelth::tablet
