import QtQuick
import Kelth.Controls
import Kelth.Pos

// A list box of the filter bar: its title as the hint, its items as ticks.
MultiSelectDropdown {
    id: filterBox
    required property SummaryFilterBox box
    objectName: "filterBox_" + box.titleKey
    itemPrefix: "filterItem_" + box.titleKey
    list: box.list
    hint: I18n.tr(box.titleKey)
    footer: SummaryPageFilterFooter { list: filterBox.box.list }
}
