/*
 * Builds changed copies of the general terminal settings and of the six parts they consist of, and
 * expands the record definitions for all seven types. Every copyWith works the same way: copy the
 * record, pass each member with its change to applyChange, return the copy. The calls touch
 * separate members, so their order does not matter, but a member left out would silently keep its
 * old value.
 */
#include "records/settings/pos_terminal_general_setting.h"
#include "core/record_define.h"

namespace kelth {

PosTerminalGeneralSettingGeneral PosTerminalGeneralSettingGeneral::copyWith(const Changes& c) const {
  auto out = *this;
  applyChange(out.branchName, c.branchName);
  applyChange(out.terminalName, c.terminalName);
  // The key is copied along with the record, so a changed copy holds it too, even when only a name
  // was changed.
  applyChange(out.googleAPIKey, c.googleAPIKey);
  return out;
}

PosTerminalGeneralSettingMenu PosTerminalGeneralSettingMenu::copyWith(const Changes& c) const {
  auto out = *this;
  applyChange(out.showCategoryIcons, c.showCategoryIcons);
  applyChange(out.showItemImages, c.showItemImages);
  applyChange(out.showItemPrices, c.showItemPrices);
  return out;
}

PosTerminalGeneralSettingOrder PosTerminalGeneralSettingOrder::copyWith(const Changes& c) const {
  auto out = *this;
  applyChange(out.showSendTime, c.showSendTime);
  applyChange(out.showCombinedSplits, c.showCombinedSplits);
  return out;
}

PosTerminalGeneralSettingNotification PosTerminalGeneralSettingNotification::copyWith(
    const Changes& c) const {
  auto out = *this;
  applyChange(out.notificationSound, c.notificationSound);
  // The play count changes independently of the sound switch; turning the sound off leaves the
  // count in place.
  applyChange(out.notificationPlayCount, c.notificationPlayCount);
  return out;
}

PosTerminalGeneralSettingOther PosTerminalGeneralSettingOther::copyWith(const Changes& c) const {
  auto out = *this;
  // No check against the known destinations is made here.
  applyChange(out.destinationAfterOrder, c.destinationAfterOrder);
  return out;
}

PosTerminalGeneralSettingHome PosTerminalGeneralSettingHome::copyWith(const Changes& c) const {
  auto out = *this;
  applyChange(out.autoLogout, c.autoLogout);
  return out;
}

// Works on whole parts, not on the members inside them. To turn off item images, take
// menu.copyWith with that one change and pass the result as the menu change; a newly built menu
// part would put the other two switches back to true.
PosTerminalGeneralSetting PosTerminalGeneralSetting::copyWith(const Changes& c) const {
  auto out = *this;
  applyChange(out.general, c.general);
  applyChange(out.menu, c.menu);
  applyChange(out.order, c.order);
  applyChange(out.notification, c.notification);
  applyChange(out.other, c.other);
  applyChange(out.home, c.home);
  return out;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(PosTerminalGeneralSettingGeneral)
KELTH_RECORD_DEFINE(PosTerminalGeneralSettingMenu)
KELTH_RECORD_DEFINE(PosTerminalGeneralSettingOrder)
KELTH_RECORD_DEFINE(PosTerminalGeneralSettingNotification)
KELTH_RECORD_DEFINE(PosTerminalGeneralSettingOther)
KELTH_RECORD_DEFINE(PosTerminalGeneralSettingHome)
KELTH_RECORD_DEFINE(PosTerminalGeneralSetting)
}  // namespace kelth
