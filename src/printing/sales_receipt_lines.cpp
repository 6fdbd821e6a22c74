// Block 11 of the sales receipt: the order's lines seat by seat.

#include <optional>

#include "core/format/double_extension.h"
#include "core/record.h"
#include "printing/receipt_order_strings.h"
#include "printing/sales_receipt_drawing.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu_item.h"

namespace kelth::sales_receipt {

namespace {

// Off gives an empty decoration, so the result can go straight into setDecoration without a branch
// at the caller.
std::optional<TextDecoration> strike(bool on) {
  return on ? std::optional<TextDecoration>(TextDecoration::lineThrough) : std::nullopt;
}

// Offset and width are fractions of the receipt's width. Without a width the line's own setting
// stays unset, which is not the same as a width of 0.
ReceiptLine column(const std::string& text, double offset, std::optional<double> width, int size) {
  ReceiptLine line(text);
  line.setOffset(offset).setFontSize(size);
  if (width) line.setWidth(*width);
  return line;
}

}  // namespace

std::string Drawing::variantName(std::int64_t variantId, std::int64_t languageId) const {
  // The receipt names a variant missing from the tables like one without the language.
  std::string name = lookup.getVariantName(variantId, languageId);
  if (name == ItemNameUtil::kNotFound) return ItemNameUtil::kUnknownVariant;
  return name;
}

// Gives prefix and name for each printer language in turn, so two languages read "prefix name
// prefix name" on one line. It is a template because it needs only `prefix` and `requestID` from
// whatever kind of request it is given.
template <class Request>
std::string Drawing::requestWords(const Request& request) const {
  std::vector<std::string> parts;
  for (const auto& language : printer.languages)
    parts.push_back(lookup.getPrefixName(request.prefix, language.languageID) + " " +
                    lookup.getModifierName(request.requestID, language.languageID));
  return joined(parts);
}

// Shows the line whenever the answer is unknown: no such item, no category on it, no menu tables
// loaded, or a category the tables lack. Only a category that is found and has showOnSalesReceipt
// off hides it.
bool Drawing::shouldPrintOnSalesReceipt(const OrderDetail& line) const {
  const auto item = lookup.menuItem(line.menuItemID);
  if (!item || !item->menuCategoryID || !tables) return true;
  const auto category = tables->menuCategories.find(*item->menuCategoryID);
  if (category == tables->menuCategories.end()) return true;
  return category->second.showOnSalesReceipt;
}

// Draws the seats in list order and adds up the quantities that createOrderDetails reports for
// them. Numbered seats get a heading; seat 0 is headed "Shared" only when the list has more than
// one entry, so an order with just seat 0 starts directly with its lines. The closing rule is
// drawn even if no line was.
std::int64_t Drawing::orderLines() {
  std::int64_t itemCount = 0;
  const std::size_t seatCount = order.seatList.size();
  for (const auto& seat : order.seatList) {
    if (!seat) continue;
    std::optional<std::string> heading;
    if (seat->seat > 0)
      heading = "Seat " + std::to_string(seat->seat);
    else if (seat->seat == 0 && seatCount > 1)
      heading = "Shared";
    if (heading) {
      builder.move_Y(10);
      builder.write1(ReceiptLine(*heading)
                         .setFontSize(static_cast<int>(t.orderItemSize))
                         .setFontWeight()
                         .setAlignment(Alignment::center));
      builder.move_Y(10);
    }
    // These pointers borrow from the order and are used only within this round. Lines with a
    // quantity of 0 or less are dropped here, before counting, and that includes break lines.
    std::vector<const OrderDetail*> lines;
    for (const auto& line : seat->detailsList)
      if (line && line->quantity > 0) lines.push_back(line.get());
    itemCount += createOrderDetails(lines);
  }
  builder.draw_solid_line();
  return itemCount;
}

std::int64_t Drawing::createOrderDetails(const std::vector<const OrderDetail*>& lines) {
  std::int64_t sum = 0;
  // Starts as true so that a break at the top draws nothing, and a run of breaks draws one rule.
  // With dividedLine off, the sequence break, A, break, break, B gives A, one rule, B.
  bool previousWasBreak = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const OrderDetail& line = *lines[i];
    if (!line.breakLine) {
      // A line hidden by its category is not counted, gets no divider after it, and leaves
      // previousWasBreak as it was, so breaks on both sides of it still collapse into one rule.
      if (!shouldPrintOnSalesReceipt(line)) continue;
      // A deleted line still counts, though nothing of it is drawn.
      sum += line.quantity;
      createOrderDetail(line);
      previousWasBreak = false;
    } else {
      if (!previousWasBreak) builder.draw_solid_line(2);
      previousWasBreak = true;
    }
    if (t.dividedLine && i + 1 < lines.size()) builder.draw_solid_line(2);
  }
  return sum;
}

// Draws one line of the order from top to bottom: the priced first row, names, requests,
// modifiers, combo items, reductions and notes. Writes that pass false stay on their row, which is
// how several columns end up side by side. When the whole order is void, most texts are struck
// through, but the amounts are still printed.
void Drawing::createOrderDetail(const OrderDetail& line) {
  if (line.isDeleted()) return;
  const auto struck = strike(order.orderStatus == "void");
  const int itemSize = static_cast<int>(t.orderItemSize);
  const int modSize = static_cast<int>(t.modificationSize);
  const auto found = lookup.menuItem(line.menuItemID);
  const MenuItem empty;
  // An item missing from the menu is drawn with the values of a default MenuItem. `found` and
  // `empty` both live to the end of the method, as `item` refers to one of them.
  const MenuItem& item = found ? *found : empty;

  // 1, 2. Quantity, food-stamp mark and price share the row of the first name.
  if (line.quantity > 1 || t.showOneQty || line.splitCount > 1)
    builder.write1(column(std::to_string(line.quantity), 0, std::nullopt, itemSize)
                       .setDecoration(struck),
                   false);
  // Called even when there is no mark to show, because the same call places the price. The final
  // false keeps the row open for the name.
  builder.write2(column(item.isFoodStampItem.value_or(false) ? "F" : "", 0.05, std::nullopt,
                        itemSize)
                     .setAlignment(Alignment::center)
                     .setDecoration(struck),
                 column(money(line.subtotalAmount), 0, std::nullopt, itemSize)
                     .setAlignment(Alignment::right)
                     .setDecoration(struck),
                 false);

  // 3. The name in every printer language.
  const bool useItemName =
      !item.isOpenItem || (line.menuItemName && item.hasMatchingEnglishName(*line.menuItemName));
  for (const auto& language : printer.languages) {
    std::vector<std::string> parts;
    // An open item keeps the name stored on the order line, unless that name is the item's own
    // English one; then the item's names in each language can be used. An open item with no stored
    // name shows its id, such as "Misc Item - 42".
    if (useItemName)
      parts.push_back(item.getName(language, t.showAbbreviate));
    else
      parts.push_back(line.menuItemName ? *line.menuItemName
                                        : "Misc Item - " + std::to_string(line.menuItemID));
    if (line.variantID) parts.push_back("(" + variantName(*line.variantID, language.languageID) + ")");
    if (line.weight > 0)
      parts.push_back("(" + formatDouble(line.weight) + item.unitType.value_or("unit") + ")");
    // Each language gets its own row. The name runs from 0.1 to 0.65 of the width, so a long one
    // wraps before it reaches the price at the right of the first row.
    builder.write1(
        column(joined(parts), 0.1, 0.55, itemSize).setFontWeight().setDecoration(struck));
  }
  builder.move_Y(5);

  // 5. Special requests.
  auto requestRow = [&](const auto& request, double offset, double width) {
    // Price and quantity appear only when they say something: a free request taken once is just
    // "-" and its words, and one taken twice ends in "x2".
    std::vector<std::string> parts{"-", requestWords(request)};
    if (request.price > 0) parts.push_back("(" + money(request.price) + ")");
    if (request.quantity > 1) parts.push_back("x" + std::to_string(request.quantity));
    builder.write1(column(joined(parts), offset, width, modSize).setDecoration(struck));
  };
  for (const auto& request : line.specialRequestList) requestRow(request, 0.14, 0.66);

  // 6. Modifiers.
  if (t.separateModification) {
    // One row per modifier: the group name in every language, one colon, then the modifier's name
    // in every language. Its requests follow on their own rows, indented further; 0.18 + 0.62 ends
    // at 0.80 of the width, just as 0.14 + 0.66 does.
    for (const auto& modifier : line.modifierList) {
      std::vector<std::string> parts;
      if (t.showModGroupName) {
        for (const auto& language : printer.languages)
          parts.push_back(lookup.getModifierGroupName(modifier.modifierGroupID, language.languageID));
        parts.push_back(":");
      }
      for (const auto& language : printer.languages)
        parts.push_back(lookup.getModifierName(modifier.modifierItemID, language.languageID));
      if (modifier.totalAmount > 0 && t.showComboModifierPrice)
        parts.push_back("(" + money(modifier.totalAmount) + ")");
      if (modifier.quantity > 1) parts.push_back("x" + std::to_string(modifier.quantity));
      builder.write1(column(joined(parts), 0.14, 0.66, modSize).setDecoration(struck));
      for (const auto& request : modifier.specialRequestList) requestRow(request, 0.18, 0.62);
    }
    builder.move_Y(5);
  } else {
    // Collects all modifiers and their requests into one running text. Here the group name and
    // colon are repeated before the name in each language, not gathered in front as in the
    // separate form.
    std::vector<std::string> parts;
    for (const auto& modifier : line.modifierList) {
      for (const auto& language : printer.languages) {
        if (t.showModGroupName) {
          parts.push_back(lookup.getModifierGroupName(modifier.modifierGroupID, language.languageID));
          parts.push_back(":");
        }
        parts.push_back(lookup.getModifierName(modifier.modifierItemID, language.languageID));
      }
      if (modifier.totalAmount > 0 && t.showComboModifierPrice)
        parts.push_back("(" + money(modifier.totalAmount) + ")");
      if (modifier.quantity > 1) parts.push_back("x" + std::to_string(modifier.quantity));
      for (const auto& request : modifier.specialRequestList) {
        parts.push_back("-");
        parts.push_back(requestWords(request));
        if (request.price > 0) parts.push_back("(" + money(request.price) + ")");
        if (request.quantity > 1) parts.push_back("x" + std::to_string(request.quantity));
      }
    }
    builder.write1(column(joined(parts), 0.14, 0.66, modSize).setDecoration(struck));
    builder.move_Y(5);
  }

  // 7. Combo items, never struck through.
  for (const auto& combo : line.comboDetailsList) {
    if (combo.quantity < 1) continue;
    // With splitSameItems a combo item of quantity 3 is drawn three times without a count;
    // otherwise it is drawn once and createComboDetail adds "x3". Both places must test the same
    // switch, or the quantity would be shown twice or not at all.
    const std::int64_t times = t.splitSameItems ? combo.quantity : 1;
    for (std::int64_t n = 0; n < times; ++n) createComboDetail(combo);
  }

  // 8, 9. Line promotions and discounts; a discount's name is not struck.
  for (const auto& promotion : line.promotionList)
    builder.write2(column(promotion.name, 0.14, 0.66, modSize).setDecoration(struck),
                   column("-" + money(promotion.amount), 0, std::nullopt, modSize)
                       .setAlignment(Alignment::right)
                       .setDecoration(struck));
  for (const auto& discount : line.discountList)
    builder.write2(column(discount.name, 0.14, 0.66, modSize),
                   column("-" + money(discount.amount), 0, std::nullopt, modSize)
                       .setAlignment(Alignment::right)
                       .setDecoration(struck));

  // 10. A line of another order type than the order's.
  if (line.orderType != std::optional<std::string>(order.orderType)) {
    std::vector<std::string> words;
    // A named table makes a "stay" line read "Dine-in" and not "Stay". The flag has no effect on
    // other order types.
    const bool atTable = !isNullOrEmpty(order.tableName);
    for (const auto& language : printer.languages)
      words.push_back(
          ReceiptOrderStrings::getOrderTypeString(line.orderType, atTable, language.languageID));
    builder.write1(column("※ " + joined(words), 0.1, std::nullopt, 9));
  }

  // 11. Line note.
  if (!isNullOrEmpty(line.note))
    builder.write1(
        column("* " + *line.note, 0.1, std::nullopt, modSize).setFontWeight().setDecoration(struck));
}

// Draws one combo item below its parent line, without counting it or striking it through. The
// names are indented to 0.14 like the parent's modifiers, and what belongs to the item goes in
// further, to 0.18 and then 0.22.
void Drawing::createComboDetail(const OrderComboDetail& combo) {
  const int modSize = static_cast<int>(t.modificationSize);
  const auto found = lookup.menuItem(combo.menuItemID);
  const MenuItem empty;
  const MenuItem& item = found ? *found : empty;

  for (const auto& language : printer.languages) {
    std::vector<std::string> parts{item.getName(language, t.showAbbreviate)};
    if (combo.variantID) parts.push_back("(" + variantName(*combo.variantID, language.languageID) + ")");
    if (combo.price > 0) parts.push_back("(" + money(combo.price) + ")");
    if (!t.splitSameItems && combo.quantity > 1) parts.push_back("x" + std::to_string(combo.quantity));
    // Every language has its own row, and the variant, price and quantity are repeated on each.
    builder.write1(column(joined(parts), 0.14, 0.66, modSize).setFontWeight());
    builder.move_Y(2);
  }
  builder.move_Y(5);

  // Unlike the request rows of a normal line, the price stands without brackets and a quantity is
  // not shown.
  auto requestRow = [&](const auto& request, double offset, double width) {
    std::vector<std::string> parts{"-", requestWords(request)};
    if (request.price > 0) parts.push_back(money(request.price));
    builder.write1(column(joined(parts), offset, width, modSize));
  };
  if (t.showComboSpecialRequest)
    for (const auto& request : combo.specialRequestList) requestRow(request, 0.18, 0.62);

  if (t.showComboModifier) {
    // The same template switch as for a line's own modifiers chooses between one row each and one
    // running text.
    if (t.separateModification) {
      for (const auto& modifier : combo.modifierList) {
        std::vector<std::string> parts;
        if (t.showModGroupName) {
          for (const auto& language : printer.languages)
            parts.push_back(
                lookup.getModifierGroupName(modifier.modifierGroupID, language.languageID));
          parts.push_back(":");
        }
        for (const auto& language : printer.languages)
          parts.push_back(lookup.getModifierName(modifier.modifierItemID, language.languageID));
        if (modifier.quantity > 1) parts.push_back("x" + std::to_string(modifier.quantity) + " ");
        if (modifier.totalAmount > 0 && t.showComboModifierPrice)
          parts.push_back(money(modifier.totalAmount));
        builder.write1(column(joined(parts), 0.18, 0.62, modSize));
        if (t.showComboSpecialRequest)
          for (const auto& request : modifier.specialRequestList) requestRow(request, 0.22, 0.58);
      }
      builder.move_Y(5);
    } else {
      std::vector<std::string> parts;
      for (const auto& modifier : combo.modifierList) {
        for (const auto& language : printer.languages) {
          if (t.showModGroupName) {
            parts.push_back(
                lookup.getModifierGroupName(modifier.modifierGroupID, language.languageID));
            parts.push_back(":");
          }
          parts.push_back(lookup.getModifierName(modifier.modifierItemID, language.languageID));
          // In the running text the quantity follows the name in each language, also when it is 1:
          // two languages give "name x1 name x1".
          parts.push_back("x" + std::to_string(modifier.quantity));
        }
        if (modifier.totalAmount > 0 && t.showComboModifierPrice)
          parts.push_back(money(modifier.totalAmount));
        for (const auto& request : modifier.specialRequestList) {
          parts.push_back("-");
          parts.push_back(requestWords(request));
          if (request.price > 0) parts.push_back(money(request.price));
        }
      }
      builder.write1(column(joined(parts), 0.18, 0.62, modSize));
      builder.move_Y(5);
    }
  }

  // Stands outside the showComboModifier block, so the note is printed even when the template
  // hides combo modifiers.
  if (!isNullOrEmpty(combo.note))
    builder.write1(column("* " + *combo.note, 0.12, std::nullopt, modSize).setFontWeight());
}

}  // namespace kelth::sales_receipt
