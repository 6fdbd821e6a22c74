import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls
import Kelth.Pos

// Finds a customer by a card: the reader types into the field, the button
// looks it up. Enter does not confirm.
Rectangle {
    id: dialog
    objectName: "CustomerPageScanPopup"
    property CustomerScanPopupController controller: CustomerScanPopupController {}
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    implicitWidth: 600 * wf
    implicitHeight: column.implicitHeight + 30 * hf
    radius: 5 * wf
    clip: true
    color: "white"

    Connections {
        target: dialog.controller
        function onFinished() { dialog.done(true) }
    }
    Column {
        id: column
        width: parent.width
        spacing: 24 * dialog.hf
        Rectangle {
            width: parent.width
            height: 60 * dialog.hf
            color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                width: parent.width - 120 * dialog.wf
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: I18n.tr("pos.customerPage.getCustomerInfo")
                color: "white"
                font.pixelSize: 24 * dialog.ff
            }
            KelthIcon {
                objectName: "scanPopupClose"
                anchors.right: parent.right
                anchors.rightMargin: 20 * dialog.wf
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 0xF2BA
                color: "white"
                font.pixelSize: 28 * dialog.ff
                MouseArea { anchors.fill: parent; anchors.margins: -12 * dialog.wf; onClicked: dialog.done(undefined) }
            }
        }
        KelthText {
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 40 * dialog.wf
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: I18n.tr("pos.customerPage.getCustomerInfoHint")
            font.pixelSize: 22 * dialog.ff
            color: "#333333"
        }
        QQC.TextField {
            id: field
            objectName: "scanPopupField"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 60 * dialog.wf
            height: 64 * dialog.hf
            horizontalAlignment: TextInput.AlignHCenter
            font.pixelSize: 22 * dialog.ff
            color: Theme.primaryDark
            inputMethodHints: Qt.ImhNoPredictiveText
            focus: true
            rightPadding: 50 * dialog.wf
            leftPadding: 50 * dialog.wf
            Component.onCompleted: forceActiveFocus()
            Keys.onReturnPressed: (event) => { event.accepted = true }
            Keys.onEnterPressed: (event) => { event.accepted = true }
            background: Rectangle {
                radius: 4 * dialog.wf
                border.width: field.activeFocus ? 2 : 1
                border.color: field.activeFocus ? Theme.primaryDark : Theme.primary
            }
            KelthIcon {
                objectName: "scanPopupClear"
                visible: field.text !== ""
                anchors.right: parent.right
                anchors.rightMargin: 14 * dialog.wf
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 0xF2BA
                color: "#666666"
                font.pixelSize: 24 * dialog.ff
                MouseArea { anchors.fill: parent; anchors.margins: -10 * dialog.wf; onClicked: field.text = "" }
            }
        }
        Button {
            objectName: "scanPopupConfirm"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200 * dialog.wf
            height: 64 * dialog.hf
            text: I18n.tr("pos.customerPage.confirm")
            fontSize: 22 * dialog.ff
            onPressed: dialog.controller.confirm(field.text)
        }
    }
}
