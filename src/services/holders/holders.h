#pragma once

// Every application-wide holder of one window: the selections and screen
// state, and the device settings. Members are named as the screens know them;
// each holder's objectName is that name, which QML sees it by.

#include <functional>
#include <memory>
#include <vector>

#include "core/settings/floor_plan_setting.h"
#include "records/customer/member.h"
#include "services/holders/device_holders.h"
#include "services/holders/holder.h"
#include "services/holders/selection_holders.h"

namespace kelth {

class LocalStorage;
class StoreData;

struct HolderDeps {
  std::shared_ptr<LocalStorage> storage;
  std::shared_ptr<const StoreData> store;
  StaffSeam staff;
  DeveloperLog developerLog;  // qInfo when empty
};

struct Holders {
  explicit Holders(const HolderDeps& deps);
  Holders(const Holders&) = delete;
  Holders& operator=(const Holders&) = delete;

  // Selections and screen state.
  SelectedDetailItems selectedDetailItems;
  SelectedOrderDetails selectedOrderDetails;
  SelectedComboDetails selectedComboDetails;
  SeatNumber seatNumber;
  SelectedMenuItem selectedMenuItem;
  FlagHolder toggleSpecialRequestView;
  FlagHolder toggleMiniModifierView;
  MenuView menuView;
  LanguageRefreshKey languageRefreshKey;
  LanguageCode languageCode;
  MenuRefreshKey menuRefreshKey;
  CommonRefreshKey commonRefreshKey;
  FlagHolder isAddingItem;
  FlagHolder isMultiSelect;
  FlagHolder barAskForName;
  FlagHolder showOrderPreview;
  FlagHolder toggleMoreSettings;
  FlagHolder toggleNotifications;
  ValueHolder<std::shared_ptr<FloorPlanSetting>> tableStatusSetting;
  TextHolder inValidOrderDetail;
  CustomerPhoneNumber customerPhoneNumber;
  CustomerAddressMap customerAddressMap;
  CurrentCustomer currentCustomer;
  ValueHolder<Member> member;
  OrderDetailRequest orderDetailRequest;
  WindowsBoWebView windowsBoWebView;

  // Device settings.
  CreditCardTerminalService creditCardTerminalService;
  TabletOrderMode tabletOrderMode;
  ReceiptSize receiptSize;
  // The kiosk's chosen receipt printer id; first the stored "printerId".
  TextHolder selectPrinter;
  ServerIp serverIp;
  TextHolder localServerIp;
  FlagHolder enableLocalServer;
  FlagHolder creditCardTestMode;
  BranchHolder branch;

  void forEach(const std::function<void(Holder&)>& visit);

 private:
  std::vector<Holder*> m_all;
};

}  // namespace kelth
