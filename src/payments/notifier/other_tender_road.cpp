/*
 * Answers false at once for each tender, sending and changing nothing.
 */
#include "payments/notifier/other_tender_road.h"

namespace kelth {

QCoro::Task<bool> OtherTenderRoad::pay(TenderTypeId, OtherTender) { co_return false; }

}  // namespace kelth
