import QtQuick
import Kelth.Controls
import Kelth.Pos

// The place of a split method whose view comes later.
ColumnSlotPlaceholder {
    objectName: "splitViewPlaceholder"
    property string method
    title: I18n.tr("notAvailableYet")
}
