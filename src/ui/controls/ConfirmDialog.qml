import QtQuick
import Kelth.Controls

// A yes/no question under a coloured title bar: "No" answers false, "Yes"
// true. The labels change for the notice question.
Rectangle {
    id: dialog
    property string title
    property string content
    property string noText: "No"
    property string yesText: "Yes"
    property real designWidth: 400
    readonly property real u: DesignScale.fontFactor
    signal answered(bool yes)

    objectName: "confirmDialog"
    // On a small window the card keeps room for its two labels at the floor font.
    width: Math.max(designWidth * u, designWidth * 0.6)
    height: column.implicitHeight
    radius: 4 * u
    color: "white"

    Column {
        id: column
        width: parent.width
        Rectangle {
            width: parent.width
            height: 50 * dialog.u
            color: Theme.primary
            radius: 4 * dialog.u
            // square lower corners
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
            KelthText {
                objectName: "confirmDialogTitle"
                anchors.centerIn: parent
                width: parent.width - 20 * dialog.u
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: dialog.title
                color: "white"
                font.pixelSize: 25 * dialog.u
            }
        }
        Item {
            width: parent.width
            height: message.implicitHeight + 50 * dialog.u
            KelthText {
                id: message
                objectName: "confirmDialogContent"
                anchors.centerIn: parent
                width: parent.width - 50 * dialog.u
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: dialog.content
                font.pixelSize: 18 * dialog.u
            }
        }
        Item {
            width: parent.width
            height: 75 * dialog.u
            Row {
                x: 25 * dialog.u
                spacing: 10 * dialog.u
                readonly property real half: (dialog.width - 50 * dialog.u - spacing) / 2
                Button {
                    objectName: "confirmDialogNo"
                    width: parent.half
                    height: 50 * dialog.u
                    text: dialog.noText
                    fontSize: 16 * dialog.u
                    textColor: Theme.primary
                    backgroundColor: "white"
                    borderRadius: 8 * dialog.u
                    onPressed: dialog.answered(false)
                }
                Button {
                    objectName: "confirmDialogYes"
                    width: parent.half
                    height: 50 * dialog.u
                    text: dialog.yesText
                    fontSize: 16 * dialog.u
                    borderRadius: 8 * dialog.u
                    onPressed: dialog.answered(true)
                }
            }
        }
    }
}
