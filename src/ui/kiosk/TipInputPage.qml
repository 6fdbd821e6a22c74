import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// "/tip-input": the total with the tip and the card surcharge, the tip line,
// the suggestion tiles, the typed amount, no tip, back and confirm, and the
// keypad band.
Rectangle {
    id: page
    objectName: "TipInputPage"
    property TipInputPageController controller
    property string paymentMethod
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property bool busy: controller ? controller.guard.busy : false
    color: "white"

    TopAd {
        id: top
        anchors.top: parent.top
        width: parent.width
    }
    NewOrderButton {
        id: newOrder
        anchors.top: top.bottom
        width: parent.width
    }
    Column {
        id: body
        objectName: "tipInputView"
        anchors.top: newOrder.bottom
        anchors.bottom: pad.top
        width: parent.width
        spacing: 24 * page.u
        Item { width: 1; height: 1 }
        Item {
            width: parent.width
            height: totalBox.height * totalBox.scale
            TopTotalView {
                id: totalBox
                objectName: "tipTotal"
                anchors.centerIn: parent
                scale: Math.min(1, page.u / DesignScale.widthFactor)
                total: page.controller ? page.controller.total : 0
            }
        }
        KelthText {
            objectName: "tipAmountLine"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("kiosk.tipInput.tipAmount", {"tip": page.controller ? page.controller.tipText : "0.00"})
            color: Theme.textSelection
            font.pixelSize: 40 * page.u
            font.weight: Font.DemiBold
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 30 * page.u
            Repeater {
                model: page.controller ? page.controller.tiles : []
                Rectangle {
                    id: tile
                    required property var modelData
                    objectName: "tipTile_" + modelData.index
                    readonly property bool selected: modelData.selected
                    width: 200 * page.u
                    height: 200 * page.u
                    radius: 20 * page.u
                    color: selected ? Theme.primary : "#ECEFF1"
                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 16 * page.u
                        KelthText {
                            objectName: "tipTilePercent"
                            visible: tile.modelData.percent.length > 0
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: tile.modelData.percent
                            color: tile.selected ? "white" : Theme.primary
                            font.pixelSize: 56 * page.u
                            font.weight: Font.Bold
                        }
                        KelthText {
                            objectName: "tipTileAmount"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 12
                            text: tile.modelData.amount
                            color: tile.selected ? "white" : Theme.primary
                            font.pixelSize: (tile.modelData.percent.length > 0 ? 34 : 46) * page.u
                            font.weight: Font.DemiBold
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: if (page.controller) page.controller.tipClick(tile.modelData.index)
                    }
                }
            }
        }
        Rectangle {
            objectName: "tipEntryBox"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 620 * page.u
            height: entryColumn.height + 40 * page.u
            radius: 16 * page.u
            color: "white"
            border.width: Math.max(1, 3 * page.u)
            border.color: Theme.primary
            Column {
                id: entryColumn
                anchors.centerIn: parent
                width: parent.width - 40 * page.u
                spacing: 10 * page.u
                KelthText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: I18n.tr("kiosk.tipInput.enterTip")
                    color: Theme.textSelection
                    font.pixelSize: Math.max(32 * page.u, 14)
                }
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 222 * page.u
                    height: 60 * page.u
                    KelthText {
                        objectName: "tipEntry"
                        anchors.fill: parent
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10
                        text: page.controller ? page.controller.entryText : "$ 0.00"
                        color: Theme.textSelection
                        font.pixelSize: 40 * page.u
                        font.weight: Font.Bold
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: Math.max(1, 2 * page.u)
                        color: "#9E9E9E"
                    }
                }
            }
        }
        Button {
            objectName: "tipNoTip"
            readonly property bool chosen: page.controller ? page.controller.noTipSelected : false
            anchors.horizontalCenter: parent.horizontalCenter
            width: 300 * page.u
            height: 80 * page.u
            text: I18n.tr("kiosk.tipInput.noTip")
            fontSize: 32 * page.u
            bold: true
            textColor: chosen ? "white" : Theme.primary
            backgroundColor: chosen ? Theme.primary : "#ECEFF1"
            borderColor: chosen ? Theme.primary : "#ECEFF1"
            onPressed: if (page.controller) page.controller.noTipClick()
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 60 * page.u
            Button {
                objectName: "tipBack"
                width: 284 * page.u
                height: 80 * page.u
                text: I18n.tr("back")
                fontSize: 34 * page.u
                textColor: "black"
                backgroundColor: "white"
                borderColor: "black"
                onPressed: if (page.controller) page.controller.backClick()
            }
            Button {
                objectName: "tipConfirm"
                width: 284 * page.u
                height: 80 * page.u
                enabled: !page.busy
                text: I18n.tr("confirm")
                fontSize: 34 * page.u
                bold: true
                backgroundColor: Theme.primaryDark
                borderColor: Theme.primaryDark
                onPressed: if (page.controller) page.controller.confirmClick()
            }
        }
    }
    NumberKeyPad {
        id: pad
        objectName: "tipPad"
        anchors.bottom: parent.bottom
        width: parent.width
        height: implicitHeight
        onKeyPress: (key) => { if (page.controller) page.controller.numberKey(key) }
    }
}
