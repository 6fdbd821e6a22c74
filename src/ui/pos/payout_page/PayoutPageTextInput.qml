import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls

// A labelled text field: read-only ones grey and silent; an editable one
// reports each edit (the controller waits for the pause) and offers a clear
// icon while it has the focus and holds text.
Item {
    id: input
    property string label
    property string value
    property bool readOnly: false
    signal edited(string text)
    signal cleared()
    readonly property real wf: DesignScale.widthFactor
    height: 90 * wf

    KelthText {
        id: caption
        width: 220 * input.wf
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.Wrap
        text: input.label
        font.pixelSize: 26 * input.wf
    }
    Rectangle {
        anchors.left: caption.right
        anchors.leftMargin: 16 * input.wf
        anchors.right: parent.right
        height: parent.height
        radius: 6 * input.wf
        color: input.readOnly ? "#EEEEEE" : "white"
        border.width: 2
        border.color: input.readOnly ? "#BDBDBD" : Theme.primary
        QQC.TextArea {
            id: field
            objectName: input.objectName + "_field"
            anchors.fill: parent
            anchors.rightMargin: clear.visible ? 50 * input.wf : 0
            readOnly: input.readOnly
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.pixelSize: 26 * input.wf
            background: null
            text: input.value
            onTextChanged: if (!input.readOnly && activeFocus && text !== input.value) input.edited(text)
        }
        KelthIcon {
            id: clear
            objectName: input.objectName + "_clear"
            visible: !input.readOnly && field.activeFocus && field.text.length > 0
            anchors.right: parent.right
            anchors.rightMargin: 14 * input.wf
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF2BA
            font.pixelSize: 26 * input.wf
            color: "#757575"
            MouseArea {
                anchors.fill: parent
                anchors.margins: -10
                onClicked: { field.text = ""; input.cleared() }
            }
        }
    }
    // A value from outside (a loaded or reset payout) replaces the text.
    onValueChanged: if (field.text !== value) field.text = value
}
