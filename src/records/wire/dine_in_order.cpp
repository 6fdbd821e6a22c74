/*
 * Flattens parties into rows for the combine-orders dialog, one for each order on offer. A party's
 * table text is built once and copied into each of its rows.
 */
#include "records/wire/dine_in_order.h"
#include "core/record_define.h"

namespace kelth {

std::vector<DineInOrder> dineInOrdersFor(const std::vector<Party>& parties,
                                         const std::optional<std::string>& currentOrderId) {
  std::vector<DineInOrder> rows;
  for (const Party& party : parties) {
    std::string tables;
    for (std::size_t i = 0; i < party.tables.size(); ++i) {
      if (i) tables += ",";
      // A table without a name keeps its place: "A1", none and "B2" give "A1,,B2".
      tables += party.tables[i].value_or("");
    }
    for (const PartyOrder& order : party.orders) {
      // Without the first test, an absent current id would equal an absent order id and drop that
      // order.
      if (currentOrderId && order.orderID == currentOrderId) continue;
      if (order.orderStatus == "paid") continue;
      DineInOrder row;
      row.orderNum = order.orderNum.value_or("");
      row.statffName = order.staffName.value_or("");
      row.partySize = order.partySize;
      row.orderID = order.orderID.value_or("");
      row.tableName = tables;
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(DineInOrder)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::DineInOrder)
