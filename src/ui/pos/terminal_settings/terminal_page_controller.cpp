/*
 * Backs the terminal settings page: it turns the current settings into maps and lists for QML, and
 * turns QML's field names, dropdown indexes and typed texts back into edits. open() drops unsaved
 * edits, marks the page ready and later fills in a missing branch name. An edit copies one section
 * of the current settings with a single member changed and hands it to PosTerminalSettings, whose
 * valueChanged is passed on as settingsChanged. Saving first applies texts still waiting for their
 * quiet time, then checks and stores the whole; reloading fetches the store data anew and goes to
 * the main page. Both run through m_guard, and cancel() does nothing while it is busy.
 */
#include "ui/pos/terminal_settings/terminal_page_controller.h"

#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/http/request_error.h"
#include "core/settings/local_storage.h"
#include "core/terminal_type_utils.h"
#include "core/theme/theme_service.h"
#include "core/translations.h"
#include "payments/terminal/terminal_transport.h"
#include "records/catalog/data.h"
#include "records/stored_records.h"
#include "services/staff/staff_service.h"
#include "services/store/data_service.h"
#include "services/store/store_data.h"
#include "services/terminal/pos_terminal_settings.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/future_action.h"
#include "ui/pos/terminal_settings/terminal_page_dialogs.h"

namespace kelth {

namespace {

using namespace std::chrono_literals;

// Unset and empty look the same to QML.
QString optionalText(const std::optional<std::string>& text) { return QString::fromStdString(text.value_or("")); }

// The save checks and the pin clearing treat unset and empty alike. A text of spaces counts as
// filled.
bool emptyText(const std::optional<std::string>& text) { return !text || text->empty(); }

// Gives the first match, or -1 when the value is not in the list, for example when the settings
// hold a text that is no longer offered.
template <class T>
int indexIn(const std::vector<T>& list, const T& value) {
  const auto it = std::find(list.begin(), list.end(), value);
  return it == list.end() ? -1 : int(it - list.begin());
}

// An unset port gives -1, no selection, whereas a stored "NONE" is entry 0 and counts as a choice.
// With portChoices(), "COM3" gives 3.
int indexOfPort(const std::vector<std::string>& list, const std::optional<std::string>& value) {
  return value ? indexIn(list, *value) : -1;
}

// choose() gets back a position in `items`, so the items have to be in the same order as the list
// that choose() looks into.
QVariantMap dropdownOf(QStringList items, int index, const QString& hint = {}) {
  return {{"items", items}, {"index", index}, {"hint", hint}};
}

QStringList textsOf(const std::vector<std::string>& list) {
  QStringList out;
  for (const auto& item : list) out.push_back(TerminalPageController::getDisplayValue(item));
  return out;
}

// The receipt type of each printer role, by dropdown name.
std::int64_t receiptTypeOf(const QString& role) {
  // These numbers are compared with receiptTypeID in getPrintersByType(). Any name not listed ends
  // up with the report printer's type.
  if (role == QLatin1String("salesPrinter")) return 1;
  if (role == QLatin1String("runnerPrinter")) return 2;
  if (role == QLatin1String("packerPrinter")) return 5;
  return 3;  // reportPrinter
}

// `field` has to be a key of values() and a name that toggle() or applyText() knows, since those
// two drop an unknown name without a sign.
QVariantMap controlOf(const char* kind, const char* field, const char* label, const QString& hint = {}) {
  return {{"kind", kind}, {"field", field}, {"label", label}, {"hint", hint}};
}

}  // namespace

// m_debouncer and m_guard are built from m_deps, because `deps` has been moved from by then;
// m_deps therefore has to be declared before them in the class. Without timers there is no
// debouncer, and textEdited() does nothing.
TerminalPageController::TerminalPageController(TerminalPageDeps deps, QObject* parent)
    : QObject(parent),
      m_deps(std::move(deps)),
      m_debouncer(m_deps.timers ? std::make_unique<Debouncer>(*m_deps.timers) : nullptr),
      m_guard(std::make_unique<FutureAction>(m_deps.reporter)) {
  connect(m_guard.get(), &FutureAction::busyChanged, this, &TerminalPageController::busyChanged);
  if (m_deps.settings) {
    // The section at the start is remembered so that the first change has something to be compared
    // with.
    m_section = getPaymentTerminalSetting(current().paymentSetting.terminalType);
    // Every settings change emits settingsChanged, but paymentSectionChanged comes only when the
    // terminal type leads to another section. Going from "none" to "pax" turns the section from
    // empty to "pax" and emits both; editing the IP address emits only the first.
    connect(m_deps.settings, &PosTerminalSettings::valueChanged, this, [this] {
      Q_EMIT settingsChanged();
      const QString section = getPaymentTerminalSetting(current().paymentSetting.terminalType);
      if (section == m_section) return;
      m_section = section;
      Q_EMIT paymentSectionChanged();
    });
  }
  // The printer lists in dropdowns() come from the store's cached data, so new data has to make
  // QML read them again too.
  if (m_deps.store)
    connect(m_deps.store.get(), &StoreData::cachedDataChanged, this, &TerminalPageController::settingsChanged);
}

// Defined here because the unique_ptr members need the full Debouncer and FutureAction types when
// they are destroyed, and this file includes them.
TerminalPageController::~TerminalPageController() = default;

// The result is a reference into the settings service, so a caller that needs the values after an
// edit has to copy them first, as onSave() does.
const PosTerminalSetting& TerminalPageController::current() const {
  // Stands in when there is no settings service, so readers need no null check. Being static, it
  // outlives every reference handed out.
  static const PosTerminalSetting none;
  return m_deps.settings ? m_deps.settings->value() : none;
}

// Without a translator the key itself is shown.
QString TerminalPageController::translated(const char* key) const {
  return QString::fromStdString(m_deps.translator ? m_deps.translator->tr(key) : std::string(key));
}

// ---- opening ----

void TerminalPageController::open() {
  // Opening happens once; a second call must not reset edits made since. Without timers the page
  // never becomes ready.
  if (m_opened || !m_deps.timers) return;
  m_opened = true;
  // The reset goes through the timer instead of running inside the caller of open(). The QPointer
  // covers a page that is closed before the timer fires.
  m_deps.timers->singleShot(0ms, [self = QPointer(this)] {
    if (self) self->afterReset();
  });
}

void TerminalPageController::afterReset() {
  // Whatever was edited and never saved goes.
  if (m_deps.settings) m_deps.settings->resetPosTerminalSetting();
  // Ready comes after the reset, so whoever reads the settings on readyChanged does not see edits
  // that are about to be dropped.
  m_ready = true;
  Q_EMIT readyChanged();
  // Needs no check of timers: this method is reached only from open(), which returns early without
  // them.
  m_deps.timers->singleShot(std::chrono::milliseconds(kBranchFillDelayMs), [self = QPointer(this)] {
    if (self) self->fillBranchName();
  });
}

void TerminalPageController::fillBranchName() {
  if (!m_deps.settings || !m_deps.storage) return;
  const PosTerminalSetting& setting = current();
  // A name that is already set is kept, even when the stored branch now has another one.
  if (!setting.generalSetting.general.branchName.empty()) return;
  std::string name;
  try {
    if (const auto branch = StoredRecords(*m_deps.storage).branch()) name = branch->name.value_or("");
  } catch (const std::exception&) {
    return;  // an unreadable branch names none
  }
  // A missing branch record, a branch without a name and an empty name all end here, with nothing
  // changed or stored.
  if (name.empty()) return;
  // The name sits three levels deep, so the copy is built from the inside out: general, then
  // generalSetting, then the whole setting. Each copyWith starts from the current values, which
  // carries all other fields over.
  const PosTerminalSetting filled = setting.copyWith(
      {.generalSetting = setting.generalSetting.copyWith(
           {.general = setting.generalSetting.general.copyWith({.branchName = std::move(name)})})});
  // As Save does, and stored once more after it.
  startDetached(m_deps.settings->setPosTerminalSetting(filled), "terminal settings branch fill", m_deps.reporter);
  m_deps.settings->savePosTerminalSetting();
}

// ---- what QML shows ----

QStringList TerminalPageController::tabTitles() {
  // The position is the tab's index. selectTab() takes its upper bound from this list, so five
  // titles allow 0 to 4.
  return {QStringLiteral("pos.terminalSettingPage.generalSetting.title"),
          QStringLiteral("pos.terminalSettingPage.deviceSetting.title"),
          QStringLiteral("pos.terminalSettingPage.paymentSetting.title"),
          QStringLiteral("pos.terminalSettingPage.serverSetting.title"),
          QStringLiteral("pos.terminalSettingPage.printerSetting.title")};
}

QVariantMap TerminalPageController::values() const {
  const PosTerminalSetting& s = current();
  const auto& g = s.generalSetting;
  const auto& d = s.deviceSetting;
  const auto& p = s.paymentSetting;
  // The keys are the names QML hands back to toggle(), choose() and applyText(), so a renamed key
  // has to be renamed there too. The play count is cast to qint64 because std::int64_t can be a
  // plain long, which QVariant does not take without ambiguity.
  return {
      {"branchName", QString::fromStdString(g.general.branchName)},
      {"terminalName", optionalText(g.general.terminalName)},
      {"googleAPIKey", optionalText(g.general.googleAPIKey)},
      {"showCategoryIcons", g.menu.showCategoryIcons},
      {"showItemImages", g.menu.showItemImages},
      {"showItemPrices", g.menu.showItemPrices},
      {"showSendTime", g.order.showSendTime},
      {"showCombinedSplits", g.order.showCombinedSplits},
      {"notificationSound", g.notification.notificationSound},
      {"notificationPlayCount", qint64(g.notification.notificationPlayCount)},
      {"destinationAfterOrder", QString::fromStdString(g.other.destinationAfterOrder)},
      {"autoLogout", g.home.autoLogout},
      {"callerId", optionalText(d.callerId)},
      {"secondDisplay", optionalText(d.secondDisplay)},
      {"weightScale", optionalText(d.weightScale)},
      {"lineDisplay", optionalText(d.lineDisplay)},
      {"lineDisplayCommandSet", optionalText(d.lineDisplayCommandSet)},
      {"secondDisplaySignature", d.secondDisplaySignature},
      {"terminalType", QString::fromStdString(p.terminalType)},
      {"ipAddress", optionalText(p.ipAddress)},
      {"hardwareSerialNumber", optionalText(p.hardwareSerialNumber)},
      {"requestSignature", p.requestSignature},
      {"requestTip", p.requestTip},
      {"clover2ndDisplay", p.clover2ndDisplay},
      {"localServer", optionalText(s.serverSetting.localServer)},
  };
}

QVariantMap TerminalPageController::dropdowns() const {
  const PosTerminalSetting& s = current();
  const auto& d = s.deviceSetting;
  const auto& g = s.generalSetting;
  // One list of ports serves all four device dropdowns; only the selected index differs.
  const QStringList ports = textsOf(portChoices());
  const QString portHint = QStringLiteral("Port");
  QVariantMap out{
      {"callerId", dropdownOf(ports, indexOfPort(portChoices(), d.callerId), portHint)},
      {"secondDisplay", dropdownOf(ports, indexOfPort(portChoices(), d.secondDisplay), portHint)},
      {"weightScale", dropdownOf(ports, indexOfPort(portChoices(), d.weightScale), portHint)},
      {"lineDisplay", dropdownOf(ports, indexOfPort(portChoices(), d.lineDisplay), portHint)},
      {"lineDisplayCommandSet", dropdownOf(textsOf(commandSetChoices()),
                                           indexOfPort(commandSetChoices(), d.lineDisplayCommandSet),
                                           QStringLiteral("Command Set"))},
      {"destinationAfterOrder",
       dropdownOf(textsOf(destinationChoices()), indexIn(destinationChoices(), g.other.destinationAfterOrder))},
  };
  // The counts are shown as text but looked up as numbers: a stored 3 is at index 2.
  QStringList counts;
  for (const std::int64_t n : playCountChoices()) counts.push_back(getDisplayValue(n));
  out.insert("notificationPlayCount",
             dropdownOf(counts, indexIn(playCountChoices(), g.notification.notificationPlayCount)));
  // Only the shown labels go through TerminalTypeUtils. The index is found in the raw types, and
  // choose() maps it back to a raw type, so a label can change without touching stored settings.
  // "clover" is at index 3.
  QStringList types;
  for (const auto& t : terminalTypeChoices())
    types.push_back(QString::fromStdString(TerminalTypeUtils::getPosDisplayTerminalType(t)));
  out.insert("terminalType", dropdownOf(types, indexIn(terminalTypeChoices(), s.paymentSetting.terminalType)));
  const auto& printers = s.printerSetting;
  // Each name is both the key in the map and the input of receiptTypeOf(), and choose() compares
  // against the same four names.
  const std::pair<const char*, const PrinterPtr*> roles[] = {{"salesPrinter", &printers.salesPrinter},
                                                             {"runnerPrinter", &printers.runnerPrinter},
                                                             {"packerPrinter", &printers.packerPrinter},
                                                             {"reportPrinter", &printers.reportPrinter}};
  for (const auto& [role, stored] : roles) {
    const std::vector<PrinterPtr> list = getPrintersByType(receiptTypeOf(QLatin1String(role)));
    QStringList names;
    for (const auto& printer : list) names.push_back(getDisplayValue(*printer));
    // The settings keep their own printer record, which the store data may no longer contain. Only
    // a printer found in the present list is shown as selected; otherwise the index is -1.
    const PrinterPtr selected = checkIsIncluded(list, *stored);
    out.insert(role, dropdownOf(names, selected ? indexIn(list, selected) : -1));
  }
  return out;
}

QVariantList TerminalPageController::paymentControls() const {
  // The text inputs listed per section are the ones checkPaymentSetting() demands: an address for
  // pax, dejavoo and adyenTerminal, a serial number for cardconnect and adyenTerminal. Keep the
  // two in step, or saving could ask for a field the page does not show.
  const QString section = getPaymentTerminalSetting(current().paymentSetting.terminalType);
  const char* ip = "pos.terminalSettingPage.paymentSetting.ipAddress";
  const char* signature = "pos.terminalSettingPage.paymentSetting.requestSignature";
  const char* tip = "pos.terminalSettingPage.paymentSetting.requestTip";
  const QString hsn = QStringLiteral("HSN");
  if (section == QLatin1String("pax") || section == QLatin1String("dejavoo"))
    return {controlOf("input", "ipAddress", ip, translated(ip)), controlOf("switch", "requestSignature", signature),
            controlOf("switch", "requestTip", tip)};
  if (section == QLatin1String("clover"))
    return {controlOf("switch", "requestSignature", signature), controlOf("switch", "requestTip", tip),
            controlOf("switch", "clover2ndDisplay", "pos.terminalSettingPage.paymentSetting.clover2ndDisplay")};
  if (section == QLatin1String("cardconnect"))
    return {controlOf("input", "hardwareSerialNumber", "Hardware Serial Number", hsn),
            controlOf("switch", "requestSignature", signature), controlOf("switch", "requestTip", tip)};
  if (section == QLatin1String("adyenTerminal"))
    return {controlOf("input", "ipAddress", ip, translated(ip)),
            controlOf("input", "hardwareSerialNumber", "pos.terminalSettingPage.paymentSetting.hardwareSerialNumber",
                      hsn),
            controlOf("switch", "requestTip", tip)};
  // "none" and unknown types have the empty section and so no controls.
  return {};
}

bool TerminalPageController::busy() const { return m_guard->busy(); }

// ---- QML's entries ----

void TerminalPageController::selectTab(int index) {
  if (index < 0 || index >= int(tabTitles().size()) || index == m_tab) return;
  m_tab = index;
  Q_EMIT tabChanged();
}

void TerminalPageController::toggle(const QString& field) {
  const PosTerminalSetting& s = current();
  const auto& g = s.generalSetting;
  const auto& p = s.paymentSetting;
  // The new value is the opposite of the current setting, not something QML passes, so a switch
  // cannot drift from the settings. An unknown field does nothing.
  if (field == QLatin1String("showCategoryIcons")) setShowCategoryIcons(!g.menu.showCategoryIcons);
  else if (field == QLatin1String("showItemImages")) setShowItemImages(!g.menu.showItemImages);
  else if (field == QLatin1String("showItemPrices")) setShowItemPrices(!g.menu.showItemPrices);
  else if (field == QLatin1String("showSendTime")) setShowSendTime(!g.order.showSendTime);
  else if (field == QLatin1String("showCombinedSplits")) setShowCombinedSplits(!g.order.showCombinedSplits);
  else if (field == QLatin1String("notificationSound")) setNotificationSound(!g.notification.notificationSound);
  else if (field == QLatin1String("autoLogout")) setAutoLogout(!g.home.autoLogout);
  else if (field == QLatin1String("secondDisplaySignature"))
    setSecondDisplaySignature(!s.deviceSetting.secondDisplaySignature);
  else if (field == QLatin1String("requestSignature")) setRequestSignature(!p.requestSignature);
  else if (field == QLatin1String("requestTip")) setRequestTip(!p.requestTip);
  else if (field == QLatin1String("clover2ndDisplay")) setClover2ndDisplay(!p.clover2ndDisplay);
}

void TerminalPageController::choose(const QString& dropdown, int index) {
  // A negative index means that nothing is selected, so there is nothing to store.
  if (index < 0) return;
  // Gives null for an index past the end, so a choice from a list that has since become shorter is
  // dropped. With the five play counts, index 4 gives the count 5 and index 5 gives null. The
  // pointer is valid only as long as the list it was taken from.
  const auto at = [index](const auto& list) -> const auto* {
    return std::size_t(index) < list.size() ? &list[std::size_t(index)] : nullptr;
  };
  // The list is built by the same call as in dropdowns(), which is what makes the index point at
  // the printer that was shown. It is held in a local, because `printer` points into it.
  if (dropdown.endsWith(QLatin1String("Printer"))) {
    const std::vector<PrinterPtr> list = getPrintersByType(receiptTypeOf(dropdown));
    const PrinterPtr* printer = at(list);
    if (!printer) return;
    if (dropdown == QLatin1String("salesPrinter")) onSalesPrinterChange(*printer);
    else if (dropdown == QLatin1String("runnerPrinter")) onRunnerPrinterChange(*printer);
    else if (dropdown == QLatin1String("packerPrinter")) onPackerPrinterChange(*printer);
    else if (dropdown == QLatin1String("reportPrinter")) onReportPrinterChange(*printer);
    return;
  }
  if (dropdown == QLatin1String("notificationPlayCount")) {
    if (const auto* n = at(playCountChoices())) setNotificationPlayCount(*n);
    return;
  }
  if (dropdown == QLatin1String("destinationAfterOrder")) {
    if (const auto* d = at(destinationChoices())) setDestinationAfterOrder(*d);
    return;
  }
  if (dropdown == QLatin1String("terminalType")) {
    if (const auto* t = at(terminalTypeChoices())) setTerminalType(*t);
    return;
  }
  if (dropdown == QLatin1String("lineDisplayCommandSet")) {
    if (const auto* c = at(commandSetChoices())) setLineDisplayCommandSet(*c);
    return;
  }
  // Only the port dropdowns are left here. Index 0 stores the text "NONE"; it does not unset the
  // port.
  const std::string* port = at(portChoices());
  if (!port) return;
  if (dropdown == QLatin1String("callerId")) setCallerId(*port);
  else if (dropdown == QLatin1String("secondDisplay")) setSecondDisplay(*port);
  else if (dropdown == QLatin1String("weightScale")) setWeightScale(*port);
  else if (dropdown == QLatin1String("lineDisplay")) setLineDisplay(*port);
}

void TerminalPageController::textEdited(const QString& field, const QString& label, const QString& text) {
  if (!m_debouncer) return;
  // Texts wait under their label, so two inputs do not disturb each other. A newer text replaces
  // the one waiting under the same label, and only the last one typed within the quiet time is
  // applied.
  m_pending[label] = PendingText{field, text};
  m_debouncer->debounce(label, std::chrono::milliseconds(kTypingQuietMs), [self = QPointer(this), label] {
    if (!self) return;
    const auto it = self->m_pending.find(label);
    // The entry is gone when applyPendingTexts() or textCleared() has dealt with it already.
    if (it == self->m_pending.end()) return;
    // The entry is copied and erased before it is applied: erasing ends the iterator, and applying
    // can emit signals whose receivers may come back to m_pending.
    const PendingText pending = it->second;
    self->m_pending.erase(it);
    self->applyText(pending.field, pending.text);
  });
}

void TerminalPageController::textCleared(const QString& field, const QString& label) {
  // The waiting text has to go before the empty one is applied, or it would come back when its
  // quiet time ends. Clearing itself does not wait, and it sets an empty text rather than an unset
  // value.
  if (m_debouncer) m_debouncer->cancel(label);
  m_pending.erase(label);
  applyText(field, QString());
}

void TerminalPageController::applyPendingTexts() {
  // The map is moved out first, so nothing that applyText() sets off can change the map being
  // walked. The clear() is needed because a moved-from map is in an unspecified state.
  auto pending = std::move(m_pending);
  m_pending.clear();
  for (const auto& [label, text] : pending) {
    // Stops the timer of a text that is applied right here. Texts go in the order of their labels,
    // not in the order they were typed.
    if (m_debouncer) m_debouncer->cancel(label);
    applyText(text.field, text.text);
  }
}

void TerminalPageController::applyText(const QString& field, const QString& text) {
  std::string value = text.toStdString();
  // Only fields with a text input are listed; any other name is dropped.
  if (field == QLatin1String("terminalName")) setTerminalName(std::move(value));
  else if (field == QLatin1String("googleAPIKey")) setGoogleAPIKey(std::move(value));
  else if (field == QLatin1String("ipAddress")) setIpAddress(std::move(value));
  else if (field == QLatin1String("hardwareSerialNumber")) setHardwareSerialNumber(std::move(value));
  else if (field == QLatin1String("localServer")) setLocalServer(std::move(value));
}

void TerminalPageController::save() {
  m_guard->trigger([this] { return onSave(); }, "terminal settings save");
}

void TerminalPageController::reloadPos() {
  m_guard->trigger([this] { return reloadPOS(); }, "terminal settings reload");
}

void TerminalPageController::cancel() {
  // The page cannot be left this way while a save or a reload is running.
  if (busy()) return;
  if (m_deps.leave) m_deps.leave();
}

// ---- the footer ----

void TerminalPageController::showFailedAlert(const QString& text) {
  if (m_deps.dialogs) m_deps.dialogs->showFailedAlert(text);
}

bool TerminalPageController::checkTerminalName(const PosTerminalSetting& setting) {
  if (!emptyText(setting.generalSetting.general.terminalName)) return true;
  showFailedAlert(translated(kMissingTerminalName));
  return false;
}

bool TerminalPageController::checkPaymentSetting(const PosTerminalSetting& setting) {
  const PosTerminalPaymentSetting& p = setting.paymentSetting;
  // "adyenTerminal" needs both the address and the serial number, while "clover" and "none" need
  // neither. The address is checked first, so with both missing only the address alert appears,
  // and the serial number comes up on the next save.
  const bool needsIp = p.terminalType == "pax" || p.terminalType == "dejavoo" || p.terminalType == "adyenTerminal";
  const bool needsSerial = p.terminalType == "cardconnect" || p.terminalType == "adyenTerminal";
  if (needsIp && emptyText(p.ipAddress)) {
    showFailedAlert(QString::fromLatin1(kMissingIp));
    return false;
  }
  if (needsSerial && emptyText(p.hardwareSerialNumber)) {
    showFailedAlert(QString::fromLatin1(kMissingSerial));
    return false;
  }
  return true;
}

bool TerminalPageController::checkLocalServer(const PosTerminalSetting& setting) {
  // Asked for with every terminal type, unlike the address and the serial number.
  if (!emptyText(setting.serverSetting.localServer)) return true;
  showFailedAlert(QString::fromLatin1(kMissingLocalServer));
  return false;
}

QCoro::Task<> TerminalPageController::onSave() {
  if (!m_deps.settings) co_return;
  // A change typed just before the tap is part of what is saved.
  applyPendingTexts();
  // Taken after applyPendingTexts(), so it holds the text typed last, and taken as a copy, so the
  // checks, the save and the pin clearing all work on the same values.
  const PosTerminalSetting setting = current();
  // The first failed check stops the rest, so one tap shows at most one alert. Nothing has been
  // stored by then, and the edits stay on the page.
  if (!checkTerminalName(setting) || !checkPaymentSetting(setting) || !checkLocalServer(setting)) co_return;
  // The stored record has to be read before the new setting is handed over: clearChangedPins()
  // needs the terminal that was in use until now.
  std::optional<PosTerminalSetting> stored;
  if (m_deps.storage) {
    try {
      stored = StoredRecords(*m_deps.storage).posTerminalSetting();
    } catch (const std::exception&) {
      // unreadable: no card terminal was known
    }
  }
  // Its server calls are not waited for and undo nothing.
  startDetached(m_deps.settings->setPosTerminalSetting(setting), "terminal settings save", m_deps.reporter);
  clearChangedPins(stored, setting);
  // Without dialogs the setting is still saved, but the page stays, because going to the main page
  // hangs on the alert's callback. That callback holds its own copy of goMain, so it does not
  // depend on this page.
  if (!m_deps.dialogs) co_return;
  m_deps.dialogs->showSuccessAlert(QString::fromLatin1(kSaved), [goMain = m_deps.goMain] {
    if (goMain) goMain();
  });
}

void TerminalPageController::clearChangedPins(const std::optional<PosTerminalSetting>& stored,
                                              const PosTerminalSetting& saved) const {
  if (!m_deps.storage) return;
  // With nothing stored, the comparison is made against a default payment setting.
  const PosTerminalPaymentSetting before = stored ? stored->paymentSetting : PosTerminalPaymentSetting{};
  const PosTerminalPaymentSetting& after = saved.paymentSetting;
  // Pins depend only on address and type, so a changed tip or signature switch keeps them. Moving
  // from address A to address B clears both; changing only the type clears the one address once.
  // An unset and an empty address differ in this test, but neither names a pin to clear.
  if (before.ipAddress == after.ipAddress && before.terminalType == after.terminalType) return;
  // The next sale pins the terminal now named, whichever address it had.
  if (!emptyText(before.ipAddress)) clearTerminalPin(m_deps.storage, *before.ipAddress);
  // An unchanged address was already cleared by the line above.
  if (!emptyText(after.ipAddress) && after.ipAddress != before.ipAddress)
    clearTerminalPin(m_deps.storage, *after.ipAddress);
}

QCoro::Task<> TerminalPageController::reloadPOS() {
  // Everything it needs is taken now: the road ends on "/main" even when
  // the page went meanwhile.
  const std::shared_ptr<TerminalPageDialogs> dialogs = m_deps.dialogs;
  // These are plain pointers used after the waits below, so the services have to outlive the
  // reload. No member is touched once the first wait has begun.
  DataService* const data = m_deps.dataService;
  PosThemeService* const theme = m_deps.posTheme;
  StaffService* const staff = m_deps.staff;
  const std::function<void()> goMain = m_deps.goMain;
  if (dialogs) dialogs->showReloadPOS();
  // Stays false without a data service, after a RequestError and for any status other than 200 and
  // 204. All of these close the overlay and leave the page where it is.
  bool invalidated = false;
  if (data) {
    try {
      // 204 is a success too; any other answer the client has shown.
      const int status = co_await data->reloadDataStatus();
      invalidated = status == 200 || status == 204;
    } catch (const RequestError&) {
      // the client has shown it
    }
  }
  // Past this block `data` is known to be set, since only its answer can turn `invalidated` true.
  if (!invalidated) {
    // Nothing is reloaded; the page stays for another try.
    if (dialogs) dialogs->dismiss();
    co_return;
  }
  // A failed load keeps the store data there was.
  (void)co_await data->getDataFromPos();
  // The load's result is thrown away, so the theme refresh, the staff reset and the move to the
  // main page follow whatever it returned.
  if (theme) theme->refreshTheme();
  if (staff) staff->setStaff(std::nullopt);
  if (dialogs) dialogs->dismiss();
  if (goMain) goMain();
}

// ---- the change handlers ----

void TerminalPageController::setTerminalName(std::optional<std::string> name) {
  // The handlers from here on share one pattern: take the section from current(), copy it with one
  // member changed and hand the whole section back. Starting from current() each time is what
  // keeps earlier edits; setting the name and then the API key leaves both in place. A copy kept
  // from before would undo whatever was edited since.
  if (!m_deps.settings) return;
  m_deps.settings->setGeneralSettingGeneral(current().generalSetting.general.copyWith({.terminalName = std::move(name)}));
}

void TerminalPageController::setGoogleAPIKey(std::optional<std::string> key) {
  if (!m_deps.settings) return;
  m_deps.settings->setGeneralSettingGeneral(current().generalSetting.general.copyWith({.googleAPIKey = std::move(key)}));
}

void TerminalPageController::setShowCategoryIcons(bool on) {
  // The three menu switches share one section, so the copy carries the other two along.
  if (m_deps.settings) m_deps.settings->setGeneralSettingMenu(current().generalSetting.menu.copyWith({.showCategoryIcons = on}));
}

void TerminalPageController::setShowItemImages(bool on) {
  if (m_deps.settings) m_deps.settings->setGeneralSettingMenu(current().generalSetting.menu.copyWith({.showItemImages = on}));
}

void TerminalPageController::setShowItemPrices(bool on) {
  if (m_deps.settings) m_deps.settings->setGeneralSettingMenu(current().generalSetting.menu.copyWith({.showItemPrices = on}));
}

void TerminalPageController::setShowSendTime(bool on) {
  if (m_deps.settings) m_deps.settings->setGeneralSettingOrder(current().generalSetting.order.copyWith({.showSendTime = on}));
}

void TerminalPageController::setShowCombinedSplits(bool on) {
  if (m_deps.settings)
    m_deps.settings->setGeneralSettingOrder(current().generalSetting.order.copyWith({.showCombinedSplits = on}));
}

void TerminalPageController::setNotificationSound(bool on) {
  if (m_deps.settings)
    m_deps.settings->setGeneralSettingNotification(
        current().generalSetting.notification.copyWith({.notificationSound = on}));
}

void TerminalPageController::setNotificationPlayCount(std::int64_t count) {
  // The count is not checked here; choose() passes only values from playCountChoices(), 1 to 5.
  if (m_deps.settings)
    m_deps.settings->setGeneralSettingNotification(
        current().generalSetting.notification.copyWith({.notificationPlayCount = count}));
}

void TerminalPageController::setDestinationAfterOrder(std::string destination) {
  if (m_deps.settings)
    m_deps.settings->setGeneralSettingOther(
        current().generalSetting.other.copyWith({.destinationAfterOrder = std::move(destination)}));
}

void TerminalPageController::setAutoLogout(bool on) {
  if (m_deps.settings) m_deps.settings->setGeneralSettingHome(current().generalSetting.home.copyWith({.autoLogout = on}));
}

void TerminalPageController::setCallerId(std::optional<std::string> port) {
  if (m_deps.settings) m_deps.settings->setDeviceSetting(current().deviceSetting.copyWith({.callerId = std::move(port)}));
}

void TerminalPageController::setSecondDisplay(std::optional<std::string> port) {
  if (m_deps.settings)
    m_deps.settings->setDeviceSetting(current().deviceSetting.copyWith({.secondDisplay = std::move(port)}));
}

void TerminalPageController::setWeightScale(std::optional<std::string> port) {
  if (m_deps.settings)
    m_deps.settings->setDeviceSetting(current().deviceSetting.copyWith({.weightScale = std::move(port)}));
}

void TerminalPageController::setLineDisplay(std::optional<std::string> port) {
  if (m_deps.settings)
    m_deps.settings->setDeviceSetting(current().deviceSetting.copyWith({.lineDisplay = std::move(port)}));
}

void TerminalPageController::setLineDisplayCommandSet(std::optional<std::string> commandSet) {
  if (m_deps.settings)
    m_deps.settings->setDeviceSetting(current().deviceSetting.copyWith({.lineDisplayCommandSet = std::move(commandSet)}));
}

void TerminalPageController::setSecondDisplaySignature(bool on) {
  if (m_deps.settings)
    m_deps.settings->setDeviceSetting(current().deviceSetting.copyWith({.secondDisplaySignature = on}));
}

// Leads to paymentSectionChanged through the handler in the constructor when the section differs.
// Going from "pax" to "cardconnect" keeps the address, but saving no longer asks for it, and it is
// there again when "pax" is chosen once more.
void TerminalPageController::setTerminalType(std::string type) {
  // Only the type: what was typed for another terminal stays.
  if (m_deps.settings)
    m_deps.settings->setPaymentSetting(current().paymentSetting.copyWith({.terminalType = std::move(type)}));
}

void TerminalPageController::setIpAddress(std::optional<std::string> ip) {
  // The address is taken as typed. Saving checks only that it is not empty, not that it has a
  // valid form.
  if (m_deps.settings) m_deps.settings->setPaymentSetting(current().paymentSetting.copyWith({.ipAddress = std::move(ip)}));
}

void TerminalPageController::setHardwareSerialNumber(std::optional<std::string> serial) {
  if (m_deps.settings)
    m_deps.settings->setPaymentSetting(current().paymentSetting.copyWith({.hardwareSerialNumber = std::move(serial)}));
}

void TerminalPageController::setRequestSignature(bool on) {
  if (m_deps.settings) m_deps.settings->setPaymentSetting(current().paymentSetting.copyWith({.requestSignature = on}));
}

void TerminalPageController::setRequestTip(bool on) {
  if (m_deps.settings) m_deps.settings->setPaymentSetting(current().paymentSetting.copyWith({.requestTip = on}));
}

void TerminalPageController::setClover2ndDisplay(bool on) {
  if (m_deps.settings) m_deps.settings->setPaymentSetting(current().paymentSetting.copyWith({.clover2ndDisplay = on}));
}

void TerminalPageController::setLocalServer(std::optional<std::string> server) {
  if (m_deps.settings) m_deps.settings->setServerSetting(current().serverSetting.copyWith({.localServer = std::move(server)}));
}

void TerminalPageController::onSalesPrinterChange(PrinterPtr printer) {
  // The whole printer record goes into the settings, not just its id; checkIsIncluded() later
  // finds it again in the store data by id.
  if (m_deps.settings)
    m_deps.settings->setPrinterSetting(current().printerSetting.copyWith({.salesPrinter = std::move(printer)}));
}

void TerminalPageController::onRunnerPrinterChange(PrinterPtr printer) {
  if (m_deps.settings)
    m_deps.settings->setPrinterSetting(current().printerSetting.copyWith({.runnerPrinter = std::move(printer)}));
}

void TerminalPageController::onPackerPrinterChange(PrinterPtr printer) {
  if (m_deps.settings)
    m_deps.settings->setPrinterSetting(current().printerSetting.copyWith({.packerPrinter = std::move(printer)}));
}

void TerminalPageController::onReportPrinterChange(PrinterPtr printer) {
  if (m_deps.settings)
    m_deps.settings->setPrinterSetting(current().printerSetting.copyWith({.reportPrinter = std::move(printer)}));
}

// ---- the lists ----

const std::vector<std::string>& TerminalPageController::portChoices() {
  // With "NONE" first, a COM port's index equals its number: "COM1" is 1 and "COM10" is 10,
  // followed by "USB" at 11 and "UDP" at 12. The list is static, so references and pointers into
  // it stay valid.
  static const std::vector<std::string> ports{"NONE", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6",
                                              "COM7", "COM8", "COM9", "COM10", "USB", "UDP"};
  return ports;
}

const std::vector<std::string>& TerminalPageController::commandSetChoices() {
  // The settings hold the text, not the index, so reordering this list does not change what a
  // stored setting means.
  static const std::vector<std::string> sets{"POS7300", "CD5220"};
  return sets;
}

const std::vector<std::int64_t>& TerminalPageController::playCountChoices() {
  // The counts start at 1, so the index is always one less than the count.
  static const std::vector<std::int64_t> counts{1, 2, 3, 4, 5};
  return counts;
}

const std::vector<std::string>& TerminalPageController::destinationChoices() {
  // These texts are shown and also stored as they are. Rewording one would leave settings that
  // hold the old text without a selected entry.
  static const std::vector<std::string> destinations{"New Order", "Home", "Previous Page"};
  return destinations;
}

const std::vector<std::string>& TerminalPageController::terminalTypeChoices() {
  // A new type also needs an entry in getPaymentTerminalSetting() and a branch in
  // paymentControls(), or it shows no payment controls.
  static const std::vector<std::string> types{"none", "pax", "dejavoo", "clover", "cardconnect", "adyenTerminal"};
  return types;
}

std::vector<PrinterPtr> TerminalPageController::getPrintersByType(std::int64_t receiptType) const {
  std::vector<PrinterPtr> out;
  // There may be no store or no cached data yet; the printer dropdowns are empty then.
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  if (!data) return out;
  // Printers do not carry the receipt type themselves, so the ids of the virtual receipts of that
  // type are collected first, then the printers that refer to one of them. If receipts 10 and 12
  // have type 1 and receipt 11 has type 2, asking for type 1 keeps printers that refer to 10 or 12
  // and leaves out one that refers to 11.
  std::vector<std::string> receipts;
  for (const VirtualReceipt& r : data->virtualReceipts)
    if (r.receiptTypeID == receiptType && r.id) receipts.push_back(*r.id);
  for (const PrinterPtr& printer : data->printers) {
    if (!printer || !printer->virtualReceiptID) continue;
    if (std::find(receipts.begin(), receipts.end(), *printer->virtualReceiptID) == receipts.end()) continue;
    // Runner printers have to print locally as well; the other roles have no such condition.
    if (receiptType == 2 && !printer->printToLocal) continue;
    // The order of the store data is kept, and dropdown indexes count in it.
    out.push_back(printer);
  }
  return out;
}

PrinterPtr TerminalPageController::checkIsIncluded(const std::vector<PrinterPtr>& list, const PrinterPtr& stored) {
  // Printers are matched by id because the stored record and the store data's record can be
  // different objects for the same printer.
  if (!stored) return nullptr;
  PrinterPtr found;
  for (const PrinterPtr& printer : list) {
    if (printer->id != stored->id) continue;
    // Two printers with the same id leave it open which one was meant, so none is selected.
    if (found) return nullptr;
    found = printer;
  }
  // This is the list's own entry, not the stored record, so dropdowns() can look up its index in
  // the same list.
  return found;
}

QString TerminalPageController::getPaymentTerminalSetting(const std::string& type) {
  // A known type is its own section name; "none" or any other text gives an empty one, which
  // paymentControls() answers with no controls.
  for (const char* known : {"pax", "dejavoo", "clover", "cardconnect", "adyenTerminal"})
    if (type == known) return QString::fromLatin1(known);
  return {};
}

// A printer without a name becomes an empty row rather than being left out, since skipping it
// would shift the indexes of those after it.
QString TerminalPageController::getDisplayValue(const Printer& printer) { return optionalText(printer.name); }

QString TerminalPageController::getDisplayValue(const std::string& text) { return QString::fromStdString(text); }

QString TerminalPageController::getDisplayValue(std::int64_t number) { return QString::number(number); }

}  // namespace kelth
