/*
 * Checks the constant tables for orders, payments, colours and enumerations by running literal
 * inputs through them. A fake translator returns the requested key in angle brackets, so a
 * bracketed result shows that a value was mapped to a key and a bare one that it passed through
 * untranslated. Most tests loop over a small table of cases and stream the input into the failure
 * message. Near misses in letter case or spacing stand beside the valid values to fix how strictly
 * each table matches.
 */
#include <gtest/gtest.h>

#include "core/constants/enums.h"
#include "core/constants/order_constants.h"
#include "core/constants/payment_constants.h"
#include "core/constants/status_color.h"

namespace kelth {
namespace {

// Shows which key was asked, so the tables are checked key for key.
class KeyTranslator : public Translator {
 public:
  std::string tr(const std::string& key, const std::map<std::string, std::string>&) const override {
    return "<" + key + ">";
  }
};

// Known values become translation keys and unknown ones come back as they went in. The key may
// differ from the value: "open" asks for "unpaid".
TEST(OrderConstants, StatusAndTypeTranslations) {
  KeyTranslator t;
  struct Case {
    const char* in;
    const char* out;
  };
  // "closed" has no key and passes through. "Open" does too, so the match depends on letter case.
  for (auto c : {Case{"open", "<unpaid>"}, Case{"paid", "<paid>"}, Case{"void", "<void>"},
                 Case{"combined", "<combined>"}, Case{"deposit", "<deposit>"}, Case{"closed", "closed"},
                 Case{"Open", "Open"}}) {
    EXPECT_EQ(OrderConstants::translateOrderStatus(c.in, t), c.out) << c.in;
  }
  // Spacing counts: "to go" with one space maps to the key "togo", while "togo" itself and "to go"
  // with two spaces are returned unchanged. The loop runs both values of the flag because these
  // types must not react to it.
  for (auto c : {Case{"delivery", "<delivery>"}, Case{"pickup", "<pickup>"}, Case{"to go", "<togo>"},
                 Case{"bar", "<bar>"}, Case{"sale", "<sale>"}, Case{"togo", "togo"}, Case{"Stay", "Stay"},
                 Case{"to  go", "to  go"}}) {
    EXPECT_EQ(OrderConstants::translateOrderType(c.in, false, t), c.out) << c.in;
    EXPECT_EQ(OrderConstants::translateOrderType(c.in, true, t), c.out) << c.in;
  }
  // Stay is the type on which the flag has an effect: false asks for "stay", true for "dineIn".
  EXPECT_EQ(OrderConstants::translateOrderType("stay", false, t), "<stay>");
  EXPECT_EQ(OrderConstants::translateOrderType("stay", true, t), "<dineIn>");
}

TEST(OrderConstants, OnlineOrderStatusesAndPlatforms) {
  KeyTranslator t;
  struct Case {
    const char* in;
    const char* out;
  };
  // The stored form is "inprogress" in lower case, although its key is spelled inProgress; the
  // key's spelling given as a status is not recognised and comes back unchanged.
  for (auto c : {Case{"new", "<onlineOrderPage.new>"}, Case{"inprogress", "<onlineOrderPage.inProgress>"},
                 Case{"ready", "<onlineOrderPage.ready>"}, Case{"scheduled", "<onlineOrderPage.scheduled>"},
                 Case{"catering", "<onlineOrderPage.catering>"}, Case{"completed", "<onlineOrderPage.completed>"},
                 Case{"rejected", "<onlineOrderPage.rejected>"}, Case{"missed", "<onlineOrderPage.missed>"},
                 Case{"void", "<onlineOrderPage.void>"}, Case{"inProgress", "inProgress"}}) {
    EXPECT_EQ(OrderConstants::translateOriginStatus(std::string(c.in), t), c.out) << c.in;
  }
  // An absent status gives a fixed text without going through the translator, hence no brackets.
  EXPECT_EQ(OrderConstants::translateOriginStatus(std::nullopt, t), "N/A");

  struct Platform {
    std::optional<std::string> name;
    bool thirdParty;
    std::uint32_t glyph;
  };
  // The glyph lookup depends on letter case and the third-party test does not follow it:
  // "doordash" is still third party but gets 0xF3F3, the glyph that unknown, empty and absent
  // names share. An unlisted name such as "Other" counts as third party, while an empty or absent
  // one does not.
  for (const auto& p : std::vector<Platform>{
           {"KELTHPOS", false, 0xF355},      {"QR ORDER", false, 0xF355},     {"qr order", false, 0xF3F3},
           {"UBER_EATS", true, 0xF399},      {"POSTMATES", true, 0xF39D},     {"UBER_POSTMATES", true, 0xF39D},
           {"CATERING", false, 0xF3E5},      {"catering", false, 0xF3F3},     {"GRUBHUB", true, 0xF39A},
           {"SEAMLESS", true, 0xF39B},       {"DOORDASH", true, 0xF39E},      {"FANTUAN", true, 0xF3F1},
           {"HUNGRY_PANDA", true, 0xF3F2},   {"doordash", true, 0xF3F3},      {"Other", true, 0xF3F3},
           {"", false, 0xF3F3},              {std::nullopt, false, 0xF3F3}}) {
    // Gives the absent name a printable label for the failure messages.
    const std::string label = p.name.value_or("(none)");
    EXPECT_EQ(OrderConstants::isThirdPartyOnlineOrderPlatform(p.name), p.thirdParty) << label;
    EXPECT_EQ(OrderConstants::getPlatformIconValue(p.name), p.glyph) << label;
  }
  // Lower case is accepted here, unlike in the glyph table, and an empty or absent platform is not
  // taken for the house one.
  EXPECT_TRUE(OrderConstants::isKelthPOSOnlineOrderPlatform(std::string("kelthpos")));
  EXPECT_FALSE(OrderConstants::isKelthPOSOnlineOrderPlatform(std::string("")));
  EXPECT_FALSE(OrderConstants::isKelthPOSOnlineOrderPlatform(std::nullopt));
}

TEST(PaymentConstants, LabelsAndTenderNames) {
  struct Case {
    const char* in;
    const char* label;
    const char* payout;
  };
  // The two lookups share their input but not their output. "house comp" is "House Comp" in one
  // and "Comp" in the other, "certificate" differs by a hyphen, and four tenders that have a label
  // pass through the second lookup in lower case. "Cash" and "ebt" come back unchanged from both.
  for (auto c : {Case{"cash", "Cash", "Cash"}, Case{"credit", "Credit Card", "Credit Card"},
                 Case{"gift card", "Gift Card", "Gift Card"}, Case{"coupon", "Coupon", "Coupon"},
                 Case{"house comp", "House Comp", "Comp"},
                 Case{"third party account", "Third Party Account", "third party account"},
                 Case{"house account", "House Account", "house account"},
                 Case{"membership", "Membership", "membership"}, Case{"citcon", "Citcon", "citcon"},
                 Case{"voucher", "Voucher", "Voucher"}, Case{"certificate", "Gift-Certificate", "Gift Certificate"},
                 Case{"Cash", "Cash", "Cash"}, Case{"ebt", "ebt", "ebt"}}) {
    EXPECT_EQ(PaymentConstants::getPaymentString(c.in), c.label) << c.in;
    EXPECT_EQ(PaymentTypeUtils::getPaymentType(c.in), c.payout) << c.in;
  }
  KeyTranslator t;
  // Ids 2 to 12 have a key of their own. Id 1 is cash, and 0 and the ids outside the table, such
  // as 13 and -1, fall back to cash too.
  const std::map<std::int64_t, std::string> keys{
      {0, "cash"},  {1, "cash"},       {2, "voucher"},    {3, "credit"},     {4, "certificate"},
      {5, "giftCard"}, {6, "coupon"},  {7, "comp"},       {8, "3rdParty"},   {9, "membership"},
      {10, "houseAccount"}, {11, "citcon"}, {12, "ebt"}, {13, "cash"},     {-1, "cash"}};
  for (const auto& [id, key] : keys)
    EXPECT_EQ(PaymentConstants::getTranslate(id, t), "<paymentName." + key + ">") << id;
}

// Each colour exists as hex text and as a number. The number is the text with a fully opaque alpha
// byte in front: "FF6B00" becomes 0xFFFF6B00.
TEST(StatusColors, Tables) {
  struct Case {
    const char* status;
    const char* rgb;
    std::uint32_t argb;
  };
  for (auto c : {Case{"sent", "FF6B00", 0xFFFF6B00}, Case{"seated", "FFE600", 0xFFFFE600},
                 Case{"check", "1895E7", 0xFF1895E7}, Case{"paid", "56D02B", 0xFF56D02B},
                 Case{"reserved", "DA144F", 0xFFDA144F}, Case{"share", "742BD0", 0xFF742BD0},
                 Case{"open", "FFE600", 0xFFFFE600}, Case{"available", "6BBDBE", 0xFF6BBDBE}}) {
    EXPECT_EQ(TableStatusColor::fromValue(c.status), c.rgb) << c.status;
    EXPECT_EQ(TableStatusColor::argb(c.status), c.argb) << c.status;
  }
  // Several statuses share a colour: closed with paid, and void with deleted and partialVoid.
  // "open" is ccdd22 here but FFE600 in the table colours, so the two lookups can't stand in for
  // each other.
  for (auto c : {Case{"open", "ccdd22", 0xFFCCDD22}, Case{"closed", "777777", 0xFF777777},
                 Case{"void", "5599aa", 0xFF5599AA}, Case{"deleted", "5599aa", 0xFF5599AA},
                 Case{"partialVoid", "5599aa", 0xFF5599AA}, Case{"all", "056584", 0xFF056584},
                 Case{"paid", "777777", 0xFF777777}, Case{"combined", "d3d3d3", 0xFFD3D3D3}}) {
    EXPECT_EQ(OrderStatusColor::fromValue(c.status), c.rgb) << c.status;
    EXPECT_EQ(OrderStatusColor::argb(c.status), c.argb) << c.status;
  }
  // An unknown status gives an empty result, not a default colour. "closed" belongs to orders
  // alone and "sent" to tables, and a capital letter is enough to miss.
  EXPECT_FALSE(TableStatusColor::fromValue("closed"));
  EXPECT_FALSE(TableStatusColor::argb("Open"));
  EXPECT_FALSE(OrderStatusColor::fromValue("sent"));
}

TEST(Enumerations, NamesIndexesAndTextForms) {
  // enumText puts the type's name before the value's, enumName gives the bare name, and enumLabel
  // raises its first letter, so noReceipt becomes "NoReceipt".
  EXPECT_EQ(enumText(ReceiptOption::print), "ReceiptOption.print");
  EXPECT_EQ(enumName(OrderPreviewActionButton::void_order), "void_order");
  // Indexes count from zero, so 6 is the seventh value. Inserting a value ahead of it would break
  // this line.
  EXPECT_EQ(enumIndex(ActionType::promoCode), 6);
  EXPECT_EQ(enumIndex(ESplitMethod::custom), 3);
  EXPECT_EQ(enumLabel(ReceiptOption::noReceipt), "NoReceipt");
  EXPECT_EQ(enumName(POSmode::pos), "pos");
  EXPECT_EQ(enumName(DeviceBrand::sunmi), "sunmi");
  EXPECT_EQ(enumText(PaymentCompleteDialogSelection::PRINT), "PaymentCompleteDialogSelection.PRINT");
  EXPECT_EQ(enumFromName<DayOfWeek>("sunday"), DayOfWeek::sunday);
  // Monday has index 0, so adding one gives a weekday number that starts at 1 for Monday.
  EXPECT_EQ(enumIndex(*enumFromName<DayOfWeek>("monday")) + 1, 1);
  EXPECT_FALSE(enumFromName<DayOfWeek>("Monday"));
  std::vector<std::string> order;
  for (auto v : enumValues<ReportOrderTye>()) order.emplace_back(enumName(v));
  // The sequence matters here as well as the contents: reordering the enumeration's values makes
  // this comparison fail.
  EXPECT_EQ(order, (std::vector<std::string>{"allOrders", "openOrders", "closedOrders", "voidOrders"}));
  order.clear();
  for (auto v : enumValues<ActionButton>()) order.emplace_back(enumName(v));
  EXPECT_EQ(order, (std::vector<std::string>{"clearParty", "combineParty", "undoSplit", "switchTable", "check"}));
  EXPECT_EQ(enumCount<NumberType>(), 5);
  EXPECT_EQ(enumName(OrderPreviewDialogSelection::TIP_ADJUST), "TIP_ADJUST");
}

}  // namespace
}  // namespace kelth
