// The kiosk settings' Payment tab against the window's terminal settings
// record and settings store: the card switch's lock, the type list and its
// rows, the debounced address and serial number, and the signature switch.
// The Terminal tab: the server scan of a loopback prefix, the switches and
// Set Terminal against the stand-in.

#include <gtest/gtest.h>

#include <QTcpServer>

#include "core/detached_task.h"
#include "records/catalog/data.h"
#include "services/holders/holders.h"
#include "services/store/store_data.h"
#include "services/store/terminal_service.h"
#include "services/terminal/pos_terminal_settings.h"
#include "ui/kiosk/kiosk_payment_view.h"
#include "support/log_capture.h"
#include "ui/kiosk/kiosk_terminal_view.h"
#include "tests/ui/kiosk/kiosk_test_support.h"

namespace kelth::kiosk_settings_views_tests {
namespace {

using testing::KioskBed;
using std::chrono::milliseconds;

// Tests the payment tab's controller without a window. The bed supplies the storage, the store
// data, the settings record and the virtual timers, and settling it moves that time on. The store
// is loaded before the kiosk starts.
struct KioskPaymentViewTest : ::testing::Test {
  KioskPaymentViewTest() {
    k.loadStore();
    k.start();
  }
  PosTerminalSettings& settings() { return *k.context->posTerminalSettingsProvider(); }
  // Publishes a changed copy of the cached store data. An empty optional stands for a store that
  // lacks the setting; the self-order settings themselves must be present.
  void setCashAccepted(std::optional<bool> on) {
    auto data = std::make_shared<Data>(*k.context->storeData()->cachedData());
    data->selfOrderSetting->acceptCashPmt = on;
    k.context->storeData()->setCachedData(data);
  }
  // Fills the address and the tip flag next to the type, so a test can tell whether a later change
  // of type leaves them alone.
  void setType(const std::string& type) {
    PosTerminalPaymentSetting p = settings().value().paymentSetting;
    p.terminalType = type;
    p.ipAddress = "10.0.0.9";
    p.requestTip = true;
    settings().setPaymentSetting(p);
  }
  // Stands for one opening of the tab. The load is a coroutine started without a waiter, so the
  // bed is settled before the view is handed out; without that a test would read values not loaded
  // yet.
  std::unique_ptr<PaymentViewController> make() {
    auto view = std::make_unique<PaymentViewController>(k.deps.storage, k.context->storeData(), &settings(), k.timers);
    startDetached(view->load(), "test load");
    k.settle();
    return view;
  }
  KioskBed k;
};

TEST_F(KioskPaymentViewTest, TheCardSwitchTakesTapsOnlyWhileTheCounterTakesPayment) {
  // A counter that refuses cash and one that does not say are treated alike: the card switch is
  // locked, and a tap changes neither the view nor the store. Cards stay on, so at least one way
  // to pay remains.
  for (const std::optional<bool> cash : {std::optional<bool>(false), std::optional<bool>()}) {
    setCashAccepted(cash);
    auto view = make();
    EXPECT_TRUE(view->acceptCardLocked());
    view->toggleAcceptCard();
    EXPECT_TRUE(view->acceptCard());
    EXPECT_TRUE(k.deps.storage->acceptCreditCardPayment());
  }
  // Only an explicit true frees the switch, and the tap is then written to the storage at once.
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

// The list offers three types, but the record may hold others. Those give index -1, no selection,
// while the rows still follow the record: adyenCardReader is not in the list and yet shows its
// device row.
TEST_F(KioskPaymentViewTest, TheTypeListAndItsRowsFollowTheRecord) {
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
  // Index 1 is dejavoo, as in the table above. The address and the tip flag come from setType and
  // must survive, because the record is saved as a whole.
  view->chooseType(1);
  k.settle();
  const PosTerminalPaymentSetting p = settings().getPosTerminalSetting().paymentSetting;
  EXPECT_EQ(p.terminalType, "dejavoo");
  EXPECT_EQ(p.ipAddress, "10.0.0.9");
  EXPECT_TRUE(p.requestTip);
  EXPECT_TRUE(view->showIp());
}

// The address is saved after 300 ms of silence. Keys come 250 ms apart and each restarts the wait,
// so nothing is saved until 50 ms more have passed after the last one.
TEST_F(KioskPaymentViewTest, TheAddressIsSavedOnceAfterTheLastKeystroke) {
  setType("pax");
  auto view = make();
  std::vector<std::string> saved;
  QObject::connect(&settings(), &PosTerminalSettings::valueChanged, [&] {
    const auto ip = settings().value().paymentSetting.ipAddress.value_or("");
    // The signal may come more than once for the same address, so repeats in a row are folded and
    // the list holds only changes.
    if (saved.empty() || saved.back() != ip) saved.push_back(ip);
  });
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
  // The serial number waits longer, 500 ms. The second edit comes after 400 and starts the wait
  // anew; at 499 nothing is stored, and one more millisecond stores S12. S1 alone is never saved.
  view->editSerialNumber("S1");
  k.settle(milliseconds(400));
  view->editSerialNumber("S12");
  k.settle(milliseconds(499));
  EXPECT_EQ(k.deps.storage->hardwareSerialNumber(), "");
  k.settle(milliseconds(1));
  EXPECT_EQ(k.deps.storage->hardwareSerialNumber(), "S12");
}

// Tests the terminal tab's controller. A setting lives both in the storage and in a holder that
// keeps its own value, so the tests look at the two together.
struct KioskTerminalViewTest : ::testing::Test {
  KioskTerminalViewTest() { k.start(); }
  Holders& holders() { return *k.context->holders(); }
  LocalStorage& storage() { return *k.deps.storage; }
  // The chosen server, in the store and in its holder.
  void storeServer(const std::string& address) {
    storage().setServerIp(address);
    // The holder keeps the value it read before, so it has to be told to read the storage again.
    holders().localServerIp.invalidate();
  }
  std::unique_ptr<TerminalViewController> make(ServerScan scan = {}) {
    return std::make_unique<TerminalViewController>(k.deps.storage, &holders(), k.context->terminalServiceProvider(),
                                                    std::move(scan));
  }
  // The address is copied into the lambda, which therefore does not depend on the caller's pointer
  // later on.
  static ServerScan scanOf(const char* address, int port) {
    return ServerScan{[a = QString(address)] { return a; }, port, 5000};
  }
  KioskBed k;
};

TEST_F(KioskTerminalViewTest, TheScanListsExactlyTheHostsThatAnswerAndAStoredServerNotFoundIsNotChosen) {
  QTcpServer first, second;
  ASSERT_TRUE(first.listen(QHostAddress("127.0.0.3"), 0));
  const int port = first.serverPort();
  // The scan tries one port on each host, so the second server must listen on the number the
  // system picked for the first.
  ASSERT_TRUE(second.listen(QHostAddress("127.0.0.7"), quint16(port)));
  storeServer("127.0.0.9");
  // The scan starts from the device's own address and tries its neighbours, here 127.0.0.x. Before
  // it runs, the list holds just the stored server.
  auto view = make(scanOf("127.0.0.200", port));
  EXPECT_EQ(view->servers(), QStringList{"127.0.0.9"});
  EXPECT_EQ(view->serverIndex(), 0);

  testing::waitFor(view->discoverServer());
  QStringList found = view->servers();
  // Hosts are listed as they answer, so the order is not fixed and is sorted for the comparison.
  found.sort();
  EXPECT_EQ(found, (QStringList{"127.0.0.3", "127.0.0.7"}));
  // The stored server did not answer: it leaves the list and nothing is selected, but the storage
  // keeps it until the user picks another.
  EXPECT_EQ(view->serverIndex(), -1);
  EXPECT_EQ(storage().serverIp(), "127.0.0.9");

  // Taken from the view's own unsorted list, since either host may stand at place 1.
  const QString picked = view->servers().at(1);
  view->chooseServer(1);
  EXPECT_EQ(storage().serverIp(), picked.toStdString());
  EXPECT_EQ(holders().localServerIp.value(), picked.toStdString());
  EXPECT_EQ(view->serverIndex(), 1);
  // Two servers make 0 and 1 the valid places, so 2 is ignored and the earlier pick stays.
  view->chooseServer(2);
  EXPECT_EQ(storage().serverIp(), picked.toStdString());

  // A found server that is the stored one is chosen.
  auto again = make(scanOf("127.0.0.1", port));
  testing::waitFor(again->discoverServer());
  EXPECT_EQ(again->servers().at(again->serverIndex()), picked);
}

TEST_F(KioskTerminalViewTest, NoAddressToScanFromLeavesAnEmptyListAndTheStoredServer) {
  storeServer("192.168.7.20");
  for (const char* address : {"", "nohost"}) {
    SCOPED_TRACE(address);
    auto view = make(scanOf(address, 5000));
    // Neither an empty address nor a word has a prefix to scan. The scan still ends, and it clears
    // the stored server from the list but not from the storage.
    testing::waitFor(view->discoverServer());
    EXPECT_TRUE(view->servers().isEmpty());
    EXPECT_EQ(view->serverIndex(), -1);
  }
  // Made without a scan source at all, which must end the same way.
  auto unset = make();
  testing::waitFor(unset->discoverServer());
  EXPECT_TRUE(unset->servers().isEmpty());
  EXPECT_EQ(storage().serverIp(), "192.168.7.20");
}

TEST_F(KioskTerminalViewTest, TheSwitchesWriteTheirKeysAndHoldersAndTheServerRowFollowsAtTheNextOpening) {
  storage().setEnableLocalServer(false);
  // The storage was written behind the holder's back, so the holder is made to read it again
  // before the view opens.
  holders().enableLocalServer.invalidate();
  auto view = make();
  EXPECT_FALSE(view->showServerRow());
  EXPECT_FALSE(view->localServer());
  view->toggleLocalServer();
  EXPECT_TRUE(storage().enableLocalServer());
  EXPECT_TRUE(holders().enableLocalServer.value());
  EXPECT_TRUE(view->localServer());
  // The switch follows the tap at once, but the server row was decided when the view opened. Only
  // a newly made view shows it, and the same holds for hiding it.
  EXPECT_FALSE(view->showServerRow());
  EXPECT_TRUE(make()->showServerRow());
  view->toggleLocalServer();
  EXPECT_FALSE(storage().enableLocalServer());
  EXPECT_FALSE(make()->showServerRow());

  EXPECT_FALSE(view->testMode());
  view->toggleTestMode();
  EXPECT_TRUE(storage().creditCardTestMode());
  EXPECT_TRUE(holders().creditCardTestMode.value());
  EXPECT_TRUE(make()->testMode());
  view->toggleTestMode();
  EXPECT_FALSE(storage().creditCardTestMode());
  EXPECT_FALSE(holders().creditCardTestMode.value());
}

TEST_F(KioskTerminalViewTest, SetTerminalStoresTheNameWithItsToastAndAFailureShowsNothing) {
  storage().setTerminalName("Old name");
  auto view = make();
  // The start of the kiosk may have asked for terminals already, so the request is counted from
  // here.
  const std::size_t asked = k.requestCount("GET", "/api/data/terminal");
  FutureAction* action = view->setTerminalAction();
  ASSERT_TRUE(action->trigger());
  // The action refuses a second tap while the first is running, so one request is sent and not
  // two.
  EXPECT_FALSE(action->trigger());
  ASSERT_TRUE(k.settleUntil([&] { return !action->busy(); }));
  EXPECT_EQ(k.requestCount("GET", "/api/data/terminal"), asked + 1);
  EXPECT_NE(storage().terminalName(), "Old name");
  EXPECT_FALSE(storage().terminalName().empty());
  EXPECT_TRUE(k.dialogs().toastVisible());
  EXPECT_EQ(k.dialogs().toastText(), TerminalService::kSetSuccessful);
  EXPECT_EQ(k.dialogs().toastPosition(), DialogService::Position::Center);
  // Taken away so that the toast check in the failure part cannot see the toast of this success.
  k.dialogs().dismiss();

  storage().setTerminalName("Kiosk 2");
  // An empty list is a proper answer without a terminal to take a name from. It is given once, for
  // the next request only.
  k.bed.server.replyOnce("GET", "/api/data/terminal", standin::StandinReply::json(Json::array()));
  testing::LogCapture log;
  ASSERT_TRUE(action->trigger());
  ASSERT_TRUE(k.settleUntil([&] { return !action->busy(); }));
  // A failure keeps the old name. It leaves neither toast nor dialog, and the log names the
  // device.
  EXPECT_EQ(storage().terminalName(), "Kiosk 2");
  EXPECT_FALSE(k.dialogs().toastVisible());
  EXPECT_TRUE(k.dialogs().dialogs().isEmpty());
  EXPECT_TRUE(log.contains(std::string(TerminalService::kRegisterFailed) + storage().deviceId()));
}

}  // namespace
}  // namespace kelth::kiosk_settings_views_tests
