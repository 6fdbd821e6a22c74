import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The kiosk confirmation: a question and "no" / "yes".
Rectangle {
    id: card
    objectName: "KioskConfirmDialog"
    property string question
    // A "yes" that does its work first (KioskConfirmAction): the dialog
    // closes when it is done; none: "yes" answers at once.
    property QtObject action: null
    signal done(var value)
    readonly property real u: DesignScale.widthFactor
    implicitWidth: 716 * u
    implicitHeight: 396 * u
    radius: 24 * u
    color: "white"

    component Answer: Rectangle {
        id: answer
        property string label
        property color edge
        property bool value
        width: 280 * card.u
        height: 100 * card.u
        radius: 20 * card.u
        color: "white"
        border.width: 4 * card.u
        border.color: edge
        KelthText {
            anchors.centerIn: parent
            width: parent.width - 24 * card.u
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: I18n.tr(answer.label)
            color: answer.edge
            font.pixelSize: 40 * card.u
            font.weight: Font.Bold
        }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (answer.value && card.action)
                    card.action.yes()
                else
                    card.done(answer.value)
            }
        }
    }

    KelthText {
        objectName: "kioskConfirmQuestion"
        anchors.top: parent.top
        anchors.bottom: buttons.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 40 * card.u
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        fontSizeMode: Text.Fit
        minimumPixelSize: 20 * card.u
        text: I18n.tr(card.question)
        color: "#222222"
        font.pixelSize: 44 * card.u
    }
    Row {
        id: buttons
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40 * card.u
        spacing: 40 * card.u
        Answer { objectName: "kioskConfirmNo"; label: "no"; edge: "#9E9E9E"; value: false }
        Answer { objectName: "kioskConfirmYes"; label: "yes"; edge: Theme.primary; value: true }
    }
}
