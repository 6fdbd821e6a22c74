// The presentation display's pages on virtual time: deliveries, the clock,
// the carousel, the order rows and the number popup's keys.

#include <gtest/gtest.h>

#include <QColor>
#include <QJsonDocument>
#include <QPointer>

#include <memory>

#include "core/date_time.h"
#include "core/record.h"
#include "records/order/order.h"
#include "ui/controls/carousel.h"
#include "ui/display/ad_carousel.h"
#include "ui/display/header_clock.h"
#include "ui/display/number_popup.h"
#include "ui/display/order_preview_rows.h"
#include "ui/display/page_delivery.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth::display {
namespace {

using std::chrono::milliseconds;

// Turns a JSON object into the map form that deliveries take. Text that is not a JSON object gives
// an empty map, so a typing slip in a test does not fail here.
QVariantMap displayMap(const char* json) { return QJsonDocument::fromJson(json).object().toVariantMap(); }

// Only a list replaces the pictures. Each element becomes its text whatever its type, so 2.5 turns
// into "2.5" and true into "true".
TEST(DisplayDelivery, AListBecomesTheTextsOfItsElementsAndOtherValuesAreIgnored) {
  AdListDelivery ads;
  ads.deliver(QVariantList{1, 2.5, QString("b.png"), true});
  EXPECT_EQ(ads.urls(), (QStringList{"1", "2.5", "b.png", "true"}));
  // A map or a text leaves the list as it was.
  ads.deliver(QVariantMap{{"adImageUrls", QVariantList{"x"}}});
  ads.deliver(QString("c.png"));
  EXPECT_EQ(ads.urls().size(), 4);
  // An empty list is a real delivery and clears the pictures, unlike the map and the text above,
  // which are ignored.
  ads.deliver(QVariantList{});
  EXPECT_TRUE(ads.urls().isEmpty());
}

// Without setKeepLoaded, a delivery that cannot be read turns loaded() off, and the next readable
// map turns it on again.
TEST(DisplayDelivery, TheInsertCardPageTakesItsThemeAndEmptiesOnWhatItCannotRead) {
  SecondaryScreenDataDelivery page;
  // The record can be read before the first delivery, but then holds defaults; loaded() tells the
  // two states apart.
  EXPECT_FALSE(page.loaded());
  EXPECT_TRUE(page.record().hasSecondaryScreen);  // the page's defaults

  page.deliver(displayMap(R"({"adImageUrls":["a.png"]})"));
  ASSERT_TRUE(page.loaded());
  EXPECT_EQ(page.primary(), QColor::fromRgba(0xFF6CBEBF));  // the default theme
  EXPECT_EQ(page.adImageUrls(), QStringList{"a.png"});

  // A known theme colour sets the whole palette: the tertiary colour changes along with the
  // primary.
  page.deliver(displayMap(R"({"themeColor":"#89B333"})"));
  ASSERT_TRUE(page.loaded());
  EXPECT_EQ(page.primary(), QColor::fromRgba(0xFF89B333));
  EXPECT_EQ(page.tertiary(), QColor::fromRgba(0xFFE0ECCC));
  // The reader's own rule: an absent flag reads as false.
  EXPECT_FALSE(page.record().hasSecondaryScreen);

  page.deliver(QString("swipe"));
  EXPECT_FALSE(page.loaded());

  // Loads the page again, so that the failure after it has a loaded state and a record to act on.
  page.deliver(displayMap(R"({"themeColor":"#2E4371"})"));
  ASSERT_TRUE(page.loaded());
  // A field of the wrong kind: empty, and the last record it read stays.
  page.deliver(displayMap(R"({"adImageUrls":"a.png","themeColor":"#75B691"})"));
  EXPECT_FALSE(page.loaded());
  EXPECT_EQ(*page.record().themeColor, "#2E4371");
}

// With setKeepLoaded(true), an unreadable delivery leaves a loaded page, its order and its theme
// untouched.
TEST(DisplayDelivery, TheOrderPageNeverGoesBackToEmpty) {
  SecondaryScreenDataDelivery page;
  page.setKeepLoaded(true);
  // Keeping does not mean starting loaded: an unreadable first delivery leaves the page empty.
  page.deliver(QVariantList{});
  EXPECT_FALSE(page.loaded());
  page.deliver(displayMap(R"({"themeColor":"#E592A8","order":{"id":"o1","totalAmount":5}})"));
  ASSERT_TRUE(page.loaded());
  ASSERT_TRUE(page.hasOrder());
  // A text, a list, and a map whose order id is a number. The third carries a valid theme as well,
  // which must not be applied without its order.
  for (const QVariant& bad : {QVariant(QString("x")), QVariant(QVariantList{1}),
                              QVariant(displayMap(R"({"order":{"id":7},"themeColor":"#89B333"})"))}) {
    page.deliver(bad);
    EXPECT_TRUE(page.loaded());
    EXPECT_EQ(page.record().order->id, "o1");
    EXPECT_EQ(page.primary(), QColor::fromRgba(0xFFE592A8));
  }
  // A second map replaces the order and the theme; an unknown colour is the default.
  page.deliver(displayMap(R"({"themeColor":"#123456"})"));
  EXPECT_FALSE(page.hasOrder());
  EXPECT_EQ(page.primary(), QColor::fromRgba(0xFF6CBEBF));
}

// The clock takes both its timers and its time from the caller, so the test can move the two
// separately.
TEST(DisplayClock, ReadsTheInjectedClockAndTurnsWithinASecond) {
  // Month and day are padded to two digits and the hour is not: 14:05 on 7 March reads "03/07 Fri
  // 2:05 PM".
  EXPECT_EQ(HeaderClock::textAt(DateTime::fromFields(2025, 3, 7, 14, 5)), "03/07 Fri 2:05 PM");
  testing::VirtualTimers timers;
  DateTime now = DateTime::fromFields(2025, 3, 7, 9, 59, 59, 400);
  // Held by pointer so that it can be destroyed in mid-test while its tick is still waiting.
  auto clock = std::make_unique<HeaderClock>();
  clock->start(&timers, [&] { return now; });
  EXPECT_EQ(clock->text(), "03/07 Fri 9:59 AM");
  // Moving the time alone changes nothing on screen. The text is read again at the tick 1000 ms
  // after the start, so it can trail the real minute by up to a second.
  now = DateTime::fromFields(2025, 3, 7, 10, 0);
  timers.advance(milliseconds(999));
  EXPECT_EQ(clock->text(), "03/07 Fri 9:59 AM");
  timers.advance(milliseconds(1));
  EXPECT_EQ(clock->text(), "03/07 Fri 10:00 AM");
  // Gone with its header, its tick reads nothing and stops.
  clock.reset();
  // The tick left behind by the destroyed clock runs out without touching it and sets no new one,
  // so no timer remains.
  timers.advance(milliseconds(5000));
  EXPECT_EQ(timers.pending(), 0u);
}

// The carousel sets a timer only when there is something to turn to: with no picture or one, none
// is pending.
TEST(DisplayCarousel, StandsWithOnePictureWrapsThreeAndWaitsWhileDragged) {
  testing::VirtualTimers timers;
  AdCarousel ads;
  ads.setTimers(&timers);
  timers.advance(milliseconds(30000));
  EXPECT_EQ(ads.currentIndex(), 0);
  EXPECT_EQ(timers.pending(), 0u);

  ads.setCount(1);
  EXPECT_FALSE(ads.turning());
  timers.advance(milliseconds(30000));
  EXPECT_EQ(ads.currentIndex(), 0);
  EXPECT_EQ(timers.pending(), 0u);

  // From three pictures on, each stands 3 s, and after the last comes the first.
  ads.setCount(3);
  std::vector<int> seen;
  // Each round stops 1 ms short of the turn to show that the picture still stands, then completes
  // it. In the first round nothing has been seen yet, so index 0 is expected.
  for (int i = 0; i < 4; ++i) {
    timers.advance(milliseconds(2999));
    EXPECT_EQ(ads.currentIndex(), seen.empty() ? 0 : seen.back());
    timers.advance(milliseconds(1));
    seen.push_back(ads.currentIndex());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));

  // Dragged 2.5 s into a wait: nothing turns while the guest holds it ...
  timers.advance(milliseconds(2500));
  ads.dragStarted();
  timers.advance(milliseconds(10000));
  EXPECT_EQ(ads.currentIndex(), 1);
  // ... and the slide it was left on stands a fresh 3 s.
  ads.dragEnded(2);
  EXPECT_EQ(ads.currentIndex(), 2);
  timers.advance(milliseconds(2999));
  EXPECT_EQ(ads.currentIndex(), 2);
  timers.advance(milliseconds(1));
  EXPECT_EQ(ads.currentIndex(), 0);
  // Exactly one wait is pending, so the drag has left no second timer that would turn the pictures
  // twice as often.
  EXPECT_EQ(timers.pending(), 1u);
}

// The order rows -------------------------------------------------------------

QString displayKey(const QString& key) { return "[" + key + "]"; }

Order displayOrder(const char* json) { return fromJsonText<Order>(json); }

// One expected row in plain texts. The level is the indent, and an empty text means that column
// stays blank.
struct RowText {
  PreviewRow::Kind kind;
  int level;
  const char* qty;
  const char* item;
  const char* price;
};

// Compares the count first, so that the loop cannot read past the shorter list. The ASSERT leaves
// only this helper, and the calling test goes on after it.
void expectDisplayRows(const std::vector<PreviewRow>& rows, const std::vector<RowText>& want) {
  ASSERT_EQ(rows.size(), want.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    // Adds the row number to a failure message, which would otherwise not say which row differed.
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].kind, want[i].kind);
    EXPECT_EQ(rows[i].level, want[i].level);
    EXPECT_EQ(rows[i].qty, want[i].qty);
    EXPECT_EQ(rows[i].item, want[i].item);
    EXPECT_EQ(rows[i].price, want[i].price);
  }
}

// The flat list of details runs across the seats in order and keeps the break line; it is
// previewRows() that drops it.
TEST(DisplayOrderRows, LinesBySeatWithoutBreakLinesAndTheirNotes) {
  const Order order = displayOrder(R"({"id":"o","seatList":[
      {"seat":1,"detailsList":[
        {"id":"a","quantity":2,"displayName":"A","subtotalAmount":4,"note":"no ice","notePrice":0.5},
        {"id":"brk","breakLine":true,"displayName":"----"},
        {"id":"b","quantity":1,"displayName":"B","subtotalAmount":1234.5,"note":"warm","notePrice":0}]},
      {"seat":2,"detailsList":[{"id":"c","quantity":1,"subtotalAmount":1,"note":""}]}]})");
  std::vector<std::string> ids;
  for (const auto& d : getOrderDetailList(order)) ids.push_back(d->id.value_or(""));
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "brk", "b", "c"}));

  using K = PreviewRow::Kind;
  const auto rows = previewRows(order, displayKey);
  // A note with a price gets it in brackets, as in "no ice (+$0.50)". At price 0 the bracket is
  // left out but the space before it stays, so "warm " ends in a blank. An empty note makes no row
  // at all.
  expectDisplayRows(rows, {
                              {K::Line, 0, "2", "A", "$4.00"},
                              {K::Note, 0, "", "[pos.orderHistoryPage.note]: no ice (+$0.50)", ""},
                              {K::Line, 0, "1", "B", "$1,234.50"},
                              {K::Note, 0, "", "[pos.orderHistoryPage.note]: warm ", ""},
                              {K::Line, 0, "1", "", "$1.00"},  // no name, no note row
                          });
  // The two flags mark the first and last row of an order line. Line A spans two rows, so its note
  // carries the end; the last line has one row, which carries both.
  EXPECT_TRUE(rows[0].lineStart && !rows[0].lineEnd && rows[1].lineEnd);
  EXPECT_TRUE(rows[4].lineStart && rows[4].lineEnd);
}

// The modifiers are given out of order on purpose. An absent orderIndex sorts like 0, and equal
// ones keep their given order, so M-absent stays ahead of M-zero, followed by M1 and M3.
TEST(DisplayOrderRows, CombosSortTheirModifiersAndIndentTheirParts) {
  const Order order = displayOrder(R"({"id":"o","seatList":[{"seat":1,"detailsList":[
      {"id":"l","quantity":1,"displayName":"Meal","subtotalAmount":9,
       "comboDetailsList":[{"id":"c","displayName":"Burger",
         "modifierList":[{"id":"m3","displayName":"M3","orderIndex":3},
                         {"id":"m0","displayName":"M-absent",
                          "specialRequestList":[{"id":"ms","displayName":"No salt"}]},
                         {"id":"m1","displayName":"M1","orderIndex":1},
                         {"id":"m0b","displayName":"M-zero","orderIndex":0}],
         "specialRequestList":[{"id":"cs","displayName":"Well done"}]}],
       "modifierList":[{"id":"lm","displayName":"Large","orderIndex":9,
                        "specialRequestList":[{"id":"lms","displayName":"Extra"}]}],
       "specialRequestList":[{"id":"ls","displayName":"To share"}],
       "promotionList":[{"name":"Lunch","amount":2}],
       "discountList":[{"name":"Staff","amount":1.5}]}]}]})");
  using K = PreviewRow::Kind;
  // Rows go depth first: the line, its combo part with that part's modifiers and requests, then
  // the line's own modifiers, requests, promotions and discounts. Each owner's children sit one
  // level deeper, so "No salt" under a combo modifier is at 2, while "Extra" under the line's own
  // modifier is at 1. Promotions and discounts are stored as positive amounts and shown as
  // negative.
  expectDisplayRows(previewRows(order, displayKey), {
                                                        {K::Line, 0, "1", "Meal", "$9.00"},
                                                        {K::Combo, 0, "", "Burger", ""},
                                                        {K::Modifier, 1, "", "M-absent", ""},
                                                        {K::SpecialRequest, 2, "", "No salt", ""},
                                                        {K::Modifier, 1, "", "M-zero", ""},
                                                        {K::Modifier, 1, "", "M1", ""},
                                                        {K::Modifier, 1, "", "M3", ""},
                                                        {K::SpecialRequest, 1, "", "Well done", ""},
                                                        {K::Modifier, 0, "", "Large", ""},
                                                        {K::SpecialRequest, 1, "", "Extra", ""},
                                                        {K::SpecialRequest, 0, "", "To share", ""},
                                                        {K::Promotion, 0, "", "*Promo* Lunch", "-$2.00"},
                                                        {K::Discount, 0, "", "Staff", "-$1.50"},
                                                    });
}

// Subtotal and total are shown in every case. The single fees and tips need an amount above zero,
// while entries from lists are shown whatever their amount.
TEST(DisplayOrderRows, TotalsShowTheirRowsInOrder) {
  using K = CalculationRow::Kind;
  // The name goes into the failure trace, so a mismatch tells which order it came from.
  struct Case {
    const char* name;
    const char* json;
    std::vector<CalculationRow> want;
  };
  // The total row prints totalAmount as given and does not add up the rows: in the last case they
  // come to 121.25 and the total shows $130.25. A surcharge of -0.5 is shown as "-$0.50", and a
  // tax without a name keeps its row with an empty label.
  const Case cases[] = {
      {"only the fixed rows",
       R"({"id":"o","subtotalAmount":10,"serviceChargeAmount":0,"deliveryFee":0,"gratutityAmount":0,"tipsAmount":0,"totalAmount":10})",
       {{K::Subtotal, "[pos.orderHistoryPage.subtotal]", "$10.00"}, {K::Total, "[pos.orderHistoryPage.total]", "$10.00"}}},
      {"negative amounts hide their rows, list rows show whatever",
       R"({"id":"o","subtotalAmount":10,"serviceChargeAmount":-1,"deliveryFee":-2,"gratutityAmount":-3,"tipsAmount":-4,
           "surchargeList":[{"name":"Card fee","amount":-0.5}],"totalAmount":9.5})",
       {{K::Subtotal, "[pos.orderHistoryPage.subtotal]", "$10.00"},
        {K::Surcharge, "Card fee", "-$0.50"},
        {K::Total, "[pos.orderHistoryPage.total]", "$9.50"}}},
      {"every row",
       R"({"id":"o","subtotalAmount":100,"promotionList":[{"name":"Happy","amount":5}],
           "discountList":[{"name":"VIP","amount":10}],"surchargeList":[{"name":"Card fee","amount":3}],
           "serviceChargeAmount":8,"taxList":[{"name":"State","amount":6.25},{"amount":1,"inclusiveTax":true}],
           "deliveryFee":4,"gratutityAmount":12,"tipsAmount":2,"totalAmount":130.25})",
       {{K::Subtotal, "[pos.orderHistoryPage.subtotal]", "$100.00"},
        {K::Promotion, "Happy", "-$5.00"},
        {K::Discount, "VIP", "-$10.00"},
        {K::Surcharge, "Card fee", "$3.00"},
        {K::ServiceFee, "[pos.orderHistoryPage.serviceFee]", "$8.00"},
        {K::Tax, "State", "$6.25"},
        {K::Tax, "", "$1.00"},
        {K::DeliveryFee, "[pos.orderHistoryPage.deliveryFee]", "$4.00"},
        {K::Gratuity, "[pos.orderHistoryPage.gratuity]", "$12.00"},
        {K::Tips, "[pos.orderHistoryPage.tips]", "$2.00"},
        {K::Total, "[pos.orderHistoryPage.total]", "$130.25"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(calculationRows(displayOrder(c.json), displayKey), c.want);
  }
}

// The preview follows its delivery: after setDelivery(), each page.deliver() changes both row
// models without a further call on the preview.
TEST(DisplayOrderRows, ThePreviewDrawsEachRecordItsDeliveryReads) {
  // Declared before the preview, so it is destroyed after it and the preview's pointer to it stays
  // valid.
  SecondaryScreenDataDelivery page;
  page.setKeepLoaded(true);
  OrderPreview preview;
  preview.setTranslate(displayKey);
  preview.setDelivery(&page);
  EXPECT_EQ(preview.lineRows().rowCount(), 0);
  EXPECT_EQ(preview.totalRows().rowCount(), 0);
  // A record without an order: no lines and no totals.
  page.deliver(displayMap(R"({"themeColor":"#2E4371"})"));
  EXPECT_EQ(preview.totalRows().rowCount(), 0);
  page.deliver(displayMap(
      R"({"order":{"id":"o","seatList":[{"detailsList":[{"id":"a","quantity":1,"displayName":"A"}]}],"totalAmount":1}})"));
  EXPECT_EQ(preview.lineRows().rowCount(), 1);
  // The subtotal and the total, although this order gives only a totalAmount.
  EXPECT_EQ(preview.totalRows().rowCount(), 2);
  const QModelIndex first = preview.lineRows().index(0);
  EXPECT_EQ(preview.lineRows().data(first, PreviewRowModel::ItemRole).toString(), "A");
  // The kind leaves the model as a text, not as the enum's number.
  EXPECT_EQ(preview.lineRows().data(first, PreviewRowModel::KindRole).toString(), "line");
}

// The number popup --------------------------------------------------------

struct PopupCase {
  const char* kind;
  QVariant start;
  std::vector<const char*> keys;
  std::vector<const char*> texts;  // after each key
  QVariant result;
};

// Each kind has its own way of taking a key, and the result is typed by kind: a number for money,
// double and int, a text for phone and text.
TEST(DisplayNumberPopup, KeysAndResultsByKind) {
  // Money keys push digits in from the right as cents: 1, 2, 3 give $1.23, "00" moves two places
  // to $123.00, and backspace drops one digit to $12.30. Double works alike, so 1.50 and a 7 give
  // 15.07. Phone adds a dash from the fourth digit on and keeps it in the result. Int shows its
  // leading zeros, yet "007" results in 7.
  const PopupCase cases[] = {
      {"money", 0.0, {"1", "2", "3", "00", "backspace"}, {"$0.01", "$0.12", "$1.23", "$123.00", "$12.30"}, 12.3},
      {"money", 0.01, {"backspace", "backspace"}, {"$0.00", "$0.00"}, 0.0},
      {"money", 1234.56, {"7"}, {"$12,345.67"}, 12345.67},
      {"money", 1234.56, {}, {}, 1234.56},
      {"money", QVariant(), {"5"}, {"$0.05"}, 0.05},
      {"double", 1.5, {"7"}, {"15.07"}, 15.07},
      {"phone", QVariant(), {"5", "5", "5", "1", "2"}, {"5", "55", "555", "555-1", "555-12"}, QString("555-12")},
      {"phone", QVariant(), {"backspace", "1", "backspace"}, {"", "1", ""}, QString("")},
      {"int", QVariant(), {"00", "7", "backspace"}, {"00", "007", "00"}, 0LL},
      {"int", QVariant(), {"00", "7"}, {"00", "007"}, 7LL},
      {"text", QString("A"), {"1", "backspace", "backspace"}, {"A1", "A", ""}, QString("")},
  };
  for (const PopupCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " from " + c.start.toString().toStdString());
    // A fresh popup for each case, so no typed digits carry over.
    SecondaryScreenNumberInputPopup popup("T", c.kind, c.start, Qt::red, Qt::white);
    for (size_t i = 0; i < c.keys.size(); ++i) {
      popup.onPress(c.keys[i]);
      EXPECT_EQ(popup.text(), c.texts[i]) << c.keys[i];
    }
    // With no key pressed, as in one money case, this is the start value itself.
    EXPECT_EQ(popup.getResult(), c.result);
  }
}

// A missing start is fine for money, which begins at $0.00, and for phone, which begins empty, but
// not for double.
TEST(DisplayNumberPopup, StartTextsTheWrongStartAndTheCloseIcon) {
  EXPECT_EQ(SecondaryScreenNumberInputPopup::getInitValue("money", 0.0), "$0.00");
  EXPECT_EQ(SecondaryScreenNumberInputPopup::getInitValue("money", QVariant()), "$0.00");
  EXPECT_EQ(SecondaryScreenNumberInputPopup::getInitValue("money", 1234.5), "$1,234.50");
  EXPECT_EQ(SecondaryScreenNumberInputPopup::getInitValue("double", 1.5), "1.50");
  EXPECT_EQ(SecondaryScreenNumberInputPopup::getInitValue("phone", QVariant()), "");
  EXPECT_EQ(SecondaryScreenNumberInputPopup::getInitValue("int", 12), "12");
  // Double takes only a real double: no value, the integer 2 and the text "1.5" each give no start
  // text and set the error.
  for (const QVariant& wrong : {QVariant(), QVariant(2), QVariant(QString("1.5"))}) {
    QString error;
    EXPECT_FALSE(SecondaryScreenNumberInputPopup::getInitValue("double", wrong, &error).has_value());
    EXPECT_EQ(error, "Wrong initValue type");
  }
  // The keypad: 1-9, "00" 0 backspace.
  QStringList keys;
  // Flattens the rows into one list, so the check covers the order of the keys but not where a row
  // breaks.
  for (const QVariant& row : SecondaryScreenNumberInputPopup("T", "money", 0.0, Qt::red, Qt::white).keyRows())
    for (const QVariant& key : row.toList()) keys << key.toMap().value("text").toString();
  EXPECT_EQ(keys, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "00", "0", "backspace"}));

  // The close icon answers the start value, whatever was typed.
  for (const QVariant& start : {QVariant(0.0), QVariant()}) {
    SecondaryScreenNumberInputPopup popup("T", start.isValid() ? "money" : "phone", start, Qt::red, Qt::white);
    popup.onPress("4");
    // A placeholder unlike either start. Left as an empty QVariant, it would equal the missing
    // start and the test would pass even if the popup never answered.
    QVariant answer = QString("unanswered");
    // Connected before close(), which is what emits the answer.
    QObject::connect(&popup, &SecondaryScreenNumberInputPopup::finished, [&](const QVariant& v) { answer = v; });
    popup.close();
    EXPECT_EQ(answer, start);
  }
}

}  // namespace
}  // namespace kelth::display
