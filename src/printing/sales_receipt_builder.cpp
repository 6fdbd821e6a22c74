/*
 * Turns one order into a kiosk receipt: it finds the printer and template in the store data,
 * checks that everything needed is there, then draws from top to bottom on a ReceiptBuilder and
 * encodes the resulting parts as text. The drawing steps share one Drawing, which only refers to
 * the order, settings and builder, so these must stay alive until the last block is done. The
 * header comes first, then the order lines, whose item count is handed on to the totals and
 * footer.
 */
#include "printing/sales_receipt_builder.h"

#include <QByteArray>

#include <algorithm>

#include "core/format/date_time_extension.h"
#include "core/format/double_extension.h"
#include "printing/print_bounds.h"
#include "printing/receipt_builder.h"
#include "printing/receipt_order_strings.h"
#include "printing/sales_receipt_drawing.h"
#include "records/catalog/data.h"

namespace kelth {

namespace sales_receipt {

// The separator goes only between parts, so an empty list gives an empty text. Empty parts are
// kept and still get their separators: "a", "", "b" joined by a blank has two blanks in the
// middle.
std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

bool isNullOrEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

std::string money(double amount) { return DoubleExtension::toMoney(amount); }

namespace {

ReceiptLine centredBold(const std::string& text, int size) {
  return ReceiptLine(text).setFontSize(size).setAlignment(Alignment::center).setFontWeight();
}

// A missing date gives an empty text, so callers need no check of their own.
std::string dateText(const std::optional<DateTime>& value, const char* pattern,
                     const std::string& language) {
  if (!value) return {};
  return DateTimeExtension::format(*value, pattern, language);
}

}  // namespace

// Writes the blocks in the order they appear on paper, since each write goes below the one before
// unless it is told to stay on its row. Moving a block in this method moves it on the receipt.
void Drawing::header() {
  ReceiptBuilder& b = builder;
  const auto& languages = printer.languages;

  // 1. Reprint mark.
  if (order.printCount > 0) {
    const std::string word = order.isReprint ? "Reprint " : "Duplicate ";
    b.write1(ReceiptLine(word + " (" + std::to_string(order.printCount) + ")")
                 .setFontSize(8)
                 .setAlignment(Alignment::right));
  }

  // 2. The logo is not drawn. 3. Order number group.
  if (t.showOrderNumber) {
    // Everything in this group hangs on showOrderNumber: a template that hides the number also
    // hides the order type, the online platform, the outside order number and the due time.
    const int size = static_cast<int>(t.orderNumberSize);
    b.write1(centredBold("#" + order.getOrderNumber(), size));
    if (t.showOrderType) {
      std::vector<std::string> words;
      // One word per printer language, in the printer's order, all on a single line. With English
      // and Traditional Chinese a pickup order reads "Pickup 店取".
      for (const auto& language : languages)
        words.push_back(ReceiptOrderStrings::getOrderTypeString(
            order.orderType, order.isTableOrder(), language.languageID));
      b.write1(centredBold(joined(words), size));
    }
    if (order.origin && *order.origin == "Online Order") {
      std::vector<std::string> words;
      for (const auto& language : languages)
        words.push_back(
            ReceiptOrderStrings::getPlatformString(order.originPlatform, language.languageID));
      b.write1(centredBold("***" + joined(words) + "***", 12));
      if (std::find(order.originMetaData.begin(), order.originMetaData.end(),
                    "DeliveryByRestaurant") != order.originMetaData.end())
        b.write1(centredBold("Delivery By Restaurant", 12));
    }
    if (!isNullOrEmpty(order.originOrderNumber))
      b.write1(centredBold("———#" + *order.originOrderNumber + "———", 12));
    if (order.timeDue) {
      if (order.originStatus && *order.originStatus == "scheduled")
        b.write1(centredBold("Scheduled", 12));
      // "ddd" is the day of the month in three digits in these patterns.
      b.write1(centredBold("(" + dateText(order.timeDue, "MM/dd/yy ddd h:mm a", uiLanguage) + ")",
                           12));
    }
    b.move_Y(10);
  }

  // 4. Store lines; 5. header text.
  const int storeSize = static_cast<int>(t.storeInfoSize);
  // A store field that is missing is still written, as an empty text, and not skipped.
  auto centred = [&](const std::string& text) {
    b.write1(ReceiptLine(text).setFontSize(storeSize).setAlignment(Alignment::center));
  };
  if (t.showStoreInfo) {
    centred(branch.name.value_or(""));
    centred(branch.street.value_or(""));
    centred(branch.city.value_or("") + " " + branch.state.value_or("") + " " +
            branch.zip.value_or(""));
    centred(branch.phone.value_or(""));
  }
  if (!t.headerText.empty()) centred(t.headerText);

  // 6. Void banner.
  if (order.orderStatus == "void") b.write1(centredBold("———Void Order———", 12));
  b.move_Y(30);

  // 7. Table and guests; 8. time and server. Two lines that share a row go
  // down by the taller of them, so a larger left text never runs into the next.
  const int cashierSize = static_cast<int>(t.cashierInfoSize);
  // The table is named only for "stay" and "bar" orders that are table orders. A table order of
  // another type gets just the guests line.
  std::optional<ReceiptLine> table;
  if ((order.orderType == "stay" || order.orderType == "bar") && order.isTableOrder())
    table = ReceiptLine("Table: " + order.tableName.value_or(""))
                .setFontSize(cashierSize)
                .setFontWeight();
  const bool catering = order.originPlatform && *order.originPlatform == "CATERING";
  // Catering orders show their guest count even without a table.
  std::optional<ReceiptLine> guests;
  if (order.isTableOrder() || catering)
    guests = ReceiptLine("Guests: " + std::to_string(order.numOfGuest))
                 .setFontSize(cashierSize)
                 .setAlignment(Alignment::right);
  if (table && guests)
    b.write2(*table, *guests);
  else if (guests)
    b.write1(*guests);
  else if (table)
    b.write1(*table, false);

  // Time and server are switched on separately in the template. With both on they share one row,
  // time at the left and server at the right; either one alone gets a row to itself.
  std::optional<ReceiptLine> time;
  if (t.showOrderTime)
    time = ReceiptLine(dateText(order.created, "M/d/yy hh:mm a", uiLanguage))
               .setFontSize(static_cast<int>(t.orderTimeSize));
  std::optional<ReceiptLine> server;
  if (t.showCashierInfo)
    server = ReceiptLine("Server: " + order.serverName)
                 .setFontSize(cashierSize)
                 .setAlignment(Alignment::right);
  if (time && server)
    b.write2(*time, *server);
  else if (time)
    b.write1(*time);
  else if (server)
    b.write1(*server);
  b.draw_solid_line();

  // 9. Customer.
  if (t.showCustomerInfo) {
    // Remembers whether a customer line was really written, so that a block with only empty fields
    // does not leave a second rule right under the previous one.
    bool any = false;
    auto customerLine = [&](const std::optional<std::string>& text) {
      if (isNullOrEmpty(text)) return;
      b.write1(ReceiptLine(*text).setFontSize(static_cast<int>(t.customerInfoSize)));
      any = true;
    };
    customerLine(order.customerName);
    customerLine(order.customerPhone);
    // The address matters only when the order is brought to the customer, so other order types
    // leave it out even if it is known.
    if (order.orderType == "delivery") customerLine(order.customerAddress);
    if (any) b.draw_solid_line();
  }

  // 10. Notes.
  {
    bool any = false;
    auto noteLine = [&](const std::string& text) {
      b.write1(ReceiptLine(text).setFontSize(static_cast<int>(t.orderRemarkSize)).setFontWeight());
      any = true;
    };
    // The note depends on the template's orderRemark switch, but the tax exemption line does not:
    // it is printed whenever the order carries an ID.
    if (t.orderRemark && !order.note.empty()) noteLine("* " + order.note);
    if (!isNullOrEmpty(order.taxExemptID)) noteLine("TAX EXEMPT: " + *order.taxExemptID);
    if (any) b.draw_solid_line();
  }
}

}  // namespace sales_receipt

// The sources are held by value, so their shared pointers keep the store data and menu tables
// alive for as long as this builder, even if the owner moves on to newer ones.
SalesReceiptBuilder::SalesReceiptBuilder(const OrderLookup& lookup, SalesReceiptSources sources)
    : m_lookup(lookup), m_sources(std::move(sources)) {}

// Follows the ids from printer to receipt set to template, and gives up at the first one that
// leads nowhere. Only the first self-order printer is tried: if its receipt set is missing, a
// later printer is not considered. The template pointer refers to an element inside `data`, so the
// result must not outlive it.
std::optional<SelfOrderTemplate> selfOrderTemplate(const Data& data) {
  const auto printer = std::find_if(data.printers.begin(), data.printers.end(),
                                    [](const PrinterPtr& p) { return p && p->isSelfOrderPrinter(); });
  if (printer == data.printers.end()) return std::nullopt;
  const auto set = std::find_if(
      data.virtualReceipts.begin(), data.virtualReceipts.end(),
      [&](const VirtualReceipt& v) { return v.id == (*printer)->virtualReceiptID; });
  if (set == data.virtualReceipts.end() || !set->salesReceiptID) return std::nullopt;
  const auto receiptTemplate =
      std::find_if(data.salesReceipt.begin(), data.salesReceipt.end(),
                   [&](const SalesReceipt& r) { return r.id == *set->salesReceiptID; });
  if (receiptTemplate == data.salesReceipt.end()) return std::nullopt;
  return SelfOrderTemplate{printer->get(), &*receiptTemplate};
}

std::optional<std::string> SalesReceiptBuilder::getSalesReceiptImageForWinKiosk(
    const Order& order, const CcTransactionResponse* transaction) const {
  // Missing store data is an error, while a store without a self-order printer or template is a
  // normal case and gives an empty result below.
  if (!m_sources.cachedData) throw SalesReceiptError("No store data for the sales receipt");
  const auto found = selfOrderTemplate(*m_sources.cachedData);
  if (!found) return std::nullopt;

  // Comes before the ReceiptBuilder is made, so an order past the bounds is refused before any
  // drawing work.
  checkPrintableLines(order);
  ReceiptBuilder builder;
  getSalesReceiptImage(builder, *found->printer, *found->receiptTemplate, order, transaction);
  std::string out;
  for (const QByteArray& part : builder.getRawReceiptParts()) out += part.toBase64().toStdString();
  return out;
}

void SalesReceiptBuilder::getSalesReceiptImage(ReceiptBuilder& builder, const Printer& printer,
                                               const SalesReceipt& receiptTemplate,
                                               const Order& order,
                                               const CcTransactionResponse* transaction) const {
  // All checks come before the first drawing step, so a missing setting or branch throws while
  // `builder` is still untouched. They also make the dereferences below valid.
  const Data* data = m_sources.cachedData.get();
  if (!data) throw SalesReceiptError("No store data for the sales receipt");
  if (!data->tipsSetting) throw SalesReceiptError("No tips setting for the sales receipt");
  if (!data->printerSetting) throw SalesReceiptError("No printer setting for the sales receipt");
  if (!m_sources.branch) throw SalesReceiptError("No stored branch for the sales receipt");
  // The values are matched to Drawing's fields by position, so a field added or moved there needs
  // the same change here. The menu tables may be null; the order lines allow for that.
  sales_receipt::Drawing drawing{builder,
                                 printer,
                                 receiptTemplate,
                                 order,
                                 transaction,
                                 *data->tipsSetting,
                                 *data->printerSetting,
                                 *m_sources.branch,
                                 m_lookup,
                                 m_sources.menuTables.get(),
                                 m_sources.uiLanguage};
  drawing.header();
  // With showOrder off the lines are not drawn and the count passed to the footer is 0, whatever
  // the order holds.
  const std::int64_t itemCount = receiptTemplate.showOrder ? drawing.orderLines() : 0;
  drawing.totalsAndFooter(itemCount);
}

}  // namespace kelth
