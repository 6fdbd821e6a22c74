/*
 * Builds the window's set of observed values, giving each its starting value or a function that
 * reads it from the settings store at first use. The constructor body then names the holders and
 * lists them in m_all, which forEach() walks. Some holders are built from other holders, so their
 * construction order matters.
 */
#include "services/holders/holders.h"

#include "core/settings/local_storage.h"
#include "records/stored_records.h"
#include "services/store/store_data.h"

namespace kelth {

namespace {

// An initial function that returns the same value each time, so invalidate() brings a holder back
// to it. Nothing is held before the first read or set, so a first set(false) on a flag still emits
// changed().
template <class T>
std::function<T()> fixed(T value) {
  return [value] { return value; };
}

}  // namespace

// Members are built in the order the class declares them, not in the order of this list. Moving a
// declaration can change whether the two toggles exist when menuView receives them, or
// languageRefreshKey when languageCode does. The storage lambdas copy deps.storage because they
// run at a later read, when deps may be gone. serverIp and localServerIp read the same setting but
// cache it separately.
Holders::Holders(const HolderDeps& deps)
    : selectedDetailItems(deps.store, deps.developerLog),
      selectedComboDetails(),
      selectedMenuItem(),
      toggleSpecialRequestView(fixed(false)),
      toggleMiniModifierView(fixed(false)),
      menuView(toggleSpecialRequestView, toggleMiniModifierView),
      languageCode(languageRefreshKey),
      isAddingItem(fixed(false)),
      isMultiSelect(fixed(false)),
      barAskForName(fixed(false)),
      showOrderPreview(fixed(false)),
      toggleMoreSettings(fixed(false)),
      toggleNotifications(fixed(false)),
      tableStatusSetting([storage = deps.storage] { return storage->floorPlanSetting(); }),
      inValidOrderDetail(fixed(std::string())),
      creditCardTerminalService(deps.storage),
      tabletOrderMode(deps.storage, deps.store, deps.staff),
      receiptSize(deps.storage),
      selectPrinter([storage = deps.storage] { return storage->printerId(); }),
      serverIp(deps.storage),
      localServerIp([storage = deps.storage] { return storage->serverIp(); }),
      enableLocalServer([storage = deps.storage] { return storage->enableLocalServer(); }),
      creditCardTestMode([storage = deps.storage] { return storage->creditCardTestMode(); }),
      branch([storage = deps.storage]() -> std::optional<Branch> {
        // A branch record that cannot be read counts as none. That result is held like any other,
        // so the store is not tried again until the holder is invalidated or replaced.
        try {
          return StoredRecords(*storage).branch();
        } catch (const std::exception&) {
          return std::nullopt;
        }
      }) {
  // A holder missing from this table gets no object name and is skipped by forEach(), so a new one
  // needs its row here as well as its member.
  const std::pair<Holder*, const char*> names[] = {
      {&selectedDetailItems, "selectedDetailItems"},
      {&selectedOrderDetails, "selectedOrderDetails"},
      {&selectedComboDetails, "selectedComboDetails"},
      {&seatNumber, "seatNumber"},
      {&selectedMenuItem, "selectedMenuItem"},
      {&toggleSpecialRequestView, "toggleSpecialRequestView"},
      {&toggleMiniModifierView, "toggleMiniModifierView"},
      {&menuView, "menuView"},
      {&languageRefreshKey, "languageRefreshKey"},
      {&languageCode, "languageCode"},
      {&menuRefreshKey, "menuRefreshKey"},
      {&commonRefreshKey, "commonRefreshKey"},
      {&isAddingItem, "isAddingItem"},
      {&isMultiSelect, "isMultiSelect"},
      {&barAskForName, "barAskForName"},
      {&showOrderPreview, "showOrderPreview"},
      {&toggleMoreSettings, "toggleMoreSettings"},
      {&toggleNotifications, "toggleNotifications"},
      {&tableStatusSetting, "tableStatusSetting"},
      {&inValidOrderDetail, "inValidOrderDetail"},
      {&customerPhoneNumber, "customerPhoneNumber"},
      {&customerAddressMap, "customerAddressMap"},
      {&currentCustomer, "currentCustomer"},
      {&member, "member"},
      {&orderDetailRequest, "orderDetailRequest"},
      {&windowsBoWebView, "windowsBoWebView"},
      {&creditCardTerminalService, "creditCardTerminalService"},
      {&tabletOrderMode, "tabletOrderMode"},
      {&receiptSize, "receiptSize"},
      {&selectPrinter, "selectPrinter"},
      {&serverIp, "serverIp"},
      {&localServerIp, "localServerIp"},
      {&enableLocalServer, "enableLocalServer"},
      {&creditCardTestMode, "creditCardTestMode"},
      {&branch, "branch"},
  };
  for (const auto& [holder, name] : names) {
    holder->setObjectName(QString::fromLatin1(name));
    // These are plain pointers to members of this object; they own nothing and are valid only as
    // long as it lives.
    m_all.push_back(holder);
  }
}

// Visits in table order, on the caller's thread. An empty function throws std::bad_function_call
// at the first holder.
void Holders::forEach(const std::function<void(Holder&)>& visit) {
  for (Holder* h : m_all) visit(*h);
}

}  // namespace kelth
