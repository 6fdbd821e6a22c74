// The customer-display window's page without rendering: what each message
// shows, the answers, the stored settings, the summary rows and sizes.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "core/record.h"
#include "core/settings/local_storage.h"
#include "core/settings/sp_util.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/settings/pos_terminal_setting.h"
#include "records/stored_records.h"
#include "services/store/store_data.h"
#include "support/recording_window_bus.h"
#include "ui/display/customer_display_controller.h"

namespace kelth::display {
namespace {

using testing::RecordingWindowBus;

// Total and paid amount are 10 whatever the status, so the status alone decides between an open
// and a paid view. The payments are cash entries of 5 that vary just the number of entries, from
// none upwards.
std::string orderText(const std::string& status, int payments = 0) {
  Order order;
  order.id = "o-1";
  order.orderNumber = "12";
  order.orderStatus = status;
  order.totalAmount = 10;
  order.paidAmount = 10;
  for (int i = 0; i < payments; ++i) {
    PaymentDetail p;
    p.paymentType = "cash";
    p.paidAmount = 5;
    order.paymentList.push_back(p);
  }
  return toJsonText(order);
}

// The argument is wrapped as a JSON string holding text, not as a parsed object, so the page code
// has to parse it itself. No argument becomes JSON null.
MessageItem message(std::string method, std::optional<std::string> argument = std::nullopt) {
  return MessageItem{std::move(method), argument ? Json(*argument) : Json(nullptr)};
}

// Calls getPage and getBody directly, without a controller, so a row depends on nothing but its
// message and its pictures. Unknown methods and unreadable orders fall back to the main page with
// advertising.
TEST(CustomerDisplayPage, EachMessageChoosesItsPageAndBody) {
  const QStringList ads{"http://127.0.0.1:1/a.png"};
  struct Case {
    const char* what;
    MessageItem last;
    QStringList ads;
    CustomerDisplayPage page;
    // Expected body flags, in the order the rows list them: the paid order without pictures, for
    // example, reads true, true, false, true, meaning header and order view shown, no pictures,
    // complete view on.
    bool header, orderView, adImages, complete;
  };
  const std::vector<Case> cases = {
      {"before any message", MessageItem{}, ads, CustomerDisplayPage::Main, false, false, true, false},
      {"before any message, no pictures", MessageItem{}, {}, CustomerDisplayPage::Main, false, false, false, false},
      {"an open order", message("order", orderText("open")), ads, CustomerDisplayPage::Main, true, true, true, false},
      {"a paid order without pictures", message("order", orderText("paid")), {}, CustomerDisplayPage::Main, true,
       true, false, true},
      {"reset", message("reset"), ads, CustomerDisplayPage::Main, false, false, true, false},
      {"an unknown method", message("dance", orderText("paid")), ads, CustomerDisplayPage::Main, false, false, true,
       false},
      {"swipe_card", message("swipe_card"), ads, CustomerDisplayPage::SwipeCard, false, false, true, false},
      {"a card payment", message("credit_card_payment", orderText("open")), ads, CustomerDisplayPage::CardPayment,
       false, false, true, false},
      {"an order that is not JSON", message("order", "{oops"), ads, CustomerDisplayPage::Main, false, false, true,
       false},
      {"an order that is a list", message("order", "[1]"), ads, CustomerDisplayPage::Main, false, false, true, false},
      {"an order without argument", message("order"), ads, CustomerDisplayPage::Main, false, false, true, false},
      {"a card payment without an order", message("credit_card_payment", "7"), ads, CustomerDisplayPage::Main, false,
       false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(getPage(c.last), c.page);
    const CustomerDisplayBody body = getBody(c.last, c.ads);
    EXPECT_EQ(body.header, c.header);
    EXPECT_EQ(body.orderView, c.orderView);
    EXPECT_EQ(body.adImages, c.adImages);
    EXPECT_EQ(body.complete, c.complete);
    // The parsed order is present exactly when the order view is shown. A card payment therefore
    // has none in its body, although its message carries a readable order.
    EXPECT_EQ(body.order != nullptr, c.orderView);
  }
}

// Builds a controller on a recording bus and a settings file in a temporary folder. The controller
// is declared last and so destroyed first, while the bus it holds by plain pointer and the fields
// its callbacks write to are still alive.
struct ControllerBed {
  QTemporaryDir dir;
  // Needs dir above it, since the settings file lies in that folder.
  std::shared_ptr<LocalStorage> storage =
      std::make_shared<LocalStorage>(SpUtil::open(dir.filePath("settings.json")));
  std::shared_ptr<StoreData> store = std::make_shared<StoreData>();
  RecordingWindowBus bus;
  std::vector<std::string> logged;
  int loads = 0;
  std::unique_ptr<CustomerDisplayController> controller;

  ControllerBed() {
    CustomerDisplayDeps deps;
    deps.bus = &bus;
    deps.storage = storage;
    deps.store = store;
    deps.translator = std::make_shared<Translations>();
    deps.windowText = "DisplayWindow(id: 1)";
    // Counts the calls and reports success without loading anything; sizes change when a test puts
    // data into store itself.
    deps.loadStoreData = [this]() -> QCoro::Task<bool> {
      ++loads;
      co_return true;
    };
    deps.developerLog = [this](const std::string& line) { logged.push_back(line); };
    controller = std::make_unique<CustomerDisplayController>(std::move(deps));
    // One picture is enough to make showAds() true on the main page; the address is not fetched
    // here.
    controller->setAdImages({"http://127.0.0.1:1/a.png"});
  }
  // Calls the handler directly, as if window 0 had sent the message, so it works without
  // pageStarted(). The return value is the window's answer. A missing argument stays distinct from
  // an empty text.
  QString send(const char* method, std::optional<std::string> argument = std::nullopt) {
    std::optional<QString> text;
    if (argument) text = QString::fromStdString(*argument);
    return controller->onEventFromWindow(method, 0, text);
  }
};

// The answer does not depend on the outcome: an unknown method and an empty object get the same
// text as a message that is understood.
TEST(CustomerDisplayController, EveryMessageIsAnsweredWithTheWindowsTextForm) {
  ControllerBed bed;
  for (const char* method : {"order", "credit_card_payment", "swipe_card", "reset", "update_settings", "dance"}) {
    SCOPED_TRACE(method);
    EXPECT_EQ(bed.send(method, "{}"), "Hello from DisplayWindow(id: 1)");
  }
}

TEST(CustomerDisplayController, APaidOrderShowsTheCompleteViewUntilTheNextOrder) {
  ControllerBed bed;
  EXPECT_EQ(bed.controller->pageName(), "main");
  EXPECT_TRUE(bed.controller->showAds());
  EXPECT_FALSE(bed.controller->header());

  bed.send("order", orderText("paid"));
  EXPECT_TRUE(bed.controller->header());
  EXPECT_TRUE(bed.controller->orderView());
  ASSERT_TRUE(bed.controller->complete());
  EXPECT_EQ(bed.controller->completeTitle(), "#12");
  EXPECT_EQ(bed.controller->completeTotal(), "$10.00");
  // The label follows the number of payment entries: none gives "Free", two give "Multi-Payment",
  // and a single one gives the name of its own type. The paid amount of 10 plays no part, as it is
  // the same in all three.
  EXPECT_EQ(bed.controller->completePaymentType(), "Free");

  bed.send("order", orderText("paid", 2));
  EXPECT_EQ(bed.controller->completePaymentType(), "Multi-Payment");
  bed.send("order", orderText("paid", 1));
  EXPECT_EQ(bed.controller->completePaymentType(), "Cash");

  // An open order after a paid one must clear the complete view but keep the order view, so
  // nothing of the previous guest's receipt lingers.
  bed.send("order", orderText("open"));
  EXPECT_FALSE(bed.controller->complete());
  EXPECT_TRUE(bed.controller->orderView());

  // The swipe prompt stands over a paid order too.
  bed.send("order", orderText("paid"));
  bed.send("swipe_card");
  EXPECT_EQ(bed.controller->pageName(), "swipeCard");
  // All messages above could be read, so none may leave a log line.
  EXPECT_TRUE(bed.logged.empty());
}

TEST(CustomerDisplayController, SettingsAreStoredWithoutRedrawAndKeepWhatThePosStored) {
  ControllerBed bed;
  bed.storage->setBranchId("b-2001");
  bed.storage->setServerIp("127.0.0.1");
  // Sent before the signal is connected, so its own redraw is not counted and redraws starts at a
  // true zero.
  bed.send("order", orderText("open"));
  int redraws = 0;
  QObject::connect(bed.controller.get(), &CustomerDisplayController::shownChanged, [&] { ++redraws; });

  PosTerminalSetting setting;
  setting.deviceSetting.secondDisplaySignature = true;
  bed.send("update_settings", toJsonText(setting));
  EXPECT_EQ(redraws, 0);
  // A settings message is not kept as the last message. If it were, the page would be chosen from
  // it and the guest's open order would vanish from the screen.
  EXPECT_EQ(bed.controller->lastMessage().method, "order");
  EXPECT_TRUE(bed.controller->orderView());
  const auto stored = StoredRecords(*bed.storage).posTerminalSetting();
  ASSERT_TRUE(stored.has_value());
  EXPECT_TRUE(stored->deviceSetting.secondDisplaySignature);
  // One store behind both windows: what the staff POS wrote is still there,
  // also when the file is read afresh.
  EXPECT_EQ(bed.storage->branchId(), "b-2001");
  // A second storage object opened on the same file shows that the values reached the disk and are
  // not just held in memory.
  LocalStorage reread(SpUtil::open(bed.dir.filePath("settings.json")));
  EXPECT_EQ(reread.branchId(), "b-2001");
  EXPECT_TRUE(StoredRecords(reread).posTerminalSetting().has_value());

  // A text that is no settings record stores nothing, with one log line.
  bed.send("update_settings", "[1, 2]");
  bed.send("update_settings");
  // The rejected texts leave the earlier setting in place instead of overwriting it with defaults.
  // The list and the missing argument log one line each, which makes two.
  EXPECT_TRUE(StoredRecords(*bed.storage).posTerminalSetting()->deviceSetting.secondDisplaySignature);
  EXPECT_EQ(bed.logged.size(), 2u);
  EXPECT_EQ(redraws, 0);
}

TEST(CustomerDisplayController, AnOrderThatDoesNotReadShowsAdvertisingWithOneLogLine) {
  ControllerBed bed;
  bed.send("order", orderText("paid"));
  // Valid JSON, but with a number where the status is expected to be text. The paid order sent
  // before it shows that the old view is dropped rather than left standing.
  bed.send("order", "{\"orderStatus\": 5}");
  EXPECT_FALSE(bed.controller->orderView());
  EXPECT_FALSE(bed.controller->complete());
  EXPECT_FALSE(bed.controller->header());
  EXPECT_TRUE(bed.controller->showAds());
  EXPECT_EQ(bed.logged.size(), 1u);
}

TEST(CustomerDisplayController, ListensOnlyWhileThePageStandsAndSendsCancelToThePos) {
  ControllerBed bed;
  // Delivered through the bus, unlike send(), so it reaches the controller after pageStarted() and
  // not before.
  bed.bus.deliver(0, "swipe_card");
  EXPECT_EQ(bed.controller->pageName(), "main");
  bed.controller->pageStarted();
  bed.controller->pageStarted();  // once is enough
  bed.bus.deliver(0, "swipe_card");
  EXPECT_EQ(bed.controller->pageName(), "swipeCard");
  // One end is enough after two starts: the starts are not counted, and the reset that follows no
  // longer changes the page.
  bed.controller->pageEnded();
  bed.bus.deliver(0, "reset");
  EXPECT_EQ(bed.controller->pageName(), "swipeCard");

  bed.controller->sendMessageToPOS();
  ASSERT_EQ(bed.bus.sent.size(), 1u);
  EXPECT_EQ(bed.bus.sent[0].windowId, 0);
  EXPECT_EQ(bed.bus.sent[0].method, "cancel");
  // Cancel travels to window 0 with no argument at all, which is not the same as an empty text.
  EXPECT_FALSE(bed.bus.sent[0].argument.has_value());
  // The page stays as it was: nothing answers a cancel.
  EXPECT_EQ(bed.controller->pageName(), "swipeCard");

  // The first frame may be reported more than once, but the store data is loaded a single time.
  bed.controller->firstFrameShown();
  bed.controller->firstFrameShown();
  EXPECT_EQ(bed.loads, 1);
}

// Reduces rows to their kinds, so the order of a whole summary can be compared in one assertion.
std::vector<std::string> kinds(const std::vector<SummaryRow>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.kind);
  return out;
}

// Subtotal and total appear even at $0.00, while the other amounts need a value above zero to get
// a row. Taxes give one row per entry of the list, and an inclusive tax is marked with an
// asterisk.
TEST(CustomerDisplaySummary, RowsInOrderWithTheirOnlyAboveZeroRules) {
  const Translations translator;
  Order bare;
  OrderTax plain;
  plain.amount = 1;
  OrderTax inclusive;
  inclusive.amount = 0.5;
  inclusive.inclusiveTax = true;
  bare.taxList = {plain, inclusive};
  const auto rows = customerDisplaySummary(bare, translator);
  EXPECT_EQ(kinds(rows), (std::vector<std::string>{"subtotal", "tax", "tax", "total"}));
  EXPECT_EQ(rows[0].label, "Subtotal");
  EXPECT_EQ(rows[0].amount, "$0.00");
  EXPECT_EQ(rows[1].label, "Tax");
  EXPECT_EQ(rows[2].label, "Tax*");
  EXPECT_EQ(rows[3].label, "Total");

  // Starting from the bare order keeps its two taxes, so the full summary again has two tax rows,
  // now between the service charge and the delivery fee.
  Order full = bare;
  OrderPromotionDetail promotion;
  promotion.name = "Happy hour";
  promotion.amount = 2;
  full.promotionList = {promotion};
  OrderDiscount discount;
  discount.name = "Staff";
  discount.amount = 1;
  full.discountList = {discount};
  OrderSurcharge surcharge;
  surcharge.name = "Card fee";
  surcharge.amount = 0.3;
  full.surchargeList = {surcharge};
  full.serviceChargeAmount = 1.5;
  full.deliveryFee = 4;
  full.gratutityAmount = 3;
  full.tipsAmount = 2;
  PaymentDetail cash;
  cash.paymentType = "cash";
  cash.paidAmount = 20;
  full.paymentList = {cash};
  const auto all = customerDisplaySummary(full, translator);
  EXPECT_EQ(kinds(all), (std::vector<std::string>{"subtotal", "promotion", "discount", "surcharge", "serviceCharge",
                                                   "tax", "tax", "deliveryFee", "gratuity", "tips", "total",
                                                   "payment"}));
  // Promotions and discounts are stored as positive amounts, 2 and 1 here, and get their minus
  // sign in the summary. A surcharge stays positive.
  EXPECT_EQ(all[1].amount, "-$2.00");
  EXPECT_EQ(all[2].amount, "-$1.00");
  EXPECT_EQ(all[3].amount, "$0.30");
  // Index 11 is the last of twelve rows: payments come after the total.
  EXPECT_EQ(all[11].amount, "$20.00");
}

TEST(CustomerDisplaySummary, TextSizesByTheStoresDisplayType) {
  struct Case {
    std::optional<std::int64_t> type;
    // Separates two ways of having no type: no display setting at all, or a setting whose type is
    // empty. Both give the default sizes.
    bool setting;
    CustomerDisplaySizes sizes;
  };
  // Sizes are listed as heading, summary, total, line. Type 1 equals the default, 2 and 3 grow
  // from there, and the unknown type 4 falls back to the default instead of the largest.
  const std::vector<Case> cases = {
      {std::nullopt, false, {14, 14, 20, 14}}, {std::nullopt, true, {14, 14, 20, 14}},
      {1, true, {14, 14, 20, 14}},            {2, true, {16, 18, 24, 16}},
      {3, true, {18, 24, 30, 20}},            {4, true, {14, 14, 20, 14}},
  };
  // Null stands for store data that has not arrived yet; it must give the default sizes.
  const CustomerDisplaySizes none = customerDisplaySizes(nullptr);
  EXPECT_EQ(none.heading, 14);
  EXPECT_EQ(none.total, 20);
  for (const Case& c : cases) {
    // -1 is just a label in the failure text for a row without a type.
    SCOPED_TRACE(c.type.value_or(-1));
    Data data;
    if (c.setting) {
      data.posDisplaySetting.emplace();
      data.posDisplaySetting->customerDisplayType = c.type;
    }
    const CustomerDisplaySizes got = customerDisplaySizes(&data);
    EXPECT_EQ(got.heading, c.sizes.heading);
    EXPECT_EQ(got.summary, c.sizes.summary);
    EXPECT_EQ(got.total, c.sizes.total);
    EXPECT_EQ(got.line, c.sizes.line);
  }
}

// The controller is built while the store is still empty, so it starts with the default line size
// of 14. Setting the data later must be enough to change the sizes, with no message or page start
// in between.
TEST(CustomerDisplaySummary, TheStoreDataSetsThePreviewsSizesWhenItArrives) {
  ControllerBed bed;
  EXPECT_EQ(bed.controller->lineSize(), 14);
  auto data = std::make_shared<Data>();
  data->posDisplaySetting.emplace();
  data->posDisplaySetting->customerDisplayType = 3;
  bed.store->setCachedData(data);
  EXPECT_EQ(bed.controller->headingSize(), 18);
  EXPECT_EQ(bed.controller->totalSize(), 30);
  EXPECT_EQ(bed.controller->lineSize(), 20);
}

}  // namespace
}  // namespace kelth::display
