import QtQuick
import QtQuick.Controls
import Kelth.Controls
import Kelth.Tablet

// Another service in the guest's own words: a text of up to four lines and
// "submit"; the close glyph sends nothing.
Rectangle {
    id: card
    objectName: "CallServiceOtherDialog"
    signal done(var value)
    property TabletCallServiceController controller
    readonly property real u: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    implicitWidth: 1390 * u
    implicitHeight: column.implicitHeight + 80 * hf
    radius: 24 * u
    color: Theme.primaryLight

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 80 * card.u
        spacing: 30 * card.hf
        Item {
            width: parent.width
            height: 90 * card.hf
            KelthText {
                anchors.verticalCenter: parent.verticalCenter
                text: I18n.tr("kiosk.otherService")
                font.bold: true
                font.pixelSize: 44 * DesignScale.fontFactor
                color: "#222222"
            }
            KelthIcon {
                objectName: "callServiceOtherClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 0xF2BA
                color: "#444444"
                font.pixelSize: 50 * DesignScale.fontFactor
                MouseArea { anchors.fill: parent; anchors.margins: -20 * card.u; onClicked: card.controller.closeOther() }
            }
        }
        Rectangle {
            width: parent.width
            height: 200 * card.hf
            radius: 12 * card.u
            color: "white"
            TextArea {
                id: field
                objectName: "callServiceOtherField"
                anchors.fill: parent
                anchors.margins: 12 * card.u
                wrapMode: TextEdit.Wrap
                font.pixelSize: 36 * DesignScale.fontFactor
                inputMethodHints: Qt.ImhNone
                focus: true
                background: null
                Component.onCompleted: forceActiveFocus()
            }
        }
        Rectangle {
            objectName: "callServiceSubmit"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 500 * card.u
            height: 110 * card.hf
            radius: height / 2
            color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                visible: !(card.controller && card.controller.sending)
                text: I18n.tr("kiosk.submit")
                color: "white"
                font.pixelSize: 40 * DesignScale.fontFactor
            }
            DualRingSpinner {
                anchors.centerIn: parent
                width: 70 * card.hf
                height: width
                color: "white"
                visible: card.controller && card.controller.sending
                running: visible
            }
            MouseArea { anchors.fill: parent; onClicked: card.controller.submit(field.text) }
        }
    }
    Connections {
        target: card.controller
        function onSent() { field.text = "" }
    }
}
