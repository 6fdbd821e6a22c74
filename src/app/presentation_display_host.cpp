/*
 * Runs the second display: a router turns route names into page addresses, and a host owns the QML
 * engine, its window and the services its pages read. secondaryDisplayMain() builds and attaches
 * those services before it loads the window, since bindings read them as soon as the QML is
 * created. Route changes and deliveries reach QML through the router's two signals. A walk drives
 * the same router from timers, and a serial number retires the timers of an earlier walk.
 */
#include "app/presentation_display_host.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>

#include "app/front_end.h"
#include "app/qml_setup.h"
#include "core/event/timer_source.h"
#include "core/translations.h"
#include "payments/secondary_screen/secondary_screen_payment_service.h"
#include "payments/secondary_screen/secondary_screen_print_service.h"
#include "services/print/send_e_receipt.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/scale.h"
#include "ui/display/display_context.h"
#include "ui/display/display_services.h"

namespace kelth {

// Starts on a real route so that the window has a page address at its first binding. No route came
// before it, so back() has nothing to return to.
SecondaryDisplayRouter::SecondaryDisplayRouter(QObject* parent) : QObject(parent) {
  navigate("blank");
}

QString SecondaryDisplayRouter::missingText() const {
  return m_known ? QString() : "No route defined for " + m_routeName;
}

void SecondaryDisplayRouter::navigate(const QString& routeName) {
  const SecondaryRoute route = generateSecondaryScreenRoute(routeName);
  // Showing the same route again must not overwrite the way back: after A, B, B the previous route
  // is still A.
  if (!m_routeName.isEmpty() && routeName != m_routeName) m_previous = m_routeName;
  m_routeName = routeName;
  m_pageUrl = route.page.url;
  m_known = route.known;
  // Four properties share this signal, so it comes only after all their fields are set; sooner, a
  // binding could pair the new name with the old page.
  Q_EMIT routeChanged();
}

void SecondaryDisplayRouter::back() {
  if (m_previous.isEmpty()) return;
  // Empty until the staff side delivers again: a card page handed its old
  // data could take a second charge.
  const QString previous = m_previous;
  // A copy is needed because navigate() takes a reference and overwrites m_previous before it
  // reads the name for the last time.
  navigate(previous);
  // navigate() has just recorded the route being left as the previous one. Clearing it makes a
  // second back() do nothing instead of bouncing between two pages.
  m_previous.clear();
}

// Signals even when the value equals the last one, so a repeated delivery is still announced.
void SecondaryDisplayRouter::setData(const QVariant& data) {
  m_data = data;
  Q_EMIT dataChanged();
}

PresentationDisplayHost::PresentationDisplayHost(StartSeams seams, std::shared_ptr<LocalStorage> storage,
                                                 PresentationDisplayDeps deps, QObject* parent)
    : QObject(parent), m_seams(std::move(seams)), m_deps(std::move(deps)), m_storage(std::move(storage)) {
  // A timer source given by the caller is only borrowed and must outlive the host; the host makes
  // and owns one when none is given.
  if (!m_deps.timers) {
    m_ownTimers = std::make_unique<QtTimerSource>(this);
    m_deps.timers = m_ownTimers.get();
  }
}

PresentationDisplayHost::~PresentationDisplayHost() {
  m_engine.reset();  // before the objects its bindings read
}

// Translations are loaded even when the mode then turns the display away. From there on the order
// counts: the seams expose their objects first, the window's own are attached over them, and the
// load comes last.
bool PresentationDisplayHost::secondaryDisplayMain(const std::string& flavorMode, QScreen* screen) {
  if (m_seams.loadTranslations) m_seams.loadTranslations();
  if (flavorMode != "pos" || !m_storage) return false;
  m_engine = std::make_unique<QQmlApplicationEngine>();
  prepareQmlEngine(*m_engine);
  if (m_seams.prepareDateFormatting) m_seams.prepareDateFormatting();
  if (m_seams.exposeToQml) m_seams.exposeToQml(*m_engine);
  // The window's own dialogs, scale and page context, over what the seams exposed.
  m_dialogs = std::make_unique<DialogService>(m_deps.timers);
  m_dialogs->attachTo(*m_engine);
  m_scale = std::make_unique<Scale>(kDesignSize);
  m_scale->attachTo(*m_engine);
  m_context = std::make_unique<display::DisplayContext>(m_deps.timers, m_deps.clock);
  // Read only: the display writes nothing through its handle.
  m_context->setSupportPhone(QString::fromStdString(m_storage->supportPhone()));
  m_context->attachTo(*m_engine);
  // Addresses come with each delivery; the store gives only the PAX pins.
  SecondaryScreenRoadDeps road;
  road.storage = m_storage;
  road.translator = m_deps.translator;
  road.timers = m_deps.timers;
  road.deadlines = m_deps.timers;
  road.clock = m_deps.clock;
  m_payments = std::make_unique<SecondaryScreenPaymentService>(std::move(road));
  m_print = std::make_unique<SecondaryScreenPrintService>();
  SendEReceiptDeps receipts;
  receipts.storage = m_storage;  // the stored branch
  receipts.timers = m_deps.eReceiptTimers;
  m_eReceipt = std::make_unique<SendEReceipt>(std::move(receipts));
  m_services = std::make_unique<display::DisplayServices>();
  m_services->payments = m_payments.get();
  m_services->print = m_print.get();
  m_services->eReceipt = m_eReceipt.get();
  m_context->setServices(m_services.get());
  // Initial properties apply only to objects created afterwards, so the router must be set before
  // the load.
  m_engine->setInitialProperties({{"router", QVariant::fromValue(&m_router)}});
  m_engine->load(QUrl("qrc:/Kelth/App/SecondaryDisplayWindow.qml"));
  // A failed load shows up only as a missing root window, which is reported as false.
  QQuickWindow* win = window();
  if (!win) return false;
  m_scale->follow(*win);
  // The window is moved to the screen before it is shown, so that it goes full screen there;
  // without a screen the platform's choice stands.
  if (screen) {
    win->setScreen(screen);
    win->setGeometry(screen->geometry());
  }
  win->showFullScreen();
  return true;
}

// All or nothing: the first bad step rejects the whole walk, and the optional error gets the
// reason.
std::optional<std::vector<DisplayWalkStep>> parseDisplayWalk(const QByteArray& json, QString* error) {
  auto fail = [error](const QString& why) -> std::optional<std::vector<DisplayWalkStep>> {
    if (error) *error = why;
    return std::nullopt;
  };
  QJsonParseError parse;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
  if (parse.error != QJsonParseError::NoError) return fail("the walk is not JSON: " + parse.errorString());
  if (!doc.isArray()) return fail("the walk is not a list of steps");
  std::vector<DisplayWalkStep> steps;
  for (const QJsonValue& v : doc.array()) {
    const QJsonObject o = v.toObject();
    // An entry that is not an object turns into an empty one and fails here as well.
    if (!o.value("route").isString()) return fail("a step without a route name");
    DisplayWalkStep step;
    step.route = o.value("route").toString();
    // Without the key the variant stays invalid, which walkStep() takes as no delivery.
    if (o.contains("data")) step.data = o.value("data").toVariant();
    // A missing or non-numeric hold becomes 3000. Both limits are allowed, and a fraction is cut
    // off: 1500.9 holds for 1500 ms.
    const double hold = o.value("holdMs").toDouble(3000);
    if (hold < 0 || hold > 600000) return fail("a step's hold is out of range");
    step.hold = std::chrono::milliseconds(qint64(hold));
    steps.push_back(std::move(step));
  }
  if (steps.empty()) return fail("the walk has no step");
  return steps;
}

void PresentationDisplayHost::walk(std::vector<DisplayWalkStep> steps, bool repeat) {
  m_walk = std::move(steps);
  m_walkRepeats = repeat;
  // Timers still pending from an earlier walk carry the old number and do nothing when they fire.
  // An empty list therefore stops a running walk, without a walkDone.
  ++m_walkSerial;
  if (!m_walk.empty()) walkStep(0);
}

// The index must lie within the walk; walk() and the timer below check that before calling.
void PresentationDisplayHost::walkStep(std::size_t index) {
  const DisplayWalkStep& step = m_walk[index];
  m_router.navigate(step.route);
  if (step.data.isValid()) m_router.setData(step.data);
  Q_EMIT stepShown(step.route);
  const quint64 serial = m_walkSerial;
  // The timer may fire after the host is gone or another walk has begun, so both are checked
  // first. With two steps, the timer of index 1 finds no index 2 and either starts again at 0 or
  // reports the end.
  m_deps.timers->singleShot(step.hold, [self = QPointer(this), index, serial] {
    if (!self || self->m_walkSerial != serial) return;
    const std::size_t next = index + 1;
    if (next < self->m_walk.size()) return self->walkStep(next);
    if (self->m_walkRepeats) return self->walkStep(0);
    Q_EMIT self->walkDone();
  });
}

// Null before the display runs, after a failed load, and when the root object is not a window.
QQuickWindow* PresentationDisplayHost::window() const {
  if (!m_engine || m_engine->rootObjects().isEmpty()) return nullptr;
  return qobject_cast<QQuickWindow*>(m_engine->rootObjects().first());
}

}  // namespace kelth
