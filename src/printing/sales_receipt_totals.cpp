// Blocks 12 to 19 of the sales receipt: totals, payments, card block, tip
// suggestions, signatures, QR code, balances and footer.

#include <algorithm>
#include <cmath>

#include "core/format/double_extension.h"
#include "core/format/string_extension.h"
#include "core/math_utils.h"
#include "core/record.h"
#include "printing/sales_receipt_drawing.h"

namespace kelth::sales_receipt {

namespace {

// Sums of money in whole cents, so that the printed total is the sum of the
// printed rows.
double sumOfCents(const std::vector<double>& amounts) {
  // Each amount becomes cents before it is added, so binary fractions do not pile up: 0.10 and
  // 0.20 add as 10 + 20 = 30 and come back as 0.30. An empty list gives zero.
  std::int64_t cents = 0;
  for (double a : amounts) cents = MathUtils::addCents(cents, MathUtils::toCents(a));
  return MathUtils::fromCents(cents);
}

ReceiptLine centred(const std::string& text, int size) {
  return ReceiptLine(text).setFontSize(size).setAlignment(Alignment::center);
}

// The match is exact and case-sensitive. A status outside this list, an empty one included, prints
// as "Error" instead of stopping the receipt.
const char* statusWord(const std::string& status) {
  if (status == "open") return "Unpaid";
  if (status == "paid") return "Paid";
  if (status == "combined") return "Combined";
  if (status == "void") return "Void";
  if (status == "deposit") return "Deposit";
  return "Error";
}

// The search stops at the first payment of exactly this type. An order without payments gives
// false.
bool hasPaymentType(const Order& order, const char* type) {
  return std::any_of(order.paymentList.begin(), order.paymentList.end(),
                     [&](const PaymentDetail& p) { return p.paymentType == type; });
}

}  // namespace

// Both columns are right-aligned and the label has a fixed width share, so amounts stay in one
// column whatever the label's length. Bold applies to both halves.
void Drawing::amountRow(const std::string& label, const std::string& amount, int size, bool bold) {
  ReceiptLine left(label);
  left.setFontSize(size).setAlignment(Alignment::right).setWidth(0.65);
  ReceiptLine right(amount);
  right.setFontSize(size).setAlignment(Alignment::right);
  if (bold) {
    left.setFontWeight();
    right.setFontWeight();
  }
  builder.write2(left, right);
}

void Drawing::cardRow(const std::string& label, const std::string& value) {
  builder.write2(ReceiptLine(label).setFontSize(9).setFontWeight(),
                 ReceiptLine(value).setFontSize(9).setFontWeight().setAlignment(Alignment::right));
}

// The setting, a transaction and a "credit" payment must all be there. totalsAndFooter
// dereferences transaction on the strength of this result, so the null test has to stay.
bool Drawing::cardBlockApplies() const {
  return printerSetting.ccInSalesReceipt && transaction && hasPaymentType(order, "credit");
}

// The statements run in paper order: each write or move_Y advances the same builder, so moving a
// block in the code moves it on the receipt.
void Drawing::totalsAndFooter(std::int64_t itemCount) {
  ReceiptBuilder& b = builder;
  // A void order opens the payment rows even with nothing paid, and it suppresses the Change row.
  const bool isVoid = order.orderStatus == "void";

  // 12. Totals and payments.
  if (t.showPaymentInfo) {
    const int size = static_cast<int>(t.subtotalSize);
    // The subtotal shares its row with the item count. Its label uses the same 0.65 width as
    // amountRow, which lines its amount up with the rows below.
    b.write3(ReceiptLine("Items: " + std::to_string(itemCount)).setFontSize(size),
             ReceiptLine("Subtotal").setFontSize(size).setAlignment(Alignment::right).setWidth(0.65),
             ReceiptLine(money(order.subtotalAmount)).setFontSize(size).setAlignment(Alignment::right));
    if (order.deliveryFee > 0) amountRow("Delivery Fee", money(order.deliveryFee), size);
    // The minus sign is put in front as text, so promotion and discount amounts are taken as
    // positive reductions.
    for (const auto& promotion : order.promotionList)
      amountRow(promotion.name, "-" + money(promotion.amount), size);
    for (const auto& discount : order.discountList)
      amountRow(discount.name, "-" + money(discount.amount), size);
    for (const auto& surcharge : order.surchargeList)
      amountRow(surcharge.name, money(surcharge.amount), size);
    if (order.gratutityAmount > 0) amountRow("Gratuity", money(order.gratutityAmount), size);
    if (order.serviceChargeAmount > 0)
      amountRow("Service Charge", money(order.serviceChargeAmount), size);
    // Unlike the fees and the tip, taxes have no test for zero: each entry in the list gets a row.
    for (const auto& tax : order.taxList) {
      // A tax without a name reads as the record names it elsewhere.
      const std::string name = tax.name.value_or("Tax") + " ";
      amountRow(tax.inclusiveTax ? name + " (Included)" : name, money(tax.amount), size);
    }
    if (order.tipsAmount > 0) amountRow("Tip", money(order.tipsAmount), size);
    b.draw_solid_line();

    amountRow("Total", money(order.totalAmount), static_cast<int>(t.totalAmtSize), true);
    b.draw_solid_line();

    // Payment rows need money paid or a void order. The other branch quotes a card or cash price
    // and needs paidAmount not above zero, so a part-paid order with showPaymentStatus off gets
    // neither.
    if (t.showPaymentStatus && (order.paidAmount > 0 || isVoid)) {
      const int statusSize = static_cast<int>(t.paymentStatusSize);
      // This row is not added to the paid list. Deposits reach Total Paid only through their own
      // payments in the loop, where they carry the "Deposit - " prefix.
      if (order.depositAmount > 0)
        amountRow("Deposit", money(order.depositAmount), statusSize, true);
      std::vector<double> paid;
      for (const auto& payment : order.paymentList) {
        amountRow((payment.isDeposit ? "Deposit - " : "") + payment.getPaymentName(),
                  money(payment.paidAmount), statusSize);
        paid.push_back(payment.paidAmount);
      }
      // With a single payment the sum would only repeat the row above. Payments of 10.10 and 5.25
      // give 15.35.
      if (order.paymentList.size() > 1) amountRow("Total Paid", money(sumOfCents(paid)), statusSize);
      if (!isVoid) amountRow("Change", money(order.changeAmount), statusSize, true);
    } else if ((tips.paymentAdjustmentType == 0 || tips.paymentAdjustmentType == 1) &&
               !(order.paidAmount > 0)) {
      const int totalSize = static_cast<int>(t.totalAmtSize);
      if (tips.paymentAdjustmentType == 0) {
        // A nonzero flag makes the value a fixed amount; otherwise it is a percentage of the total
        // without tip and gratuity. With 3 percent, total 120, tip 15 and gratuity 5, the base is
        // 100, the surcharge 3.00 and the card total 123.00. Rounding comes first so that both
        // rows use the same figure.
        const double surcharge = DoubleExtension::roundToPrecision(
            tips.ccSurchargeFlag != 0
                ? tips.ccSurchargeValue
                : tips.ccSurchargeValue / 100 *
                      (order.totalAmount - order.tipsAmount - order.gratutityAmount));
        amountRow(tips.ccSurchargeDisplayName, money(surcharge), totalSize, true);
        amountRow("Credit Card Total", money(sumOfCents({order.totalAmount, surcharge})), totalSize,
                  true);
      } else {
        // The percentage here is taken from the subtotal, not from the total as for the surcharge:
        // 4 percent of 50 is 2.00, and a total of 54.50 becomes 52.50 in cash.
        double discount = DoubleExtension::roundToPrecision(
            tips.cashDiscountFlag != 0 ? tips.cashDiscountValue
                                       : tips.cashDiscountValue / 100 * order.subtotalAmount);
        // The cap keeps the cash total from going below zero: a fixed discount of 10 on a total of
        // 6 becomes 6, leaving 0.
        discount = std::min(discount, order.totalAmount);
        amountRow(tips.cashDiscountDisplayName, "-" + money(discount), totalSize, true);
        amountRow("Cash Total", money(sumOfCents({order.totalAmount, -discount})), totalSize, true);
      }
    }

    if (t.showPaymentType) {
      // Two or more payments print, for example, "Paid - Multi-payment"; one adds its own type,
      // and none leaves the status word alone.
      std::string text = statusWord(order.orderStatus);
      if (order.paymentList.size() > 1)
        text += " - Multi-payment";
      else if (order.paymentList.size() == 1)
        text += " - " + order.paymentList.front().getCapitalizedPaymentType();
      b.write1(centred(text, static_cast<int>(t.paymentTypeSize)).setFontWeight());
    }
  }

  // 13. Tracking number.
  if (!isNullOrEmpty(order.trackingNumber)) {
    b.move_Y(10);
    b.write1(ReceiptLine("Tracking Number: " + *order.trackingNumber).setFontSize(14).setFontWeight());
    b.move_Y(10);
  }

  // 14. Card block, or the gift-card signature.
  const bool cardBlock = cardBlockApplies();
  // The null test comes first because a receipt may have no transaction. The flag replaces the tip
  // lines with balances here and drops the card signature in block 16.
  const bool ebt = transaction && transaction->transactionType == "ebt";
  if (cardBlock) {
    const CcTransactionResponse& tx = *transaction;
    b.draw_solid_line();
    cardRow("Name", tx.nameOnCard);
    cardRow("Account", "XXXX" + tx.cardNum);
    cardRow("Card Type", tx.cardType);
    cardRow("Auth Code", tx.authCode);
    cardRow("Transaction Type", tx.status);
    cardRow("Amount", money(tx.saleAmount));
    b.draw_solid_line();
    if (ebt) {
      b.draw_solid_line();
      // The balance of the card's own kind prints even at zero, the other kind only when above
      // zero. A food card with food 0 and cash 12 therefore prints both lines.
      if (tx.cardType == "food" || tx.ebtFoodBalance > 0)
        b.write1(ReceiptLine("EBT Food Stamp Balance: " + money(tx.ebtFoodBalance)).setFontSize(9));
      if (tx.cardType == "cash" || tx.ebtCashBalance > 0)
        b.write1(ReceiptLine("EBT Cash Balance: " + money(tx.ebtCashBalance)).setFontSize(9));
    } else if (!t.showTips || tx.tipAmount > 0) {
      // Without a tip this point is reached only when showTips is off. The blank lines then take
      // the place of the suggestions in block 15, and the moves leave room for handwriting.
      if (tx.tipAmount > 0) {
        cardRow("Tip", money(tx.tipAmount));
        cardRow("Total", money(tx.totalAmount));
      } else {
        const std::string blank = "________________";
        b.move_Y(40);
        cardRow("Tip", blank);
        b.move_Y(40);
        cardRow("Total", blank);
      }
      b.move_Y(8);
    }
    b.move_Y(6);
  } else if (printerSetting.reqGiftCardSignature && !hasPaymentType(order, "credit") &&
             hasPaymentType(order, "gift card")) {
    // This needs an order without a "credit" payment, while the card signature needs one, so a
    // receipt never carries both signature blocks.
    b.move_Y(8);
    b.write1(centred("I AGREE TO PAY THE ABOVE TOTAL AMOUNT", 9));
    b.move_Y(80);
    b.draw_solid_line();
    b.write1(centred("Signature", 9));
    b.move_Y(6);
  }

  // 15. Tip suggestions.
  if (t.showTips)
    createTipSuggestion(transaction && !(transaction->tipAmount > 0), order.subtotalAmount,
                        order.totalTaxAmount, order.totalAmount - order.tipsAmount);

  // 16. Card signature.
  if (cardBlock && !ebt) {
    b.move_Y(20);
    b.write1(centred("I AGREE TO PAY THE ABOVE TOTAL AMOUNT ACCORDING TO THE CARD ISSUER AGREEMENT", 9));
    b.move_Y(8);
    // With no stored signature, blank paper is left above the line for signing by hand.
    if (isNullOrEmpty(transaction->signature))
      b.move_Y(50);
    else
      b.drawImage(*transaction->signature);
    b.draw_solid_line();
    b.write1(centred("Signature", 9));
    b.move_Y(6);
    b.write1(centred("(Merchant Copy)", 9));
  }
  b.move_Y(8);

  // 17. QR code of a paid (or, by choice, unpaid) dine-in order without a customer.
  if (t.showBarcode && order.orderType == "stay" && isNullOrEmpty(order.customerName) &&
      (order.orderStatus == "paid" || t.unpaidShowBarcode))
    b.drawQR(order.id + "," + branch.name.value_or(""));

  // 18. Balances of stored-value tenders.
  auto balanceRow = [&](const std::string& label, const std::string& value, std::int64_t size) {
    b.write2(ReceiptLine(label).setFontSize(static_cast<int>(size)),
             ReceiptLine(value).setFontSize(static_cast<int>(size)).setAlignment(Alignment::right));
  };
  // Each stored-value payment prints its own rows, so two gift cards give two number and balance
  // pairs. Other payment types print nothing here.
  for (const auto& payment : order.paymentList) {
    if (payment.paymentType == "gift card") {
      balanceRow("Gift Card #", StringExtension::last(payment.giftCardNumber, 4), t.totalAmtSize);
      // The payment is taken off the recorded balance: 50.00 with 18.25 paid prints 31.75.
      balanceRow("Balance", money(sumOfCents({payment.giftCardBalance, -payment.paidAmount})),
                 t.subtotalSize);
    } else if (payment.paymentType == "membership") {
      balanceRow("Membership Account #", payment.paymentTypeNote, t.totalAmtSize);
      balanceRow("Balance",
                 money(sumOfCents({payment.membershipBalanceSnapshot, -payment.paidAmount})),
                 t.subtotalSize);
    } else if (payment.paymentType == "house account") {
      balanceRow("House Account #", payment.paymentTypeNote, t.totalAmtSize);
      balanceRow("Available Credit",
                 money(sumOfCents({payment.remainingCreditSnapshot, -payment.paidAmount})),
                 t.subtotalSize);
      // A house account payment moves two figures in opposite directions: with 200 remaining, 50
      // used and 30 paid, the credit prints as 170 and the balance as 80.
      balanceRow("Balance", money(sumOfCents({payment.usedCreditSnapshot, payment.paidAmount})),
                 t.subtotalSize);
    }
  }

  // 19. Footer.
  b.move_Y(12);
  const int footerSize = static_cast<int>(t.footerTextSize);
  b.write1(centred(t.footerText, footerSize));
  b.move_Y(static_cast<double>(t.footerSpace));
  // The credit line is left out when the footer text already contains the name. The search is
  // case-sensitive.
  if (t.footerText.find("KelthPOS") == std::string::npos)
    b.write1(centred("Powered by KelthPOS", footerSize));
}

// The base chooses between fixed tips and percentages, while the totals are built on
// totalWithoutTips, so a tip already on the order is not counted twice. The boxes appear for a
// transaction whose tip is not above zero.
void Drawing::createTipSuggestion(bool showBoxes, double subtotal, double tax,
                                  double totalWithoutTips) {
  const double base = tips.isTipBeforeTax ? subtotal : subtotal + tax;
  const std::vector<double> amounts = tips.getAmountTipsList();
  const std::vector<double> percents = tips.getPercentTipsList();
  builder.move_Y(20);
  if (!amounts.empty() || !percents.empty())
    builder.write1(centred("Tip Suggestion", 9));

  const std::string box = showBoxes ? "□ " : "";
  std::vector<std::string> rows;
  // A base equal to the threshold still gets the fixed amounts: with a threshold of 10, a base of
  // 10.00 lists amounts and 10.01 lists percentages.
  if (!(base > tips.tipsThreshold)) {
    for (double tip : amounts)
      rows.push_back(box + "Tip: " + money(tip) + " Total: " + money(tip + totalWithoutTips));
  } else {
    for (double percent : percents) {
      // With 18 percent, subtotal 50 and tax 4 counted in, the base is 54 and the tip 9.72; a
      // total of 54 before tips then reads 63.72.
      const double tip = percent * base / 100;
      rows.push_back(box + formatDouble(percent) + "% (Tip: " + money(tip) +
                     " Total: " + money(tip + totalWithoutTips) + ")");
    }
  }
  // The empty row becomes a blank line between the suggestions and the write-in line once the rows
  // are joined.
  if (showBoxes) {
    rows.emplace_back();
    rows.emplace_back("□ $__________  $_________");
    rows.emplace_back("   Custom Tip   Total");
  }
  builder.write1(centred(joined(rows, "\n"), 9).setFontWeight());
  builder.move_Y(10);
}

}  // namespace kelth::sales_receipt
