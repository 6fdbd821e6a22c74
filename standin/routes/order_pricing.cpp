// The stand-in prices an order as the local server does, in whole cents:
// each line is its item's (or variant's) price plus its modifiers, combo
// parts and special requests, times its quantity; line discounts and comps
// come off the line, order discounts and promotions off the subtotal, and
// the store data's taxes of each item are charged on what is left.

#include <algorithm>
#include <cmath>
#include <map>

#include "core/math_utils.h"
#include "standin/routes/order_store.h"

namespace kelth::standin::orders {

namespace {

Cents centsOf(const Json& value) { return value.is_number() ? MathUtils::toCents(value.get<double>()) : 0; }
double money(Cents cents) { return MathUtils::fromCents(cents); }
Cents share(Cents amount, double ratio) { return MathUtils::toCents(money(amount) * ratio); }

std::int64_t quantityOf(const Json& part, std::int64_t fallback) {
  const Json q = part.value("quantity", Json());
  if (q.is_number_integer()) return q.get<std::int64_t>();
  if (q.is_number()) return std::int64_t(q.get<double>());
  return fallback;
}

const Json kNone = Json::array();

const Json& listIn(const Json& owner, const char* key) {
  const auto it = owner.find(key);
  return it != owner.end() && it->is_array() ? *it : kNone;
}

const Json* menuItem(const Json& data, std::int64_t id) {
  for (const auto& item : listIn(data, "menuItems"))
    if (item.value("id", std::int64_t(-1)) == id) return &item;
  return nullptr;
}

// The variant's price where a menu places the item with it; none elsewhere.
std::optional<Cents> variantPrice(const Json& data, std::int64_t itemId, std::int64_t variantId) {
  for (const auto& menu : listIn(data, "menus"))
    for (const auto& category : listIn(menu, "menuCategories"))
      for (const auto& placed : listIn(category, "items")) {
        if (placed.value("menuItemId", std::int64_t(-1)) != itemId) continue;
        for (const auto& price : listIn(placed, "prices"))
          if (price.value("variantId", std::int64_t(-1)) == variantId) return centsOf(price.value("price", Json()));
      }
  return std::nullopt;
}

std::optional<Cents> modifierPrice(const Json& data, std::int64_t modifierItemId) {
  for (const auto& group : listIn(data, "modificationGroups"))
    for (const auto& item : listIn(group, "modifierItems"))
      if (item.value("id", std::int64_t(-1)) == modifierItemId) return centsOf(item.value("price", Json()));
  return std::nullopt;
}

// Modifiers (each at the store's price times its own quantity) and special
// requests of one line or combo part, for one of it.
Cents optionsOf(Json& owner, const Json& data) {
  Cents sum = 0;
  if (owner.contains("modifierList") && owner["modifierList"].is_array()) {
    for (auto& modifier : owner["modifierList"]) {
      const std::int64_t quantity = quantityOf(modifier, 1);
      const auto unit = modifierPrice(data, modifier.value("modifierItemID", std::int64_t(-1)));
      const Cents amount = unit ? *unit * quantity : centsOf(modifier.value("subtotalAmount", Json()));
      modifier["subtotalAmount"] = money(amount);
      modifier["totalAmount"] = money(amount);
      sum += amount + optionsOf(modifier, data);
    }
  }
  for (const auto& request : listIn(owner, "specialRequestList"))
    sum += centsOf(request.value("price", Json())) * quantityOf(request, 1);
  return sum;
}

// A discount entry's amount on `base`: a rate, a comp of all of it, or a
// fixed amount (the one asked for, kept as "value") never above it.
Cents discountOn(Json& discount, Cents base) {
  const std::string type = discount.value("discountType", "");
  if (!discount.contains("value")) discount["value"] = discount.value("amount", 0.0);
  Cents amount = 0;
  // The rate is the fraction the discount editor hands out (0.1 for 10 %).
  if (type == "percent") amount = share(base, discount.value("rate", 0.0));
  else if (type == "comp") amount = base;
  else amount = centsOf(discount["value"]);
  amount = std::clamp<Cents>(amount, 0, std::max<Cents>(base, 0));
  discount["amount"] = money(amount);
  return amount;
}

Cents discountsOn(Json& owner, Cents base) {
  Cents sum = 0;
  if (owner.contains("discountList") && owner["discountList"].is_array())
    for (auto& discount : owner["discountList"]) sum += discountOn(discount, base - sum);
  return sum;
}

struct PricedLine {
  Json* line;
  Cents net;   // the whole line's, before any split
  Split split;
};

}  // namespace

Split splitOf(const Json& owner) {
  const Json ratio = owner.value("splitRatio", Json());
  if (!ratio.is_number()) return {};
  return {owner.value("splitStart", 0.0), ratio.get<double>(), true};
}

void setSplit(Json& owner, const Split& split) {
  if (!split.any) {
    owner.erase("splitRatio");
    owner.erase("splitStart");
    return;
  }
  owner["splitRatio"] = split.ratio;
  owner["splitStart"] = split.start;
}

Cents partOf(Cents amount, const Split& split) {
  if (!split.any) return amount;
  const double end = split.start + split.ratio >= 1 - 1e-9 ? 1.0 : split.start + split.ratio;
  return std::llround(double(amount) * end) - std::llround(double(amount) * split.start);
}

void recompute(Json& order, LocalStore& store) {
  const Json& data = storeData(store);
  // A check of an even or amount split is its share of the whole order: the
  // whole is priced as one, then every figure is cut at the same bounds, so
  // the checks of a group add up to the whole to the cent.
  const Split orderSplit = splitOf(order);
  std::vector<PricedLine> lines;
  Cents lineDiscounts = 0;
  for (auto& seat : order["seatList"]) {
    for (auto& line : seat["detailsList"]) {
      Cents unit = line.value("priceOverride", Json()).is_number() ? centsOf(line["priceOverride"])
                                                                   : centsOf(line.value("price", Json()));
      const std::int64_t itemId = line.value("menuItemID", std::int64_t(-1));
      if (line.value("variantID", Json()).is_number_integer() && !line.value("priceOverride", Json()).is_number()) {
        if (const auto price = variantPrice(data, itemId, line["variantID"].get<std::int64_t>())) unit = *price;
      }
      unit += optionsOf(line, data);
      if (line.contains("comboDetailsList") && line["comboDetailsList"].is_array()) {
        for (auto& part : line["comboDetailsList"])
          unit += (centsOf(part.value("price", Json())) + optionsOf(part, data)) * quantityOf(part, 1);
      }
      const Split split = splitOf(line);
      const Cents subtotal = line.value("breakLine", false) ? 0 : unit * quantityOf(line, 0);
      const Cents discounted = discountsOn(line, subtotal);
      if (split.any && line.contains("discountList"))
        for (auto& d : line["discountList"]) d["amount"] = money(partOf(centsOf(d["amount"]), split));
      const Cents partSubtotal = partOf(subtotal, split);
      const Cents partDiscount = partOf(discounted, split);
      line["subtotalAmount"] = money(partSubtotal);
      line["totalDiscountAmount"] = money(partDiscount);
      line["totalAmount"] = money(partSubtotal - partDiscount);
      if (!line.value("deletedBy", Json()).is_null()) continue;
      lineDiscounts += partDiscount;
      // Order figures of a share are taken on the whole lines; otherwise on
      // the check's own part of each.
      lines.push_back({&line, orderSplit.any ? subtotal - discounted : partSubtotal - partDiscount, split});
    }
  }
  Cents subtotal = 0;
  for (const auto& l : lines) subtotal += l.net;
  const Cents orderDiscount = discountsOn(order, subtotal);
  // A promotion comes off what the discounts left.
  Cents off = orderDiscount;
  for (const auto& promotion : listIn(order, "promotionList")) off += centsOf(promotion.value("amount", Json()));
  off = std::min(off, subtotal);

  // Each line's taxes on its net after its share of the order's discounts.
  struct TaxSum {
    const Json* tax;
    double amount = 0;
  };
  std::map<std::int64_t, TaxSum> taxes;
  for (const auto& l : lines) {
    const double taxable = money(l.net) - (subtotal > 0 ? money(off) * double(l.net) / double(subtotal) : 0);
    double lineTax = 0;
    const Json* item = menuItem(data, l.line->value("menuItemID", std::int64_t(-1)));
    for (const auto& link : item ? listIn(*item, "taxes") : kNone) {
      const std::int64_t taxId = link.value("taxId", std::int64_t(-1));
      for (const auto& tax : listIn(data, "taxes")) {
        if (tax.value("id", std::int64_t(-2)) != taxId || !tax.value("isEnabled", true)) continue;
        const double rate = tax.value("rate", 0.0) / 100;
        const double amount = tax.value("inclusiveTax", false) ? taxable - taxable / (1 + rate) : taxable * rate;
        taxes.try_emplace(taxId, TaxSum{&tax}).first->second.amount += amount;
        lineTax += amount;
      }
    }
    const Cents taxCents = MathUtils::toCents(lineTax);
    (*l.line)["taxAmount"] = money(orderSplit.any ? partOf(taxCents, l.split) : taxCents);
  }
  Json taxList = Json::array();
  Cents wholeAddedTax = 0;
  Cents addedTax = 0;
  Cents allTax = 0;
  for (const auto& [id, sum] : taxes) {
    const Cents whole = MathUtils::toCents(sum.amount);
    const Cents amount = partOf(whole, orderSplit);
    const bool inclusive = sum.tax->value("inclusiveTax", false);
    taxList.push_back({{"taxID", id}, {"name", sum.tax->value("name", "")}, {"taxRate", sum.tax->value("rate", 0.0)},
                       {"amount", money(amount)}, {"inclusiveTax", inclusive}});
    allTax += amount;
    if (!inclusive) {
      addedTax += amount;
      wholeAddedTax += whole;
    }
  }
  const Cents wholeTips = centsOf(order.value("tipsAmount", Json()));
  const Cents wholeFee = centsOf(order.value("deliveryFee", Json()));
  Cents total = subtotal - off + wholeAddedTax + wholeTips + wholeFee;
  const Cents tips = partOf(wholeTips, orderSplit);
  const Cents fee = partOf(wholeFee, orderSplit);
  if (orderSplit.any) {
    // The share's total is cut from the whole total; what rounding leaves
    // between it and the shared parts stays in the subtotal.
    total = partOf(total, orderSplit);
    off = partOf(off, orderSplit);
    subtotal = total - addedTax - tips - fee + off;
  }
  order["subtotalAmount"] = money(subtotal);
  order["orderDiscountAmount"] = money(partOf(orderDiscount, orderSplit));
  order["totalDiscountAmount"] = money(off + lineDiscounts);
  order["taxList"] = std::move(taxList);
  order["totalTaxAmount"] = money(allTax);
  order["totalAmount"] = money(total);
  order["balanceAmount"] = money(total - centsOf(order.value("paidAmount", Json())));
}

}  // namespace kelth::standin::orders
