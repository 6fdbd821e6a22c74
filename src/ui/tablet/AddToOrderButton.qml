import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The add control of a tile or card: one button per variant of an item with
// one or two active prices, else the single "add to order" button.
Row {
    id: control
    property var buttons: []
    property bool card: false
    readonly property real wf: DesignScale.widthFactor
    signal add(var variantId)
    spacing: 10 * wf

    Repeater {
        model: control.buttons
        Rectangle {
            required property var modelData
            required property int index
            objectName: "addButton_" + index
            width: (control.width - control.spacing * (control.buttons.length - 1)) / Math.max(1, control.buttons.length)
            height: Math.max(DesignScale.minTapTarget, (control.card ? 110 : 84) * DesignScale.heightFactor)
            radius: 12 * control.wf
            color: Theme.primary
            KelthText {
                anchors.fill: parent
                anchors.leftMargin: 8 * control.wf
                anchors.rightMargin: 8 * control.wf
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                text: modelData.variantId < 0 ? I18n.tr("kiosk.categoriesPage.addToOrder") : modelData.label
                color: "white"
                font.pixelSize: (control.card ? 36 : 28) * DesignScale.fontFactor
                font.weight: Font.Bold
            }
            MouseArea { anchors.fill: parent; onClicked: control.add(modelData.variantId) }
        }
    }
}
