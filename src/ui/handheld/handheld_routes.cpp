/*
 * Maps the handheld's route names to QML pages and to makers that build each page's controller.
 * Routes with a controller of their own hand it the shell through a shared wrapper, while the
 * object routes take a HandheldPage as argument and wrap it in a holder. The entry controller
 * loads the store data and then replaces the stack with the start-up or the passcode route, and
 * each of these replaces it again when it ends. Makers and callbacks that need the shell keep it
 * in a QPointer and do nothing once it is gone.
 */
#include "ui/handheld/handheld_routes.h"

#include "core/detached_task.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "services/store/data_service.h"
#include "ui/controls/passcode_controller.h"
#include "ui/controls/start_up_controller.h"
#include "ui/handheld/dine_in_page.h"
#include "ui/handheld/handheld_shell.h"
#include "ui/handheld/main_page_controller.h"
#include "ui/handheld/orders_page_controller.h"
#include "ui/handheld/payment_page_controller.h"
#include "ui/handheld/summary_page_controller.h"
#include "ui/handheld/terminal_page_controller.h"

namespace kelth::handheld {

namespace {
using ShellMaker = std::function<std::unique_ptr<QObject>(HandheldShell& shell, const QVariant& argument)>;

const QUrl kPlaceholder("qrc:/Kelth/Controls/PlaceholderPage.qml");
const QUrl kPageHost("qrc:/Kelth/Handheld/HandheldPageHost.qml");

// Fits a default-constructible controller with an open(HandheldShell&) method; the route's
// argument is dropped. open runs before the controller is handed back, so work that needs the page
// on the stack has to be deferred, as HomeController::goTo does.
template <class C>
ShellMaker opened() {
  return [](HandheldShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<C>();
    c->open(shell);
    return c;
  };
}

// The start-up page with the window's steps; its end replaces the stack.
ShellMaker startUp() {
  return [](HandheldShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<StartUpController>();
    // Connected before open, so that an end reached during open is not missed. The shell is the
    // context object, so the connection goes when either side is destroyed.
    QObject::connect(c.get(), &StartUpController::finished, &shell, [shell = QPointer(&shell)](const QString& route) {
      if (shell) shell->navigator().replaceAll(route.toStdString());
    });
    // Without a maker of steps open is not called, and the page shows but runs nothing.
    if (shell.deps().startUpSteps) c->open(shell.deps().startUpSteps());
    return c;
  };
}

// The passcode page signs the member in; "/main" then stands alone.
ShellMaker passcode() {
  return [](HandheldShell& shell, const QVariant&) -> std::unique_ptr<QObject> {
    auto c = std::make_unique<PasscodeController>();
    c->bindSignIn(shell.deps().staff, shell.deps().dialogPort, shell.deps().translator);
    QObject::connect(c.get(), &PasscodeController::signedIn, &shell, [shell = QPointer(&shell)] {
      if (shell) shell->navigator().replaceAll("/main");
    });
    return c;
  };
}

// Binds a maker to the shell in the form the route table takes. With a null shell the routes keep
// their names and pages but make no controller; a shell destroyed later gives the same null
// result.
PageRoute::ControllerMaker on(HandheldShell* shell, ShellMaker maker) {
  if (!shell) return [](const QVariant&) { return std::unique_ptr<QObject>(); };
  return [shell = QPointer(shell), maker = std::move(maker)](const QVariant& argument) {
    return shell ? maker(*shell, argument) : nullptr;
  };
}

// A route that shows the page object its caller built.
PageRoute object(const char* name) {
  // QVariant::value gives a default HandheldPage, with no name and an empty URL, for an argument
  // of another type, which is why the route also states the type it takes.
  return {name, kPageHost, argumentOf<HandheldPage>(), true, true, [](const QVariant& argument) {
            return std::make_unique<HandheldPageHolder>(argument.value<HandheldPage>());
          }};
}

}  // namespace

// Runs the page's controller maker at once and adds the result to the properties as "controller",
// replacing a value the caller put there. Without a maker, or when it returns null, the properties
// stay as given.
HandheldPageHolder::HandheldPageHolder(const HandheldPage& page, QObject* parent)
    : QObject(parent), m_name(page.name), m_page(page.page), m_properties(page.properties) {
  if (page.controller) {
    if (std::unique_ptr<QObject> c = page.controller()) {
      // Ownership moves from the unique_ptr to the Qt parent, and both steps are needed: without
      // release, c would delete the controller at the end of this block.
      c->setParent(this);
      m_controller = c.release();
      m_properties["controller"] = QVariant::fromValue(m_controller);
    }
  }
}

HandheldPage placeholderPage(const QString& name, QVariantMap parameters) {
  HandheldPage p;
  p.name = name;
  p.page = kPlaceholder;
  p.properties = std::move(parameters);
  // Set after the parameters are taken over, so the name wins over a "title" among them.
  p.properties["title"] = name;
  return p;
}

QUrl handheldPage(const char* name) {
  return QUrl(QStringLiteral("qrc:/Kelth/Handheld/%1.qml").arg(QLatin1String(name)));
}

// The shell calls this from its own constructor, before its navigator exists, so nothing here may
// use the shell beyond keeping the pointer.
PageRouteTable handheldRouteTable(HandheldShell* shell) {
  PageRouteTable t;
  t.add({PageRouteTable::kHome, handheldPage("Home"), {}, false, false, on(shell, opened<HomeController>())});
  t.add({"/passcode", QUrl("qrc:/Kelth/Controls/PasscodeWidget.qml"), {}, false, true, on(shell, passcode())});
  t.add({"/main", handheldPage("MainPage"), {}, false, true, on(shell, opened<MainPageController>())});
  t.add({"/orders", handheldPage("OrdersPage"), {}, false, true, on(shell, opened<OrdersPageController>())});
  t.add({"/dine-in", handheldPage("DineInPage"), {}, false, true, on(shell, opened<DineInPage>())});
  t.add({"/terminal", handheldPage("TerminalPage"), {}, false, true, on(shell, opened<TerminalPageController>())});
  t.add({"/summary", handheldPage("SummaryPage"), {}, false, true, on(shell, opened<SummaryPageController>())});
  // A new page each time; what the caller hands over is not looked at.
  t.add({"/payment", handheldPage("PaymentPage"), {}, false, true, on(shell, opened<PaymentPageController>())});
  t.add(object("/takingOrder"));
  t.add(object("/order-preview"));
  t.add(object("/split-check"));
  // The guest's tip page of a card sale, pushed without a name.
  PageRoute tipPage = object("/credit-card-payment");
  tipPage.named = false;
  t.add(std::move(tipPage));
  t.add({"/start-up", QUrl("qrc:/Kelth/Controls/StartUpPage.qml"), {}, false, true, on(shell, startUp())});
  return t;
}

HomeController::HomeController(QObject* parent) : QObject(parent) {}

void HomeController::open(HandheldShell& shell) {
  m_shell = &shell;
  // The QPointer is a parameter and not a capture: parameters live in the coroutine's frame, while
  // captures would die with the temporary lambda at the first wait.
  startDetached(
      [](QPointer<HomeController> self) -> QCoro::Task<> {
        if (self) co_await self->load();
      }(this),
      "handheld entry");
}

QCoro::Task<bool> HomeController::load() {
  const QPointer<HomeController> self(this);
  const QPointer<HandheldShell> shell = m_shell;
  if (!shell) co_return false;
  std::optional<Branch> branch;
  if (shell->deps().storage) branch = StoredRecords(*shell->deps().storage).branch();
  // An unset id and an empty one count alike as no branch, and no request is made in either case.
  if (!branch || !branch->id || branch->id->empty() || !shell->deps().data) {
    goTo("/start-up");
    co_return false;
  }
  bool loaded = false;
  try {
    loaded = co_await shell->deps().data->getDataFromPos();
  } catch (const std::exception&) {
    loaded = false;
  }
  // This controller may have been destroyed during the wait; the result is still returned, since
  // it lives in the coroutine's frame.
  if (!self) co_return loaded;
  goTo(loaded ? "/passcode" : "/start-up");
  co_return loaded;
}

// Only the pointer is captured, so route must outlive the deferred call; the callers pass string
// literals.
void HomeController::goTo(const char* route) {
  if (!m_shell) return;
  // After the frame, so that the spinner shows and the replacement never
  // runs inside the push that made this page; a Home no longer on top
  // decides nothing.
  m_shell->afterFrame([self = QPointer(this), route] {
    if (!self) return;
    self->m_loading = false;
    Q_EMIT self->loadingChanged();
    if (!self->m_shell || self->m_shell->navigator().topController() != self) return;
    self->m_shell->navigator().replaceAll(route);
  });
}

}  // namespace kelth::handheld
