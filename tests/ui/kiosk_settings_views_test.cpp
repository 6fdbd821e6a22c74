// The kiosk settings' Payment tab against the window's terminal settings
// record and settings store: the card switch's lock, the type list and its
// rows, the debounced address and serial number, and the signature switch.

#include <gtest/gtest.h>

#include "core/detached_task.h"
#include "records/catalog/data.h"
#include "services/store/store_data.h"
#include "services/terminal/pos_terminal_settings.h"
#include "ui/kiosk/kiosk_payment_view.h"
#include "ui/kiosk/kiosk_test_support.h"

namespace kelth::kiosk_settings_views_tests {
namespace {

using testing::KioskBed;
using std::chrono::milliseconds;

// Drives the payment view controller directly, without drawing any page. Each test writes a
// setting through the store data or the terminal settings, builds a view with make(), acts on it,
// and reads the outcome back from the view, the storage or the settings. The bed is loaded and
// started in the constructor, before a helper reaches into its context. Settings that a test wants
// the view to show are written before make(), which starts the load and settles the bed.
struct KioskPaymentViewTest : ::testing::Test {
  KioskPaymentViewTest() {
    k.loadStore();
    k.start();
  }
  PosTerminalSettings& settings() { return *k.context->posTerminalSettingsProvider(); }
  // Changes a copy of the cached data and hands that copy to the store data, so the new value
  // arrives through setCachedData. An empty optional means the setting is absent, which is a
  // different case from false.
  void setCashAccepted(std::optional<bool> on) {
    auto data = std::make_shared<Data>(*k.context->storeData()->cachedData());
    data->selfOrderSetting->acceptCashPmt = on;
    k.context->storeData()->setCachedData(data);
  }
  // Starts from the current payment setting so that fields not named here keep their values. The
  // address and the tip flag get known values, by which a test can tell whether a later pick
  // overwrote them.
  void setType(const std::string& type) {
    PosTerminalPaymentSetting p = settings().value().paymentSetting;
    p.terminalType = type;
    p.ipAddress = "10.0.0.9";
    p.requestTip = true;
    settings().setPaymentSetting(p);
  }
  std::unique_ptr<PaymentViewController> make() {
    auto view = std::make_unique<PaymentViewController>(k.deps.storage, k.context->storeData(), &settings(), k.timers);
    startDetached(view->load(), "test load");
    k.settle();
    return view;
  }
  KioskBed k;
};

TEST_F(KioskPaymentViewTest, TheCardSwitchTakesTapsOnlyWhileTheCounterTakesPayment) {
  // Absent must lock the switch just as false does; only an explicit true frees it.
  for (const std::optional<bool> cash : {std::optional<bool>(false), std::optional<bool>()}) {
    setCashAccepted(cash);
    auto view = make();
    EXPECT_TRUE(view->acceptCardLocked());
    view->toggleAcceptCard();
    EXPECT_TRUE(view->acceptCard());
    EXPECT_TRUE(k.deps.storage->acceptCreditCardPayment());
  }
  setCashAccepted(true);
  auto view = make();
  view->toggleAcceptCard();
  EXPECT_FALSE(view->acceptCard());
  EXPECT_FALSE(k.deps.storage->acceptCreditCardPayment());
  // Read afresh at each opening.
  EXPECT_FALSE(make()->acceptCard());

  EXPECT_TRUE(view->requestSignature());
  view->toggleRequestSignature();
  EXPECT_FALSE(k.deps.storage->requestSignature());
}

TEST_F(KioskPaymentViewTest, TheTypeListAndItsRowsFollowTheRecord) {
  // The index is the position in the label list, or -1 for a type the list does not offer. The
  // rows follow the type and not the index: adyenCardReader has index -1 and still shows its
  // device row.
  struct Case {
    const char* type;
    int index;
    bool ip, serial, adyenDevice;
  } cases[] = {
      {"pax", 0, true, false, false},        {"dejavoo", 1, true, false, false},
      {"adyenTerminal", 2, true, true, false}, {"none", -1, false, false, false},
      {"clover", -1, false, false, false},     {"adyenCardReader", -1, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    setType(c.type);
    auto view = make();
    ASSERT_TRUE(view->typesReady());
    EXPECT_EQ(view->typeLabels(), (QStringList{"Pax", "Dejavoo", "Adyen Terminal"}));
    EXPECT_EQ(view->typeIndex(), c.index);
    EXPECT_EQ(view->showIp(), c.ip);
    EXPECT_EQ(view->showSerialNumber(), c.serial);
    EXPECT_EQ(view->showAdyenDevice(), c.adyenDevice);
  }

  // A pick changes the type alone and saves the whole record.
  setType("none");
  auto view = make();
  // Index 1 is Dejavoo in the labels checked above.
  view->chooseType(1);
  k.settle();
  const PosTerminalPaymentSetting p = settings().getPosTerminalSetting().paymentSetting;
  EXPECT_EQ(p.terminalType, "dejavoo");
  EXPECT_EQ(p.ipAddress, "10.0.0.9");
  EXPECT_TRUE(p.requestTip);
  EXPECT_TRUE(view->showIp());
}

TEST_F(KioskPaymentViewTest, TheAddressIsSavedOnceAfterTheLastKeystroke) {
  setType("pax");
  auto view = make();
  std::vector<std::string> saved;
  // Repeated signals with an unchanged address add one entry, so the list counts changes of
  // address and not signals.
  QObject::connect(&settings(), &PosTerminalSettings::valueChanged, [&] {
    const auto ip = settings().value().paymentSetting.ipAddress.value_or("");
    if (saved.empty() || saved.back() != ip) saved.push_back(ip);
  });
  // Each key is followed by 250 ms, so a shorter delay would already have saved "1". The last key
  // gets 250 ms and then 50 ms more, which puts the save after 250 ms and no later than 300 ms.
  for (const char* text : {"1", "19", "192", "192.168.1.7"}) {
    view->editIp(text);
    k.settle(milliseconds(250));
  }
  EXPECT_TRUE(saved.empty());
  k.settle(milliseconds(50));
  EXPECT_EQ(saved, std::vector<std::string>{"192.168.1.7"});
  EXPECT_EQ(settings().getPosTerminalSetting().paymentSetting.ipAddress, "192.168.1.7");

  setType("adyenTerminal");
  view = make();
  view->editSerialNumber("S1");
  k.settle(milliseconds(400));
  view->editSerialNumber("S12");
  // The second edit restarts the wait. By now 899 ms have passed since "S1" but only 499 ms since
  // "S12"; one more millisecond completes the 500.
  k.settle(milliseconds(499));
  EXPECT_EQ(k.deps.storage->hardwareSerialNumber(), "");
  k.settle(milliseconds(1));
  EXPECT_EQ(k.deps.storage->hardwareSerialNumber(), "S12");
}

}  // namespace
}  // namespace kelth::kiosk_settings_views_tests
