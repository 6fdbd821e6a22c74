import QtQuick
import Kelth.Controls

// The handheld's guest-number entry: title, the number typed, a round-key
// pad and Confirm; the close symbol answers "0".
Rectangle {
    id: page
    objectName: "EnterGuestNumber"
    property GuestNumberController controller: GuestNumberController {}
    readonly property real ff: DesignScale.fontFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real wf: DesignScale.widthFactor
    readonly property real key: 150 * Math.min(wf, hf)
    color: "white"

    KelthIcon {
        objectName: "guestNumberClose"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20 * page.ff
        codePoint: 0xF2BA
        color: "#666666"
        font.pixelSize: 50 * page.ff
        MouseArea { anchors.fill: parent; anchors.margins: -24 * page.ff; onClicked: page.controller.close() }
    }
    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 30 * page.ff
        anchors.topMargin: 90 * page.ff
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("numberGuest")
            font.bold: true
            font.pixelSize: 50 * page.ff
            color: Theme.primaryDark
        }
        Item { width: 1; height: 40 * page.ff }
        Rectangle {
            x: 25 * page.ff
            width: parent.width - 50 * page.ff
            height: 120 * page.ff
            radius: height / 2
            border.width: 2
            border.color: Theme.primary
            KelthText {
                objectName: "guestNumberField"
                anchors.centerIn: parent
                text: page.controller.field.text
                font.pixelSize: 80 * page.ff
                color: Theme.textSelection
            }
        }
        Item { width: 1; height: 40 * page.ff }
        RoundKeyPad {
            id: pad
            width: parent.width
            height: column.height - y - 50 * page.hf - 140 * page.hf
            rows: page.controller.rows
            key: page.key
            radius: 50 * Math.min(page.wf, page.hf)
            fontSize: 70 * page.ff
            iconSize: 80 * page.ff
            flatBackspace: true
            spaceAbove: false
            onKeyPress: (k) => page.controller.press(k)
        }
        Item { width: 1; height: 50 * page.hf }
        Button {
            objectName: "guestNumberConfirm"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 680 * page.wf
            height: 140 * page.hf
            text: I18n.tr("confirm")
            fontSize: 50 * page.ff
            backgroundColor: Theme.primaryDark
            noBorder: true
            borderRadius: 50
            onPressed: page.controller.confirm()
        }
    }
}
