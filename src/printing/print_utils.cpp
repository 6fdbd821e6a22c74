/*
 * Lays out the handheld's kitchen ticket and sales receipt on a canvas and returns each as a
 * Base64 PNG. A call first gathers names, paper size and centring into a Context, and the drawing
 * functions then work from their arguments alone, so they can run on a worker. Both images share
 * one routine for the order lines, and the canvas's y is the running position that each block
 * moves down. After the drawing, the display list goes back into the object, where the latest one
 * replaces the one before.
 */
#include "printing/print_utils.h"

#include <QString>

#include <algorithm>
#include <cmath>

#include "core/format/date_time_extension.h"
#include "core/math_utils.h"
#include "core/settings/local_storage.h"
#include "core/translations.h"
#include "printing/canvas_support.h"
#include "printing/off_thread.h"
#include "printing/print_bounds.h"
#include "printing/receipt_logo_cache.h"
#include "printing/sales_receipt_builder.h"
#include "printing/snapshot_lookup.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "records/receipt/printer.h"
#include "records/wire/cc_transaction_response.h"

namespace kelth {

namespace {

std::string money(double amount) { return MathUtils::currencyFormat(amount); }

std::string trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

std::string capitalized(std::string text) {
  // Returned early, because an empty string has no first character to index.
  if (text.empty()) return text;
  QString s = QString::fromStdString(text);
  // Done on a QString, so a first letter that takes several UTF-8 bytes is raised too. The rest
  // stays as it is: "dinein" becomes "Dinein".
  s[0] = s[0].toUpper();
  return s.toStdString();
}

// 3/14/2024 6:05 PM, in local time.
std::string localDateText(const std::optional<DateTime>& value) {
  if (!value) return {};
  return DateTimeExtension::format(value->toLocal(), "M/d/yyyy h:mm a", "en_US");
}

// The amount of one unit; a quantity below 1 counts as 1.
double perUnit(double total, std::int64_t quantity) {
  // The clamp keeps a quantity of 0 from dividing by zero: 4.50 over 0 stays 4.50, while over 3 it
  // is 1.50.
  return total / static_cast<double>(std::max<std::int64_t>(1, quantity));
}

// " xN" when N is 2 or more, then " $unit" when the total is above 0.
std::string countAndPrice(std::int64_t quantity, double total) {
  // Each part brings its own leading space, so the result can be appended straight to a name. A
  // quantity of 2 with a total of 3.00 gives " x2 $1.50"; a single free one gives an empty text.
  std::string out;
  if (quantity >= 2) out += " x" + std::to_string(quantity);
  if (total > 0) out += " " + money(perUnit(total, quantity));
  return out;
}

// A number as the receipt writes a rate: 3.0, 3.5.
std::string rateText(double value) {
  // Fifteen digits hide binary noise, so 3.3 does not print as 3.2999999999999998. The format also
  // drops trailing zeros, so a rate of 3 arrives as "3" and gets its ".0" below; exponent forms
  // are left alone.
  QString s = QString::number(value, 'g', 15);
  if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'))) s += QLatin1String(".0");
  return s.toStdString();
}

// The order-lines block, shared by the ticket and the receipt.
void drawItemDetails(HandheldCanvas& canvas, const std::vector<std::shared_ptr<OrderSeat>>& seats,
                     const Printer& printer, double reduction, double left, double rightMargin, bool showPrice,
                     const OrderLookup& names, bool handheldPaper) {
  // A sorted copy: the printer record is the store data's and stays as loaded.
  std::vector<std::int64_t> languages;
  for (const auto& language : printer.languagesByOrderIndex()) languages.push_back(language.languageID);
  const double nameX = left + 35;
  for (const auto& seat : seats) {
    if (!seat) continue;
    // Titles only tell seats apart, so an order with one seat has none, and a seat without lines
    // gets none either. With seats 0 and 2 the headings read Share and Seat 2.
    if (seats.size() > 1 && !seat->detailsList.empty() && handheldPaper) {
      const std::string title = seat->seat == 0 ? std::string("======== Share ========")
                                                : "======== Seat " + std::to_string(seat->seat) + " ========";
      canvas.drawCenterText(title, reduction, 30);
      canvas.y += 10;
    }
    for (const auto& line : seat->detailsList) {
      if (!line) continue;
      // Such a line is a rule across the paper and nothing more; its quantity, name and note are
      // not read.
      if (line->breakLine) {
        canvas.drawLine(left, rightMargin);
        canvas.y += 3;
        continue;
      }
      // One row per printer language. Quantity and price stand beside the first only, and later
      // rows pass an empty quantity, so an item of quantity 2 in two languages shows its 2 once
      // with both names below each other.
      for (std::size_t i = 0; i < languages.size(); ++i) {
        const std::int64_t language = languages[i];
        const bool first = i == 0;
        const QSizeF quantity = canvas.drawItem(first ? std::to_string(line->quantity) : std::string(), left,
                                                canvas.y, 25);
        // The room the price takes, plus a gap of 20. It is passed on with the quantity's width
        // when the name is drawn: a price 60 wide and a quantity 12 wide make 92.
        double reserved = 0;
        if (showPrice && first) reserved = canvas.drawRightItem(money(line->subtotalAmount), rightMargin, 25).width() + 20;
        std::string name = trimmed(names.getItemName(line->menuItemID, language));
        // An open item has no names in the tables: the name typed for it.
        if (name == ItemNameUtil::kNotFound && line->menuItemName && !line->menuItemName->empty())
          name = trimmed(*line->menuItemName);
        // The stored variantName only tells that there is a variant; the text printed is looked up
        // by id in the row's language, with 0 for an absent id.
        if (line->variantName)
          name += "(" + names.getVariantName(line->variantID.value_or(0), language) + ")";
        const QSizeF laid = canvas.drawItem(name, nameX, canvas.y, 25, quantity.width() + reserved);
        // Moved by the height the name really took, so a name that wraps pushes the following rows
        // down.
        canvas.y += laid.height() + 5;
      }
      if (line->note && !line->note->empty()) {
        const QSizeF laid = canvas.drawItem("!!! " + *line->note, nameX, canvas.y, 25);
        canvas.y += laid.height() + 5;
      }
      for (const auto& modifier : line->modifierList) {
        for (std::size_t i = 0; i < languages.size(); ++i) {
          std::string text = names.getModifierName(modifier.modifierItemID, languages[i]);
          if (i == 0) text += countAndPrice(modifier.quantity, modifier.totalAmount);
          canvas.y += canvas.drawItem(text, nameX, canvas.y, 20).height() + 5;
        }
      }
      for (const auto& request : line->specialRequestList) {
        for (std::size_t i = 0; i < languages.size(); ++i) {
          std::string text = names.getPrefixName(request.prefix, languages[i]) + " " +
                             names.getModifierName(request.requestID, languages[i]);
          // An absent amount counts as 0 and therefore prints no price.
          if (i == 0) text += countAndPrice(request.quantity, request.totalAmount.value_or(0));
          canvas.y += canvas.drawItem(text, nameX, canvas.y, 20).height() + 5;
        }
      }
      // Unlike modifiers, combo parts show their whole subtotal instead of a unit price, and
      // repeat it in each language: two fries for 5.00 read "Fries ($5.00) x2".
      for (const auto& combo : line->comboDetailsList) {
        for (const std::int64_t language : languages) {
          std::string text = trimmed(names.getItemName(combo.menuItemID, language));
          if (combo.subtotalAmount > 0) text += " (" + money(combo.subtotalAmount) + ")";
          if (combo.quantity >= 2) text += " x" + std::to_string(combo.quantity);
          canvas.y += canvas.drawItem(text, nameX, canvas.y, 20).height() + 5;
        }
      }
      canvas.y += 10;
    }
  }
}

}  // namespace

PrintUtils::PrintUtils(std::shared_ptr<const OrderLookup> lookup, std::shared_ptr<const LocalStorage> storage,
                       std::shared_ptr<ReceiptLogoCache> logos)
    : m_lookup(std::move(lookup)), m_storage(std::move(storage)), m_logos(std::move(logos)) {}

PrintUtils::~PrintUtils() = default;

// What a drawing needs from the settings and from this object, collected beforehand so that the
// worker does not have to read either.
struct PrintUtils::Context {
  std::shared_ptr<const OrderLookup> names;
  bool handheldPaper = false;
  double centreRatio = 1.0;
  std::string dineIn;
};

// The result of a drawing. The drawing functions do not write to the object, so the display list
// travels back with the image and is stored by keep().
struct PrintUtils::Drawn {
  std::string base64Png;
  std::vector<HandheldDrawing> displayList;
};

PrintUtils::Context PrintUtils::context(std::shared_ptr<const MenuTables> tables,
                                        std::shared_ptr<const Data> data) const {
  Context c;
  // With tables given, the names are frozen in a snapshot and a menu reload cannot change them
  // halfway through a drawing. Without tables the live lookup is used.
  c.names = tables ? std::make_shared<SnapshotLookup>(*m_lookup, std::move(tables), std::move(data))
                   : m_lookup;
  c.handheldPaper = m_storage && m_storage->receiptPaperSize() == "sunmiHandPos";
  c.centreRatio = m_centreRatio;
  // Needs m_lookup even when a snapshot was made, so the lookup must not be null in either case.
  c.dineIn = m_lookup->translator().tr("dineIn");
  return c;
}

std::string PrintUtils::keep(Drawn drawn) {
  // When two drawings overlap, the list that remains is that of the one that ended last.
  m_lastDisplayList = std::move(drawn.displayList);
  // A member is not moved implicitly on return; without std::move the whole Base64 text would be
  // copied.
  return std::move(drawn.base64Png);
}

PrintUtils::Drawn PrintUtils::drawKitchen(const Context& c, const Order& order, const Printer& printer) {
  // Runs before the canvas exists. When the drawing is on a worker, the error comes out of the
  // caller's co_await.
  checkPrintableLines(order);
  HandheldCanvas canvas(kTicketWidth, 0.7, c.centreRatio);
  canvas.drawCenterText("#" + order.orderNumber, 50, 30);
  canvas.drawCenterText(c.dineIn + " : " + order.tableName.value_or("") + "(" + std::to_string(order.numOfGuest) + ")",
                        50, 30);
  canvas.drawItem(localDateText(order.lastModified), 5, canvas.y, 20);
  const QSizeF server = canvas.drawRightItem("Server: " + order.serverName, 10, 15);
  canvas.y += server.height() + 10;
  canvas.drawLine(0, 10);
  canvas.y += 10;
  drawItemDetails(canvas, order.seatList, printer, 50, 0, 10, false, *c.names, c.handheldPaper);
  canvas.y += 75;
  // Braces evaluate from left to right, so the image is finished before the display list is read.
  return {canvas.finishBase64(), canvas.displayList()};
}

// Draws on the calling thread with live names, so the caller is held until the image is encoded.
std::string PrintUtils::generateKitchenReceipt(const Order& order, const Printer& printer) {
  return keep(drawKitchen(context(nullptr, nullptr), order, printer));
}

QCoro::Task<std::string> PrintUtils::kitchenReceiptOffThread(std::shared_ptr<const Order> order,
                                                             std::shared_ptr<const Printer> printer,
                                                             std::shared_ptr<const MenuTables> tables) {
  Context c = context(std::move(tables), nullptr);
  // Order and printer are captured as shared pointers and so stay alive while the worker reads
  // them.
  Drawn drawn = co_await onWorker([c = std::move(c), order, printer] { return drawKitchen(c, *order, *printer); });
  // Uses this object after an await, so the caller must keep it alive until then; PrintService
  // does so with its own shared_ptr.
  co_return keep(std::move(drawn));
}

std::vector<TipSelection> PrintUtils::populateTips(const Order& order, const TipsSetting& tips) {
  // What the tip is reckoned on: the subtotal less the order discount, plus tax unless tips are
  // taken before tax. 40.00 less 5.00 with 3.00 tax gives 38.00.
  double base = order.subtotalAmount - order.orderDiscountAmount;
  if (!tips.isTipBeforeTax) base += order.totalTaxAmount;
  std::vector<TipSelection> out;
  // A base at or below the threshold gets the fixed amounts, one above it the percentages. With a
  // threshold of 20, a base of 20 takes the amounts, and a base of 38 at 15 percent gives 5.70.
  // Entries of 0 are left out, so the list may be empty.
  if (tips.tipsThreshold >= base) {
    for (const double amount : {tips.tip1Amt, tips.tip2Amt, tips.tip3Amt, tips.tip4Amt})
      if (amount > 0) out.push_back({std::nullopt, MathUtils::roundDouble(amount)});
  } else {
    for (const double rate : {tips.tip1Perc, tips.tip2Perc, tips.tip3Perc, tips.tip4Perc})
      if (rate > 0) out.push_back({rate, MathUtils::roundDouble(base * rate / 100.0)});
  }
  return out;
}

QCoro::Task<std::string> PrintUtils::generateSunmiReceipt(std::shared_ptr<const Order> orderPtr,
                                                          std::optional<CcTransactionResponse> transaction,
                                                          HandheldReceiptSources sources) {
  // The checks for missing records all come before the logo is fetched and the worker starts, so
  // drawSunmi can dereference branch, data and template without asking again.
  if (!sources.branch) throw HandheldReceiptError("No stored branch for the handheld receipt");
  if (!sources.cachedData) throw HandheldReceiptError("No store data for the handheld receipt");
  const Data& data = *sources.cachedData;
  const auto found = selfOrderTemplate(data);
  if (!found) throw HandheldReceiptError("No self-order printer with a sales-receipt template");
  const SalesReceipt& t = *found->receiptTemplate;
  // The same condition guards the tip block in drawSunmi, which dereferences tipsSetting. The two
  // have to change together.
  if (t.showTips && orderPtr->orderStatus != "paid" && !data.tipsSetting)
    throw HandheldReceiptError("No tips setting for the handheld receipt");
  checkPrintableLines(*orderPtr);
  // Set before context() copies it, so this receipt is centred with 0.9.
  m_centreRatio = 0.9;

  // 2. The logo is fetched first, here; the drawing runs on a worker.
  std::optional<QImage> logo;
  if (t.showLogo && data.company && data.company->imageID) {
    const auto image = std::find_if(data.images.begin(), data.images.end(),
                                    [&](const Image& i) { return i.id == data.company->imageID; });
    // No image record, no address or no cache simply means a receipt without a logo.
    if (image != data.images.end() && image->imageUrl && !image->imageUrl->empty()) {
      const auto logos = m_logos;
      // Awaited on its own line: GCC mishandles co_await inside a conditional expression.
      if (logos) logo = co_await logos->logo(*image->imageUrl);
    }
  }
  // Takes its shares of the tables and data before sources is moved into the lambda below.
  Context c = context(sources.menuTables, sources.cachedData);
  Drawn drawn = co_await onWorker([c = std::move(c), orderPtr, transaction = std::move(transaction),
                                   sources = std::move(sources), logo = std::move(logo)] {
    return drawSunmi(c, *orderPtr, transaction, sources, logo);
  });
  co_return keep(std::move(drawn));
}

PrintUtils::Drawn PrintUtils::drawSunmi(const Context& c, const Order& order,
                                        const std::optional<CcTransactionResponse>& transaction,
                                        const HandheldReceiptSources& sources, const std::optional<QImage>& logo) {
  const Data& data = *sources.cachedData;
  // Found again from the same data, for which generateSunmiReceipt would already have thrown had
  // there been no template.
  const auto found = selfOrderTemplate(data);
  const Printer& printer = *found->printer;
  const SalesReceipt& t = *found->receiptTemplate;
  const Branch& branch = *sources.branch;
  const double centreRatio = c.centreRatio;

  constexpr double left = 15;
  constexpr double right = 50;
  HandheldCanvas canvas(kReceiptWidth, 0.7, centreRatio);
  const auto rule = [&] {
    canvas.drawLine(left, right);
    canvas.y += 10;
  };
  // value | label: the value at the right margin, the label at the left.
  const auto row = [&](const std::string& value, const std::string& label, double size) {
    // The value goes first because it has to stand at the same y as the label, whose height then
    // moves y on.
    canvas.drawRightItem(value, right, size);
    canvas.y += canvas.drawItem(label, left, canvas.y, size).height();
  };

  // 2. Logo.
  if (logo) {
    canvas.drawImage(*logo, (centreRatio * kReceiptWidth - logo->width()) / 2.0);
    canvas.y += logo->height() + 20;
  }
  // 3, 4. Number, type and the store.
  canvas.drawCenterText("#" + order.orderNumber, 0, 35);
  canvas.drawCenterText(capitalized(order.orderType), 0, 35);
  canvas.y += 10;
  canvas.drawCenterText(branch.name.value_or(""), 0, 25);
  canvas.drawCenterText(branch.street.value_or(""), 0, 25);
  canvas.drawCenterText(branch.city.value_or("") + ", " + branch.state.value_or("") + " " + branch.zip.value_or(""),
                        0, 25);
  canvas.drawCenterText(branch.phone.value_or(""), 0, 25);
  canvas.y += 20;
  rule();
  // 5, 6. Table, time and server.
  if (order.orderType == "dinein") {
    canvas.drawItem("Table: " + order.tableName.value_or(""), 5, canvas.y, 20);
    canvas.y += canvas.drawRightItem("Guests: " + std::to_string(order.numOfGuest), right, 20).height() + 10;
  }
  canvas.drawItem(localDateText(order.lastModified), left, canvas.y, 20);
  canvas.y += canvas.drawRightItem("Server: " + order.serverName, right, 20).height() + 10;
  rule();
  // 7. Tax exemption.
  if (order.taxExemptID) {
    canvas.y += canvas.drawItem("TAX EXEMPT: " + *order.taxExemptID, 5, canvas.y, 20).height() + 10;
    rule();
  }
  // 8, 9. Lines.
  drawItemDetails(canvas, order.seatList, printer, 0, left, right, true, *c.names, c.handheldPaper);
  rule();
  // 10. Totals.
  row(money(order.subtotalAmount), "Subtotal", 25);
  // Amounts that are absent or 0 get no row, so a plain order shows just Subtotal, Tax and Total.
  if (order.totalDiscountAmount.value_or(0) > 0) row("-" + money(*order.totalDiscountAmount), "Discount", 25);
  if (order.totalSurchargeAmount.value_or(0) > 0) row(money(*order.totalSurchargeAmount), "Surcharge", 25);
  if (order.gratutityAmount > 0) row(money(order.gratutityAmount), "Gratuity", 25);
  if (order.serviceChargeAmount > 0) row(money(order.serviceChargeAmount), "Service Charge", 25);
  row(money(order.totalTaxAmount), "Tax", 25);
  if (order.tipsAmount > 0) row(money(order.tipsAmount), "Tip", 25);
  row(money(order.totalAmount), "Total", 30);
  canvas.y += 10;
  rule();
  // 11. Price adjustment of an unpaid order.
  if ((order.orderStatus == "open" || order.paymentList.empty()) && data.tipsSetting) {
    const TipsSetting& tips = *data.tipsSetting;
    if (tips.paymentAdjustmentType == 0) {
      // A nonzero flag takes the value as an amount of money, otherwise it is a percentage of the
      // order total: 3 percent of 50.00 adds 1.50 and makes 51.50.
      const bool fixed = tips.ccSurchargeFlag != 0;
      const double surcharge = fixed ? tips.ccSurchargeValue : order.totalAmount * tips.ccSurchargeValue / 100.0;
      row(money(surcharge), "Credit card surcharge" + (fixed ? "" : " (" + rateText(tips.ccSurchargeValue) + "%)"),
          15);
      row(money(MathUtils::roundDouble(surcharge) + order.totalAmount), "Credit card Total", 20);
    } else if (tips.paymentAdjustmentType == 1) {
      // The percentage is taken from the subtotal but subtracted from the total. With a subtotal
      // of 40.00, a total of 43.00 and 5 percent, the discount is 2.00 and the cash total 41.00.
      // Other adjustment types print nothing.
      const bool fixed = tips.cashDiscountFlag != 0;
      const double discount = fixed ? tips.cashDiscountValue : order.subtotalAmount * tips.cashDiscountValue / 100.0;
      row(money(discount), "Cash discount" + (fixed ? "" : " (" + rateText(tips.cashDiscountValue) + "%)"), 15);
      row(money(order.totalAmount - MathUtils::roundDouble(discount)), "Cash Total", 20);
    }
  }
  // 12. Payments.
  if (order.orderStatus == "paid") {
    for (const auto& payment : order.paymentList) {
      const QSizeF amount = canvas.drawRightItem(money(payment.paidAmount), right, 30);
      // For a credit payment the note is printed in place of the type, so a note of "visa" reads
      // "Paid Visa".
      const std::string name = capitalized(payment.paymentType == "credit" ? payment.paymentTypeNote : payment.paymentType);
      canvas.y += canvas.drawItem("Paid " + name, left, canvas.y, 30, amount.width() + 20).height();
    }
    canvas.y += 10;
  }
  // 13. The card transaction.
  if (transaction) {
    const CcTransactionResponse& tx = *transaction;
    rule();
    canvas.y += 10;
    row(tx.nameOnCard.empty() ? std::string("Card Holder") : tx.nameOnCard, "Name", 25);
    row("XXXX" + tx.cardNum, "Account", 25);
    row(capitalized(tx.cardType), "Card Type", 25);
    row(tx.authCode, "Auth Code", 25);
    row(capitalized(tx.status), "Transaction Type", 25);
    canvas.y += 10;
    const std::string info = tx.additionalInfo.value_or("");
    if (!info.empty() && sources.deviceBrand == "pax") {
      const QStringList items = QString::fromStdString(info).split(QLatin1Char('|'));
      // Labels and values alternate, so "A|1|B|2|C" prints A with 1 and B with 2. The bound on k +
      // 1 drops a last label that has no value.
      for (qsizetype k = 0; k + 1 < items.size(); k += 2) {
        row(items[k + 1].toStdString(), items[k].toStdString(), 25);
        canvas.y += 10;
      }
    }
    rule();
    row(money(tx.totalAmount), "Amount", 30);
    canvas.y += 20;
  }
  // 14 to 18. Tracking number, tips, QR code, unpaid mark, footer.
  if (order.trackingNumber && !order.trackingNumber->empty()) {
    canvas.drawCenterText("Tracking Number: " + *order.trackingNumber, 0, 30);
    canvas.y += 10;
  }
  if (t.showTips && order.orderStatus != "paid") {
    canvas.y += 20;
    canvas.drawCenterText("Tip Suggestion", 0, 20);
    for (const auto& tip : populateTips(order, *data.tipsSetting)) {
      // A fixed amount carries no percentage, so its text starts at the bracket. For an order of
      // 38.00, a 15 percent tip of 5.70 reads "15% (Tip: $5.70 Total: $43.70)".
      std::string text = tip.percentage ? QString::number(*tip.percentage, 'f', 0).toStdString() + "%" : "";
      text += " (Tip: " + money(tip.amount) + " Total: " + money(tip.amount + order.totalAmount) + ")";
      canvas.drawCenterText(text, 0, 20);
    }
    canvas.y += 20;
  }
  if (t.showBarcode && order.orderStatus == "paid") {
    canvas.y += 20;
    constexpr int qrSize = 200;
    // The code holds the order id and the store name, joined by a comma.
    QImage code = qrImage(order.id + "," + branch.name.value_or(""), qrSize);
    canvas.drawImage(code, (kReceiptWidth - qrSize) / 2.0);
    canvas.y += qrSize + 40;
  }
  // Every status other than paid gets this mark, not just an open order.
  if (order.orderStatus != "paid") {
    canvas.drawCenterText("Unpaid", 0, 30);
    canvas.y += 20;
  }
  if (t.showFooter) {
    canvas.drawCenterText(t.footerText, 0, 30);
    canvas.y += 20;
  }
  return {canvas.finishBase64(), canvas.displayList()};
}

}  // namespace kelth
