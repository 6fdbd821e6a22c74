import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// "/combo-option": the size and the modifier sections of the combo part
// just added, on one scrolling card, over cancel and confirm.
Rectangle {
    id: page
    objectName: "ComboItemOptionPage"
    property ComboItemOptionPageController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    color: Theme.primary

    Component.onCompleted: {
        if (page.controller && page.u > 0)
            page.controller.setScreen(DesignScale.windowWidth / page.u, DesignScale.windowHeight / page.u)
    }

    Rectangle {
        id: card
        anchors.top: parent.top
        anchors.bottom: footer.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 24 * page.u
        radius: 20 * page.u
        color: "white"

        Flickable {
            id: list
            objectName: "kioskComboOptionList"
            anchors.fill: parent
            anchors.margins: 24 * page.u
            contentHeight: sections.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: sections
                width: list.width
                spacing: 40 * page.u
                Repeater {
                    model: page.controller ? page.controller.sections : []
                    delegate: OptionGroupView {
                        required property int index
                        required property var modelData
                        objectName: "kioskComboGroup_" + index
                        width: sections.width
                        u: page.u
                        prefix: "kioskComboGroup" + index
                        group: modelData
                        // Quantity cells leave room for their buttons.
                        square: !modelData.allowSameOption
                        cellRatio: page.controller ? page.controller.cellRatio : 1
                        rowGap: modelData.allowSameOption ? 1 : 20 * page.u
                        onTapped: row => {
                            if (modelData.kind === KioskOptionGroup.Size) page.controller.sizeTap(row)
                            else page.controller.modifierTap(index, row)
                        }
                        onAdded: row => page.controller.modifierAdd(index, row)
                        onRemoved: row => page.controller.modifierRemove(index, row)
                    }
                }
            }
        }
    }

    Rectangle {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        height: 132 * page.u
        color: "white"
        Row {
            anchors.fill: parent
            anchors.leftMargin: 25 * page.u
            anchors.rightMargin: 25 * page.u
            spacing: 20 * page.u
            Rectangle {
                id: cancel
                objectName: "kioskComboOptionCancel"
                anchors.verticalCenter: parent.verticalCenter
                width: 350 * page.u
                height: 80 * page.u
                radius: 12 * page.u
                color: "white"
                border.width: 1
                border.color: "black"
                KelthText {
                    anchors.centerIn: parent
                    width: parent.width - 20 * page.u
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: I18n.tr("cancel")
                    font.pixelSize: 34 * page.u
                    font.weight: Font.Bold
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: if (page.controller) page.controller.cancelClick()
                }
            }
            Rectangle {
                objectName: "kioskComboOptionConfirm"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - cancel.width - parent.spacing
                height: 80 * page.u
                radius: 12 * page.u
                color: Theme.secondary
                KelthText {
                    anchors.centerIn: parent
                    width: parent.width - 20 * page.u
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: I18n.tr("confirm")
                    color: "white"
                    font.pixelSize: 34 * page.u
                    font.weight: Font.Bold
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: if (page.controller) page.controller.confirmClick()
                }
            }
        }
    }
}
