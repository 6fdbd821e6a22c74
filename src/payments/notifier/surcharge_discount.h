#pragma once

// The branch's price adjustment of payments (card surcharge or cash
// discount) and its tip suggestions, from the tips setting of the store data
// and the order being paid.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/holders/holder.h"

namespace kelth {

class StoreData;
struct Order;
struct TipsSetting;

// At most one of them is not 0.
struct SurchargeDiscountAmount {
  double discount = 0.0;
  double surcharge = 0.0;
  bool operator==(const SurchargeDiscountAmount&) const = default;
};

struct SurchargeDiscountResponse {
  std::string label;
  double amount = 0.0;
  bool operator==(const SurchargeDiscountResponse&) const = default;
};

// What the payment screens show of the adjustment; kept as it was when the
// branch switches the adjustment off.
class SurchargeDiscountNotifier : public ValueHolder<SurchargeDiscountAmount> {
 public:
  explicit SurchargeDiscountNotifier(std::shared_ptr<const StoreData> store, QObject* parent = nullptr);

  // Throws std::logic_error while the store data is not loaded.
  SurchargeDiscountResponse discountOrCharge(const Order& order);

 private:
  std::shared_ptr<const StoreData> m_store;
};

// The surcharge a card sale charges: the open tip stays out of its base.
double chargedSurcharge(const Order& order, const TipsSetting& tips);

// (TipSelection of the print layer is the handheld receipt's own.)
struct TipSuggestion {
  std::optional<double> percent;  // none: a fixed amount
  double amount = 0.0;
  int index = 0;
  bool operator==(const TipSuggestion&) const = default;
};

// Percentages above the threshold (those above 0), else the four amounts.
std::vector<TipSuggestion> tipSuggestions(const Order& order, const TipsSetting& tips);

// The tip suggestions a screen shows, worked out at its first read from the
// order held then.
class TipSelect : public ValueHolder<std::vector<TipSuggestion>> {
 public:
  // Both must outlive the holder. Throws std::logic_error at the first read
  // while the store data has no tips setting.
  TipSelect(std::function<std::shared_ptr<const Order>()> order, std::shared_ptr<const StoreData> store,
            QObject* parent = nullptr);
};

// The tips setting of the loaded store data; throws std::logic_error without one.
const TipsSetting& requiredTipsSetting(const StoreData& store);

}  // namespace kelth
