import QtQuick
import Kelth.Controls
import Kelth.Pos

// The time-slot box: the store's shift slots as ticks; the ticked ones are
// the bar's chosen time slots.
MultiSelectDropdown {
    id: slotBox
    required property SummaryFilterBox box
    objectName: "filterBox_" + box.titleKey
    itemPrefix: "filterItem_" + box.titleKey
    list: box.list
    hint: I18n.tr(box.titleKey)
    footer: SummaryPageFilterFooter { list: slotBox.box.list }
}
