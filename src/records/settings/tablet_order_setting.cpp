/*
 * Makes changed copies of the tablet's setting. copyWith copies the record and then applies each
 * Change, so fields without one, table pointers included, stay as they were and the source is
 * untouched.
 */
#include "records/settings/tablet_order_setting.h"
#include "core/record_define.h"

namespace kelth {

TabletOrderSetting TabletOrderSetting::copyWith(const Changes& c) const {
  auto out = *this;
  applyChange(out.mode, c.mode);
  applyChange(out.staffId, c.staffId);
  applyChange(out.lockTable, c.lockTable);
  applyChange(out.selectedTableSection, c.selectedTableSection);
  applyChange(out.lockedTableSection, c.lockedTableSection);
  applyChange(out.userLockedTableSection, c.userLockedTableSection);
  applyChange(out.acceptCreditCardPayment, c.acceptCreditCardPayment);
  applyChange(out.directSendKitchen, c.directSendKitchen);
  // The new list replaces the old one, so a caller adding a terminal must pass the existing ids
  // too.
  applyChange(out.servicePosIds, c.servicePosIds);
  return out;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(TabletOrderSetting)
}  // namespace kelth
